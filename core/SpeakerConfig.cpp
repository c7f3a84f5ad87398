// Speaker configuration from the driver and from the plugged jacks, the bass manager's settings and
// speaker sizes, and the per-channel levels.
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/App.h"
#include "core/Log.h"
#include "core/Speakers.h"
#include "platform/Version.h"

namespace zelk {

namespace {

constexpr DWORD kAllPorts = 0;
constexpr DWORD kEndpointPorts = 2;
constexpr DWORD kNoEndpoint = 0;
constexpr DWORD kVersionWithAllPorts = 6;

// Bass manager groups and speaker pairs.
constexpr DWORD kSpeakerBass = 0;
constexpr DWORD kNaturalBass = 2;
constexpr DWORD kFrontPair = 0;
constexpr DWORD kCenterPair = 2;
constexpr DWORD kRearPair = 4;
constexpr DWORD kSidePair = 6;
constexpr int kMaxSpeakerBoost = 3;

// What sets a channel's size: the bass manager's pair, or the subwoofer's presence.
struct ChannelSize {
    bool subwoofer;
    DWORD pair;
};
// The row order must follow the Channel enum, because SetFullrangeSpeakerPairSize indexes this
// table by channel number. The subwoofer's row has a pair of 0 that is never passed on, since its
// flag picks the presence call instead.
constexpr ChannelSize kSizeOfChannel[kChannelCount] = {
    {false, kFrontPair}, {false, kFrontPair}, {false, kCenterPair}, {true, 0},
    {false, kRearPair},  {false, kRearPair},  {false, kSidePair},   {false, kSidePair},
};

// The pairs that the size reading asks for, in its order, and the channels each one sizes.
struct PairChannels {
    DWORD pair;
    Channel first;
    Channel second;
};
// The order is tied to the log line in GetBassSpeakerSizes, which prints entries 0 to 3 as front,
// center, side and rear. The centre is its own partner, so the shared loop there simply writes its
// size twice.
constexpr PairChannels kPairReadings[] = {
    {kFrontPair, FrontLeft, FrontRight},
    {kCenterPair, Center, Center},
    {kSidePair, SideLeft, SideRight},
    {kRearPair, RearLeft, RearRight},
};

// The pseudo-endpoint that stands for every record endpoint has two channels and no levels of its own.
constexpr DWORD kRecordMaster = 1;
constexpr int kDefaultChannels = 2;

bool IsOutputType(DWORD type) {
    return type == device::LineOut || type == device::Speaker;
}

}  // namespace

// A code without a row in ChannelMaskOf's table goes out as stereo: FiveOne sends 0x3F, while
// SevenOneWide sends 0x3.
void CZelkCPLApp::SetSpeakerConfig(DWORD handle, int code) {
    const DWORD mask = ChannelMaskOf(code);
    if (auto* device = m_components.m_spDeviceCtrl.Get()) device->SetSpeakerConfig(handle, mask, mask);
}

// Builds the list in a local and replaces m_ports only once the enumeration has succeeded, so a
// failure leaves the previous list in place. A port whose GetPortInfo call fails still keeps its
// id in the list.
HRESULT CZelkCPLApp::ReadPortList(DWORD handle, DWORD flags) {
    auto* ports = m_components.m_spPortConfig.Get();
    if (!ports) return E_POINTER;
    PortList list;
    DWORD count = 0;
    DWORD status = 0;
    const HRESULT hr = ports->EnumeratePorts(handle, list.ids.data(), kMaxPorts, &count, flags, &status);
    if (FAILED(hr)) return hr;
    // The count is capped at the size of the id array, so the loop cannot run past it if more
    // ports are reported.
    list.count = std::min<unsigned>(count, kMaxPorts);
    for (unsigned i = 0; i < list.count; ++i)
        ports->GetPortInfo(0, list.ids[i], &list.info[i], 1, 0, &status);
    m_ports = list;
    return hr;
}

// Prefers the current endpoint and otherwise takes the first match in m_endpoints order. Both must
// be render endpoints of the line-out or speaker kind; a current handle of 0 counts as no
// endpoint.
std::optional<DWORD> CZelkCPLApp::SpeakerEndpoint() {
    const auto isSpeakers = [this](DWORD handle) {
        const std::optional<DWORD> kind = GetEndpointKind(handle);
        return kind && (*kind == device::LineOut || *kind == device::Speaker) &&
               GetEndpointFlow(handle) == driver::DataFlow::Render;
    };
    if (m_currentEndpoint && isSpeakers(m_currentEndpoint)) return m_currentEndpoint;
    for (int i = 0; i < m_endpointCount; ++i)
        if (isSpeakers(m_endpoints[static_cast<size_t>(i)])) return m_endpoints[static_cast<size_t>(i)];
    return std::nullopt;
}

// Sorts the endpoint's ports into channel groups by type and sequence, then lets
// SpeakerConfigOfGroups turn the plugged groups into a code. With jacks of sequence 0, 1 and 2
// plugged, the mask is 0x3 | 0xC | 0x30 = 0x3F, which gives FiveOne. If the enumeration fails the
// list stays empty and the answer is Stereo with the front group. It also refreshes m_ports on the
// way out.
int CZelkCPLApp::GetHWSpeakerConfig(DWORD handle, DWORD& pluggedGroups, DWORD& presentGroups) {
    auto* ports = m_components.m_spPortConfig.Get();
    auto* events = m_components.m_spEventManager.Get();
    PortList list;
    DWORD count = 0;
    DWORD status = 0;
    if (ports && SUCCEEDED(ports->EnumeratePorts(handle, list.ids.data(), kMaxPorts, &count, kEndpointPorts,
                                                 &status))) {
        list.count = std::min<unsigned>(count, kMaxPorts);
        DebugLog(L" GetHWSpeakerConfig - EnumeratePorts returned %d ports found.", count);
    } else {
        DebugLog(L" GetHWSpeakerConfig - EnumeratePorts failed.");
    }

    bool headphones = false;
    DWORD plugged = 0;
    DWORD present = 0;
    for (unsigned i = 0; i < list.count; ++i) {
        const driver::PortId port = list.ids[i];
        auto& info = list.info[i];
        // Type and sequence start afresh for each port, so that one port's values cannot carry
        // over to the next.
        DWORD type = device::Other;
        BYTE sequence = sequence::None;
        ports->GetPortInfo(0, port, &info, 1, 0, &status);
        ports->GetPortDeviceType(0, port, &type, 0, &status);
        ports->GetPortSequence(0, port, &sequence, 0, &status);

        bool isPlugged = true;  // a port that cannot sense presence counts as plugged
        if (ports->IsPresenceSenseSupported(0, port, 0, &status) == S_OK) {
            DWORD verified = 0;
            // The comparison is with S_OK itself, because a success code such as S_FALSE must not
            // count as plugged. Where there is an event manager, it has to verify the jack as
            // well.
            isPlugged = ports->GetPresence(0, port, 0, &status) == S_OK &&
                        (!events || (SUCCEEDED(events->GetJackVerify(port, &verified)) && verified != 0));
        }

        if (info.connectivity == connectivity::Unconnected) continue;
        // Built-in speakers have no plug to sense, so this overrides whatever the presence check
        // found.
        if (type == device::Speaker && info.connectivity == connectivity::BuiltIn) isPlugged = true;
        // A headphone port never adds to the speaker groups; one plugged headphone is enough to
        // set the flag for the whole endpoint.
        if (type == device::Headphone) {
            headphones = headphones || isPlugged;
            continue;
        }
        if (!IsOutputType(type)) continue;
        if (const auto group = GroupOfSequence(sequence)) {
            present |= *group;
            if (isPlugged) plugged |= *group;
        }
    }

    const auto has = [plugged](DWORD group) { return (plugged & group) ? 1 : 0; };
    DebugLog(L" GetHWSpeakerConfig: hp:%d, front:%d, cent:%d, rear:%d, wide:%d, side:%d", headphones ? 1 : 0,
             has(SpeakerGroup::Front), has(SpeakerGroup::CenterSub), has(SpeakerGroup::Rear),
             has(SpeakerGroup::Wide), has(SpeakerGroup::Side));

    int code = SpeakerConfig::Headphones;
    // Plugged headphones win over any speaker jacks: the groups gathered above are then dropped
    // from both results.
    if (headphones) {
        pluggedGroups = SpeakerGroup::Headphones;
        presentGroups = SpeakerGroup::Front;
    } else {
        // The front group is always reported, but the code is worked out from the jacks alone.
        // With only a rear jack plugged, pluggedGroups is 0x33 while plugged is 0x30, and without
        // the front bit the code is Stereo.
        pluggedGroups = SpeakerGroup::Front | plugged;
        presentGroups = SpeakerGroup::Front | present;
        code = SpeakerConfigOfGroups(plugged, GroupSource::Jacks);
    }

    // The port list holds every port of the codec again, each id with its own record; an older system
    // keeps the endpoint's ports.
    if (GetOSMajorVersion() >= kVersionWithAllPorts)
        ReadPortList(kNoEndpoint, kAllPorts);
    else if (list.count > 0)
        m_ports = list;
    return code;
}

// Asks the driver instead of the jacks. A channel mask of 0x63F becomes group mask 0x33F, as the
// side bits 0x600 move down to 0x300, and that gives SevenOne. If the mask cannot be read, groups
// is 0 and the code is Stereo, whereas a missing device control or handle gives Stereo with the
// front group.
int CZelkCPLApp::GetDriverSpeakerConfig(DWORD handle, DWORD& groups) {
    groups = SpeakerGroup::Front;
    auto* device = m_components.m_spDeviceCtrl.Get();
    if (!device || handle == kNoEndpoint) return SpeakerConfig::Stereo;

    DWORD headphone = 0;
    if (SUCCEEDED(device->IsHeadphone(handle, &headphone)) && headphone) {
        groups = SpeakerGroup::Headphones;
        return SpeakerConfig::Headphones;
    }
    groups = 0;
    DWORD mask = 0;
    if (SUCCEEDED(device->GetChannelMask(handle, &mask))) groups = GroupsOfChannelMask(mask);
    return SpeakerConfigOfGroups(groups, GroupSource::Driver);
}

// Both outputs are zeroed first, and a missing bass manager counts as success with those zeros.
// When only the boost fails, the result is false but enable already holds the value that was read.
bool CZelkCPLApp::ReadBass(DWORD handle, DWORD group, int& enable, int& boost) {
    enable = 0;
    boost = 0;
    auto* bass = m_components.m_spBassMgr.Get();
    if (!bass) return true;
    DWORD bypass = 0;
    if (FAILED(bass->get_Bypass(handle, group, &bypass))) {
        DebugLog(L" m_spBassMgr->get_Bypass failed!");
        return false;
    }
    enable = bypass ? 0 : 1;

    float decibels = 0;
    const HRESULT hr = bass->get_BassBoostDb(handle, group, &decibels);
    // A reading that is not finite yields no step and so takes the same path as a failed call.
    const auto step = SUCCEEDED(hr) ? BoostStepOf(decibels) : std::nullopt;
    if (!step) {
        DebugLog(L" m_spBassMgr->get_BassBoostDb failed!");
        return false;
    }
    if (group != kSpeakerBass) {
        boost = *step;
        return true;
    }
    DebugLog(L" m_spBassMgr->get_BassBoostDb = %f, boost = %d", decibels, *step);
    // Only the speaker bass is held to 0 to 3: a reading of 4.6 dB rounds to 5 and is returned as
    // 3, while natural bass would return 5.
    boost = std::clamp(*step, 0, kMaxSpeakerBoost);
    return true;
}

// The bypass is the inverse of enable and is written first. If it fails the boost is not sent; if
// the boost fails, the new bypass has already been written.
bool CZelkCPLApp::WriteBass(DWORD handle, DWORD group, int enable, int boost) {
    DebugLog(L"  SetBassSettings - enable = %d, boost = %d", enable, boost);
    auto* bass = m_components.m_spBassMgr.Get();
    if (!bass) return true;
    if (FAILED(bass->put_Bypass(handle, group, enable ? 0 : 1))) {
        DebugLog(L" m_spBassMgr->put_Bypass failed!");
        return false;
    }
    const float decibels = static_cast<float>(boost);
    if (group == kSpeakerBass) DebugLog(L"  SetBassSettings - fBoost = %f", decibels);
    if (FAILED(bass->put_BassBoostDb(handle, group, decibels))) {
        DebugLog(L"  m_spBassMgr->put_BassBoostDb failed!");
        return false;
    }
    return true;
}

bool CZelkCPLApp::GetBassSettings(DWORD handle, int& enable, int& boost) {
    return ReadBass(handle, kSpeakerBass, enable, boost);
}
bool CZelkCPLApp::SetBassSettings(DWORD handle, int enable, int boost) {
    return WriteBass(handle, kSpeakerBass, enable, boost);
}
bool CZelkCPLApp::GetNaturalBassSettings(DWORD handle, int& enable, int& boost) {
    return ReadBass(handle, kNaturalBass, enable, boost);
}
bool CZelkCPLApp::SetNaturalBassSettings(DWORD handle, int enable, int boost) {
    return WriteBass(handle, kNaturalBass, enable, boost);
}

// Sends the size held in m_speakers, so the table must be updated before the call. Channel 4 with
// size code 2 sets the rear pair to PairSize::Large; size code 0 sends 100. Both channels of a
// pair write the same setting, so the later call decides it.
bool CZelkCPLApp::SetFullrangeSpeakerPairSize(DWORD handle, int channel) {
    if (channel < 0 || channel >= kChannelCount) return false;
    auto* bass = m_components.m_spBassMgr.Get();
    if (!bass) return true;
    const ChannelSize& target = kSizeOfChannel[channel];
    const DWORD size = m_speakers[channel].size;
    const HRESULT hr = target.subwoofer ? bass->put_LfePresent(handle, 0, size != SizeCode::Absent ? 1 : 0)
                                        : bass->put_SpeakerPairSize(handle, 0, target.pair, PairSizeOf(size));
    if (FAILED(hr)) {
        DebugLog(L" SetFullrangeSpeakerPairSize Failed!");
        return false;
    }
    return true;
}

// Reads every size even after one has failed, and updates m_speakers with those that succeeded. A
// false result can therefore still mean that part of the table is new.
bool CZelkCPLApp::GetBassSpeakerSizes(DWORD handle) {
    auto* bass = m_components.m_spBassMgr.Get();
    // Without the bass manager every speaker is there and large.
    std::optional<DWORD> lfe = 1;
    std::optional<DWORD> pairs[std::size(kPairReadings)] = {PairSize::Large, PairSize::Large, PairSize::Large,
                                                            PairSize::Large};
    bool failed = false;
    if (bass) {
        DWORD value = 0;
        lfe = SUCCEEDED(bass->get_LfePresent(handle, 0, &value)) ? std::optional(value) : std::nullopt;
        failed = !lfe;
        for (size_t i = 0; i < std::size(kPairReadings); ++i) {
            pairs[i] = SUCCEEDED(bass->get_SpeakerPairSize(handle, 0, kPairReadings[i].pair, &value))
                           ? std::optional(value)
                           : std::nullopt;
            failed = failed || !pairs[i];
        }
        // The optionals may be dereferenced for the log only in the branch where none of the reads
        // failed.
        if (failed)
            DebugLog(L" Bass Manager Speaker Size Failed!");
        else
            DebugLog(
                L" Bass Manager Speaker Size: lfe = %d,  front = %d,  center = %d,  side = %d,  rear = %d",
                *lfe, *pairs[0], *pairs[1], *pairs[2], *pairs[3]);
    }

    // A size that could not be read keeps the speaker's code.
    for (size_t i = 0; i < std::size(kPairReadings); ++i) {
        if (!pairs[i]) continue;
        m_speakers[kPairReadings[i].first].size = SizeCodeOfPair(*pairs[i]);
        m_speakers[kPairReadings[i].second].size = SizeCodeOfPair(*pairs[i]);
    }
    // The subwoofer's entry records presence, not size: 1 here means present, and
    // SetFullrangeSpeakerPairSize tests it only against Absent.
    if (lfe) m_speakers[Subwoofer].size = *lfe ? 1 : 0;
    return !failed;
}

// Returns how many channels the endpoint has, at most kChannelCount, not how many levels were
// read. A channel whose level fails or is not finite stays at 0 and is still counted.
int CZelkCPLApp::GetChannelLevels(DWORD handle, std::span<float, kChannelCount> levels) {
    std::fill(levels.begin(), levels.end(), 0.0f);
    auto* mixer = m_components.m_spMixerCtrl.Get();
    if (handle == kRecordMaster || !mixer) return kDefaultChannels;

    DWORD count = 0;
    if (FAILED(mixer->GetChannelCount(handle, &count))) count = kDefaultChannels;
    const int channels = static_cast<int>(std::min<DWORD>(count, kChannelCount));
    for (int i = 0; i < channels; ++i) {
        float level = 0;
        if (FAILED(mixer->GetVolume(handle, kMixerChannelBits[i], &level))) continue;
        if (std::isfinite(level))
            levels[i] = level;
        else
            DebugLog(L" GetChannelLevels: channel %d of 0x%x has no valid level", i, handle);
    }
    return channels;
}

// Tries all the channels whatever the endpoint's own count, and goes on after a refusal. The
// result is the number that were accepted.
int CZelkCPLApp::SetChannelLevels(DWORD handle, std::span<const float, kChannelCount> levels) {
    auto* mixer = m_components.m_spMixerCtrl.Get();
    if (!mixer) return 0;
    int set = 0;
    for (int i = 0; i < kChannelCount; ++i)
        if (SUCCEEDED(mixer->SetChannelVolume(handle, kMixerChannelBits[i], levels[i]))) ++set;
    return set;
}

}  // namespace zelk
