/*
 * Runs the app's speaker functions against a simulated machine and checks both their answers and
 * the driver calls they make. Each test opens a machine by name with just the parts it needs, may
 * script a driver method with Answer or Fail, then calls m_app. Calls() hands over the log of
 * driver calls and empties it, so a bare Calls() marks the point from which the next check counts.
 * Scripted answers stay in force until they are replaced or cleared, which makes the order of
 * steps inside a test matter.
 */
#include <windows.h>

#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Speakers.h"
#include "tests/core/DeviceFixture.h"
#include "tests/support/AppComponents.h"

namespace zelk::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// The expected log lines spell this handle out as 0x10001, so a change here must be carried into
// those strings.
constexpr DWORD kSpeakers = 0x10001;
constexpr DWORD kHeadphones = 0x10002;

// The order is the one in which the driver's enumeration is expected to give the ports; the test
// of the call order repeats it as text.
constexpr driver::PortId kSpeakerPorts[] = {0x14, 0x15, 0x16, 0x17};  // front, rear, centre, side

class Speakers : public DeviceTest {
  protected:
    // The jacks of the speakers as the start-up leaves them: verified.
    void OpenJacks() {
        // A fatal failure leaves only the function it occurs in. The macro returns from here
        // before m_app is used, and callers wrap OpenJacks() in the same macro to stop as well.
        ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Ports, Part::Events}));
        for (const auto port : kSpeakerPorts)
            test::ComponentsOf(*m_app).m_spEventManager->SetJackVerify(port, 1);
        // Drops what opening and verifying logged, so that a test's first Calls() holds its own
        // calls alone.
        Calls();
    }
};

TEST_F(Speakers, ConfigurationRoundTripsThroughTheDriver) {
    ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Device}));
    struct Case {
        int code;
        const char* sent;
        int readBack;
        DWORD groups;
    };
    // The side pair sits at different bits in the two forms: 0x600 in the mask that is sent, 0x300
    // in the groups that are read. Code 8 thus sends 0x63F and reads back 0x33F, while the lower
    // six bits are the same in both. Codes 10 and 7 do not survive the trip: both send the stereo
    // mask 0x3, which reads back as 4.
    const Case cases[] = {
        {8, "DeviceCtrl::SetSpeakerConfig 0x10001 0x63f 0x63f", 8, 0x33F},
        {6, "DeviceCtrl::SetSpeakerConfig 0x10001 0x3f 0x3f", 6, 0x3F},
        {9, "DeviceCtrl::SetSpeakerConfig 0x10001 0xf 0xf", 9, 0xF},
        {3, "DeviceCtrl::SetSpeakerConfig 0x10001 0x33 0x33", 3, 0x33},
        {10, "DeviceCtrl::SetSpeakerConfig 0x10001 0x3 0x3", 4, 0x3},
        {7, "DeviceCtrl::SetSpeakerConfig 0x10001 0x3 0x3", 4, 0x3},
    };
    for (const auto& c : cases) {
        // Discards the reads of the previous round, which would otherwise precede the one call
        // expected below.
        Calls();
        m_app->SetSpeakerConfig(kSpeakers, c.code);
        EXPECT_THAT(Calls(), ElementsAre(c.sent)) << c.code;
        DWORD groups = 0;
        EXPECT_EQ(m_app->GetDriverSpeakerConfig(kSpeakers, groups), c.readBack) << c.code;
        EXPECT_EQ(groups, c.groups) << c.code;
    }

    DWORD groups = 0;
    EXPECT_EQ(m_app->GetDriverSpeakerConfig(kHeadphones, groups), 1);
    EXPECT_EQ(groups, SpeakerGroup::Headphones);
    Calls();
    // Handle 0 gets the stereo default, 4 with the front pair, and the driver is not asked.
    EXPECT_EQ(m_app->GetDriverSpeakerConfig(0, groups), 4);
    EXPECT_EQ(groups, SpeakerGroup::Front);
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(Speakers, JacksOfTheDesktopMakeSevenOneInThisOrderOfCalls) {
    ASSERT_NO_FATAL_FAILURE(OpenJacks());
    DWORD plugged = 0;
    DWORD present = 0;
    // Four verified pairs give groups 0x33F, which is code 8.
    EXPECT_EQ(m_app->GetHWSpeakerConfig(kSpeakers, plugged, present), 8);
    EXPECT_EQ(plugged, 0x33Fu);
    EXPECT_EQ(present, 0x33Fu);

    // One enumeration for the endpoint, six questions for each port it gave, then a second
    // enumeration with handle 0 for the whole codec. The six questions must stay together for each
    // port, not be grouped by question.
    std::vector<std::string> expected = {"PortConfig::EnumeratePorts 0x10001 0x10 0x2"};
    for (const std::string port : {"0x14", "0x15", "0x16", "0x17"})
        expected.insert(expected.end(), {"PortConfig::GetPortInfo 0x0 " + port + " 0x1 0x0",
                                         "PortConfig::GetPortDeviceType 0x0 " + port + " 0x0",
                                         "PortConfig::GetPortSequence 0x0 " + port + " 0x0",
                                         "PortConfig::IsPresenceSenseSupported 0x0 " + port + " 0x0",
                                         "PortConfig::GetPresence 0x0 " + port + " 0x0",
                                         "EventManager::GetJackVerify " + port});
    expected.push_back("PortConfig::EnumeratePorts 0x0 0x10 0x0");
    // Kept in a variable because a second Calls() would come back empty. The size check that
    // follows must be fatal: the range built from begin() + expected.size() would otherwise run
    // past the end.
    const auto calls = Calls();
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + expected.size()),
                ElementsAreArray(expected));
    // How many ports the codec has is left open, so the remaining calls are checked by their
    // beginning only.
    for (size_t i = expected.size(); i < calls.size(); ++i)
        EXPECT_TRUE(calls[i].starts_with("PortConfig::GetPortInfo 0x0 ")) << calls[i];

    // Every port of the codec again, each with its own record.
    EXPECT_GT(m_app->m_ports.count, 4u);
    // Asks the driver again for each stored id and compares whole records, which would catch ids
    // and infos that have slipped against each other. The comparison is bytewise, so the record
    // starts zeroed.
    for (unsigned i = 0; i < m_app->m_ports.count; ++i) {
        driver::PortInfo info{};
        DWORD status = 0;
        test::ComponentsOf(*m_app).m_spPortConfig->GetPortInfo(0, m_app->m_ports.ids[i], &info, 1, 0,
                                                               &status);
        EXPECT_EQ(std::memcmp(&info, &m_app->m_ports.info[i], sizeof(info)), 0) << i;
    }
}

TEST_F(Speakers, AnUnverifiedJackIsThereButNotPlugged) {
    ASSERT_NO_FATAL_FAILURE(OpenJacks());
    // Verification was set to 1 by OpenJacks(); taking it back for one port removes only that pair
    // from the plugged groups.
    test::ComponentsOf(*m_app).m_spEventManager->SetJackVerify(0x17, 0);  // the side pair
    DWORD plugged = 0;
    DWORD present = 0;
    // The code follows the plugged groups, not the present ones: 0x33F without the side pair's
    // 0x300 is 0x3F, which is 6.
    EXPECT_EQ(m_app->GetHWSpeakerConfig(kSpeakers, plugged, present), 6);
    EXPECT_EQ(plugged, 0x3Fu);
    EXPECT_EQ(present, 0x33Fu);

    // Without presence sense every port counts as plugged.
    Fail(L"PortConfig::IsPresenceSenseSupported", E_FAIL);
    // Port 0x17 is still unverified here, yet its pair counts again and the code returns to 8.
    EXPECT_EQ(m_app->GetHWSpeakerConfig(kSpeakers, plugged, present), 8);
}

TEST_F(Speakers, APluggedHeadphoneMakesHeadphonesWhateverElseIsThere) {
    ASSERT_NO_FATAL_FAILURE(Open(L"laptop", {Part::Device, Part::Ports, Part::Events}));
    EXPECT_FALSE(m_app->HasSlavedDevice(kSpeakers));
    DWORD plugged = 0;
    DWORD present = 0;
    EXPECT_EQ(m_app->GetHWSpeakerConfig(kSpeakers, plugged, present), 4);  // the built-in speaker
    EXPECT_EQ(plugged, SpeakerGroup::Front);
    EXPECT_EQ(present, SpeakerGroup::Front);

    ASSERT_HRESULT_SUCCEEDED(m_sim.PlugJack(0x15, L"headphone"));
    // Plugging alone is not enough, as an unverified jack does not count as plugged.
    test::ComponentsOf(*m_app).m_spEventManager->SetJackVerify(0x15, 1);
    EXPECT_TRUE(m_app->HasSlavedDevice(kSpeakers));  // the redirected headphone
    EXPECT_EQ(m_app->GetHWSpeakerConfig(kSpeakers, plugged, present), 1);
    // The headphone replaces the front pair in the plugged groups instead of joining it, while the
    // present groups stay as they were.
    EXPECT_EQ(plugged, SpeakerGroup::Headphones);
    EXPECT_EQ(present, SpeakerGroup::Front);
}

TEST_F(Speakers, PortCountsAreHeldToSixteen) {
    ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Ports}));
    // The driver claims 99 ports. The count is later used as the bound for indexing m_ports.ids
    // and m_ports.info, so it must not be taken over as it is.
    Answer(L"PortConfig::EnumeratePorts", 99);
    DWORD plugged = 0;
    DWORD present = 0;
    m_app->GetHWSpeakerConfig(kSpeakers, plugged, present);
    EXPECT_EQ(m_app->m_ports.count, kMaxPorts);
}

// The surround pages show these values in lists of the driver's ranges: a value outside is none.
TEST_F(Speakers, SurroundValuesOutsideTheirRangesAreNone) {
    ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Dolby, Part::Bass}));
    struct Case {
        const wchar_t* method;
        double value;
        std::optional<int> dimension, width, boost;
    };
    // Each row scripts one method, and the other columns show what the machine gives by itself: 3,
    // 3 and 0. The rows stand on both sides of the upper limits: dimension 6 is kept and 7 is
    // none, width 7 is kept and 8 is none, boost 6 is kept and 7 is none. Empty braces mean none.
    const Case cases[] = {
        {L"DolbyMSCtrls::GetPLIIxDimension", 6, 6, 3, 0},
        {L"DolbyMSCtrls::GetPLIIxDimension", 7, {}, 3, 0},
        {L"DolbyMSCtrls::GetPLIIxDimension", -1, {}, 3, 0},
        {L"DolbyMSCtrls::GetPLIIxCenterWidth", 7, 3, 7, 0},
        {L"DolbyMSCtrls::GetPLIIxCenterWidth", 8, 3, {}, 0},
        {L"BassMgrHDA2::get_BassBoostDb", 6, 3, 3, 6},
        {L"BassMgrHDA2::get_BassBoostDb", 7, 3, 3, {}},
    };
    for (const auto& c : cases) {
        Answer(c.method, c.value);
        const auto pliix = m_app->GetPLIIxSettings(kSpeakers);
        // A value out of range empties only its own field; the settings as a whole are still
        // there.
        ASSERT_TRUE(pliix);
        EXPECT_EQ(pliix->dimension, c.dimension) << c.value;
        EXPECT_EQ(pliix->width, c.width) << c.value;
        int enable = 0;
        std::optional<int> boost;
        // The call succeeds even when the boost is out of range, because the reading itself
        // worked.
        EXPECT_TRUE(m_app->GetNaturalBassStep(kSpeakers, enable, boost));
        EXPECT_EQ(boost, c.boost) << c.value;
        // Without this the answer would leak into the next rows: the dimension of -1 would still
        // be in force when the width is tested.
        m_sim.ClearReturnValue(c.method);
    }

    // A value that cannot be read keeps its default; without the mode there are no values.
    Fail(L"DolbyMSCtrls::GetPLIIxDimension", E_FAIL);
    Fail(L"DolbyMSCtrls::GetPLIIxCenterWidth", E_FAIL);
    const auto pliix = m_app->GetPLIIxSettings(kSpeakers);
    ASSERT_TRUE(pliix);
    EXPECT_EQ(pliix->dimension, PLIIxSettings::kNeutralDimension);
    EXPECT_EQ(pliix->width, PLIIxSettings::kDefaultWidth);
    Fail(L"DolbyMSCtrls::DPLIIxGetPLIIxMode", E_FAIL);
    EXPECT_FALSE(m_app->GetPLIIxSettings(kSpeakers));
}

TEST_F(Speakers, BassSettingsRoundTripAndBoostIsRounded) {
    ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Bass}));
    ASSERT_TRUE(m_app->SetBassSettings(kSpeakers, 1, 2));
    // The driver stores a bypass, the opposite of enable, so enabling sends 0. The bypass goes out
    // before the boost.
    EXPECT_THAT(Calls(), ElementsAre("BassMgrHDA2::put_Bypass 0x10001 0x0 0x0",
                                     "BassMgrHDA2::put_BassBoostDb 0x10001 0x0 2"));
    int enable = 0;
    int boost = 0;
    ASSERT_TRUE(m_app->GetBassSettings(kSpeakers, enable, boost));
    EXPECT_EQ(enable, 1);
    EXPECT_EQ(boost, 2);

    struct Case {
        double decibels;
        int speaker;
        int natural;
    };
    // 2.5 rounds to 3 and -0.4 to 0 for both readers. They part at 5.0, which the speaker setting
    // gives as 3 and the natural bass as 5.
    for (const Case c : {Case{2.5, 3, 3}, Case{-0.4, 0, 0}, Case{5.0, 3, 5}}) {
        Answer(L"BassMgrHDA2::get_BassBoostDb", c.decibels);
        ASSERT_TRUE(m_app->GetBassSettings(kSpeakers, enable, boost));
        EXPECT_EQ(boost, c.speaker) << c.decibels;
        ASSERT_TRUE(m_app->GetNaturalBassSettings(kSpeakers, enable, boost));
        EXPECT_EQ(boost, c.natural) << c.decibels;
    }

    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Answer(L"BassMgrHDA2::get_BassBoostDb", bad);
        EXPECT_FALSE(m_app->GetBassSettings(kSpeakers, enable, boost));
        // The loop above left boost at 5, so the zero after the first bad value was written by the
        // failing call.
        EXPECT_EQ(boost, 0);
    }

    Fail(L"BassMgrHDA2::get_Bypass", E_FAIL);
    EXPECT_FALSE(m_app->GetNaturalBassSettings(kSpeakers, enable, boost));
    EXPECT_EQ(enable, 0);
    Fail(L"BassMgrHDA2::put_Bypass", E_FAIL);
    Calls();
    EXPECT_FALSE(m_app->SetNaturalBassSettings(kSpeakers, 1, 1));
    // The refused bypass ends the call: no put_BassBoostDb follows. The second argument is 0x2
    // here and 0x0 for the speakers' own bass.
    EXPECT_THAT(Calls(), ElementsAre("BassMgrHDA2::put_Bypass 0x10001 0x2 0x0"));
}

TEST_F(Speakers, SizesGoToTheirPairsAndReadBack) {
    ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Bass}));
    // A reference to the app's own table: the setter takes the sizes from it and
    // GetBassSpeakerSizes() writes them back into it.
    auto& table = m_app->m_speakers;
    table[RearLeft].size = SizeCode::Absent;
    table[Center].size = SizeCode::Large;
    table[Subwoofer].size = SizeCode::Absent;
    table[SideRight].size = SizeCode::Small;
    // Either speaker of a pair addresses the whole pair, so SideRight goes out as pair 0x6. The
    // subwoofer has no pair size and goes through put_LfePresent. Channels -1 and 8 lie outside
    // the table and send nothing.
    for (const int channel : {int{RearLeft}, int{Center}, int{Subwoofer}, int{SideRight}, -1, 8})
        m_app->SetFullrangeSpeakerPairSize(kSpeakers, channel);
    EXPECT_THAT(Calls(), ElementsAre("BassMgrHDA2::put_SpeakerPairSize 0x10001 0x0 0x4 0x64",
                                     "BassMgrHDA2::put_SpeakerPairSize 0x10001 0x0 0x2 0x1",
                                     "BassMgrHDA2::put_LfePresent 0x10001 0x0 0x0",
                                     "BassMgrHDA2::put_SpeakerPairSize 0x10001 0x0 0x6 0x0"));

    // 9 is no size code, so an entry that the reading missed would show up below.
    for (auto& speaker : table)
        speaker.size = 9;
    ASSERT_TRUE(m_app->GetBassSpeakerSizes(kSpeakers));
    std::array<DWORD, kChannelCount> sizes{};
    for (int i = 0; i < kChannelCount; ++i)
        sizes[i] = table[i].size;
    // Only RearLeft and SideRight were set above, yet both rear entries read 0 and both side
    // entries read 1, since the size belongs to the pair.
    EXPECT_THAT(sizes, ElementsAre(2, 2, 2, 0, 0, 0, 1, 1));  // the front pair as the machine has it

    // A size that cannot be read keeps the speaker's code, and the reading says it failed.
    Fail(L"BassMgrHDA2::get_LfePresent", E_FAIL);
    // A value that the driver would not give, to show that the entry was left alone. The centre is
    // still read although the subwoofer fails.
    table[Subwoofer].size = 7;
    EXPECT_FALSE(m_app->GetBassSpeakerSizes(kSpeakers));
    EXPECT_EQ(table[Subwoofer].size, 7u);
    EXPECT_EQ(table[Center].size, SizeCode::Large);

    // With no bass manager the call still succeeds and writes defaults: the rear goes from absent
    // to large, the subwoofer to 1.
    test::ComponentsOf(*m_app).m_spBassMgr.Reset();
    EXPECT_TRUE(m_app->GetBassSpeakerSizes(kSpeakers));
    EXPECT_EQ(table[RearLeft].size, SizeCode::Large);
    EXPECT_EQ(table[Subwoofer].size, 1u);
}

TEST_F(Speakers, LevelsRoundTripAndWhatIsNotReadIsZero) {
    ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Mixer}));
    const std::array<float, kChannelCount> written = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    EXPECT_EQ(m_app->SetChannelLevels(kSpeakers, written), kChannelCount);
    std::array<float, kChannelCount> levels;
    EXPECT_EQ(m_app->GetChannelLevels(kSpeakers, levels), kChannelCount);
    EXPECT_EQ(levels, written);

    // A marker outside the written levels: whatever the call does not fill or clear would remain
    // 9.
    levels.fill(9);
    EXPECT_EQ(m_app->GetChannelLevels(kHeadphones, levels), 2);
    EXPECT_THAT(std::vector<float>(levels.begin() + 2, levels.end()), testing::Each(0.0f));

    // The driver claims 99 channels, but the array has kChannelCount entries, so exactly that many
    // volumes may be asked for.
    Answer(L"MixerCtrl::GetChannelCount", 99);
    Calls();
    EXPECT_EQ(m_app->GetChannelLevels(kSpeakers, levels), kChannelCount);
    EXPECT_EQ(Calls("MixerCtrl::GetVolume").size(), size_t{kChannelCount});

    // A level that is no number becomes 0 instead of being passed on.
    Answer(L"MixerCtrl::GetVolume", std::numeric_limits<double>::quiet_NaN());
    levels.fill(9);
    m_app->GetChannelLevels(kSpeakers, levels);
    EXPECT_THAT(levels, testing::Each(0.0f));

    Calls();
    levels.fill(9);
    // This handle is answered with two silent channels without asking the mixer.
    EXPECT_EQ(m_app->GetChannelLevels(1, levels), 2);  // the record master
    EXPECT_THAT(levels, testing::Each(0.0f));
    EXPECT_THAT(Calls(), IsEmpty());
}

}  // namespace
}  // namespace zelk::test
