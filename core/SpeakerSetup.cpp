// What the set-up pages ask of the mixer and the bass manager beside the channel levels: the master
// level, one channel's level, and the subwoofer's crossover frequency.
#include <cmath>

#include "core/App.h"
#include "core/Log.h"
#include "core/Speakers.h"

namespace zelk {

namespace {

constexpr DWORD kLfeZero = 0;

}  // namespace

// The finite check must come before the clamp, because fmax ignores a NaN and would turn it into
// 0, a valid-looking silent level. A reading of 1.2 is returned as 1.
std::optional<float> CZelkCPLApp::GetMasterLevel(DWORD handle) {
    auto* mixer = m_components.m_spMixerCtrl.Get();
    float level = 0;
    if (!mixer || FAILED(mixer->GetVolume(handle, kMasterChannel, &level))) return std::nullopt;
    if (!std::isfinite(level)) return std::nullopt;
    return std::fmin(std::fmax(level, 0.0f), 1.0f);
}

// The channel is checked before it indexes kMixerChannelBits; the level is passed on as given.
bool CZelkCPLApp::SetChannelLevel(DWORD handle, int channel, float level) {
    auto* mixer = m_components.m_spMixerCtrl.Get();
    if (!mixer || channel < 0 || channel >= kChannelCount) return false;
    return SUCCEEDED(mixer->SetChannelVolume(handle, kMixerChannelBits[static_cast<size_t>(channel)], level));
}

// The table changes only after a successful read. Without a bass manager it keeps its value and
// the answer is still true.
bool CZelkCPLApp::ReadLfeCrossover(DWORD handle) {
    auto* bass = m_components.m_spBassMgr.Get();
    if (!bass) return true;
    DWORD hertz = 0;
    if (FAILED(bass->get_LfeCrossoverFrequency(handle, kLfeZero, &hertz))) {
        DebugLog(L" get_LfeCrossoverFrequency Failed!\n");
        return false;
    }
    m_speakers[Subwoofer].crossover = hertz;
    return true;
}

// The table takes the new frequency before the driver is asked, so it holds that value even when
// the write fails.
bool CZelkCPLApp::WriteLfeCrossover(DWORD handle, DWORD hertz) {
    m_speakers[Subwoofer].crossover = hertz;
    auto* bass = m_components.m_spBassMgr.Get();
    if (!bass) return true;
    if (FAILED(bass->put_LfeCrossoverFrequency(handle, kLfeZero, hertz))) {
        DebugLog(L" put_LfeCrossoverFrequency Failed!\n");
        return false;
    }
    return true;
}

}  // namespace zelk
