// The endpoints and equalizer presets that the mini-panel pages offer, read from the driver once each.
#include <windows.h>
#include <oleauto.h>

#include "core/App.h"
#include "core/Log.h"
#include "platform/Com.h"

namespace zelk {

namespace {

// The number of elements of a one-dimensional array; none for any other shape.
std::optional<LONG> ElementCount(const VARIANT& list, LONG& lower) {
    if (!(V_VT(&list) & VT_ARRAY) || !V_ARRAY(&list) || SafeArrayGetDim(V_ARRAY(&list)) != 1)
        return std::nullopt;
    LONG upper = 0;
    if (FAILED(SafeArrayGetLBound(V_ARRAY(&list), 1, &lower)) ||
        FAILED(SafeArrayGetUBound(V_ARRAY(&list), 1, &upper)))
        return std::nullopt;
    return upper < lower ? 0 : upper - lower + 1;
}

}  // namespace

std::vector<EndpointChoice> CZelkCPLApp::ListEndpointChoices() const {
    std::vector<EndpointChoice> choices;
    auto* device = m_components.m_spDeviceCtrl.Get();
    if (!device) return choices;
    for (int i = 0; i < m_endpointCount; ++i) {
        EndpointChoice choice;
        choice.handle = m_endpoints[static_cast<size_t>(i)];
        // An endpoint whose flow cannot be read is offered in neither list.
        if (FAILED(device->GetDataFlow(choice.handle, &choice.flow))) continue;
        if (FAILED(device->GetEndpointType(choice.handle, &choice.type))) choice.type = device::Other;
        Bstr name;
        if (SUCCEEDED(device->GetFriendlyName(choice.handle, name.Put()))) choice.name = ToString(name);
        choices.push_back(std::move(choice));
    }
    return choices;
}

DWORD CZelkCPLApp::DefaultEndpoint(DWORD flow) const {
    auto* device = m_components.m_spDeviceCtrl.Get();
    DWORD handle = 0;
    if (!device || FAILED(device->GetDefaultEndpoint(flow, &handle))) return 0;
    return handle;
}

std::optional<PresetKeys> CZelkCPLApp::GetPresetKeys(DWORD handle) const {
    auto* equalizer = m_components.m_spEQCtrl.Get();
    if (!equalizer) return std::nullopt;
    Variant names;
    Variant keys;
    const HRESULT listed = equalizer->GetPresetNameList(handle, names.Put(), keys.Put());
    LONG lower = 0;
    const std::optional<LONG> count = SUCCEEDED(listed) ? ElementCount(*names, lower) : std::nullopt;
    if (!count) {
        DebugLog(L" InitPresets: GetPresetNameList error hr=%x\n", static_cast<unsigned>(listed));
        return std::nullopt;
    }

    // The count is the first list's; the keys are the second's, which must hold texts.
    PresetKeys presets;
    LONG keyLower = 0;
    const bool texts = (V_VT(keys.Get()) & VT_TYPEMASK) == VT_BSTR && ElementCount(*keys, keyLower);
    for (LONG i = 0; i < *count; ++i) {
        Bstr key;
        LONG index = keyLower + i;
        const HRESULT read =
            texts ? SafeArrayGetElement(V_ARRAY(keys.Get()), &index, key.Put()) : DISP_E_TYPEMISMATCH;
        if (FAILED(read)) {
            DebugLog(L" InitPresets: SafeArrayGetElement error hr=%x\n", static_cast<unsigned>(read));
            presets.complete = false;
            break;
        }
        presets.keys.push_back(ToString(key));
    }
    return presets;
}

}  // namespace zelk
