// The driver's equalizer and spectrum analysis, and the preset entry stored for each endpoint.
#include <algorithm>
#include <cmath>

#include "core/App.h"
#include "core/Storage.h"
#include "platform/Format.h"
#include "platform/VariantData.h"

namespace zelk {

namespace {

constexpr wchar_t kPresetIndexName[] = L"%s[%08x]";
constexpr wchar_t kPresetIndexPrefix[] = L"EQpreset";

// Handle 0x1a2b gives "EQpreset[00001a2b]". Reading and writing both build the name here; a change
// to the pattern would cut off entries already stored.
std::wstring PresetIndexName(DWORD handle) {
    return Format(kPresetIndexName, kPresetIndexPrefix, static_cast<unsigned>(handle));
}

// A float from the driver is taken only when it is a number.
template <class Read>
HRESULT ReadNumber(Read read, float& out) {
    // The driver writes to a local, so out keeps its old value after a failure or a NaN or
    // infinity, which is reported as E_UNEXPECTED.
    float value = 0.0f;
    const HRESULT hr = read(&value);
    if (FAILED(hr)) return hr;
    if (!std::isfinite(value)) return E_UNEXPECTED;
    out = value;
    return hr;
}

}  // namespace

// The count is written only on success, so a caller's starting value survives a failed read.
HRESULT CZelkCPLApp::GetEqBandCount(DWORD handle, DWORD& count) {
    auto* eq = m_components.m_spEQCtrl.Get();
    if (!eq) return E_FAIL;
    DWORD value = 0;
    const HRESULT hr = eq->GetBandCount(handle, &value);
    if (SUCCEEDED(hr)) count = value;
    return hr;
}

HRESULT CZelkCPLApp::GetEqBandFrequency(DWORD handle, DWORD band, float& hertz) {
    auto* eq = m_components.m_spEQCtrl.Get();
    if (!eq) return E_FAIL;
    return ReadNumber([&](float* value) { return eq->GetBandFrequency(handle, band, value); }, hertz);
}

HRESULT CZelkCPLApp::GetEqBandGain(DWORD handle, DWORD band, float& decibels) {
    auto* eq = m_components.m_spEQCtrl.Get();
    if (!eq) return E_FAIL;
    return ReadNumber([&](float* value) { return eq->GetBandGain(handle, band, value); }, decibels);
}

HRESULT CZelkCPLApp::SetEqBandGain(DWORD handle, DWORD band, float decibels) {
    auto* eq = m_components.m_spEQCtrl.Get();
    return eq ? eq->SetBandGain(handle, band, decibels) : E_FAIL;
}

// The Bstr is a local that owns the text until the driver call has returned.
HRESULT CZelkCPLApp::LoadEqPreset(DWORD handle, const std::wstring& name) {
    auto* eq = m_components.m_spEQCtrl.Get();
    if (!eq) return E_FAIL;
    const Bstr preset = MakeBstr(name);
    return eq->LoadPreset(handle, preset.Get());
}

HRESULT CZelkCPLApp::SaveEqPreset(DWORD handle, const std::wstring& name) {
    auto* eq = m_components.m_spEQCtrl.Get();
    if (!eq) return E_FAIL;
    const Bstr preset = MakeBstr(name);
    return eq->SavePreset(handle, preset.Get());
}

// If the driver call fails, the caller's list is untouched. After that the list is rebuilt and the
// return value stays a success even when the contents are faulty, so callers must check readError
// too.
HRESULT CZelkCPLApp::GetEqPresetList(DWORD handle, EqPresetList& list) {
    auto* eq = m_components.m_spEQCtrl.Get();
    if (!eq) return E_FAIL;
    Variant names;
    Variant keys;
    const HRESULT hr = eq->GetPresetNameList(handle, names.Put(), keys.Put());
    if (FAILED(hr)) return hr;
    list = {};
    const auto nameTexts = TextsOf(*names);
    const auto keyTexts = TextsOf(*keys);
    if (!nameTexts) {
        list.readError = DISP_E_TYPEMISMATCH;
        return hr;
    }
    // Five names with three keys give three presets and DISP_E_BADINDEX. Surplus keys are ignored,
    // and with no names at all the keys are not even examined.
    for (size_t i = 0; i < nameTexts->size(); ++i) {
        // Each name needs its key: the list ends where the keys do.
        if (!keyTexts || i >= keyTexts->size()) {
            list.readError = DISP_E_BADINDEX;
            break;
        }
        list.presets.push_back({(*nameTexts)[i], (*keyTexts)[i]});
    }
    return hr;
}

HRESULT CZelkCPLApp::StartAnalysis(DWORD handle) {
    auto* analysis = m_components.m_spAnalysis.Get();
    return analysis ? analysis->Start(handle) : E_FAIL;
}

HRESULT CZelkCPLApp::StopAnalysis(DWORD handle) {
    auto* analysis = m_components.m_spAnalysis.Get();
    return analysis ? analysis->Stop(handle) : E_FAIL;
}

// The levels are replaced only when the driver call succeeds and its result converts to floats.
// They can hold fewer entries than bins, since a short answer is not padded, so callers should go
// by the vector's size.
HRESULT CZelkCPLApp::GetSpectrum(DWORD handle, float lowHertz, float highHertz, int bins,
                                 std::vector<float>& levels) {
    auto* analysis = m_components.m_spAnalysis.Get();
    if (!analysis) return E_FAIL;
    Variant spectrum;
    const HRESULT hr = analysis->GetSpectrum(handle, lowHertz, highHertz,
                                             static_cast<DWORD>(std::max(bins, 0)), spectrum.Put());
    if (FAILED(hr)) return hr;
    auto values = FloatsOf(*spectrum);
    if (!values) return DISP_E_TYPEMISMATCH;
    if (values->size() > static_cast<size_t>(std::max(bins, 0))) values->resize(static_cast<size_t>(bins));
    // Brings each level into 0 to 1: 1.7 becomes 1, -0.2 becomes 0. NaN is tested separately
    // because std::clamp would let it through.
    for (float& value : *values)
        value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    levels = std::move(*values);
    return hr;
}

// Looks up the same scope, kind and name that WriteEqPresetIndex uses; the two must change
// together.
bool CZelkCPLApp::ReadEqPresetIndex(DWORD handle, int& index) {
    return SUCCEEDED(GetStorageInteger(m_components.m_spStorage.Get(), Scope::Shared, Kind::Value, nullptr,
                                       PresetIndexName(handle).c_str(), &index));
}

// The index is stored as a DWORD, so -1 goes out as 0xFFFFFFFF. The outcome of the write is not
// reported to the caller.
void CZelkCPLApp::WriteEqPresetIndex(DWORD handle, int index) {
    SetStorageInteger(m_components.m_spStorage.Get(), Scope::Shared, Kind::Value, nullptr,
                      PresetIndexName(handle).c_str(), static_cast<DWORD>(index));
}

}  // namespace zelk
