// The device settings pages: the default device, bass routing and boost, the digital output's format,
// the input monitor and the microphone boost, each acted on as a user does and read back after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "platform/Com.h"
#include "platform/Format.h"
#include "res/pages/devices.h"
#include "tests/platform/Windowing.h"
#include "tests/support/Panel.h"

namespace zelk {
namespace {

using driver::Kind;
using driver::Scope;
namespace P = PageIndex;

// Endpoint numbers as they appear in the recorded driver calls. Expected call texts are built from
// them, so a page that acts on the wrong device fails the comparison.
constexpr DWORD kSpeakers = 0x10001;
constexpr DWORD kHeadphones = 0x10002;
constexpr DWORD kDigital = 0x10003;
constexpr DWORD kMicrophone = 0x20001;

// The id must name a control with a CGlyphButton object attached. For a bare window FromHandle
// gives a temporary CWnd, the cast gives null and there is nothing to refer to.
CGlyphButton& Glyph(test::Panel& panel, UINT id) {
    return *dynamic_cast<CGlyphButton*>(CWnd::FromHandle(panel.Control(id)));
}
// The tick is read from the button object's own field, not asked of the window with a button
// message.
bool Checked(test::Panel& panel, UINT id) {
    return Glyph(panel, id).m_checked != FALSE;
}
// IsWindowVisible also looks at the parents, so a control on a page that is not on show counts as
// hidden. Go to the page before asking.
bool Shown(test::Panel& panel, UINT id) {
    return IsWindowVisible(panel.Control(id)) != FALSE;
}
int SliderPos(test::Panel& panel, UINT id) {
    return static_cast<int>(SendMessageW(panel.Control(id), TBM_GETPOS, 0, 0));
}
// What a label draws, or a control's own text.
std::wstring Text(test::Panel& panel, UINT id) {
    // The cast doubles as the type test: it gives null for a control that is not a
    // CTransparentStatic, and the window's text is used then.
    if (auto* label = dynamic_cast<CTransparentStatic*>(CWnd::FromHandle(panel.Control(id))))
        return label->GetText();
    return WindowText(panel.Control(id));
}
std::vector<std::wstring> Items(test::Panel& panel, UINT id) {
    CComboBox* combo = dynamic_cast<CComboBox*>(CWnd::FromHandle(panel.Control(id)));
    std::vector<std::wstring> items;
    // A control that is not a combo box gives an empty list, so the comparison in the test fails
    // instead of the run stopping on a null pointer.
    for (int i = 0; combo && i < combo->GetCount(); ++i)
        items.push_back(combo->GetLBText(i));
    return items;
}
// CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected.
int Selected(test::Panel& panel, UINT id) {
    return static_cast<int>(SendMessageW(panel.Control(id), CB_GETCURSEL, 0, 0));
}
// The calls that change something in the driver.
std::vector<std::wstring> Changes(test::Panel& panel) {
    std::vector<std::wstring> changes;
    // Calls are told apart by name alone: setters hold "::Set" or "::put_", while reads and event
    // registrations fall through. Order and repeats are kept, so a test can compare whole
    // sequences, and an empty result means that no setter was recorded since the last ClearCalls.
    for (const auto& call : panel.Calls())
        if (call.find(L"::Set") != std::wstring::npos || call.find(L"::put_") != std::wstring::npos)
            changes.push_back(call);
    return changes;
}

struct DevicePage {
    NavTab section;
    int page;
};
// A recording page has to stay last: the test that opens every page reads the default button's
// label after its loop and expects the wording for a recording device.
constexpr DevicePage kDevicePages[] = {
    {NavTab::Playback, P::SpeakerSettings},
    {NavTab::Playback, P::HeadphoneSettings},
    {NavTab::Playback, P::SpdifOut},
    {NavTab::Record, P::Microphone},
    {NavTab::Record, P::LineIn},
    {NavTab::Record, P::SpdifIn},
};

// The walk starts from Preferences, so none of the table's pages is on show when the loop begins
// and the first one is really opened.
TEST(DeviceSettingsTest, OpeningEveryPageChangesNoSettingAndRegistersItsEndpoint) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    panel.ClickTab(NavTab::Preferences);
    for (const DevicePage& page : kDevicePages) {
        // Cleared before the page opens, so what is read below was recorded while this page was
        // being opened and not by the one before.
        panel.ClearCalls();
        ASSERT_TRUE(panel.GoTo(page.section, page.page)) << page.page;
        EXPECT_EQ(Changes(panel), std::vector<std::wstring>{}) << page.page;
        const auto calls = panel.Calls();
        // The current endpoint is read after GoTo, when it belongs to the new page. The text stops
        // after the endpoint and is matched as a prefix, which leaves the remaining arguments of
        // the call open.
        const std::wstring registered =
            Format(L"MixerCtrl::RegisterEvent 0x%x", panel.App().m_currentEndpoint);
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const std::wstring& call) {
            return call.starts_with(registered);
        })) << page.page;
        EXPECT_TRUE(Shown(panel, IDC_DEVICE_GROUP));
    }
    EXPECT_EQ(Text(panel, IDC_DEFAULT_DEVICE), L"Set as default recording device");
}

// The current endpoint has already moved on to the headphones when the speakers' page is left, so
// the page must unregister the endpoint that it registered and not the one that is current at that
// moment.
TEST(DeviceSettingsTest, LeavingForAnotherDeviceUnregistersTheEndpointThePageFollowed) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::SpeakerSettings));
    const DWORD registered = panel.Sim().RegisteredWindows();
    // The log prints the window as a 32-bit number. Windows keeps window handles within 32
    // significant bits, also in 64-bit programs, so the cut loses nothing.
    const auto page =
        static_cast<unsigned>(reinterpret_cast<UINT_PTR>(panel.Page(P::SpeakerSettings)->GetSafeHwnd()));
    panel.ClearCalls();
    // The headphones become current before the speakers' page is left.
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::HeadphoneSettings));
    const auto calls = panel.Calls();
    // The whole text is compared, the page's window included, so a call that another window makes
    // for the same endpoint is not counted.
    const auto count = [&](DWORD endpoint) {
        return std::count(calls.begin(), calls.end(),
                          Format(L"MixerCtrl::UnregisterEvent 0x%x 0x%x 0xffff", endpoint, page));
    };
    EXPECT_EQ(count(kSpeakers), 1);
    EXPECT_EQ(count(kHeadphones), 0);
    // One registration went and one came: the speakers' page gave up its own and the headphones'
    // page added one, so the total stands where it was. A higher number would mean a registration
    // left behind.
    EXPECT_EQ(panel.Sim().RegisteredWindows(), registered);
}

TEST(DeviceSettingsTest, MakingADeviceTheDefaultLastsAndCannotBeUndoneHere) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::HeadphoneSettings));
    EXPECT_EQ(Text(panel, IDC_DEFAULT_DEVICE), L"Set as default playback device");
    EXPECT_FALSE(Checked(panel, IDC_DEFAULT_DEVICE));
    panel.ClearCalls();
    panel.Click(IDC_DEFAULT_DEVICE);
    // The complete list is compared, so the click may send this one call and no other setter:
    // "EndpointPropertyCtrl::SetDefaultEndpoint 0x10002 0x0".
    EXPECT_EQ(Changes(panel), std::vector<std::wstring>{
                                  Format(L"EndpointPropertyCtrl::SetDefaultEndpoint 0x%x 0x0", kHeadphones)});
    EXPECT_TRUE(Checked(panel, IDC_DEFAULT_DEVICE));

    // A checked box stays checked and asks nothing.
    panel.ClearCalls();
    panel.Click(IDC_DEFAULT_DEVICE);
    EXPECT_TRUE(Checked(panel, IDC_DEFAULT_DEVICE));
    EXPECT_EQ(Changes(panel), std::vector<std::wstring>{});

    // After the restart the tick has to come from what the driver kept. The speakers' page is
    // looked at too, because making the headphones the default must take that role from the
    // speakers.
    ASSERT_TRUE(panel.Reopen());
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::HeadphoneSettings));
    EXPECT_TRUE(Checked(panel, IDC_DEFAULT_DEVICE));
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::SpeakerSettings));
    EXPECT_FALSE(Checked(panel, IDC_DEFAULT_DEVICE));
}

TEST(DeviceSettingsTest, TheCurrentPageFollowsADefaultChosenElsewhere) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::HeadphoneSettings));
    ASSERT_FALSE(Checked(panel, IDC_DEFAULT_DEVICE));
    // Another program changes the default; the service tells the endpoints' windows.
    ComPtr<driver::IEndpointPropertyCtrl> properties;
    // The test talks to the driver through an object of its own, past the panel, so the page can
    // learn of the change only from the driver's notification.
    ASSERT_EQ(properties.CreateInstance(driver::kEndpointPropertyCtrl.clsid), S_OK);
    ASSERT_EQ(properties->SetDefaultEndpoint(kHeadphones, 0), S_OK);
    // The notification arrives while messages are pumped, so the box is polled and not read at
    // once. The second change also proves that the box can clear, which a click on it cannot do.
    EXPECT_TRUE(panel.PumpUntil([&] { return Checked(panel, IDC_DEFAULT_DEVICE); }));
    ASSERT_EQ(properties->SetDefaultEndpoint(kSpeakers, 0), S_OK);
    EXPECT_TRUE(panel.PumpUntil([&] { return !Checked(panel, IDC_DEFAULT_DEVICE); }));
}

TEST(DeviceSettingsTest, ADefaultThatCannotBeSetLeavesTheBoxClear) {
    // Two ways to fail: the method answers E_FAIL in the first round, and the whole component is
    // missing in the second. Both are arranged before Open, so the panel starts up under that
    // condition.
    for (const bool removed : {false, true}) {
        test::Panel panel;
        if (removed)
            panel.Sim().RemoveComponent(L"EndpointPropertyCtrl");
        else
            panel.Sim().FailMethod(L"EndpointPropertyCtrl::SetDefaultEndpoint", E_FAIL);
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::HeadphoneSettings));
        panel.Click(IDC_DEFAULT_DEVICE);
        EXPECT_FALSE(Checked(panel, IDC_DEFAULT_DEVICE)) << removed;
    }
}

TEST(DeviceSettingsTest, BoostAndRoutingReachTheBassManagerAndLast) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::SpeakerSettings));
    // The starting point: routing on and the lowest label this test meets. The checks below are
    // changes from here.
    EXPECT_TRUE(Checked(panel, IDC_BASS_ROUTING));
    EXPECT_EQ(Text(panel, IDC_BASS_BOOST_TEXT), L"3.0dB");
    panel.ClearCalls();
    panel.Slide(IDC_BASS_BOOST_SLIDER, 2);
    // The bypass is the reverse of the box: a ticked routing box sends 0x0 and a cleared one 0x1.
    // The boost goes out as the slider's position, so the driver gets 2 while the label reads
    // 9.0dB.
    const std::wstring bypassOff = Format(L"BassMgrHDA2::put_Bypass 0x%x 0x0 0x0", kSpeakers);
    const std::wstring boost2 = Format(L"BassMgrHDA2::put_BassBoostDb 0x%x 0x0 2", kSpeakers);
    // Each of the slider's two scroll messages sends the setting.
    EXPECT_EQ(Changes(panel), (std::vector<std::wstring>{bypassOff, boost2, bypassOff, boost2}));
    EXPECT_EQ(Text(panel, IDC_BASS_BOOST_TEXT), L"9.0dB");

    // Switching the routing off sends the boost again with it.
    panel.ClearCalls();
    panel.Click(IDC_BASS_ROUTING);
    EXPECT_EQ(Changes(panel), (std::vector<std::wstring>{
                                  Format(L"BassMgrHDA2::put_Bypass 0x%x 0x0 0x1", kSpeakers), boost2}));

    // The restart follows the click that switched the routing off, so both the cleared box and the
    // boost sent along with it must have been kept.
    ASSERT_TRUE(panel.Reopen());
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::SpeakerSettings));
    EXPECT_FALSE(Checked(panel, IDC_BASS_ROUTING));
    EXPECT_EQ(SliderPos(panel, IDC_BASS_BOOST_SLIDER), 2);
    EXPECT_EQ(Text(panel, IDC_BASS_BOOST_TEXT), L"9.0dB");
}

TEST(DeviceSettingsTest, TheBassOptionsChooseTheControlsShown) {
    struct Row {
        const wchar_t* machine;
        long options;  // -1: the machine stores none
        bool routing;
        bool boost;
    };
    // Value 1 gives the routing box alone, 2 the boost controls alone and 0 neither. A laptop with
    // nothing stored shows both, so a missing value does not count as 0.
    const Row rows[] = {
        {L"desktop", 1, true, false},
        {L"desktop", 2, false, true},
        {L"desktop", 0, false, false},
        {L"laptop", -1, true, true},
    };
    for (const Row& row : rows) {
        test::Panel panel(row.machine);
        // A negative number skips the store, which leaves the machine without the value. It has to
        // be written before Open for the panel to start with it.
        if (row.options >= 0) panel.Store(Scope::Machine, Kind::Value, L"Config_Bass", row.options);
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::SpeakerSettings)) << row.machine;
        // The group's frame is expected in each row of the table, also for value 0, where both of
        // its settings are hidden.
        EXPECT_TRUE(Shown(panel, IDC_BASS_GROUP)) << row.options;
        EXPECT_EQ(Shown(panel, IDC_BASS_ROUTING), row.routing) << row.options;
        for (const UINT id : {IDC_BASS_BOOST_SLIDER, IDC_BASS_BOOST_TEXT, IDC_BASS_BOOST_CAPTION})
            EXPECT_EQ(Shown(panel, id), row.boost) << row.options << " " << id;
    }
}

TEST(DeviceSettingsTest, TheChosenDigitalFormatIsSetAndSelectedNextTime) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::SpdifOut));
    // The order matters as much as the names, since the choices below go by position: 4 is the
    // Dolby Digital entry and 2 is 24 bit at 48000 Hz.
    EXPECT_EQ(Items(panel, IDC_SPDIF_FORMAT_LIST),
              (std::vector<std::wstring>{L"2 ch, 16 bit, 44100 Hz, PCM", L"2 ch, 16 bit, 48000 Hz, PCM",
                                         L"2 ch, 24 bit, 48000 Hz, PCM", L"2 ch, 24 bit, 96000 Hz, PCM",
                                         L"2 ch, 16 bit, 48000 Hz, Dolby Digital"}));
    EXPECT_EQ(Selected(panel, IDC_SPDIF_FORMAT_LIST), 0);

    // No selection sends nothing.
    panel.ClearCalls();
    panel.Choose(IDC_SPDIF_FORMAT_LIST, -1);
    EXPECT_EQ(Changes(panel), std::vector<std::wstring>{});

    panel.Choose(IDC_SPDIF_FORMAT_LIST, 4);
    // The log gives the size of the format record and not its contents, so this line proves that
    // one format was sent. Which one it was shows in the position selected after the restart.
    EXPECT_EQ(Changes(panel),
              std::vector<std::wstring>{L"DeviceCtrl::SetDeviceFormat 0x10003 [40 bytes] 0x0"});
    ASSERT_TRUE(panel.Reopen());
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::SpdifOut));
    EXPECT_EQ(Selected(panel, IDC_SPDIF_FORMAT_LIST), 4);
    // A PCM format chosen after the Dolby Digital one must replace it, so the round trip is made
    // once in each direction.
    panel.Choose(IDC_SPDIF_FORMAT_LIST, 2);
    ASSERT_TRUE(panel.Reopen());
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::SpdifOut));
    EXPECT_EQ(Selected(panel, IDC_SPDIF_FORMAT_LIST), 2);
}

TEST(DeviceSettingsTest, WithoutTheFormatOptionTheListIsHiddenButFilled) {
    test::Panel panel;
    // Stored before Open, so that the page is built with the option already off.
    panel.Store(Scope::Machine, Kind::Value, L"Config_Adv", 0x217901);
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::SpdifOut));
    EXPECT_FALSE(Shown(panel, IDC_SPDIF_FORMAT_GROUP));
    EXPECT_FALSE(Shown(panel, IDC_SPDIF_FORMAT_LIST));
    // Five entries, as many as the visible list has in the test above: the option decides what is
    // shown and not what is loaded.
    EXPECT_EQ(Items(panel, IDC_SPDIF_FORMAT_LIST).size(), 5u);
}

// Ticks the selected target as the space bar does.
void TickSelected(test::Panel& panel) {
    // The key acts on the row selected at that moment, so callers choose the row first.
    // SendMessageW returns once the list has handled the key, and the pump then runs whatever was
    // queued meanwhile.
    SendMessageW(panel.Control(IDC_MONITOR_TARGETS), WM_CHAR, L' ', 1);
    panel.Pump(std::chrono::milliseconds(0));
}

// A change of the monitor comes back from the driver as an input change, which refreshes the page.
bool RefreshedAfterChange(test::Panel& panel) {
    // The log must have been cleared before the change, or an older read would satisfy this at
    // once. The space at the end of the prefix keeps out methods whose longer names begin the same
    // way.
    return panel.PumpUntil([&] {
        return std::ranges::any_of(panel.Calls(), [](const std::wstring& call) {
            return call.starts_with(L"InputMonitor::GetConnection ");
        });
    });
}

CCheckComboBox& Targets(test::Panel& panel) {
    return *dynamic_cast<CCheckComboBox*>(CWnd::FromHandle(panel.Control(IDC_MONITOR_TARGETS)));
}

// One entry for each row, in list order: {false, true, false} means that the headphones alone are
// ticked.
std::vector<bool> Ticks(test::Panel& panel) {
    std::vector<bool> ticks;
    for (int k = 0; k < Targets(panel).GetCount(); ++k)
        ticks.push_back(Targets(panel).GetCheck(k));
    return ticks;
}

// The expected call names the target first, then the microphone, and ends with the state.
// MonitorState(kHeadphones, 1) gives "InputMonitor::SetConnectionState 0x10002 0x20001 0x1 0x1".
std::wstring MonitorState(DWORD target, int on) {
    return Format(L"InputMonitor::SetConnectionState 0x%x 0x%x 0x1 0x%x", target, kMicrophone, on);
}

TEST(DeviceSettingsTest, TheMicrophoneIsHeardOnTheChosenTargetAtItsLevelAfterARestart) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Record, P::Microphone));
    EXPECT_EQ(Items(panel, IDC_MONITOR_TARGETS),
              (std::vector<std::wstring>{L"Speakers", L"Headphones", L"Digital Output"}));
    panel.ClearCalls();
    // Moving to a row only selects it. The driver hears nothing until the row is ticked.
    panel.Choose(IDC_MONITOR_TARGETS, 1);
    EXPECT_EQ(Changes(panel), std::vector<std::wstring>{});
    TickSelected(panel);
    // Every target's state goes to the driver, not only the ticked one.
    EXPECT_EQ(Changes(panel),
              (std::vector<std::wstring>{MonitorState(kSpeakers, 0), MonitorState(kHeadphones, 1),
                                         MonitorState(kDigital, 0)}));
    panel.ClearCalls();
    // A level whose float, times 100, falls just short of the position it came from.
    panel.Slide(IDC_MONITOR_SLIDER, 53);
    // The level goes to the selected target alone, unlike the ticks, which go out for all three.
    // It is sent twice because the slider reports two scroll messages, and position 53 becomes
    // 0.53.
    const std::wstring level =
        Format(L"InputMonitor::SetConnectionVolume 0x%x 0x%x 0x1 0.53", kHeadphones, kMicrophone);
    EXPECT_EQ(Changes(panel), (std::vector<std::wstring>{level, level}));

    ASSERT_TRUE(panel.Reopen());
    ASSERT_TRUE(panel.GoTo(NavTab::Record, P::Microphone));
    // The driver answers for the microphone as a whole, so every target shows its state.
    auto* targets = dynamic_cast<CCheckComboBox*>(CWnd::FromHandle(panel.Control(IDC_MONITOR_TARGETS)));
    ASSERT_NE(targets, nullptr);
    EXPECT_TRUE(targets->GetCheck(1));
    // The level was sent for the headphones, so their row is chosen again before the slider is
    // read.
    panel.Choose(IDC_MONITOR_TARGETS, 1);
    // The position must come back as 53. Cutting a product just below 53 down to a whole number
    // would give 52, and the slider would slip by one after a restart.
    EXPECT_EQ(SliderPos(panel, IDC_MONITOR_SLIDER), 53);
}

// One change of the monitor: the target ticked or unticked, what reached the driver and the ticks shown.
struct MonitorStep {
    // The row in the list: 0 for the speakers, 1 for the headphones, 2 for the digital output.
    int target;
    std::vector<std::wstring> sent;
    std::vector<bool> shown;
};

void TickEach(test::Panel& panel, std::span<const MonitorStep> steps) {
    for (const MonitorStep& step : steps) {
        // The row is chosen before the log is cleared, so the log holds what the tick caused and
        // nothing from the selection. The wait for the refresh relies on this as well.
        panel.Choose(IDC_MONITOR_TARGETS, step.target);
        panel.ClearCalls();
        TickSelected(panel);
        // What was sent is compared first. The ticks are read only after the page has refreshed
        // itself from the driver, since they have to survive that refresh and not just the key
        // press.
        EXPECT_EQ(Changes(panel), step.sent) << step.target;
        EXPECT_TRUE(RefreshedAfterChange(panel));
        EXPECT_EQ(Ticks(panel), step.shown) << step.target;
    }
}

// Each target switched on, then off again, one after the other: the list shows what was sent, and the
// input is heard nowhere at the end.
TEST(DeviceSettingsTest, TheMonitorGoesOffForEachTargetAndForAll) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Record, P::Microphone));
    // A full send has one call for each target in list order. The digital output is never ticked
    // in this test, so its state stays 0.
    const auto states = [&](int speakers, int headphones) {
        return std::vector<std::wstring>{MonitorState(kSpeakers, speakers),
                                         MonitorState(kHeadphones, headphones), MonitorState(kDigital, 0)};
    };
    // The ticks go on for the speakers, on for the headphones, off for the speakers and off for
    // the headphones. Each send repeats the state of the untouched rows: the third one is speakers
    // 0, headphones 1, digital 0.
    const MonitorStep steps[] = {
        {0, states(1, 0), {true, false, false}},
        {1, states(1, 1), {true, true, false}},
        {0, states(0, 1), {false, true, false}},
        {1, states(0, 0), {false, false, false}},
    };
    TickEach(panel, steps);
    // Starts at -1, so a call that succeeds without writing an answer does not pass for "off". The
    // driver answers for the microphone as a whole, so asking about the speakers covers the other
    // targets too.
    int routed = -1;
    EXPECT_TRUE(SUCCEEDED(panel.App().GetInputMonitorState(kSpeakers, kMicrophone, routed)));
    EXPECT_EQ(routed, 0) << "the microphone is heard nowhere";
}

// After a restart the driver says only that the microphone is heard, so every target shows ticked. Until
// the page knows every target's state, a change sends only the row that changed: no target that nobody
// chose is switched on. Once the input is heard nowhere, every row shows it.
TEST(DeviceSettingsTest, AfterARestartAChangeSendsOnlyTheRowThatChanged) {
    // In the first case rows 0, 2, 0 and 1 are changed in turn. After the third step the
    // headphones' state has still not been sent in this run, so that step sends one row although
    // the other two are known. The fourth step settles the headphones, and from the fifth on all
    // three rows go out.
    const struct {
        int heardOn;  // the one target ticked before the restart
        std::vector<MonitorStep> steps;
    } cases[] = {
        {1,
         {
             {0, {MonitorState(kSpeakers, 0)}, {false, true, true}},
             {2, {MonitorState(kDigital, 0)}, {false, true, false}},
             {0, {MonitorState(kSpeakers, 1)}, {true, true, false}},
             {1, {MonitorState(kHeadphones, 0)}, {true, false, false}},
             // Every state is known now, and every row goes out, as it does for rows sent in this run.
             {2,
              {MonitorState(kSpeakers, 1), MonitorState(kHeadphones, 0), MonitorState(kDigital, 1)},
              {true, false, true}},
         }},
        // Switched off on the one target that it was heard on, the input is heard nowhere.
        {0, {{0, {MonitorState(kSpeakers, 0)}, {false, false, false}}}},
    };
    for (const auto& c : cases) {
        // The steps of both cases begin with row 0, so the row number printed by TickEach does not
        // tell them apart. The trace names the case.
        SCOPED_TRACE(c.heardOn);
        test::Panel panel;
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Record, P::Microphone));
        panel.Choose(IDC_MONITOR_TARGETS, c.heardOn);
        TickSelected(panel);
        ASSERT_TRUE(panel.Reopen());
        ASSERT_TRUE(panel.GoTo(NavTab::Record, P::Microphone));
        // One target was ticked before the restart, yet all three show ticked: the list starts
        // from the driver's single answer for the microphone.
        EXPECT_EQ(Ticks(panel), (std::vector<bool>{true, true, true}));
        TickEach(panel, c.steps);
    }
}

TEST(DeviceSettingsTest, TheMonitorIsHiddenWithoutItsOptionOrItsComponent) {
    // One cause at a time: the first round keeps the component and stores the option value, the
    // second removes the component and leaves the options alone. Either must be enough to hide the
    // group.
    for (const bool removed : {false, true}) {
        test::Panel panel;
        if (removed)
            panel.Sim().RemoveComponent(L"InputMonitor");
        else
            panel.Store(Scope::Machine, Kind::Value, L"Config_Adv", 0x017909);
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Record, P::LineIn));
        for (const UINT id : {IDC_MONITOR_GROUP, IDC_MONITOR_TARGETS, IDC_MONITOR_SLIDER})
            EXPECT_FALSE(Shown(panel, id)) << removed << " " << id;
    }
}

TEST(DeviceSettingsTest, TheMicrophoneBoostMovesInTenDecibelStepsAndLasts) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Record, P::Microphone));
    // Position 3 is the end of the range, which at ten decibels a step is 30 dB.
    EXPECT_EQ(SendMessageW(panel.Control(IDC_MIC_BOOST_SLIDER), TBM_GETRANGEMAX, 0, 0), 3);
    EXPECT_EQ(Text(panel, IDC_MIC_BOOST_TEXT), L"0 dB");
    panel.ClearCalls();
    panel.Slide(IDC_MIC_BOOST_SLIDER, 2);
    // The driver gets decibels and not the position: 2 times 10 is 20, the same number that the
    // label shows. Two calls are expected, one for each scroll message of the slider.
    const std::wstring boost = Format(L"MixerCtrl::SetMicBoost 0x%x 20", kMicrophone);
    EXPECT_EQ(Changes(panel), (std::vector<std::wstring>{boost, boost}));
    EXPECT_EQ(Text(panel, IDC_MIC_BOOST_TEXT), L"20 dB");

    ASSERT_TRUE(panel.Reopen());
    ASSERT_TRUE(panel.GoTo(NavTab::Record, P::Microphone));
    EXPECT_EQ(SliderPos(panel, IDC_MIC_BOOST_SLIDER), 2);
    EXPECT_EQ(Text(panel, IDC_MIC_BOOST_TEXT), L"20 dB");
}

// The value box beside the boost slider shows the boost: what is typed there changes neither the box nor
// the boost, and Tab passes from the slider to the next control.
TEST(DeviceSettingsTest, TheBoostBoxShowsTheBoostAndCannotBeTypedInto) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Record, P::Microphone));
    panel.Slide(IDC_MIC_BOOST_SLIDER, 2);
    const HWND box = panel.Control(IDC_MIC_BOOST_TEXT);
    // Keys are posted, not sent, so they pass through the panel's message loop. A sent message
    // goes straight to the window procedure and would miss the keyboard handling of the loop,
    // which is what moves the focus on Tab.
    const auto key = [&](HWND window, UINT message, WPARAM code) {
        PostMessageW(window, message, code, 0);
        panel.Pump(std::chrono::milliseconds(0));
    };
    // Text that is no number, the text already shown, and a number far above the slider's range.
    for (const wchar_t* typed : {L"abc", L"20", L"99999"}) {
        SetFocus(box);
        // The whole text is selected, so in a box that took input the first character would
        // replace it and the check would notice.
        SendMessageW(box, EM_SETSEL, 0, -1);
        panel.ClearCalls();
        for (const wchar_t* c = typed; *c; ++c)
            key(box, WM_CHAR, *c);
        key(box, WM_KEYDOWN, VK_BACK);
        EXPECT_EQ(Text(panel, IDC_MIC_BOOST_TEXT), L"20 dB") << typed;
        EXPECT_EQ(SliderPos(panel, IDC_MIC_BOOST_SLIDER), 2) << typed;
        EXPECT_EQ(Changes(panel), std::vector<std::wstring>{}) << typed;
    }
    // From the slider, Tab must land on the list of monitor targets: the value box between them is
    // no stop.
    SetFocus(panel.Control(IDC_MIC_BOOST_SLIDER));
    key(GetFocus(), WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(GetFocus(), panel.Control(IDC_MONITOR_TARGETS));
}

TEST(DeviceSettingsTest, TheBoostPositionIsTheBoostInWholeStepsTowardZero) {
    // 29.9 divided by 10 is 2.99 and gives position 2, so nothing is rounded up. -5.0 gives -0.5
    // and becomes 0, where rounding down would give -1, below the slider's range.
    const struct {
        double decibels;
        int position;
        const wchar_t* text;
    } rows[] = {{29.9, 2, L"20 dB"}, {-5.0, 0, L"0 dB"}};
    for (const auto& row : rows) {
        test::Panel panel;
        // The answer is fixed before Open, so the page meets this value on its first read.
        panel.Sim().SetReturnValue(L"MixerCtrl::GetMicBoost", row.decibels);
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Record, P::Microphone));
        EXPECT_EQ(SliderPos(panel, IDC_MIC_BOOST_SLIDER), row.position) << row.decibels;
        EXPECT_EQ(Text(panel, IDC_MIC_BOOST_TEXT), row.text) << row.decibels;
    }
}

TEST(DeviceSettingsTest, TheBoostComesBackForAMicrophoneWithSteps) {
    test::Panel panel;
    panel.Sim().FailMethod(L"MixerCtrl::GetMicBoostSteps", E_FAIL);
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Record, P::Microphone));
    EXPECT_FALSE(Shown(panel, IDC_MIC_BOOST_SLIDER));
    // Setting the result to S_OK lifts the failure. The visit to the line input then makes the
    // microphone's page open anew, which is when the number of steps is asked for again.
    panel.Sim().FailMethod(L"MixerCtrl::GetMicBoostSteps", S_OK);
    ASSERT_TRUE(panel.GoTo(NavTab::Record, P::LineIn));
    ASSERT_TRUE(panel.GoTo(NavTab::Record, P::Microphone));
    for (const UINT id : {IDC_MIC_BOOST_GROUP, IDC_MIC_BOOST_SLIDER, IDC_MIC_BOOST_TEXT})
        EXPECT_TRUE(Shown(panel, id)) << id;
}

// What the screen shows where a window stands, pixel by pixel.
std::vector<DWORD> ScreenImage(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    const int width = RectWidth(place), height = RectHeight(place);
    // A device context for no window covers the whole screen, so the copy holds what is really
    // displayed there, including another window that lies on top. Callers therefore bring the
    // panel to the front first.
    const CClientDC screen(nullptr);
    CBitmap image;
    image.CreateCompatibleBitmap(screen.GetSafeHdc(), width, height);
    {
        // The block ends the selection and the memory context before GetDIBits runs, because that
        // function requires a bitmap that is not selected into a device context.
        const CMemoryDC copy(screen.GetSafeHdc());
        const auto selected = copy.Select(image);
        copy.BitBlt(0, 0, width, height, screen.GetSafeHdc(), place.left, place.top, SRCCOPY);
    }
    BITMAPINFO info{};
    // The negative height asks for rows from the top down. At 32 bits a pixel fills one DWORD and
    // rows need no padding, so a window of 100 by 20 gives exactly 2000 values.
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    GetDIBits(screen.GetSafeHdc(), image, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
}

// Tab, or Shift+Tab, as the keyboard sends it to the window with the focus; then the queue is run.
void PressTab(bool backward) {
    // Keys go down in this order and come up in reverse, so Shift+Tab is Shift down, Tab down, Tab
    // up, Shift up. Shift is held while Tab arrives and is not left pressed for the next key.
    std::vector<WORD> keys = {VK_TAB};
    if (backward) keys.insert(keys.begin(), VK_SHIFT);
    std::vector<INPUT> inputs;
    const auto add = [&](WORD key, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    for (const WORD key : keys)
        add(key, 0);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        add(*key, KEYEVENTF_KEYUP);
    // SendInput feeds the system's input queue and takes no window, so the panel has to be in the
    // foreground with the focus set.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    testing::PumpPending();
}

// The first stop after those of the page, in the order that Tab follows from the caption buttons.
HWND StopAfter(HWND main, HWND page) {
    HWND at = GetDlgItem(main, IDC_MINIMISE_BUTTON);
    bool reached = false;
    // The tab order is a ring. The limit ends the walk on a page without a stop, and the answer is
    // then null.
    for (int step = 0; step < 200 && at; ++step) {
        at = GetNextDlgTabItem(main, at, FALSE);
        if (IsChild(page, at))
            reached = true;
        else if (reached)
            return at;
    }
    return nullptr;
}

// Tab from the caption buttons, and Shift+Tab from the levels below, through every device settings page
// of every machine in each built-in theme: every stop on the page lies within it, and the screen changes
// where the focus lands.
TEST(DeviceSettingsTest, EveryStopOfEveryDevicePageShowsTheFocus) {
    for (const int theme : {0, 1, 2}) {
        for (const wchar_t* machine : {L"desktop", L"laptop", L"stereo", L"crowded"}) {
            test::Panel panel(machine);
            panel.Store(Scope::User, Kind::Value, L"Config_Theme", static_cast<DWORD>(theme));
            ASSERT_TRUE(panel.Open());
            const HWND main = panel.Sheet()->GetSafeHwnd();
            SetForegroundWindow(main);
            for (const DevicePage& page : kDevicePages) {
                // Not every machine has each of these pages. Where GoTo fails, there is nothing to
                // walk through.
                if (!panel.GoTo(page.section, page.page)) continue;
                const HWND shown = panel.Page(page.page)->GetSafeHwnd();
                RECT area{};
                GetWindowRect(shown, &area);
                for (const bool backward : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << "theme " << theme << ", " << machine << ", page "
                                                      << page.page << (backward ? ", Shift+Tab" : ", Tab"));
                    // Each pass starts outside the page: forward from the caption buttons,
                    // backward from the first stop that follows the page, so that one step back
                    // enters it from its end.
                    SetFocus(backward ? StopAfter(main, shown) : GetDlgItem(main, IDC_MINIMISE_BUTTON));
                    panel.Pump(std::chrono::milliseconds(0));
                    int stops = 0;
                    for (int step = 0; step < 40; ++step) {
                        // The dialog manager is asked for the next stop before the key is pressed,
                        // and the focus is compared with its answer afterwards.
                        const HWND next = GetNextDlgTabItem(main, GetFocus(), backward);
                        // Stops before the page are walked over. Once the page has been entered,
                        // the first stop outside it ends the pass.
                        if (!IsChild(shown, next)) {
                            if (stops > 0) break;
                        } else {
                            ++stops;
                            RECT place{};
                            GetWindowRect(next, &place);
                            RECT inside{};
                            // The overlap equals the control's own rectangle only when the control
                            // lies wholly within the page. A control from 10 to 110 on a page that
                            // ends at 100 overlaps from 10 to 100 and fails.
                            EXPECT_TRUE(IntersectRect(&inside, &place, &area) && EqualRect(&inside, &place))
                                << GetDlgCtrlID(next);
                        }
                        // The picture has to be taken before the key press, since the mark is
                        // recognised only as a difference between two pictures. Painting follows
                        // later, so the second picture is retried for up to a second.
                        const auto before = ScreenImage(next);
                        PressTab(backward);
                        EXPECT_EQ(GetFocus(), next);
                        if (IsChild(shown, next)) {
                            EXPECT_TRUE(panel.PumpUntil([&] { return ScreenImage(next) != before; },
                                                        std::chrono::seconds(1)))
                                << "no mark on " << GetDlgCtrlID(next);
                        }
                    }
                    // A page without a stop would pass every check above untested, so at least one
                    // is required.
                    EXPECT_GT(stops, 0);
                }
            }
        }
    }
}

TEST(DeviceSettingsTest, TheKaraokePageExistsButNoTreeEntryLeadsToIt) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    // An assertion that ends the test, because the next line uses the pointer. The page and its
    // window must exist although GoTo finds it under neither tab.
    ASSERT_NE(panel.Page(P::Karaoke), nullptr);
    EXPECT_NE(panel.Page(P::Karaoke)->GetSafeHwnd(), nullptr);
    EXPECT_FALSE(panel.GoTo(NavTab::Playback, P::Karaoke));
    EXPECT_FALSE(panel.GoTo(NavTab::Record, P::Karaoke));
}

}  // namespace
}  // namespace zelk
