// Speaker arithmetic that needs neither a driver nor a window: configuration codes and the channel masks
// they send, the channel groups that jacks and channel masks make up, speaker sizes, bass boost and balance.
#pragma once

#include <windows.h>

#include <array>
#include <optional>

namespace zelk {

// The program's speaker configuration codes.
namespace SpeakerConfig {
enum : int {
    Headphones = 1,
    Quad = 3,
    Stereo = 4,
    FiveOne = 6,
    SevenOneWide = 7,  // 5.1 and a front-of-centre pair
    SevenOne = 8,
    ThreeOne = 9,
    FiveOneOnePair = 10,  // front, centre and one of the front-of-centre and side pairs; only from jacks
};
}  // namespace SpeakerConfig

// The program's own channel group mask: which speakers a configuration has.
namespace SpeakerGroup {
inline constexpr DWORD Front = 0x3;
inline constexpr DWORD CenterSub = 0xC;
inline constexpr DWORD Rear = 0x30;
inline constexpr DWORD Wide = 0xC0;  // the front-of-centre pair
inline constexpr DWORD Side = 0x300;
inline constexpr DWORD Headphones = 0xC00;
}  // namespace SpeakerGroup

// Channel indexes of the speaker table, the level arrays and the test sound.
enum Channel : int {
    FrontLeft,
    FrontRight,
    Center,
    Subwoofer,
    RearLeft,
    RearRight,
    SideLeft,
    SideRight,
};

// The driver's speaker bit of each channel index, used with the mixer.
inline constexpr std::array<DWORD, 8> kMixerChannelBits = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x200, 0x400};
inline constexpr DWORD kMasterChannel = 0x40000;

// The channel mask that configuring a code sends to the driver; codes without a mask of their own send
// stereo.
DWORD ChannelMaskOf(int code);

// Which way the groups were learned: a jack reading can tell one extra pair from a full 7.1 set.
enum class GroupSource { Jacks, Driver };

// The configuration that a group mask makes up. Only the left bit of each group is looked at, so a mask
// of whole groups and one converted from the driver's channel mask answer alike.
int SpeakerConfigOfGroups(DWORD groups, GroupSource source);

// The driver's channel mask as the program's group mask: bits 0 to 7 stay, the side pair moves down one.
DWORD GroupsOfChannelMask(DWORD channelMask);

// The group that an output jack of this sequence code feeds; none for codes without one.
std::optional<DWORD> GroupOfSequence(unsigned sequence);

// Speaker sizes as the bass manager has them: 0 small, 1 large, 100 absent.
namespace PairSize {
inline constexpr DWORD Small = 0;
inline constexpr DWORD Large = 1;
inline constexpr DWORD Absent = 100;
}  // namespace PairSize

// Size codes of the speaker table: 0 absent, 1 small, 2 large.
namespace SizeCode {
inline constexpr DWORD Absent = 0;
inline constexpr DWORD Small = 1;
inline constexpr DWORD Large = 2;
}  // namespace SizeCode

DWORD PairSizeOf(DWORD sizeCode);
DWORD SizeCodeOfPair(DWORD pairSize);

// A boost in dB as a whole step, rounded half away from zero; nothing when the value is not a number.
std::optional<int> BoostStepOf(float decibels);

// Scales the quieter side by the balance (-100 all left, 100 all right); the louder level stays.
void BalanceToLevels(int percent, float& left, float& right);

}  // namespace zelk
