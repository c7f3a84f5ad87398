#include "core/Speakers.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zelk {

namespace {

struct ConfigMask {
    int code;
    DWORD channelMask;
};

constexpr DWORD kStereoMask = 0x3;

constexpr ConfigMask kConfigMasks[] = {
    {SpeakerConfig::Quad, 0x33},      {SpeakerConfig::Stereo, kStereoMask}, {SpeakerConfig::FiveOne, 0x3F},
    {SpeakerConfig::SevenOne, 0x63F}, {SpeakerConfig::ThreeOne, 0xF},
};

// The bit of each group that decides, as it stands in a group mask.
constexpr DWORD kFrontBit = 0x1;
constexpr DWORD kCenterBit = 0x4;
constexpr DWORD kRearBit = 0x10;
constexpr DWORD kWideBit = 0x40;
constexpr DWORD kSideBit = 0x100;

// Indexed by centre (1), rear (2), front-of-centre (4) and side (8), with the front pair there.
constexpr int kConfigOfGroups[16] = {
    SpeakerConfig::Stereo,          // nothing beside the front pair
    SpeakerConfig::ThreeOne,        // centre
    SpeakerConfig::Quad,            // rear
    SpeakerConfig::FiveOne,         // centre, rear
    SpeakerConfig::Stereo,          // front-of-centre
    SpeakerConfig::FiveOneOnePair,  // centre, front-of-centre
    SpeakerConfig::Stereo,          // rear, front-of-centre
    SpeakerConfig::SevenOneWide,    // centre, rear, front-of-centre
    SpeakerConfig::Stereo,          // side
    SpeakerConfig::FiveOneOnePair,  // centre, side
    SpeakerConfig::Stereo,          // rear, side
    SpeakerConfig::SevenOne,        // centre, rear, side
    SpeakerConfig::Stereo,          // front-of-centre, side
    SpeakerConfig::Stereo,          // centre, front-of-centre, side
    SpeakerConfig::Stereo,          // rear, front-of-centre, side
    SpeakerConfig::Stereo,          // all
};

// Sequence codes of output jacks: 0 and 15 front, 1 centre and subwoofer, 2 rear, 3 front-of-centre, 4 side.
constexpr DWORD kNoGroup = 0;
constexpr DWORD kGroupOfSequence[16] = {
    SpeakerGroup::Front,
    SpeakerGroup::CenterSub,
    SpeakerGroup::Rear,
    SpeakerGroup::Wide,
    SpeakerGroup::Side,
    kNoGroup,
    kNoGroup,
    kNoGroup,
    kNoGroup,
    kNoGroup,
    kNoGroup,
    kNoGroup,
    kNoGroup,
    kNoGroup,
    kNoGroup,
    SpeakerGroup::Front,
};

constexpr DWORD kLowChannels = 0xFF;
constexpr DWORD kDriverSidePair = 0x600;

// The sizes that both sides have; everything else is absent.
struct SizePair {
    DWORD code;
    DWORD pair;
};
constexpr SizePair kSizes[] = {{SizeCode::Small, PairSize::Small}, {SizeCode::Large, PairSize::Large}};

constexpr int kBalanceLimit = 100;

}  // namespace

DWORD ChannelMaskOf(int code) {
    const auto* row = std::find_if(std::begin(kConfigMasks), std::end(kConfigMasks),
                                   [code](const ConfigMask& m) { return m.code == code; });
    return row == std::end(kConfigMasks) ? kStereoMask : row->channelMask;
}

int SpeakerConfigOfGroups(DWORD groups, GroupSource source) {
    if (!(groups & kFrontBit)) return SpeakerConfig::Stereo;
    const unsigned index = ((groups & kCenterBit) ? 1u : 0u) | ((groups & kRearBit) ? 2u : 0u) |
                           ((groups & kWideBit) ? 4u : 0u) | ((groups & kSideBit) ? 8u : 0u);
    const int code = kConfigOfGroups[index];
    // A channel mask cannot say that a pair stands in for the rear one: it reads as 5.1.
    if (code == SpeakerConfig::FiveOneOnePair && source == GroupSource::Driver) return SpeakerConfig::FiveOne;
    return code;
}

DWORD GroupsOfChannelMask(DWORD channelMask) {
    return (channelMask & kLowChannels) | ((channelMask & kDriverSidePair) >> 1);
}

std::optional<DWORD> GroupOfSequence(unsigned sequence) {
    if (sequence >= std::size(kGroupOfSequence) || kGroupOfSequence[sequence] == kNoGroup)
        return std::nullopt;
    return kGroupOfSequence[sequence];
}

DWORD PairSizeOf(DWORD sizeCode) {
    const auto* row = std::find_if(std::begin(kSizes), std::end(kSizes),
                                   [sizeCode](const SizePair& s) { return s.code == sizeCode; });
    return row == std::end(kSizes) ? PairSize::Absent : row->pair;
}

DWORD SizeCodeOfPair(DWORD pairSize) {
    const auto* row = std::find_if(std::begin(kSizes), std::end(kSizes),
                                   [pairSize](const SizePair& s) { return s.pair == pairSize; });
    return row == std::end(kSizes) ? SizeCode::Absent : row->code;
}

std::optional<int> BoostStepOf(float decibels) {
    if (!std::isfinite(decibels)) return std::nullopt;
    const double bounded = std::clamp(static_cast<double>(decibels), double{INT_MIN}, double{INT_MAX});
    return static_cast<int>(std::lround(bounded));
}

void BalanceToLevels(int percent, float& left, float& right) {
    const float b = static_cast<float>(std::clamp(percent, -kBalanceLimit, kBalanceLimit)) / kBalanceLimit;
    const float loudest = std::max(left, right);
    if (b < 0) {
        left = loudest;
        right = (b + 1) * loudest;
    } else {
        right = loudest;
        left = b > 0 ? (1 - b) * loudest : loudest;
    }
}

}  // namespace zelk
