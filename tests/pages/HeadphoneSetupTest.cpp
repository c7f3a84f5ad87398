// The headphone set-up page: the balance track between the two sides, the tests of either side, and the
// configuration list that stays hidden.
#include <gtest/gtest.h>

#include "core/Speakers.h"
#include "pages/playback/HeadphoneSetup.h"
#include "res/pages/speakers.h"
#include "tests/pages/SetupFixture.h"

namespace zelk {
namespace {

using driver::Kind;
using driver::Scope;
using test::Calls;

constexpr DWORD kHeadphones = 0x10002;
constexpr POINT kCentre = {315, 96};

class HeadphoneSetupTest : public testing::Test {
  protected:
    void Open() {
        ASSERT_TRUE(m_panel.Open());
        ASSERT_TRUE(Go());
    }
    bool Go() {
        test::SelectDevice(m_panel, kHeadphones);
        return m_panel.GoTo(NavTab::Playback, PageIndex::HeadphoneSetup);
    }
    CHeadphoneSetup& Page() {
        return *dynamic_cast<CHeadphoneSetup*>(m_panel.Page(PageIndex::HeadphoneSetup));
    }
    HWND Window() { return Page().GetSafeHwnd(); }
    std::array<float, kChannelCount> Levels() {
        std::array<float, kChannelCount> levels{};
        m_panel.App().GetChannelLevels(kHeadphones, levels);
        return levels;
    }
    void SetLevels(float left, float right) {
        std::array<float, kChannelCount> levels = Levels();
        levels[FrontLeft] = left;
        levels[FrontRight] = right;
        m_panel.App().SetChannelLevels(kHeadphones, levels);
    }

    test::Panel m_panel;
};

TEST_F(HeadphoneSetupTest, OpeningChangesNothingAndTheListStaysHidden) {
    m_panel.Store(Scope::Machine, Kind::Value, L"Config_SpkFlags", 0x5B);
    ASSERT_TRUE(m_panel.Open());
    m_panel.ClearCalls();
    ASSERT_TRUE(Go());
    ASSERT_EQ(m_panel.App().m_currentEndpoint, kHeadphones);
    EXPECT_EQ(test::Changes(m_panel.Calls()), Calls{});
    // Once for the headphone's settings page, passed on the way, and once for the set-up page.
    EXPECT_EQ(test::Matching(m_panel.Calls(), L"MixerCtrl::RegisterEvent 0x10002 "), 2u);

    const HWND list = m_panel.Control(IDC_CONFIG_LIST);
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_FALSE(IsWindowVisible(m_panel.Control(IDC_CONFIG_LABEL)));
    EXPECT_EQ(test::ListItems(list),
              (Calls{L"Headphones", L"Stereo", L"Quadraphonic", L"5.1 Speakers", L"7.1 Speakers"}));
    EXPECT_EQ(test::Selected(list), L"Headphones");
    // Equal levels: the marker rests in the middle.
    EXPECT_EQ(Page().Marker().x, kCentre.x);
}

// To the right end: the left side goes silent and the right keeps the louder of the two levels.
TEST_F(HeadphoneSetupTest, DraggingToTheRightEndSilencesTheLeftAndStaysAfterARestart) {
    Open();
    SetLevels(0.6f, 0.4f);
    m_panel.ClearCalls();
    test::Drag(Window(), kCentre, {kCentre.x + 60, kCentre.y + 20}, 6);
    EXPECT_EQ(Page().Marker().x, Page().Track().right - 10);
    EXPECT_EQ(Page().Marker().y, kCentre.y);
    EXPECT_EQ(Levels()[FrontLeft], 0.0f);
    EXPECT_EQ(Levels()[FrontRight], 0.6f);

    ASSERT_TRUE(m_panel.Reopen());
    ASSERT_TRUE(Go());
    EXPECT_EQ(Page().Marker().x, kCentre.x + 28);
}

TEST_F(HeadphoneSetupTest, ARightClickOnTheTrackSetsEveryLevelToTheMiddle) {
    Open();
    test::Drag(Window(), kCentre, {kCentre.x - 20, kCentre.y}, 4);
    m_panel.ClearCalls();
    test::RightClick(Window(), {kCentre.x + 30, kCentre.y + 5});
    EXPECT_EQ(test::Matching(test::Changes(m_panel.Calls()), L"MixerCtrl::SetChannelVolume 0x10002 "), 8u);
    EXPECT_EQ(Levels()[FrontLeft], 0.5f);
    EXPECT_EQ(Levels()[FrontRight], 0.5f);
    EXPECT_EQ(Page().Marker().x, kCentre.x);
}

// Where a click lands: a side's zones test that side; the marks beside the track do nothing.
TEST_F(HeadphoneSetupTest, ClicksBesideTheTrackTestTheirSide) {
    Open();
    const struct {
        POINT at;
        bool right;
        Calls played;
    } cases[] = {
        {{250, 150}, false, {L"SpkrNode2::SetNoiseControls 0x10002 0x0 0x1 0x1"}},
        {{390, 95}, true, {L"SpkrNode2::SetNoiseControls 0x10002 0x0 0x2 0x1"}},
        {{270, 96}, false, {}},  // the "L" mark
        {{360, 96}, true, {}},   // the "R" mark
    };
    for (const auto& row : cases) {
        m_panel.ClearCalls();
        if (row.right)
            test::RightClick(Window(), row.at);
        else
            test::LeftClick(Window(), row.at);
        Calls played;
        for (const auto& call : m_panel.Calls())
            if (call.starts_with(L"SpkrNode2::SetNoiseControls") && call.ends_with(L" 0x1") &&
                !call.ends_with(L" 0x0 0x1"))
                played.push_back(call);
        EXPECT_EQ(played, row.played) << row.at.x;
    }
    // A press on a mark starts no drag.
    m_panel.ClearCalls();
    test::Drag(Window(), {270, 96}, {kCentre.x + 20, kCentre.y}, 4);
    EXPECT_EQ(test::Changes(m_panel.Calls()), Calls{});
    EXPECT_EQ(Page().Marker().x, kCentre.x);

    m_panel.ClearCalls();
    m_panel.Click(IDC_TEST_SPEAKERS);
    EXPECT_EQ(test::Matching(m_panel.Calls(), L"SpkrNode2::SetNoiseControls 0x10002 0x0 0x1 0x1"), 1u);
}

}  // namespace
}  // namespace zelk
