// The levels page's questions to the driver: an endpoint's master volume and mute, its flow, its name,
// its icon and, for a digital output, whether a display is attached; the mixer's notifications that the
// pages follow an endpoint by; and the arithmetic beside them.
#include "core/Levels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>

#include "core/App.h"
#include "core/Speakers.h"
#include "platform/Com.h"
#include "platform/VariantData.h"

namespace zelk {

namespace {

constexpr float kBalanceScale = 100.0f;

constexpr DWORD kAlwaysZero = 0;  // the second argument of SetDefaultEndpoint

constexpr wchar_t kIconPathKey[] = L"{259ABFFC-50A7-47CE-AF08-68C9A7D73366},12";
constexpr DWORD kIconPathSelector = 1;
constexpr DWORD kIconPathFlag = 1;

constexpr std::wstring_view kWindowsPlaceholders[] = {L"%windir%", L"%WINDIR%"};

// The system icon table's resource ids by icon index.
constexpr std::array<UINT, 18> kIconOfIndex = {100,  110,  111,  112,  113,  3004, 3010, 3011, 3012,
                                               3013, 3014, 3015, 3016, 3017, 3018, 3019, 3020, 4000};

int RoundHalfAway(float value) {
    return static_cast<int>(value < 0 ? value - 0.5f : value + 0.5f);
}

void ReplaceAll(std::wstring& text, std::wstring_view what, std::wstring_view with) {
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// One 32-bit answer of the device component.
template <class Method>
std::optional<DWORD> AskDevice(driver::IDeviceCtrl* device, Method method, DWORD argument) {
    DWORD value = 0;
    if (!device || FAILED((device->*method)(argument, &value))) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> VolumesToBalance(float left, float right) {
    if (left > right) return RoundHalfAway((left - right) / left * -kBalanceScale);
    if (right > left) return RoundHalfAway((right - left) / right * kBalanceScale);
    if (left == 0.0f) return std::nullopt;
    return 0;
}

IconLocation ParseIconPath(std::wstring text, std::wstring_view windowsFolder) {
    if (!windowsFolder.empty())
        for (const auto placeholder : kWindowsPlaceholders)
            ReplaceAll(text, placeholder, windowsFolder);

    IconLocation location;
    const size_t comma = text.rfind(L',');
    if (comma == std::wstring::npos) {
        location.file = text;
        return location;
    }
    location.module = text.substr(0, comma);
    const long number = std::wcstol(text.c_str() + comma + 1, nullptr, 10);
    if (number < 0)
        location.resource = static_cast<UINT>(-number);
    else if (static_cast<size_t>(number) < kIconOfIndex.size())
        location.resource = kIconOfIndex[static_cast<size_t>(number)];
    return location;
}

std::optional<float> CZelkCPLApp::GetEndpointVolume(DWORD handle) {
    auto* mixer = m_components.m_spMixerCtrl.Get();
    float volume = 0.0f;
    if (!mixer || FAILED(mixer->GetVolume(handle, kMasterChannel, &volume)) || !std::isfinite(volume))
        return std::nullopt;
    return std::clamp(volume, 0.0f, 1.0f);
}

bool CZelkCPLApp::SetEndpointVolume(DWORD handle, float volume) {
    auto* mixer = m_components.m_spMixerCtrl.Get();
    return mixer && SUCCEEDED(mixer->SetVolume(handle, kMasterChannel, std::clamp(volume, 0.0f, 1.0f)));
}

std::optional<bool> CZelkCPLApp::GetEndpointMute(DWORD handle) {
    auto* mixer = m_components.m_spMixerCtrl.Get();
    DWORD mute = 0;
    if (!mixer || FAILED(mixer->GetMute(handle, &mute))) return std::nullopt;
    return mute != 0;
}

bool CZelkCPLApp::SetEndpointMute(DWORD handle, bool mute) {
    auto* mixer = m_components.m_spMixerCtrl.Get();
    return mixer && SUCCEEDED(mixer->SetMute(handle, mute ? 1 : 0));
}

std::optional<DWORD> CZelkCPLApp::GetEndpointFlow(DWORD handle) {
    return AskDevice(m_components.m_spDeviceCtrl.Get(), &driver::IDeviceCtrl::GetDataFlow, handle);
}

std::optional<DWORD> CZelkCPLApp::GetDefaultEndpoint(DWORD flow) {
    return AskDevice(m_components.m_spDeviceCtrl.Get(), &driver::IDeviceCtrl::GetDefaultEndpoint, flow);
}

bool CZelkCPLApp::MakeDefaultEndpoint(DWORD handle) {
    auto* properties = m_components.m_spEndpointPropertyCtrl.Get();
    return properties && SUCCEEDED(properties->SetDefaultEndpoint(handle, kAlwaysZero));
}

std::wstring CZelkCPLApp::GetEndpointName(DWORD handle) {
    auto* device = m_components.m_spDeviceCtrl.Get();
    Bstr name;
    if (!device || FAILED(device->GetFriendlyName(handle, name.Put()))) return {};
    return ToString(name);
}

std::optional<DWORD> CZelkCPLApp::GetEndpointKind(DWORD handle) {
    return AskDevice(m_components.m_spDeviceCtrl.Get(), &driver::IDeviceCtrl::GetEndpointType, handle);
}

std::optional<bool> CZelkCPLApp::GetHdmiPresent(DWORD handle) {
    auto* device = m_components.m_spDeviceCtrl.Get();
    DWORD present = 0, unused2 = 0, unused3 = 0, unused4 = 0;
    if (!device || FAILED(device->GetHdmiState(handle, &present, &unused2, &unused3, &unused4)))
        return std::nullopt;
    return present != 0;
}

std::optional<std::wstring> CZelkCPLApp::GetEndpointIconPath(DWORD handle) {
    auto* properties = m_components.m_spEndpointPropertyCtrl.Get();
    if (!properties) return std::nullopt;
    const Bstr key = MakeBstr(kIconPathKey);
    Variant value;
    if (FAILED(properties->GetEndpointProperty(handle, kIconPathSelector, kIconPathFlag, key, value.Put())))
        return std::nullopt;
    return TextOf(*value);
}

HRESULT CZelkCPLApp::RegisterMixerEvents(DWORD handle, HWND window) {
    auto* mixer = m_components.m_spMixerCtrl.Get();
    return mixer ? mixer->RegisterEvent(handle, window, driver::kAllMixerEvents) : E_POINTER;
}

HRESULT CZelkCPLApp::UnregisterMixerEvents(DWORD handle, HWND window) {
    auto* mixer = m_components.m_spMixerCtrl.Get();
    return mixer ? mixer->UnregisterEvent(handle, window, driver::kAllMixerEvents) : E_POINTER;
}

}  // namespace zelk
