// What the surround pages read from and write to the driver: the Pro Logic IIx values and the
// virtualiser's switch of the Dolby component, and the natural bass, checked here so that the pages show
// only values that their lists hold.
#include "core/App.h"
#include "core/Log.h"

namespace zelk {

namespace {

std::optional<int> InRange(LONG value, int last) {
    if (value < 0 || value > last) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::optional<PLIIxSettings> CZelkCPLApp::GetPLIIxSettings(DWORD handle) {
    auto* dolby = m_components.m_spDolbyMSCtrls.Get();
    if (!dolby) return std::nullopt;
    DWORD mode = 0;
    if (const HRESULT hr = dolby->DPLIIxGetPLIIxMode(handle, &mode); FAILED(hr)) {
        DebugLog(L" DPLIIxGetPLIIxMode failed! hr =  %d\n", hr);
        return std::nullopt;
    }
    // A read that fails leaves the value at its default, whatever the call left in it.
    DWORD panorama = 0;
    LONG dimension = PLIIxSettings::kNeutralDimension, width = PLIIxSettings::kDefaultWidth;
    if (FAILED(dolby->GetPLIIxPanorama(handle, &panorama))) panorama = 0;
    if (FAILED(dolby->GetPLIIxDimension(handle, &dimension))) dimension = PLIIxSettings::kNeutralDimension;
    if (FAILED(dolby->GetPLIIxCenterWidth(handle, &width))) width = PLIIxSettings::kDefaultWidth;
    DebugLog(L" Get - PLIIxMode = %d, PLIIxDimension = %d, PLIIxCenterWidth = %d\n", mode, dimension, width);
    return PLIIxSettings{mode, panorama != 0, InRange(dimension, PLIIxSettings::kLastDimension),
                         InRange(width, PLIIxSettings::kLastWidth)};
}

bool CZelkCPLApp::GetVirtualizerEnable(DWORD handle) {
    auto* dolby = m_components.m_spDolbyMSCtrls.Get();
    DWORD enable = 0;
    return dolby && SUCCEEDED(dolby->GetVirtualizerEnable(handle, &enable)) && enable != 0;
}

bool CZelkCPLApp::GetNaturalBassStep(DWORD handle, int& enable, std::optional<int>& boost) {
    int step = 0;
    const bool read = GetNaturalBassSettings(handle, enable, step);
    boost = InRange(step, kNaturalBassSteps - 1);
    return read;
}

HRESULT CZelkCPLApp::SetPLIIxMode(DWORD handle, PLIIxMode mode) {
    auto* dolby = m_components.m_spDolbyMSCtrls.Get();
    return dolby ? dolby->DPLIIxSetPLIIxMode(handle, static_cast<DWORD>(mode)) : E_FAIL;
}

HRESULT CZelkCPLApp::SetPLIIxValues(DWORD handle, bool panorama, std::optional<int> dimension,
                                    std::optional<int> width) {
    auto* dolby = m_components.m_spDolbyMSCtrls.Get();
    if (!dolby) return E_FAIL;
    HRESULT hr = dolby->SetPLIIxPanorama(handle, panorama ? 1 : 0);
    if (dimension) hr = dolby->SetPLIIxDimension(handle, *dimension);
    if (width) hr = dolby->SetPLIIxCenterWidth(handle, *width);
    return hr;
}

void CZelkCPLApp::SetVirtualizer(DWORD handle, bool on) {
    auto* dolby = m_components.m_spDolbyMSCtrls.Get();
    if (!dolby) return;
    const DWORD enable = on ? 1 : 0;
    if (enable) dolby->SetVirtualizerMode(handle, enable);
    dolby->SetVirtualizerEnable(handle, enable);
    dolby->DPLIIxSetPLIIxMode(handle, static_cast<DWORD>(on ? PLIIxMode::Movie : PLIIxMode::Off));
}

}  // namespace zelk
