// The driver values of the device settings pages: the microphone boost with its steps, an input's
// monitoring on a playback endpoint with the service's events for it, and the codec's power saving that
// the general preferences set.
#include <windows.h>
#include <oleauto.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/App.h"

namespace zelk {

namespace {

// The channel of a monitored input that the input pages route and level.
constexpr DWORD kMonitorChannel = 1;

// Beyond any boost a microphone amplifier offers; keeps the page's step arithmetic defined.
constexpr float kBoostLimitDb = 1000.0f;
// Caps the index of the highest step, not the number of steps: an array of 101 or more elements
// gives highestStep 100.
constexpr int kMaxBoostSteps = 100;

// The number of elements of a one-dimensional array; none for any other shape.
std::optional<LONGLONG> ElementCountOf(const VARIANT& value) {
    // V_ARRAY reads a union member that holds an array pointer only when VT_ARRAY is set, so the
    // type is tested before the pointer is used.
    if (!(V_VT(&value) & VT_ARRAY)) return std::nullopt;
    SAFEARRAY* array = V_ARRAY(&value);
    if (!array || SafeArrayGetDim(array) != 1) return std::nullopt;
    LONG lower = 0;
    LONG upper = 0;
    if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper)))
        return std::nullopt;
    // Both bounds are inclusive: 0 to 10 gives 11, and an empty array with bounds 0 and -1 gives
    // 0. Widening comes before the subtraction, since the span of two LONGs can exceed 32 bits.
    return std::max<LONGLONG>(0, static_cast<LONGLONG>(upper) - lower + 1);
}

}  // namespace

// True means that the decibels came from the driver. The steps are optional: if they cannot be
// read or the array is empty, highestStep keeps the default of MicBoost. The reset at the start
// keeps values of an earlier call out of a false result.
bool CZelkCPLApp::GetMicBoost(DWORD handle, MicBoost& boost) {
    boost = MicBoost{};
    auto* mixer = m_components.m_spMixerCtrl.Get();
    if (!mixer) return false;
    float decibels = 0;
    // std::clamp hands a NaN through unchanged, so numbers that are not finite are turned away
    // before it.
    if (FAILED(mixer->GetMicBoost(handle, &decibels)) || !std::isfinite(decibels)) return false;
    boost.decibels = std::clamp(decibels, -kBoostLimitDb, kBoostLimitDb);

    Variant steps;
    if (FAILED(mixer->GetMicBoostSteps(handle, steps.Put()))) return true;
    if (const auto count = ElementCountOf(*steps); count && *count > 0)
        boost.highestStep = static_cast<int>(std::min<LONGLONG>(*count - 1, kMaxBoostSteps));
    return true;
}

// The level is written only on success, limited to 0 to 1, so a driver value of 1.2 arrives as
// 1.0. On failure the caller's value stays as it was.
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

bool CZelkCPLApp::SetMicBoost(DWORD handle, float decibels) {
    auto* mixer = m_components.m_spMixerCtrl.Get();
    return mixer && SUCCEEDED(mixer->SetMicBoost(handle, decibels));
}

HRESULT CZelkCPLApp::SetMonitorConnection(DWORD target, DWORD input, bool on) {
    auto* monitor = m_components.m_spInputMonitor.Get();
    return monitor ? monitor->SetConnectionState(target, input, kMonitorChannel, on ? 1 : 0) : E_FAIL;
}

// A level that is not finite gives E_FAIL, the same code as a missing monitor component, and
// nothing is sent to the driver.
HRESULT CZelkCPLApp::SetMonitorLevel(DWORD target, DWORD input, float level) {
    auto* monitor = m_components.m_spInputMonitor.Get();
    if (!monitor || !std::isfinite(level)) return E_FAIL;
    return monitor->SetConnectionVolume(target, input, kMonitorChannel, std::clamp(level, 0.0f, 1.0f));
}

HRESULT CZelkCPLApp::RegisterEventWindow(HWND window) {
    auto* events = m_components.m_spEventManager.Get();
    return events ? events->RegisterWindow(window) : E_POINTER;
}

HRESULT CZelkCPLApp::UnregisterEventWindow(HWND window) {
    auto* events = m_components.m_spEventManager.Get();
    return events ? events->UnregisterWindow(window) : E_POINTER;
}

// The getters write to a local, so the caller's value changes only when the read succeeds. A
// setting outside the three enumerators matches no case and returns the E_INVALIDARG set
// beforehand.
HRESULT CZelkCPLApp::GetPowerSaving(PowerSetting setting, DWORD& value) {
    auto* codec = m_components.m_spCODECCtrls.Get();
    if (!codec) return E_POINTER;
    DWORD read = 0;
    HRESULT hr = E_INVALIDARG;
    switch (setting) {
        case PowerSetting::Enable:
            hr = codec->get_PowerSaveEnable(&read);
            break;
        case PowerSetting::Latency:
            hr = codec->get_PowerDownLatency(&read);
            break;
        case PowerSetting::ExternalAmpPowerDown:
            hr = codec->get_ExternalAmpPowerDownEnable(&read);
            break;
    }
    if (SUCCEEDED(hr)) value = read;
    return hr;
}

HRESULT CZelkCPLApp::SetPowerSaving(PowerSetting setting, DWORD value) {
    auto* codec = m_components.m_spCODECCtrls.Get();
    if (!codec) return E_POINTER;
    switch (setting) {
        case PowerSetting::Enable:
            return codec->put_PowerSaveEnable(value);
        case PowerSetting::Latency:
            return codec->put_PowerDownLatency(value);
        case PowerSetting::ExternalAmpPowerDown:
            return codec->put_ExternalAmpPowerDownEnable(value);
    }
    return E_INVALIDARG;
}

}  // namespace zelk
