/*
 * Checks the plain conversions behind the speaker settings: groups to configuration codes, codes
 * to channel masks, size codes, boost steps and balance. No device is opened; each test compares a
 * function's result with a table of values. Most of the rows cover the limits and the fallback for
 * input that has no meaning of its own.
 */
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/Speakers.h"

namespace zelk {
namespace {

namespace G = SpeakerGroup;

// One set of groups with the code expected for each source, since jacks and driver can read the
// same set differently.
struct GroupCase {
    DWORD groups;
    int fromJacks;
    int fromDriver;
};

class ConfigOfGroups : public testing::TestWithParam<GroupCase> {};

TEST_P(ConfigOfGroups, FollowsThePairsThatAreThere) {
    EXPECT_EQ(SpeakerConfigOfGroups(GetParam().groups, GroupSource::Jacks), GetParam().fromJacks);
    EXPECT_EQ(SpeakerConfigOfGroups(GetParam().groups, GroupSource::Driver), GetParam().fromDriver);
}

// The sources differ in two rows: front and centre with either side or wide, but no rear, is 10
// from jacks and 6 from the driver. A set without the front pair is 4 whatever else it holds, and
// so are sets that match no layout, such as all five groups together.
INSTANTIATE_TEST_SUITE_P(
    Groups, ConfigOfGroups,
    testing::Values(GroupCase{0, 4, 4}, GroupCase{G::CenterSub | G::Rear | G::Side, 4, 4},
                    GroupCase{G::Front, 4, 4}, GroupCase{G::Front | G::Rear, 3, 3},
                    GroupCase{G::Front | G::Rear | G::Side, 4, 4}, GroupCase{G::Front | G::CenterSub, 9, 9},
                    GroupCase{G::Front | G::CenterSub | G::Rear, 6, 6},
                    GroupCase{G::Front | G::CenterSub | G::Rear | G::Side, 8, 8},
                    GroupCase{G::Front | G::CenterSub | G::Rear | G::Side | G::Wide, 4, 4},
                    GroupCase{G::Front | G::CenterSub | G::Rear | G::Wide, 7, 7},
                    GroupCase{G::Front | G::CenterSub | G::Side, 10, 6},
                    GroupCase{G::Front | G::CenterSub | G::Wide, 10, 6},
                    GroupCase{G::Front | G::CenterSub | G::Wide | G::Side, 4, 4}));

TEST(Speakers, ChannelMasksOfTheDriverReadAsGroups) {
    EXPECT_EQ(GroupsOfChannelMask(0x63F), G::Front | G::CenterSub | G::Rear | G::Side);
    EXPECT_EQ(SpeakerConfigOfGroups(GroupsOfChannelMask(0x63F), GroupSource::Driver), 8);
    // 0x60F is 0xF for front and centre plus 0x600 for the side pair.
    EXPECT_EQ(GroupsOfChannelMask(0x60F), G::Front | G::CenterSub | G::Side);
    EXPECT_EQ(GroupsOfChannelMask(0x100), 0u);  // no speaker of the program's own sits on bit 8
}

TEST(Speakers, EveryCodeSendsAMask) {
    // Codes without a layout of their own, such as 0 and -5, send the stereo mask 0x3 rather than
    // an empty one. Codes 7 and 10 send it as well.
    const std::pair<int, DWORD> masks[] = {{1, 0x3},   {3, 0x33}, {4, 0x3},  {6, 0x3F}, {7, 0x3},
                                           {8, 0x63F}, {9, 0xF},  {10, 0x3}, {0, 0x3},  {-5, 0x3}};
    for (const auto& [code, mask] : masks)
        EXPECT_EQ(ChannelMaskOf(code), mask) << code;
}

TEST(Speakers, SequenceCodesNameAGroupOrNone) {
    // Both 0 and 15 name the front pair; 5, 16 and 255 name no group.
    EXPECT_EQ(GroupOfSequence(0), G::Front);
    EXPECT_EQ(GroupOfSequence(15), G::Front);
    EXPECT_EQ(GroupOfSequence(1), G::CenterSub);
    EXPECT_EQ(GroupOfSequence(3), G::Wide);
    EXPECT_EQ(GroupOfSequence(4), G::Side);
    EXPECT_FALSE(GroupOfSequence(5));
    EXPECT_FALSE(GroupOfSequence(16));
    EXPECT_FALSE(GroupOfSequence(255));
}

TEST(Speakers, SizesTranslateBothWays) {
    EXPECT_EQ(PairSizeOf(SizeCode::Small), PairSize::Small);
    EXPECT_EQ(PairSizeOf(SizeCode::Large), PairSize::Large);
    EXPECT_EQ(PairSizeOf(SizeCode::Absent), PairSize::Absent);
    // Unknown values become absent in both directions: 7 is no size code here, and 2 is no pair
    // size below.
    EXPECT_EQ(PairSizeOf(7), PairSize::Absent);
    EXPECT_EQ(SizeCodeOfPair(PairSize::Small), SizeCode::Small);
    EXPECT_EQ(SizeCodeOfPair(PairSize::Large), SizeCode::Large);
    EXPECT_EQ(SizeCodeOfPair(PairSize::Absent), SizeCode::Absent);
    EXPECT_EQ(SizeCodeOfPair(2), SizeCode::Absent);
}

TEST(Speakers, BoostRoundsHalfAwayFromZeroAndRefusesWhatIsNoNumber) {
    EXPECT_EQ(BoostStepOf(2.5f), 3);
    EXPECT_EQ(BoostStepOf(-0.4f), 0);
    EXPECT_EQ(BoostStepOf(-2.5f), -3);
    EXPECT_EQ(BoostStepOf(5.0f), 5);
    // A float beyond the range of int has no defined conversion, so the step is held at INT_MAX.
    // Infinity and NaN give no step at all.
    EXPECT_EQ(BoostStepOf(1e30f), INT_MAX);
    EXPECT_FALSE(BoostStepOf(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(BoostStepOf(-std::numeric_limits<float>::infinity()));
}

TEST(Speakers, BalanceScalesTheQuieterSide) {
    struct Case {
        int percent;
        float left, right, expectLeft, expectRight;
    };
    // Both sides start from the louder level, and the side turned away from is scaled down. At 50
    // the louder is 0.8, so right gets 0.8 and left 0.8 * 0.5 = 0.4. At -25 left gets 0.4 and
    // right 0.4 * 0.75 = 0.3. Percentages beyond 100 act like 100, so 300 silences the left.
    const Case cases[] = {{50, 0.8f, 0.6f, 0.4f, 0.8f},  {-100, 0.8f, 0.6f, 0.8f, 0.0f},
                          {0, 0.3f, 0.6f, 0.6f, 0.6f},   {-25, 0.2f, 0.4f, 0.4f, 0.3f},
                          {300, 0.5f, 0.5f, 0.0f, 0.5f}, {-300, 0.5f, 0.5f, 0.5f, 0.0f}};
    for (const auto& c : cases) {
        // Copies, because BalanceToLevels changes its arguments in place.
        float left = c.left;
        float right = c.right;
        BalanceToLevels(c.percent, left, right);
        EXPECT_FLOAT_EQ(left, c.expectLeft) << c.percent;
        EXPECT_FLOAT_EQ(right, c.expectRight) << c.percent;
    }
}

}  // namespace
}  // namespace zelk
