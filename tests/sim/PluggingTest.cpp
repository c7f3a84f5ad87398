// The simulated machines as the panel meets them when something is plugged in, as ./dev plug does it:
// what a machine file plugs is seen as plugged, a device in a jack made for it is taken for what it is,
// and with the jack pop-ups switched off a plug asks nothing and leaves the page where it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Speakers.h"
#include "core/driver/Service.h"
#include "pages/jackmap/PortMap.h"
#include "pages/playback/SpeakerSetup.h"
#include "platform/Format.h"
#include "res/pages/general.h"
#include "tests/support/Panel.h"

namespace zelk {
namespace {

using namespace std::chrono_literals;
using test::ScreenHasColor;

constexpr COLORREF kQuestionMark = RGB(255, 255, 0);

CPortMap& PortMap(test::Panel& panel) {
    return *dynamic_cast<CPortMap*>(panel.Page(PageIndex::PortMap));
}

// The number of the current layout's jack on the port, -1 for none.
int JackOf(test::Panel& panel, DWORD port) {
    const CMapInfo* layout = panel.App().CurrentLayout();
    for (int j = 0; layout && j < layout->jackCount; ++j)
        if (layout->jacks[static_cast<size_t>(j)].portId == port) return j;
    return -1;
}

JackInfo& Jack(test::Panel& panel, int jack) {
    return panel.App().CurrentLayout()->jacks[static_cast<size_t>(jack)];
}

// Every jack menu that opens from now on is read and closed with Esc, as long as the answer lives.
void DismissEveryMenu(test::Panel& panel, std::function<void()>& answer) {
    const HWND page = PortMap(panel).GetSafeHwnd();
    answer = [&panel, &answer, page] { panel.AnswerNextMenu(page, test::kDismissMenu, answer); };
    answer();
}

// Plugs the device into the port and waits until the panel has read the jack again.
bool PlugAndAwait(test::Panel& panel, DWORD port, const wchar_t* device) {
    const int jack = JackOf(panel, port);
    const bool plugged = std::wstring(device) != L"none";
    if (jack < 0 || FAILED(panel.Sim().PlugJack(port, device))) return false;
    const bool read = panel.PumpUntil([&] { return Jack(panel, jack).plugged == plugged; });
    panel.Pump(0ms);  // the service's other messages of this plug
    return read;
}

// A device in the jack that is made for it, plugged again and again: never asked about, and drawn as
// the expected one, by the service's word and by the impedance that the panel reads alike.
TEST(Plugging, ADeviceInAJackMadeForItIsNeverAskedAboutAndHasNoQuestionMark) {
    const struct {
        const wchar_t* machine;
        DWORD port;
        const wchar_t* device;
    } rows[] = {
        {L"laptop", 0x15, L"headphone"}, {L"desktop", 0x1B, L"headphone"}, {L"desktop", 0x1A, L"line"},
        {L"stereo", 0x18, L"mic"},       {L"stereo", 0x1A, L"line"},       {L"stereo", 0x14, L"speaker"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << std::string(row.machine, row.machine + wcslen(row.machine)) << " "
                                        << std::hex << row.port);
        test::Panel panel(row.machine);
        // The desktop asks per port, and would ask about this one.
        panel.Store(driver::Scope::Shared, driver::Kind::Value,
                    Format(L"ShowEventDialog%x", row.port).c_str(), 1);
        ASSERT_TRUE(panel.Open());
        std::function<void()> dismiss;
        DismissEveryMenu(panel, dismiss);
        const int jack = JackOf(panel, row.port);
        ASSERT_GE(jack, 0);
        for (int time = 0; time < 2; ++time) {
            ASSERT_TRUE(PlugAndAwait(panel, row.port, L"none"));
            ASSERT_TRUE(PlugAndAwait(panel, row.port, row.device));
            EXPECT_TRUE(panel.TakeMenus().empty()) << "plug " << time;
            EXPECT_TRUE(Jack(panel, jack).verified);
        }
        const HWND page = PortMap(panel).GetSafeHwnd();
        RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_FALSE(ScreenHasColor(page, PortMap(panel).JackPageRect(jack), kQuestionMark));
        // Unconfirmed, the reading alone shows it as what the jack expects.
        JackInfo unconfirmed = Jack(panel, jack);
        unconfirmed.verified = false;
        EXPECT_EQ(JackDrawStateOf(unconfirmed), JackDrawState::Expected) << unconfirmed.impedance;
    }
}

// The cones of a speaker that is there are light; an absent one is an outline on the dark skin.
bool Light(COLORREF pixel) {
    return GetRValue(pixel) > 150 && GetGValue(pixel) > 150 && GetBValue(pixel) > 150;
}

// The desktop's file plugs a speaker into each of its four rear jacks: the set-up page shows all eight.
TEST(Plugging, TheSpeakersThatAMachinePlugsAreDrawnPresent) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, PageIndex::SpeakerSetup));
    auto& page = *dynamic_cast<CSpeakerSetup*>(panel.Page(PageIndex::SpeakerSetup));
    panel.Pump(0ms);
    for (const int channel : {Center, RearLeft, RearRight, SideLeft, SideRight}) {
        const RECT& rect = page.SpeakerRect(channel);
        const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        EXPECT_TRUE(Light(test::ScreenPixel(page.GetSafeHwnd(), middle))) << "channel " << channel;
    }
}

// With "Allow Jack Reconfiguration Pop-ups" cleared, a microphone where a line or a headphone was
// expected is asked about neither now nor at a later plug, and the page that was open stays open: a
// microphone taken as it is in the headphone jack brings no headphone that the panel would turn to.
TEST(Plugging, WithPopupsOffAPlugAsksNothingAndKeepsThePage) {
    constexpr DWORD kMicJack = 0x18, kHeadphoneJack = 0x15, kDock = 0x1C;
    test::Panel panel(L"laptop");
    ASSERT_TRUE(panel.Open());
    std::function<void()> dismiss;
    DismissEveryMenu(panel, dismiss);
    ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::General));
    panel.Click(IDC_POPUP_ENABLE);
    ASSERT_EQ(panel.Stored(driver::Scope::Shared, driver::Kind::Word, L"ShowEventDialog"), 0);

    for (const auto& [port, device] : {std::pair{kMicJack, L"line"}, std::pair{kHeadphoneJack, L"mic"}}) {
        SCOPED_TRACE(port);
        ASSERT_TRUE(PlugAndAwait(panel, port, device));
        EXPECT_EQ(panel.Sheet()->Section(), NavTab::Preferences);
        EXPECT_TRUE(IsWindowVisible(panel.Page(PageIndex::General)->GetSafeHwnd()));
    }
    EXPECT_TRUE(panel.TakeMenus().empty());

    panel.ClickTab(NavTab::Playback);
    ASSERT_TRUE(PlugAndAwait(panel, kDock, L"line"));
    EXPECT_TRUE(panel.TakeMenus().empty());
}

// What the crowded machine's file plugs into its line out is what that jack is made for: the service
// confirms it, and the panel asks nothing at its first start nor at the next.
TEST(Plugging, WhatAMachinePlugsIsNotAskedAboutAtAStart) {
    constexpr DWORD kLineOut = 0x14;
    test::Panel panel(L"crowded");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(start == 0 ? panel.Open() : panel.Reopen());
        std::function<void()> dismiss;
        DismissEveryMenu(panel, dismiss);
        panel.Pump(0ms);
        const int jack = JackOf(panel, kLineOut);
        ASSERT_GE(jack, 0);
        EXPECT_TRUE(Jack(panel, jack).plugged);
        EXPECT_TRUE(Jack(panel, jack).verified);
        EXPECT_TRUE(panel.TakeMenus().empty());
    }
}

}  // namespace
}  // namespace zelk
