// The processing components: Dolby, bass management, test noise, mixer, equalizer and spectrum,
// codec power and the input monitor.
#include <algorithm>
#include <cmath>
#include <set>

#include "core/driver/Service.h"
#include "sim/Component.h"
#include "sim/SimControl.h"
#include "sim/Variants.h"

namespace zelk::sim {
namespace {

using driver::Handle;

constexpr DWORD kLastSpeakerType = 2;  // line out, speaker and headphone carry speakers
// Stands beside the speaker bits below as one more channel number, which IsChannel accepts only
// where its caller allows the master.
constexpr DWORD kMasterChannel = 0x40000;
// The order matters: an endpoint with n channels has the first n of these bits. The list skips
// from 0x20 to 0x200, so the seventh channel is 0x200 and not 0x40.
constexpr DWORD kMixerBits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x200, 0x400};

// Both ends of this range, in decibels, are valid gains for a band.
constexpr float kLowestGain = -36.0f;
constexpr float kHighestGain = 15.0f;
constexpr float kLowestBoost = -12.0f;
constexpr float kHighestBoost = 12.0f;
constexpr DWORD kMaximumBins = 256;
constexpr float kDefaultMonitorLevel = 0.5f;
constexpr wchar_t kCustomPreset[] = L"Custom";
constexpr wchar_t kCustomPresetKey[] = L"IDS_CUSTOM";

bool IsFlag(DWORD value) {
    // The value is unsigned, so a caller's -1 arrives as a huge number and is refused like 2.
    return value <= 1;
}
bool Within(float value, float low, float high) {
    // Both ends belong to the range. NaN and the infinities are refused, so none of them can reach
    // the stored state through a setter that checks here.
    return std::isfinite(value) && value >= low && value <= high;
}

bool CarriesSpeakers(const Endpoint& e) {
    return e.flow == driver::DataFlow::Render && e.type <= kLastSpeakerType;
}
bool HasDolby(const Endpoint& e) {
    return e.dolby > 0;
}
bool HasEqualizer(const Endpoint& e) {
    return !e.bands.empty();
}
bool IsRender(const Endpoint& e) {
    return e.flow == driver::DataFlow::Render;
}
bool HasBoost(const Endpoint& e) {
    return !e.boostSteps.empty();
}
bool Any(const Endpoint&) {
    return true;
}

// A component whose methods each act on one endpoint that it serves.
template <class Interface, bool (*Serves)(const Endpoint&)>
class EndpointComponent : public Component<Interface> {
  protected:
    using Component<Interface>::Component;
    using Component<Interface>::Run;
    using Component<Interface>::Give;
    using Component<Interface>::World;
    using Component<Interface>::Board;

    // Checks in a fixed order: an unknown handle first, then an endpoint that the component does
    // not serve, and only then the body. The body can therefore use its endpoint without a check
    // and rely on what Serves promises, such as a band list that is not empty. The further
    // arguments go to Run behind the handle and play no part in the lookup.
    template <class Body, class... Args>
    HRESULT OnEndpoint(const wchar_t* method, Handle handle, Body body, const Args&... args) {
        return Run(
            method,
            [&]() -> HRESULT {
                const Endpoint* endpoint = Board().FindEndpoint(handle);
                if (!endpoint) return kUnknownHandle;
                if (!Serves(*endpoint)) return kNotSupported;
                return body(*endpoint);
            },
            handle, args...);
    }

    // A stored setting of the endpoint: read with its default, written when valid.
    template <class T, class... Args>
    HRESULT Get(const wchar_t* method, Handle handle, const std::wstring& key, T fallback, T* out,
                const Args&... args) {
        // T must come out the same from the fallback and from the out pointer, which is why
        // callers write DWORD{1} and not 1. It also picks the Recall overload, and so whether the
        // setting is read as a number or as a level.
        return OnEndpoint(
            method, handle, [&](const Endpoint&) { return Give(out, Recall(key, fallback)); }, args...);
    }
    template <class T, class... Args>
    HRESULT Put(const wchar_t* method, Handle handle, const std::wstring& key, T value, bool valid,
                const Args&... args) {
        // The caller has already worked out whether the value is valid, but the answer is used
        // only once the endpoint is found and served. An unknown handle with a bad value thus
        // reports the handle. A refused value leaves the stored one as it was.
        return OnEndpoint(
            method, handle,
            [&](const Endpoint&) -> HRESULT {
                if (!valid) return E_INVALIDARG;
                World().Write(key, value);
                return S_OK;
            },
            args..., value);
    }

    // The two overloads let Get serve both kinds of setting: a DWORD goes through Number and a
    // float through Level. A fallback of type int would fit both equally and not compile.
    DWORD Recall(const std::wstring& key, DWORD fallback) { return World().Number(key, fallback); }
    float Recall(const std::wstring& key, float fallback) { return World().Level(key, fallback); }
};

// --- DolbyDLCtrls and DolbyMSCtrls -----------------------------------------------------------------

class DolbyDLCtrls final : public Component<driver::IDolbyDLCtrls> {
  public:
    DolbyDLCtrls() : Component(driver::kDolbyDLCtrls) {}
};

// Modes run from 0 to this one, inclusive.
constexpr DWORD kLastPLIIxMode = 2;
constexpr LONG kLastDimension = 6;  // 0 to 6, the middle 3 is neutral
constexpr LONG kNeutralDimension = 3;
constexpr LONG kLastCenterWidth = 7;

// Keeps the Dolby settings of each endpoint whose dolby level is above 0. The setters check a
// range and store; the getters return the stored value or a default, so a setting reads sensibly
// before anyone has set it. Setter and getter of one setting must build the same key.
class DolbyMSCtrls final : public EndpointComponent<driver::IDolbyMSCtrls, HasDolby> {
  public:
    DolbyMSCtrls() : EndpointComponent(driver::kDolbyMSCtrls) {}

    ZELK_SIM_RESERVED(03)
    ZELK_SIM_RESERVED(04)
    ZELK_SIM_RESERVED(05)
    ZELK_SIM_RESERVED(06)
    ZELK_SIM_RESERVED(07)
    ZELK_SIM_RESERVED(08)
    ZELK_SIM_RESERVED(11)
    ZELK_SIM_RESERVED(12)
    ZELK_SIM_RESERVED(21)
    ZELK_SIM_RESERVED(22)

    HRESULT STDMETHODCALLTYPE SetVirtualizerEnable(Handle h, DWORD enable) override {
        return Put(L"SetVirtualizerEnable", h, StateKey(L"virtualizer", h), enable, IsFlag(enable));
    }
    HRESULT STDMETHODCALLTYPE GetVirtualizerEnable(Handle h, DWORD* enable) override {
        // On until it is switched off, since a missing setting reads as 1.
        return Get(L"GetVirtualizerEnable", h, StateKey(L"virtualizer", h), DWORD{1}, enable);
    }
    HRESULT STDMETHODCALLTYPE DPLIIxGetPLIIxMode(Handle h, DWORD* mode) override {
        return Get(L"DPLIIxGetPLIIxMode", h, StateKey(L"pliix", h), DWORD{1}, mode);
    }
    HRESULT STDMETHODCALLTYPE DPLIIxSetPLIIxMode(Handle h, DWORD mode) override {
        return Put(L"DPLIIxSetPLIIxMode", h, StateKey(L"pliix", h), mode, mode <= kLastPLIIxMode);
    }
    HRESULT STDMETHODCALLTYPE SetPLIIxDimension(Handle h, LONG value) override {
        // State holds unsigned numbers, so the signed value is cast. A value of -1 would become
        // 0xFFFFFFFF, but the range check looks at the signed value and refuses it before anything
        // is written.
        return Put(L"SetPLIIxDimension", h, StateKey(L"dimension", h), static_cast<DWORD>(value),
                   value >= 0 && value <= kLastDimension);
    }
    HRESULT STDMETHODCALLTYPE GetPLIIxDimension(Handle h, LONG* value) override {
        // Get cannot serve here, because the setting is stored as a DWORD while the caller's
        // variable is a LONG. Casting back loses nothing, as the setter lets only 0 to 6 through.
        return OnEndpoint(L"GetPLIIxDimension", h, [&](const Endpoint&) {
            return Give(value,
                        static_cast<LONG>(Recall(StateKey(L"dimension", h), DWORD{kNeutralDimension})));
        });
    }
    HRESULT STDMETHODCALLTYPE SetPLIIxPanorama(Handle h, DWORD enable) override {
        return Put(L"SetPLIIxPanorama", h, StateKey(L"panorama", h), enable, IsFlag(enable));
    }
    HRESULT STDMETHODCALLTYPE GetPLIIxPanorama(Handle h, DWORD* enable) override {
        return Get(L"GetPLIIxPanorama", h, StateKey(L"panorama", h), DWORD{1}, enable);
    }
    HRESULT STDMETHODCALLTYPE SetPLIIxCenterWidth(Handle h, LONG value) override {
        return Put(L"SetPLIIxCenterWidth", h, StateKey(L"center width", h), static_cast<DWORD>(value),
                   value >= 0 && value <= kLastCenterWidth);
    }
    HRESULT STDMETHODCALLTYPE GetPLIIxCenterWidth(Handle h, LONG* value) override {
        // Read as a DWORD and cast, like the dimension; the width is 3 until set, within the
        // setter's range of 0 to 7.
        return OnEndpoint(L"GetPLIIxCenterWidth", h, [&](const Endpoint&) {
            return Give(value, static_cast<LONG>(Recall(StateKey(L"center width", h), DWORD{3})));
        });
    }
    HRESULT STDMETHODCALLTYPE SetVirtualizerMode(Handle h, DWORD mode) override {
        // Every mode is accepted: the last argument takes the place of a range check.
        return Put(L"SetVirtualizerMode", h, StateKey(L"virtualizer mode", h), mode, true);
    }
    // 1 served, 2 served with Dolby processing.
    HRESULT STDMETHODCALLTYPE GetDolbyFeature(Handle h, DWORD* value) override {
        // The result is 0 or 1: a dolby level of 1 gives 0, and a level of 2 or more gives 1.
        // Level 0 never gets here, because HasDolby turns such an endpoint away with
        // kNotSupported.
        return OnEndpoint(L"GetDolbyFeature", h,
                          [&](const Endpoint& e) { return Give(value, static_cast<DWORD>(e.dolby >= 2)); });
    }
};

// --- BassMgrHDA2 ----------------------------------------------------------------------------------

constexpr DWORD kBassGroups[] = {0, 2};
// Runs parallel to kPairMasks: the position of a pair here selects its channels there. Pair 4
// stands at position 2 and so has mask 0x30. A new pair needs an entry in both lists at the same
// position.
constexpr DWORD kSpeakerPairs[] = {0, 2, 4, 6};
constexpr DWORD kPairMasks[] = {0x3, 0x4, 0x30, 0x600};  // front, centre, rear, side channels
// The sizes are codes and not a scale: 2 to 99 are refused.
constexpr DWORD kPairSizes[] = {0, 1, 100};              // small, large, absent
constexpr DWORD kSizeLarge = 1;
constexpr DWORD kSizeAbsent = 100;
constexpr DWORD kLfeChannel = 0x8;
constexpr DWORD kLowestCrossover = 40;
constexpr DWORD kHighestCrossover = 250;
constexpr DWORD kDefaultCrossover = 80;

// The channels of the speaker configuration in force: a speaker that it leaves out is absent until
// its size is set.
DWORD ConfiguredMask(const Endpoint& e) {
    // A mask in the state wins over the one the endpoint comes with. It is read afresh at each
    // call, so the defaults derived from it follow a change of configuration at once.
    return Computer::Get().Number(StateKey(L"mask", e.handle), e.mask);
}

template <size_t N>
bool OneOf(DWORD value, const DWORD (&allowed)[N]) {
    // The array comes by reference, which keeps its length known at compile time; the whole list
    // is searched, so its order does not matter here.
    return std::find(std::begin(allowed), std::end(allowed), value) != std::end(allowed);
}

// Keeps bass settings for render endpoints that carry speakers. Bypass and boost are stored per
// group, sizes per pair, and the crossover and the LFE once per endpoint. What was never set is
// answered from a constant or from the speaker configuration in force.
class BassMgrHDA2 final : public EndpointComponent<driver::IBassMgrHDA2, CarriesSpeakers> {
  public:
    BassMgrHDA2() : EndpointComponent(driver::kBassMgrHDA2) {}

    ZELK_SIM_RESERVED(07)
    ZELK_SIM_RESERVED(08)
    ZELK_SIM_RESERVED(09)
    ZELK_SIM_RESERVED(10)
    ZELK_SIM_RESERVED(11)
    ZELK_SIM_RESERVED(12)
    ZELK_SIM_RESERVED(13)
    ZELK_SIM_RESERVED(14)

    HRESULT STDMETHODCALLTYPE get_Bypass(Handle h, DWORD group, DWORD* bypass) override {
        // Get has no place for a validity check, so the group is tested before it. With both a bad
        // group and an unknown handle, this reports the group, whereas put_Bypass reports the
        // handle.
        if (!OneOf(group, kBassGroups)) return Refuse(L"get_Bypass", h, group);
        return Get(L"get_Bypass", h, StateKey(L"bypass", h, group), DWORD{0}, bypass, group);
    }
    HRESULT STDMETHODCALLTYPE put_Bypass(Handle h, DWORD group, DWORD bypass) override {
        return Put(L"put_Bypass", h, StateKey(L"bypass", h, group), bypass,
                   OneOf(group, kBassGroups) && IsFlag(bypass), group);
    }
    HRESULT STDMETHODCALLTYPE get_LfeCrossoverFrequency(Handle h, DWORD zero, DWORD* hertz) override {
        // The zero argument is not part of the key, so an endpoint has one crossover whatever is
        // passed there.
        return Get(L"get_LfeCrossoverFrequency", h, StateKey(L"crossover", h), kDefaultCrossover, hertz,
                   zero);
    }
    HRESULT STDMETHODCALLTYPE put_LfeCrossoverFrequency(Handle h, DWORD zero, DWORD hertz) override {
        // Both 40 and 250 are accepted; 39 and 251 are refused and leave the old frequency in
        // place.
        return Put(L"put_LfeCrossoverFrequency", h, StateKey(L"crossover", h), hertz,
                   hertz >= kLowestCrossover && hertz <= kHighestCrossover, zero);
    }
    HRESULT STDMETHODCALLTYPE put_SpeakerPairSize(Handle h, DWORD zero, DWORD pair, DWORD size) override {
        // Pair and size are both checked against their lists, and the pair is part of the key.
        // Size 100 is stored like the others and marks the pair as absent even when the
        // configuration includes it.
        return Put(L"put_SpeakerPairSize", h, StateKey(L"pair size", h, pair), size,
                   OneOf(pair, kSpeakerPairs) && OneOf(size, kPairSizes), zero, pair);
    }
    HRESULT STDMETHODCALLTYPE get_LfePresent(Handle h, DWORD zero, DWORD* present) override {
        return OnEndpoint(
            L"get_LfePresent", h,
            [&](const Endpoint& e) {
                // Until it is set, the answer comes from the LFE bit of the configuration: mask
                // 0x3F contains 0x8 and gives 1, mask 0x3 gives 0. Once put_LfePresent has stored
                // a value, the mask no longer counts.
                return Give(present, Recall(StateKey(L"lfe", h),
                                            static_cast<DWORD>((ConfiguredMask(e) & kLfeChannel) != 0)));
            },
            zero);
    }
    HRESULT STDMETHODCALLTYPE put_LfePresent(Handle h, DWORD zero, DWORD present) override {
        return Put(L"put_LfePresent", h, StateKey(L"lfe", h), present, IsFlag(present), zero);
    }
    HRESULT STDMETHODCALLTYPE get_SpeakerPairSize(Handle h, DWORD zero, DWORD pair, DWORD* size) override {
        return OnEndpoint(
            L"get_SpeakerPairSize", h,
            [&](const Endpoint& e) -> HRESULT {
                const auto* at = std::find(std::begin(kSpeakerPairs), std::end(kSpeakerPairs), pair);
                if (at == std::end(kSpeakerPairs)) return E_INVALIDARG;
                // One channel of the pair is enough to make it present. With mask 0x3F, pair 2
                // stands at position 1, its mask 0x4 is contained, and the default is large. Pair
                // 6 stands at position 3, its mask 0x600 is not, and the default is absent, 100.
                const bool there = (ConfiguredMask(e) & kPairMasks[at - std::begin(kSpeakerPairs)]) != 0;
                return Give(size, Recall(StateKey(L"pair size", h, pair), there ? kSizeLarge : kSizeAbsent));
            },
            zero, pair);
    }
    HRESULT STDMETHODCALLTYPE get_BassBoostDb(Handle h, DWORD group, float* decibels) override {
        if (!OneOf(group, kBassGroups)) return Refuse(L"get_BassBoostDb", h, group);
        // The fallback is a float, so the boost is read as a level; it is 0 dB until set.
        return Get(L"get_BassBoostDb", h, StateKey(L"bass boost", h, group), 0.0f, decibels, group);
    }
    HRESULT STDMETHODCALLTYPE put_BassBoostDb(Handle h, DWORD group, float decibels) override {
        // The boost may go down as well as up, from -12 to 12 dB inclusive. The group is part of
        // the key, so groups 0 and 2 keep separate boosts.
        return Put(L"put_BassBoostDb", h, StateKey(L"bass boost", h, group), decibels,
                   OneOf(group, kBassGroups) && Within(decibels, kLowestBoost, kHighestBoost), group);
    }

  private:
    // Sends the refusal through Run, like every other result of this class, instead of returning
    // it directly. The endpoint is not looked up.
    HRESULT Refuse(const wchar_t* method, Handle h, DWORD group) {
        return Run(
            method, [] { return E_INVALIDARG; }, h, group);
    }
};

// --- SpkrNode2 ------------------------------------------------------------------------------------

class SpkrNode2 final : public EndpointComponent<driver::ISpkrNode2, IsRender> {
  public:
    SpkrNode2() : EndpointComponent(driver::kSpkrNode2) {}

    ZELK_SIM_RESERVED(03)
    ZELK_SIM_RESERVED(05)

    HRESULT STDMETHODCALLTYPE SetBypass(Handle h, DWORD zero, DWORD bypass) override {
        return Put(L"SetBypass", h, StateKey(L"node bypass", h), bypass, IsFlag(bypass), zero);
    }
    // Test noise plays on the channels of the mask while on.
    HRESULT STDMETHODCALLTYPE SetNoiseControls(Handle h, DWORD zero, DWORD channelMask, DWORD on) override {
        return OnEndpoint(
            L"SetNoiseControls", h,
            [&](const Endpoint&) -> HRESULT {
                if (!IsFlag(on)) return E_INVALIDARG;
                // One number holds both the switch and the channels: off is stored as 0, whatever
                // mask came with it. On with an empty mask therefore reads the same as off. The
                // mask is stored as given, without a comparison with the endpoint's channels.
                World().Write(StateKey(L"test noise", h), on ? channelMask : 0);
                return S_OK;
            },
            zero, channelMask, on);
    }
};

// --- MixerCtrl ------------------------------------------------------------------------------------

bool IsChannel(const Endpoint& e, DWORD channel, bool masterToo) {
    // The master is no speaker bit and does not depend on the channel count, so it is settled
    // before the loop.
    if (masterToo && channel == kMasterChannel) return true;
    // Stops at the shorter of the bit list and the endpoint's channel count. With 4 channels, 0x1
    // to 0x8 are accepted and 0x10 is refused. The value must be a single channel: 0x3 equals no
    // entry and is refused, although both its bits are channels.
    for (DWORD i = 0; i < std::size(kMixerBits) && i < e.channels; ++i)
        if (kMixerBits[i] == channel) return true;
    return false;
}

// Holds volume, mute and microphone boost for endpoints of either direction. A setter checks,
// stores and then posts the change, so a window that hears of it and reads back finds the new
// value. Since Any serves every endpoint, the boost methods have to ask for themselves whether
// there is a boost.
class MixerCtrl final : public EndpointComponent<driver::IMixerCtrl, Any> {
  public:
    MixerCtrl() : EndpointComponent(driver::kMixerCtrl) {}

    ZELK_SIM_RESERVED(03)
    ZELK_SIM_RESERVED(04)
    ZELK_SIM_RESERVED(09)
    ZELK_SIM_RESERVED(10)
    ZELK_SIM_RESERVED(11)
    ZELK_SIM_RESERVED(12)
    ZELK_SIM_RESERVED(13)
    ZELK_SIM_RESERVED(14)
    ZELK_SIM_RESERVED(15)
    ZELK_SIM_RESERVED(16)
    ZELK_SIM_RESERVED(17)
    ZELK_SIM_RESERVED(18)
    ZELK_SIM_RESERVED(22)
    ZELK_SIM_RESERVED(23)
    ZELK_SIM_RESERVED(24)
    ZELK_SIM_RESERVED(25)
    ZELK_SIM_RESERVED(26)
    ZELK_SIM_RESERVED(30)
    ZELK_SIM_RESERVED(31)
    ZELK_SIM_RESERVED(32)
    ZELK_SIM_RESERVED(33)

    HRESULT STDMETHODCALLTYPE GetVolume(Handle h, DWORD channel, float* level) override {
        return OnEndpoint(
            L"GetVolume", h,
            [&](const Endpoint& e) -> HRESULT {
                if (!IsChannel(e, channel, true)) return E_INVALIDARG;
                // The master and each channel have their own stored volume. Until one is set, it
                // reads as the endpoint's initial volume, whatever the others have become.
                return Give(level, Recall(StateKey(L"volume", h, channel), e.volume));
            },
            channel);
    }
    HRESULT STDMETHODCALLTYPE SetVolume(Handle h, DWORD channel, float level) override {
        return SetLevel(L"SetVolume", h, channel, level, true);
    }
    HRESULT STDMETHODCALLTYPE GetMute(Handle h, DWORD* mute) override {
        return Get(L"GetMute", h, StateKey(L"mute", h), DWORD{0}, mute);
    }
    HRESULT STDMETHODCALLTYPE SetMute(Handle h, DWORD mute) override {
        return OnEndpoint(
            L"SetMute", h,
            [&](const Endpoint&) -> HRESULT {
                if (!IsFlag(mute)) return E_INVALIDARG;
                World().Write(StateKey(L"mute", h), mute);
                // Volume and boost changes carry a float, so the flag travels as 0.0 or 1.0 in the
                // same place.
                World().PostControlChange(h, kControlMute, static_cast<float>(mute));
                return S_OK;
            },
            mute);
    }
    HRESULT STDMETHODCALLTYPE RegisterEvent(Handle h, HWND window, DWORD mask) override {
        return OnEndpoint(
            L"RegisterEvent", h,
            [&](const Endpoint&) -> HRESULT {
                // Refuses null and a window that is already destroyed, to which nothing could be
                // posted.
                if (!IsWindow(window)) return E_INVALIDARG;
                // A registration consists of the endpoint and the window; the mask is not passed
                // on here.
                World().RegisterEvent(h, window);
                return S_OK;
            },
            window, mask);
    }
    HRESULT STDMETHODCALLTYPE UnregisterEvent(Handle h, HWND window, DWORD mask) override {
        // Removing a registration that World does not find gives E_INVALIDARG and not a quiet
        // success, so calls should come in pairs with RegisterEvent.
        return OnEndpoint(
            L"UnregisterEvent", h,
            [&](const Endpoint&) { return World().UnregisterEvent(h, window) ? S_OK : E_INVALIDARG; }, window,
            mask);
    }
    HRESULT STDMETHODCALLTYPE GetChannelCount(Handle h, DWORD* count) override {
        return OnEndpoint(L"GetChannelCount", h, [&](const Endpoint& e) { return Give(count, e.channels); });
    }
    HRESULT STDMETHODCALLTYPE GetMicBoost(Handle h, float* decibels) override {
        return OnEndpoint(L"GetMicBoost", h, [&](const Endpoint& e) -> HRESULT {
            if (!HasBoost(e)) return kNotSupported;
            // The first step is the default. SetMicBoost takes the first and last steps as the
            // ends of its range, so the list must be in ascending order.
            return Give(decibels, Recall(StateKey(L"boost", h), e.boostSteps.front()));
        });
    }
    // The nearest step is taken.
    HRESULT STDMETHODCALLTYPE SetMicBoost(Handle h, float decibels) override {
        return OnEndpoint(
            L"SetMicBoost", h,
            [&](const Endpoint& e) -> HRESULT {
                if (!HasBoost(e)) return kNotSupported;
                // Values outside the steps are refused, not pulled to the nearest end.
                if (!Within(decibels, e.boostSteps.front(), e.boostSteps.back())) return E_INVALIDARG;
                // With steps 0, 10, 20 and 30, a request for 14 is 4 away from 10 and 6 away from
                // 20, so 10 is taken. On a tie such as 15, min_element keeps the earlier entry,
                // again 10.
                const float step = *std::min_element(
                    e.boostSteps.begin(), e.boostSteps.end(),
                    [&](float a, float b) { return std::fabs(a - decibels) < std::fabs(b - decibels); });
                World().Write(StateKey(L"boost", h), step);
                // Posts the step that was taken, not the value asked for, so a slider that listens
                // can jump to where the boost really is.
                World().PostControlChange(h, kControlMicBoost, step);
                return S_OK;
            },
            decibels);
    }
    HRESULT STDMETHODCALLTYPE GetMicBoostSteps(Handle h, VARIANT* steps) override {
        return OnEndpoint(L"GetMicBoostSteps", h, [&](const Endpoint& e) -> HRESULT {
            if (!HasBoost(e)) return kNotSupported;
            return PutFloats(steps, e.boostSteps);
        });
    }
    HRESULT STDMETHODCALLTYPE SetChannelVolume(Handle h, DWORD channel, float level) override {
        // The same as SetVolume except that the master is refused. Both write the same key, so
        // GetVolume returns what was set here.
        return SetLevel(L"SetChannelVolume", h, channel, level, false);
    }

  private:
    HRESULT SetLevel(const wchar_t* method, Handle h, DWORD channel, float level, bool masterToo) {
        return OnEndpoint(
            method, h,
            [&](const Endpoint& e) -> HRESULT {
                if (!IsChannel(e, channel, masterToo) || !Within(level, 0.0f, 1.0f)) return E_INVALIDARG;
                World().Write(StateKey(L"volume", h, channel), level);
                // For a volume the channel itself says what changed, where mute and boost use
                // constants of their own. A listener can tell the master from a speaker by it.
                World().PostControlChange(h, channel, level);
                return S_OK;
            },
            channel, level);
    }
};

// --- EQCtrl and Analysis --------------------------------------------------------------------------

std::wstring GainKey(Handle h, DWORD band) {
    // Two sets of gains are kept for each endpoint: the ones in force under this key, and the
    // saved ones under CustomKey. They must stay apart, or moving a band would change the saved
    // set too.
    return StateKey(L"gain", h, band);
}
std::wstring CustomKey(Handle h, DWORD band) {
    return StateKey(L"custom gain", h, band);
}

float GainOf(const Computer& world, const Endpoint& e, DWORD band) {
    // A band that was never set is flat, at 0 dB. The spectrum reads its gains here as well, so it
    // follows a moved band without being told.
    return world.Level(GainKey(e.handle, band), 0.0f);
}

// Works on the gains in force. SetBandGain changes one of them, SavePreset copies them all to the
// saved set, and LoadPreset overwrites them all from a preset of the machine or from the saved
// set. A later SetBandGain leaves the preset and the saved set untouched.
class EQCtrl final : public EndpointComponent<driver::IEQCtrl, HasEqualizer> {
  public:
    EQCtrl() : EndpointComponent(driver::kEQCtrl) {}

    ZELK_SIM_RESERVED(05)
    ZELK_SIM_RESERVED(09)
    ZELK_SIM_RESERVED(11)

    // An endpoint without an equalizer has no bands.
    HRESULT STDMETHODCALLTYPE GetBandCount(Handle h, DWORD* count) override {
        // Goes to Run directly, because OnEndpoint would refuse an endpoint without bands with
        // kNotSupported, where a count of 0 is wanted. The handle must therefore be checked here.
        return Run(
            L"GetBandCount",
            [&]() -> HRESULT {
                const Endpoint* endpoint = Board().FindEndpoint(h);
                if (!endpoint) return kUnknownHandle;
                return Give(count, static_cast<DWORD>(endpoint->bands.size()));
            },
            h);
    }
    HRESULT STDMETHODCALLTYPE GetBandFrequency(Handle h, DWORD band, float* hertz) override {
        return OnEndpoint(
            L"GetBandFrequency", h,
            [&](const Endpoint& e) {
                // Bands count from 0, so on an endpoint with 10 bands the last valid one is 9.
                return band < e.bands.size() ? Give(hertz, e.bands[band]) : E_INVALIDARG;
            },
            band);
    }
    HRESULT STDMETHODCALLTYPE GetBandGain(Handle h, DWORD band, float* decibels) override {
        return OnEndpoint(
            L"GetBandGain", h,
            [&](const Endpoint& e) {
                return band < e.bands.size() ? Give(decibels, GainOf(World(), e, band)) : E_INVALIDARG;
            },
            band);
    }
    HRESULT STDMETHODCALLTYPE SetBandGain(Handle h, DWORD band, float decibels) override {
        return OnEndpoint(
            L"SetBandGain", h,
            [&](const Endpoint& e) -> HRESULT {
                // The band is checked against this endpoint's own count, so no gain is stored for
                // a band that does not exist. No event is posted for a single band; only
                // LoadPreset posts one.
                if (band >= e.bands.size() || !Within(decibels, kLowestGain, kHighestGain))
                    return E_INVALIDARG;
                World().Write(GainKey(h, band), decibels);
                return S_OK;
            },
            band, decibels);
    }
    // "Custom" is the set of gains saved last; any other name is one of the machine's presets.
    HRESULT STDMETHODCALLTYPE LoadPreset(Handle h, BSTR name) override {
        return OnEndpoint(
            L"LoadPreset", h,
            [&](const Endpoint& e) -> HRESULT {
                // A BSTR carries its length, which is used here in place of a search for the end.
                // A null name is treated as an empty one.
                const std::wstring asked = name ? std::wstring(name, SysStringLen(name)) : std::wstring();
                // The machine's presets are searched first, so a preset of theirs named Custom
                // would win over the saved set. The name is settled before the loop, and a refused
                // one changes no band.
                const Preset* preset = Board().FindPreset(asked);
                if (!preset && asked != kCustomPreset) return E_INVALIDARG;
                for (DWORD band = 0; band < e.bands.size(); ++band) {
                    // Every band is written, so nothing of the earlier setting remains. A preset
                    // with 5 gains on an endpoint with 10 bands sets bands 5 to 9 to 0 dB, and
                    // gains beyond the endpoint's bands are ignored. A custom set that was never
                    // saved loads as flat.
                    const float gain = preset ? (band < preset->gains.size() ? preset->gains[band] : 0.0f)
                                              : World().Level(CustomKey(h, band), 0.0f);
                    World().Write(GainKey(h, band), gain);
                }
                // Posted once, after the last band, so a window that reads the gains back gets the
                // complete preset and not a mixture.
                World().PostEvent(driver::WM_EQ_PRESET_CHANGE, h, 0);
                return S_OK;
            },
            static_cast<const wchar_t*>(name));
    }
    HRESULT STDMETHODCALLTYPE SavePreset(Handle h, BSTR name) override {
        return OnEndpoint(
            L"SavePreset", h,
            [&](const Endpoint& e) -> HRESULT {
                // Custom is the one name that can be written; the machine's presets cannot be
                // replaced. The comparison is exact, including upper and lower case.
                if (!name || std::wstring(name, SysStringLen(name)) != kCustomPreset) return E_INVALIDARG;
                for (DWORD band = 0; band < e.bands.size(); ++band)
                    World().Write(CustomKey(h, band), GainOf(World(), e, band));
                return S_OK;
            },
            static_cast<const wchar_t*>(name));
    }
    HRESULT STDMETHODCALLTYPE GetPresetNameList(Handle h, VARIANT* names, VARIANT* keys) override {
        return OnEndpoint(L"GetPresetNameList", h, [&](const Endpoint&) -> HRESULT {
            // Both are checked before either is filled, so a null pointer does not leave the
            // caller with one list.
            if (!names || !keys) return E_POINTER;
            std::vector<std::wstring> nameList, keyList;
            for (const auto& preset : Board().presets) {
                nameList.push_back(preset.name);
                keyList.push_back(preset.key);
            }
            // The custom set comes last in both lists. A name and its key share an index, so
            // whatever is added to one list must be added to the other at the same place.
            nameList.emplace_back(kCustomPreset);
            keyList.emplace_back(kCustomPresetKey);
            const HRESULT result = PutTexts(names, nameList);
            if (FAILED(result)) return result;
            const HRESULT second = PutTexts(keys, keyList);
            // The names are already with the caller when the keys fail. They are released again,
            // so that a failed call leaves no array behind for the caller to free.
            if (FAILED(second)) VariantClear(names);
            return second;
        });
    }
};

// Endpoints whose spectrum runs; the analysis has no state worth keeping over a restart.
std::set<Handle> g_analysing;

// The equalizer's gain at a frequency: straight lines between the bands on a logarithmic axis.
float GainAt(const Computer& world, const Endpoint& e, float hertz) {
    const auto& bands = e.bands;
    // Below the lowest band its gain simply continues. The band list must not be empty here, which
    // HasEqualizer ensures for the caller.
    if (hertz <= bands.front()) return GainOf(world, e, 0);
    for (DWORD band = 1; band < bands.size(); ++band) {
        if (hertz <= bands[band]) {
            // The share runs from 0 at the lower band to 1 at the upper. Between bands at 100 Hz
            // and 1000 Hz with gains of 0 and 6 dB, 316 Hz lies half way on the logarithmic axis
            // and gets 3 dB. This needs bands in strictly ascending order, since two equal
            // frequencies would divide by log 1, which is 0.
            const float share = std::log(hertz / bands[band - 1]) / std::log(bands[band] / bands[band - 1]);
            return GainOf(world, e, band - 1) + share * (GainOf(world, e, band) - GainOf(world, e, band - 1));
        }
    }
    // Reached only above the highest band, whose gain continues upward.
    return GainOf(world, e, static_cast<DWORD>(bands.size() - 1));
}

constexpr float kSpectrumBase = 0.55f;
constexpr float kSpectrumTilt = 0.2f;    // less energy toward the treble
constexpr float kGainShare = 1.0f / 30;  // a gain of 15 dB lifts a bin by half the scale
constexpr float kWobble = 0.12f;

// Makes up a spectrum from the time, the bin and the equalizer's gains; no sound is measured.
// GetSpectrum answers only between Start and Stop for the same endpoint. What it returns depends
// on the moment of the call, so two equal calls may give different levels.
class Analysis final : public EndpointComponent<driver::IAnalysis, HasEqualizer> {
  public:
    Analysis() : EndpointComponent(driver::kAnalysis) {}

    HRESULT STDMETHODCALLTYPE Start(Handle h) override {
        return OnEndpoint(L"Start", h, [&](const Endpoint&) {
            // A set and not a count: starting twice keeps one entry, and a single Stop ends the
            // analysis however often it was started.
            g_analysing.insert(h);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE Stop(Handle h) override {
        // S_FALSE says that nothing was running. It still passes SUCCEEDED, so an extra Stop is no
        // error.
        return OnEndpoint(L"Stop", h, [&](const Endpoint&) { return g_analysing.erase(h) ? S_OK : S_FALSE; });
    }
    // Levels 0 (silence) to 1 (full scale) per bin, moving with time and following the gains.
    HRESULT STDMETHODCALLTYPE GetSpectrum(Handle h, float lowHertz, float highHertz, DWORD bins,
                                          VARIANT* levels) override {
        return OnEndpoint(
            L"GetSpectrum", h,
            [&](const Endpoint& e) -> HRESULT {
                if (!levels) return E_POINTER;
                // The negated comparisons also refuse NaN, which would slip through lowHertz <= 0.
                // A lower limit above 0 is needed for the logarithmic steps below, and at least
                // one bin for the division.
                if (bins == 0 || bins > kMaximumBins || !(lowHertz > 0) || !(highHertz > lowHertz) ||
                    !std::isfinite(highHertz))
                    return E_INVALIDARG;
                if (!g_analysing.contains(h)) return HRESULT_FROM_WIN32(ERROR_NOT_READY);
                // Held as a double, since a float would lose the small steps of time once the
                // computer has run for long, and the movement would become jerky.
                const double seconds = static_cast<double>(GetTickCount64()) / 1000.0;
                std::vector<float> values(bins);
                for (DWORD i = 0; i < bins; ++i) {
                    // The middle of the bin as a share of the range: four bins give 0.125, 0.375,
                    // 0.625 and 0.875, so neither limit is hit exactly.
                    const float place = (static_cast<float>(i) + 0.5f) / static_cast<float>(bins);
                    // Equal steps of place multiply the frequency by equal factors, as on a
                    // logarithmic axis. From 10 Hz to 1000 Hz, two bins lie at about 32 Hz and 316
                    // Hz.
                    const float hertz = lowHertz * std::pow(highHertz / lowHertz, place);
                    // A product of a sine and a cosine stays within -1 and 1, so kWobble is the
                    // largest movement. The bin number shifts both phases, which makes
                    // neighbouring bins move differently.
                    const double wobble =
                        std::sin(seconds * 2.3 + i * 0.9) * std::cos(seconds * 0.7 + i * 0.31);
                    const float level = kSpectrumBase - kSpectrumTilt * place +
                                        kGainShare * GainAt(World(), e, hertz) +
                                        kWobble * static_cast<float>(wobble);
                    // Gains can push a level off the scale: at place 0.25 a gain of 15 dB gives
                    // 0.55 - 0.05 + 0.5 = 1.0 before the wobble, and -36 dB takes off 1.2.
                    values[i] = std::clamp(level, 0.0f, 1.0f);
                }
                return PutFloats(levels, values);
            },
            lowHertz, highHertz, bins);
    }
};

// --- CODECCtrls -----------------------------------------------------------------------------------

constexpr DWORD kLongestLatency = 3600;
// Codecs that switch power saving with two bits keep bit 0 set and switch bit 1.
constexpr DWORD kPowerSaveBits = 0x3;

// Holds the power settings of the codec. They belong to the machine as a whole, so the keys carry
// no endpoint handle and no handle is checked. Until a setting is written, the board's own value
// is returned.
class CODECCtrls final : public Component<driver::ICODECCtrls> {
  public:
    CODECCtrls() : Component(driver::kCODECCtrls) {}

    HRESULT STDMETHODCALLTYPE get_PowerSaveEnable(DWORD* value) override {
        return Read(L"get_PowerSaveEnable", L"power save", Board().powerSave, value);
    }
    HRESULT STDMETHODCALLTYPE put_PowerSaveEnable(DWORD value) override {
        // Any combination of the two lowest bits is accepted, 0 to 3, to suit codecs that use one
        // bit and those that use two. A value of 4 has a bit outside the mask and is refused.
        return Write(L"put_PowerSaveEnable", L"power save", value, (value & ~kPowerSaveBits) == 0);
    }
    HRESULT STDMETHODCALLTYPE get_PowerDownLatency(DWORD* value) override {
        return Read(L"get_PowerDownLatency", L"power latency", Board().powerLatency, value);
    }
    HRESULT STDMETHODCALLTYPE put_PowerDownLatency(DWORD value) override {
        // A latency of 0 is valid; the value is unsigned, so only the upper end needs a check.
        return Write(L"put_PowerDownLatency", L"power latency", value, value <= kLongestLatency);
    }
    HRESULT STDMETHODCALLTYPE get_ExternalAmpPowerDownEnable(DWORD* value) override {
        return Read(L"get_ExternalAmpPowerDownEnable", L"external amp", Board().externalAmp, value);
    }
    HRESULT STDMETHODCALLTYPE put_ExternalAmpPowerDownEnable(DWORD value) override {
        return Write(L"put_ExternalAmpPowerDownEnable", L"external amp", value, IsFlag(value));
    }

  private:
    HRESULT Read(const wchar_t* method, const wchar_t* key, DWORD fallback, DWORD* value) {
        // The board's value is a fallback for reading and is not written to the state by being
        // read.
        return Run(method, [&] { return Give(value, World().Number(key, fallback)); });
    }
    HRESULT Write(const wchar_t* method, const wchar_t* key, DWORD value, bool valid) {
        return Run(
            method,
            [&]() -> HRESULT {
                if (!valid) return E_INVALIDARG;
                World().Write(key, value);
                return S_OK;
            },
            value);
    }
};

// --- InputMonitor ---------------------------------------------------------------------------------

// Inputs are listed by their endpoint handle; each feeds the monitor connection its machine names.
class InputMonitor final : public Component<driver::IInputMonitor> {
  public:
    InputMonitor() : Component(driver::kInputMonitor) {}

    ZELK_SIM_RESERVED(05)
    ZELK_SIM_RESERVED(08)
    ZELK_SIM_RESERVED(09)
    ZELK_SIM_RESERVED(10)
    ZELK_SIM_RESERVED(11)
    ZELK_SIM_RESERVED(12)
    ZELK_SIM_RESERVED(13)
    ZELK_SIM_RESERVED(14)
    ZELK_SIM_RESERVED(15)

    HRESULT STDMETHODCALLTYPE EnumerateConnections(DWORD capacity, DWORD* ids,
                                                   driver::ConnectionRecord* records, DWORD* count) override {
        return Run(
            L"EnumerateConnections",
            [&]() -> HRESULT {
                // All three pointers are required, even with a capacity of 0.
                if (!ids || !records || !count) return E_POINTER;
                DWORD listed = 0;
                for (const auto& e : Board().endpoints) {
                    if (!e.monitor) continue;
                    // Entries beyond the capacity are counted but not written. With room for 1 and
                    // three monitored inputs, one entry is filled and the count is 3, so a caller
                    // can see that it needs larger arrays. The count must therefore not be taken
                    // as the number of entries filled.
                    if (listed < capacity) {
                        ids[listed] = e.handle;
                        records[listed] = {{0, static_cast<BYTE>(*e.monitor), 0, 0}};
                    }
                    ++listed;
                }
                return Give(count, listed);
            },
            capacity);
    }
    HRESULT STDMETHODCALLTYPE SetConnectionState(DWORD target, Handle input, DWORD one, DWORD on) override {
        return Run(
            L"SetConnectionState",
            [&]() -> HRESULT {
                // Input returns only endpoints that name a monitor connection, which is what
                // allows source->monitor to be read further down without another check.
                const Endpoint* source = Input(input);
                if (!source || !Target(target) || !IsFlag(on)) return E_INVALIDARG;
                // The input is heard on each target it is switched on for; its connection carries it
                // while it is on for any of them.
                World().Write(StateKey(L"monitored", target, input), on);
                // Runs after the switch has been stored, so the target just changed is counted
                // with its new state. An input that is on for two targets and goes off for one is
                // still heard on the other.
                bool heard = false;
                for (const auto& e : Board().endpoints)
                    heard = heard || (e.flow == driver::DataFlow::Render &&
                                      World().Number(StateKey(L"monitored", e.handle, input), 0));
                // The route belongs to the connection, not to the input, and holds the handle of
                // the input it carries, or 0. When two inputs share a connection, the one switched
                // on last takes it. Switching the first off then finds the second's handle there
                // and leaves it alone.
                const std::wstring key = StateKey(L"routed", *source->monitor);
                if (heard)
                    World().Write(key, input);
                else if (World().Number(key, 0) == input)
                    World().Write(key, DWORD{0});
                // Posted after switch and route are both stored, so a listener that asks for the
                // connection gets the new route.
                World().PostEvent(driver::WM_INPUT_CHANGE, input, static_cast<LPARAM>(on));
                return S_OK;
            },
            target, input, one, on);
    }
    HRESULT STDMETHODCALLTYPE SetConnectionVolume(DWORD target, Handle input, DWORD one,
                                                  float level) override {
        return Run(
            L"SetConnectionVolume",
            [&]() -> HRESULT {
                if (!Input(input) || !Target(target) || !Within(level, 0.0f, 1.0f)) return E_INVALIDARG;
                // The level is kept for this pair of target and input, independent of the switch.
                // It can be set while the input is off, and it is still there when the input comes
                // on.
                World().Write(StateKey(L"monitor level", target, input), level);
                return S_OK;
            },
            target, input, one, level);
    }
    HRESULT STDMETHODCALLTYPE GetConnectionVolume(DWORD target, Handle input, float* level) override {
        return Run(
            L"GetConnectionVolume",
            [&]() -> HRESULT {
                if (!Input(input) || !Target(target)) return E_INVALIDARG;
                // A pair whose level was never set reads as half, 0.5.
                return Give(level,
                            World().Level(StateKey(L"monitor level", target, input), kDefaultMonitorLevel));
            },
            target, input);
    }
    HRESULT STDMETHODCALLTYPE GetConnection(DWORD connection, DWORD* routed) override {
        return Run(
            L"GetConnection",
            [&]() -> HRESULT {
                bool known = false;
                // A connection exists when some endpoint names it as its monitor. Others are
                // refused, so that a 0 in the answer can only mean a known connection that carries
                // no input.
                for (const auto& e : Board().endpoints)
                    known = known || (e.monitor && *e.monitor == connection);
                if (!known) return E_INVALIDARG;
                return Give(routed, World().Number(StateKey(L"routed", connection), 0));
            },
            connection);
    }

  private:
    const Endpoint* Input(Handle handle) {
        const Endpoint* e = Board().FindEndpoint(handle);
        // An unknown handle and an endpoint without a monitor connection both give null. The
        // methods above answer either with E_INVALIDARG, not with the separate codes of
        // OnEndpoint.
        return e && e->monitor ? e : nullptr;
    }
    bool Target(Handle handle) {
        const Endpoint* e = Board().FindEndpoint(handle);
        // Sound can be monitored only on an endpoint that plays, so a capture endpoint is no
        // target.
        return e && e->flow == driver::DataFlow::Render;
    }
};

}  // namespace

// The component classes sit in an unnamed namespace, so code elsewhere can reach them only through
// this function and the ones below, one for each component.
HRESULT MakeDolbyDLCtrls(REFIID iid, void** out) {
    return HandOut<DolbyDLCtrls>(iid, out);
}
HRESULT MakeDolbyMSCtrls(REFIID iid, void** out) {
    return HandOut<DolbyMSCtrls>(iid, out);
}
HRESULT MakeBassMgrHDA2(REFIID iid, void** out) {
    return HandOut<BassMgrHDA2>(iid, out);
}
HRESULT MakeCODECCtrls(REFIID iid, void** out) {
    return HandOut<CODECCtrls>(iid, out);
}
HRESULT MakeEQCtrl(REFIID iid, void** out) {
    return HandOut<EQCtrl>(iid, out);
}
HRESULT MakeAnalysis(REFIID iid, void** out) {
    return HandOut<Analysis>(iid, out);
}
HRESULT MakeSpkrNode2(REFIID iid, void** out) {
    return HandOut<SpkrNode2>(iid, out);
}
HRESULT MakeMixerCtrl(REFIID iid, void** out) {
    return HandOut<MixerCtrl>(iid, out);
}
HRESULT MakeInputMonitor(REFIID iid, void** out) {
    return HandOut<InputMonitor>(iid, out);
}

}  // namespace zelk::sim
