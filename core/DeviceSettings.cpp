// The driver values of the device settings pages that need a check at the door: the microphone boost
// with its steps, and an input's monitor level on a playback endpoint.
#include <windows.h>
#include <oleauto.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/App.h"

namespace zelk {

namespace {

// Beyond any boost a microphone amplifier offers; keeps the page's step arithmetic defined.
constexpr float kBoostLimitDb = 1000.0f;
constexpr int kMaxBoostSteps = 100;

// The number of elements of a one-dimensional array; none for any other shape.
std::optional<LONGLONG> ElementCountOf(const VARIANT& value) {
    if (!(V_VT(&value) & VT_ARRAY)) return std::nullopt;
    SAFEARRAY* array = V_ARRAY(&value);
    if (!array || SafeArrayGetDim(array) != 1) return std::nullopt;
    LONG lower = 0;
    LONG upper = 0;
    if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper)))
        return std::nullopt;
    return std::max<LONGLONG>(0, static_cast<LONGLONG>(upper) - lower + 1);
}

}  // namespace

bool CZelkCPLApp::GetMicBoost(DWORD handle, MicBoost& boost) {
    boost = MicBoost{};
    auto* mixer = m_components.m_spMixerCtrl.Get();
    if (!mixer) return false;
    float decibels = 0;
    if (FAILED(mixer->GetMicBoost(handle, &decibels)) || !std::isfinite(decibels)) return false;
    boost.decibels = std::clamp(decibels, -kBoostLimitDb, kBoostLimitDb);

    Variant steps;
    if (FAILED(mixer->GetMicBoostSteps(handle, steps.Put()))) return true;
    if (const auto count = ElementCountOf(*steps); count && *count > 0)
        boost.highestStep = static_cast<int>(std::min<LONGLONG>(*count - 1, kMaxBoostSteps));
    return true;
}

HRESULT CZelkCPLApp::GetMonitorLevel(DWORD target, DWORD input, float& level) {
    auto* monitor = m_components.m_spInputMonitor.Get();
    if (!monitor) return E_FAIL;
    float read = 0;
    const HRESULT hr = monitor->GetConnectionVolume(target, input, &read);
    if (FAILED(hr)) return hr;
    if (!std::isfinite(read)) return E_UNEXPECTED;
    level = std::clamp(read, 0.0f, 1.0f);
    return hr;
}

}  // namespace zelk
