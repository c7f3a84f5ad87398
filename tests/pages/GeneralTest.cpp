// The general preferences page as a user meets it: power management, pop-ups and the tray icon, and
// the speaker, microphone and headphone rules, each kept across a restart.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Gdi.h"
#include "res/pages/general.h"
#include "tests/support/Panel.h"

namespace zelk {
namespace {

using driver::Kind;
using driver::Scope;

constexpr DWORD kDockPort = 0x1C;

class GeneralTest : public testing::Test {
  protected:
    explicit GeneralTest(const wchar_t* machine = L"laptop") : m_panel(machine) {}

    bool OpenPage() { return m_panel.Open() && m_panel.GoTo(NavTab::Preferences, PageIndex::General); }
    bool ReopenPage() {
        m_panel.Exit();
        return OpenPage();
    }
    CGlyphButton* Box(UINT id) { return dynamic_cast<CGlyphButton*>(CWnd::FromHandle(m_panel.Control(id))); }
    bool Checked(UINT id) {
        const CGlyphButton* box = Box(id);
        return box && box->m_checked;
    }
    bool Shown(UINT id) { return IsWindowVisible(m_panel.Control(id)) != FALSE; }
    bool Enabled(UINT id) { return IsWindowEnabled(m_panel.Control(id)) != FALSE; }
    std::wstring Latency() { return WindowText(m_panel.Control(IDC_POWER_TIME)); }
    // Types the text into the latency box and moves on to the next control.
    void EnterLatency(const wchar_t* text) {
        const HWND edit = m_panel.Control(IDC_POWER_TIME);
        SetFocus(edit);
        SetWindowTextW(edit, text);
        SetFocus(m_panel.Control(IDC_POWER_ENABLE));
        m_panel.Pump(std::chrono::milliseconds(0));
    }
    // A key posted to the window, as the keyboard would send it, and what it sets off.
    void Key(HWND window, UINT message, WPARAM code) {
        PostMessageW(window, message, code, 0);
        m_panel.Pump(std::chrono::milliseconds(0));
    }
    void Press(HWND window, WPARAM code) {
        Key(window, WM_KEYDOWN, code);
        Key(window, WM_KEYUP, code);
    }
    // Tab from the control in front of the latency field selects its text, so that typing replaces it.
    void TabIntoLatency() {
        SetFocus(m_panel.Control(IDC_POWER_ENABLE));
        Key(GetFocus(), WM_KEYDOWN, VK_TAB);
    }
    void Type(const wchar_t* text) {
        for (const wchar_t* c = text; *c; ++c)
            Key(GetFocus(), WM_CHAR, *c);
    }
    // The calls since the last look that begin with the prefix.
    std::vector<std::wstring> Calls(const std::wstring& prefix) {
        std::vector<std::wstring> found;
        for (auto& call : m_panel.Calls())
            if (call.starts_with(prefix)) found.push_back(std::move(call));
        m_panel.ClearCalls();
        return found;
    }
    long Stored(Scope scope, Kind kind, const wchar_t* name) { return m_panel.Stored(scope, kind, name); }

    test::Panel m_panel;
};

TEST_F(GeneralTest, OpeningThePageShowsTheMachineAndChangesNothing) {
    ASSERT_TRUE(m_panel.Open());
    m_panel.ClearCalls();
    ASSERT_TRUE(m_panel.GoTo(NavTab::Preferences, PageIndex::General));
    for (const auto& call : m_panel.Calls()) {
        EXPECT_EQ(call.find(L"::Set"), std::wstring::npos) << call.size();
        EXPECT_EQ(call.find(L"::put_"), std::wstring::npos) << call.size();
    }
    // The laptop: power saving on after 10 seconds, the amplifier powered down, the tray icon hidden,
    // the internal speaker muted and the headphone redirected.
    EXPECT_TRUE(Checked(IDC_POWER_ENABLE));
    EXPECT_EQ(Latency(), L"10");
    EXPECT_TRUE(Checked(IDC_POWER_AMP));
    EXPECT_FALSE(Shown(IDC_POWER_NOTICE));
    EXPECT_TRUE(Checked(IDC_POPUP_ENABLE));
    EXPECT_FALSE(Checked(IDC_POPUP_ICON));
    EXPECT_TRUE(Checked(IDC_MICSELECT_ENABLE));
    EXPECT_TRUE(Checked(IDC_INTSPKR_MUTE));
    EXPECT_FALSE(Enabled(IDC_INTSPKR_JACKMUTES));
    EXPECT_TRUE(Checked(IDC_HPSLAVE_ENABLE));
    for (UINT id = IDC_MUTE_ALWAYS_ON; id <= IDC_MUTE_SYSTEM_JACK; ++id)
        EXPECT_FALSE(Checked(id)) << id;
}

TEST_F(GeneralTest, PowerManagementAndItsTimeReachTheCodecAndStay) {
    ASSERT_TRUE(OpenPage());
    m_panel.ClearCalls();
    m_panel.Click(IDC_POWER_ENABLE);
    EXPECT_EQ(Calls(L"CODECCtrls::put_"),
              (std::vector<std::wstring>{L"CODECCtrls::put_PowerSaveEnable 0x0",
                                         L"CODECCtrls::put_PowerDownLatency 0xa",
                                         L"CODECCtrls::put_ExternalAmpPowerDownEnable 0x1"}));
    m_panel.Click(IDC_POWER_AMP);
    EXPECT_EQ(Calls(L"CODECCtrls::put_ExternalAmpPowerDownEnable"),
              std::vector<std::wstring>{L"CODECCtrls::put_ExternalAmpPowerDownEnable 0x0"});

    // The time is a whole number of seconds up to 999; what is no number counts as 0.
    struct Row {
        const wchar_t* typed;
        const wchar_t* shown;
        const wchar_t* sent;
    };
    for (const Row& row :
         {Row{L"1234", L"999", L"0x3e7"}, Row{L"-5", L"0", L"0x0"}, Row{L"abc", L"0", L"0x0"},
          Row{L"12s", L"12", L"0xc"}, Row{L"42", L"42", L"0x2a"}}) {
        SCOPED_TRACE(row.typed);
        EnterLatency(row.typed);
        EXPECT_EQ(Latency(), row.shown);
        EXPECT_EQ(Calls(L"CODECCtrls::put_PowerDownLatency"),
                  std::vector<std::wstring>{std::wstring(L"CODECCtrls::put_PowerDownLatency ") + row.sent});
    }

    ASSERT_TRUE(ReopenPage());
    EXPECT_FALSE(Checked(IDC_POWER_ENABLE));
    EXPECT_FALSE(Checked(IDC_POWER_AMP));
    EXPECT_EQ(Latency(), L"42");
}

// The latency as a person keys it: typed, stepped with the arrow key, tabbed out of and back into. The
// field shows each digit of the number that the codec holds, and the up-down control steps from it.
TEST_F(GeneralTest, TheLatencyFieldAndItsArrowsAgreeWithTheCodec) {
    ASSERT_TRUE(OpenPage());
    const HWND edit = m_panel.Control(IDC_POWER_TIME);
    // Whether the field shows its text whole: not scrolled, and with room for its last character.
    const auto showsWhole = [&] {
        const auto margins = static_cast<DWORD>(SendMessageW(edit, EM_GETMARGINS, 0, 0));
        const auto first = static_cast<short>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0)));
        RECT client{};
        GetClientRect(edit, &client);
        const CClientDC dc(edit);
        const auto font = dc.Select(reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
        const SIZE text = dc.GetTextExtent(Latency());
        return first >= LOWORD(margins) && first + text.cx <= client.right - HIWORD(margins);
    };

    struct Row {
        const wchar_t* typed;
        const wchar_t* stepped;  // after the Up arrow
        const wchar_t* sent;     // when the field is left
    };
    for (const Row& row : {Row{L"30", L"31", L"0x1f"}, Row{L"9999", L"999", L"0x3e7"}}) {
        SCOPED_TRACE(row.typed);
        TabIntoLatency();
        ASSERT_EQ(GetFocus(), edit);
        Type(row.typed);
        Key(edit, WM_KEYDOWN, VK_TAB);
        TabIntoLatency();
        ASSERT_EQ(GetFocus(), edit);
        EXPECT_TRUE(showsWhole()) << Latency();
        m_panel.ClearCalls();
        Press(edit, VK_UP);
        EXPECT_EQ(Latency(), row.stepped);
        EXPECT_TRUE(showsWhole()) << Latency();
        Key(edit, WM_KEYDOWN, VK_TAB);
        EXPECT_NE(GetFocus(), edit);
        EXPECT_EQ(Latency(), row.stepped);
        EXPECT_EQ(Calls(L"CODECCtrls::put_PowerDownLatency"),
                  std::vector<std::wstring>{std::wstring(L"CODECCtrls::put_PowerDownLatency ") + row.sent});
    }
    ASSERT_TRUE(ReopenPage());
    EXPECT_EQ(Latency(), L"999");
}

// A number over the limit, typed and stepped at once with the arrows before the field is left: on a
// freshly opened panel, whose arrows have not stepped yet, and later, after they have.
TEST_F(GeneralTest, TheLatencyFieldNeverHoldsMoreThanTheCodecTakes) {
    ASSERT_TRUE(OpenPage());
    const HWND edit = m_panel.Control(IDC_POWER_TIME);
    struct Row {
        const wchar_t* typed;
        const wchar_t* shown;  // as soon as it is typed
        WPARAM arrow;
        const wchar_t* stepped;  // after the arrow twice
        const wchar_t* sent;     // when the field is left
    };
    for (const Row& row :
         {Row{L"9999", L"999", VK_UP, L"999", L"0x3e7"}, Row{L"500", L"500", VK_UP, L"502", L"0x1f6"},
          Row{L"9999", L"999", VK_UP, L"999", L"0x3e7"}, Row{L"12345", L"999", VK_DOWN, L"997", L"0x3e5"}}) {
        SCOPED_TRACE(row.typed);
        TabIntoLatency();
        ASSERT_EQ(GetFocus(), edit);
        Type(row.typed);
        EXPECT_EQ(Latency(), row.shown);
        m_panel.ClearCalls();
        Press(edit, row.arrow);
        Press(edit, row.arrow);
        EXPECT_EQ(Latency(), row.stepped);
        Key(edit, WM_KEYDOWN, VK_TAB);
        EXPECT_EQ(Latency(), row.stepped);
        EXPECT_EQ(Calls(L"CODECCtrls::put_PowerDownLatency"),
                  std::vector<std::wstring>{std::wstring(L"CODECCtrls::put_PowerDownLatency ") + row.sent});
    }
}

TEST_F(GeneralTest, WithoutTheCodecComponentNothingIsReadOrWritten) {
    m_panel.Sim().RemoveComponent(L"CODECCtrls");
    ASSERT_TRUE(OpenPage());
    EXPECT_FALSE(Checked(IDC_POWER_ENABLE));
    EXPECT_FALSE(Checked(IDC_POWER_AMP));
    EXPECT_EQ(Latency(), L"5");
    m_panel.ClearCalls();
    m_panel.Click(IDC_POWER_ENABLE);
    EnterLatency(L"20");
    EXPECT_TRUE(Calls(L"CODECCtrls").empty());
    EXPECT_EQ(Latency(), L"20");
}

TEST_F(GeneralTest, TheTwoBitSwitchKeepsItsLowBitSet) {
    m_panel.Store(Scope::Machine, Kind::Value, L"Config_Pwr", 0x17);
    ASSERT_TRUE(OpenPage());
    // The laptop's codec reports 1: under this encoding power saving is off.
    EXPECT_FALSE(Checked(IDC_POWER_ENABLE));
    m_panel.ClearCalls();
    m_panel.Click(IDC_POWER_ENABLE);
    m_panel.Click(IDC_POWER_ENABLE);
    EXPECT_EQ(Calls(L"CODECCtrls::put_PowerSaveEnable"),
              (std::vector<std::wstring>{L"CODECCtrls::put_PowerSaveEnable 0x3",
                                         L"CODECCtrls::put_PowerSaveEnable 0x1"}));
}

TEST_F(GeneralTest, ThePowerOptionsChooseTheControlsOfThePowerGroup) {
    struct Row {
        DWORD options;
        DWORD language;
        bool box, enable, notice, latency, amp;
    };
    const Row rows[] = {
        {0x7, 0, true, true, false, true, true},
        {0x9, 0, true, true, true, false, false},
        {0x0, 0, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.options);
        test::Panel panel(L"laptop");
        panel.Store(Scope::Machine, Kind::Value, L"Config_Pwr", row.options);
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::General));
        const auto shown = [&](UINT id) { return IsWindowVisible(panel.Control(id)) != FALSE; };
        EXPECT_EQ(shown(IDC_POWER_BOX), row.box);
        EXPECT_EQ(shown(IDC_POWER_ENABLE), row.enable);
        EXPECT_EQ(shown(IDC_POWER_NOTICE), row.notice);
        EXPECT_EQ(shown(IDC_POWER_TIME), row.latency);
        EXPECT_EQ(shown(IDC_POWER_TIME_SPIN), row.latency);
        EXPECT_EQ(shown(IDC_POWER_AMP), row.amp);
        EXPECT_EQ(panel.App().m_config.Config_Adv & 0x1, row.box ? 0x1 : 0);
    }
}

// Languages with longer texts give the latency label or the amplifier box more room.
TEST_F(GeneralTest, LongerLanguagesGetRoomInThePowerGroup) {
    const auto rectOf = [](const wchar_t* machine, DWORD language, UINT id) {
        test::Panel panel(machine);
        panel.Store(Scope::Machine, Kind::Word, L"Config_Lang", language);
        RECT rect{};
        if (panel.Open() && panel.GoTo(NavTab::Preferences, PageIndex::General)) {
            GetWindowRect(panel.Control(id), &rect);
        }
        return rect;
    };
    const RECT label = rectOf(L"laptop", 0, IDC_POWER_TIME_LABEL);
    const RECT longLabel = rectOf(L"laptop", 10, IDC_POWER_TIME_LABEL);
    EXPECT_EQ(longLabel.top, label.top - 5);
    EXPECT_EQ(longLabel.bottom - longLabel.top, label.bottom - label.top + 20);
    const RECT amp = rectOf(L"laptop", 0, IDC_POWER_AMP);
    const RECT longAmp = rectOf(L"laptop", 8, IDC_POWER_AMP);
    EXPECT_EQ(longAmp.top, amp.top - 3);
    EXPECT_EQ(longAmp.bottom - longAmp.top, amp.bottom - amp.top + 10);
}

TEST_F(GeneralTest, TheTrayIconCommandGoesDownTheServicePipe) {
    ASSERT_TRUE(OpenPage());
    m_panel.ClearCalls();
    m_panel.Click(IDC_POPUP_ICON);
    EXPECT_TRUE(Checked(IDC_POPUP_ICON));
    EXPECT_EQ(Calls(L"VexaSV"), std::vector<std::wstring>{L"VexaSV SETTRAYICON 0"});
    m_panel.Click(IDC_POPUP_ENABLE);
    m_panel.Click(IDC_POPUP_ICON);
    EXPECT_EQ(Calls(L"VexaSV"),
              (std::vector<std::wstring>{L"VexaSV SETTRAYICON 0", L"VexaSV SETTRAYICON 1"}));
    EXPECT_EQ(Stored(Scope::Shared, Kind::Word, L"ShowEventDialog"), 0);
    m_panel.Click(IDC_POPUP_ICON);

    ASSERT_TRUE(ReopenPage());
    EXPECT_FALSE(Checked(IDC_POPUP_ENABLE));
    EXPECT_TRUE(Checked(IDC_POPUP_ICON));
}

TEST_F(GeneralTest, WithoutAServiceThePageCarriesOn) {
    m_panel.Sim().RemoveComponent(L"VexaSV");
    ASSERT_TRUE(OpenPage());
    m_panel.ClearCalls();
    m_panel.Click(IDC_POPUP_ICON);
    m_panel.Click(IDC_POPUP_ENABLE);
    EXPECT_TRUE(Checked(IDC_POPUP_ICON));
    EXPECT_FALSE(Checked(IDC_POPUP_ENABLE));
    EXPECT_TRUE(Calls(L"VexaSV").empty());
    EXPECT_EQ(Stored(Scope::Shared, Kind::Word, L"ShowEventDialog"), 0);
}

// An unreadable tray state shows the icon as the service does by default.
TEST_F(GeneralTest, UnreadablePopupValuesShowTheDefaults) {
    m_panel.Sim().FailMethod(L"RegCtrl::GetStorageInteger", E_FAIL);
    ASSERT_TRUE(OpenPage());
    EXPECT_TRUE(Checked(IDC_POPUP_ENABLE));
    EXPECT_TRUE(Checked(IDC_POPUP_ICON));
}

TEST_F(GeneralTest, TheRuleButtonsShowTheStoredRule) {
    ASSERT_TRUE(OpenPage());
    m_panel.ClearCalls();
    m_panel.Click(IDC_MUTE_ALWAYS_OFF);
    EXPECT_EQ(Calls(L"EventManager::ExecExpressions"),
              std::vector<std::wstring>{L"EventManager::ExecExpressions 0x0"});
    EXPECT_EQ(Stored(Scope::Shared, Kind::Value, L"IntSpkMuteSetting"), 2);
    const auto checkedRules = [this] {
        std::vector<UINT> checked;
        for (UINT id = IDC_MUTE_ALWAYS_ON; id <= IDC_MUTE_SYSTEM_JACK; ++id)
            if (Checked(id)) checked.push_back(id);
        return checked;
    };
    EXPECT_EQ(checkedRules(), std::vector<UINT>{IDC_MUTE_ALWAYS_OFF});
    // Clicking the checked rule keeps it.
    m_panel.Click(IDC_MUTE_ALWAYS_OFF);
    EXPECT_EQ(checkedRules(), std::vector<UINT>{IDC_MUTE_ALWAYS_OFF});
    m_panel.Click(IDC_MUTE_SYSTEM_JACK);
    EXPECT_EQ(checkedRules(), std::vector<UINT>{IDC_MUTE_SYSTEM_JACK});

    // A rule that cannot be stored is not shown, and the service is not asked to apply it.
    m_panel.Sim().FailMethod(L"RegCtrl::SetStorageInteger", E_FAIL);
    m_panel.ClearCalls();
    m_panel.Click(IDC_MUTE_ALWAYS_ON);
    EXPECT_EQ(checkedRules(), std::vector<UINT>{IDC_MUTE_SYSTEM_JACK});
    EXPECT_TRUE(Calls(L"EventManager::ExecExpressions").empty());
    m_panel.Sim().FailMethod(L"RegCtrl::SetStorageInteger", S_OK);

    ASSERT_TRUE(ReopenPage());
    EXPECT_EQ(checkedRules(), std::vector<UINT>{IDC_MUTE_SYSTEM_JACK});
}

TEST_F(GeneralTest, AutomaticMicrophoneSelectionIsStored) {
    m_panel.Store(Scope::Shared, Kind::Word, L"RecordPriority", 5);
    ASSERT_TRUE(OpenPage());
    EXPECT_TRUE(Checked(IDC_MICSELECT_ENABLE));
    m_panel.Click(IDC_MICSELECT_ENABLE);
    EXPECT_EQ(Stored(Scope::Shared, Kind::Word, L"RecordPriority"), static_cast<long>(0xFFFFFFFF));
    ASSERT_TRUE(ReopenPage());
    EXPECT_FALSE(Checked(IDC_MICSELECT_ENABLE));
    m_panel.Click(IDC_MICSELECT_ENABLE);
    EXPECT_EQ(Stored(Scope::Shared, Kind::Word, L"RecordPriority"), 0);
}

TEST_F(GeneralTest, TheInternalSpeakerIsMutedAtOnceAndByTheDockJack) {
    ASSERT_TRUE(OpenPage());
    m_panel.ClearCalls();
    m_panel.Click(IDC_INTSPKR_MUTE);
    EXPECT_EQ(Calls(L"EventManager::SetInternalSpeakerMute"),
              std::vector<std::wstring>{L"EventManager::SetInternalSpeakerMute 0x14 0x0"});
    EXPECT_EQ(Stored(Scope::Shared, Kind::Value, L"InternalSpeakerMute"), 0);
    ASSERT_TRUE(Enabled(IDC_INTSPKR_JACKMUTES));

    // With the dock jack empty the rule is only stored; with it plugged it applies at once.
    m_panel.Click(IDC_INTSPKR_JACKMUTES);
    EXPECT_TRUE(Calls(L"EventManager::SetInternalSpeakerMute").empty());
    EXPECT_EQ(Stored(Scope::Shared, Kind::Value, L"InternalSpeakerJackMutes"), 1);
    // The jack event takes the window back to the playback pages.
    ASSERT_EQ(m_panel.Sim().PlugJack(kDockPort, L"speaker"), S_OK);
    m_panel.Pump(std::chrono::milliseconds(0));
    ASSERT_TRUE(m_panel.GoTo(NavTab::Preferences, PageIndex::General));
    m_panel.ClearCalls();
    m_panel.Click(IDC_INTSPKR_JACKMUTES);
    m_panel.Click(IDC_INTSPKR_JACKMUTES);
    EXPECT_EQ(Calls(L"EventManager::SetInternalSpeakerMute"),
              (std::vector<std::wstring>{L"EventManager::SetInternalSpeakerMute 0x14 0x0",
                                         L"EventManager::SetInternalSpeakerMute 0x14 0x1"}));

    ASSERT_TRUE(ReopenPage());
    EXPECT_FALSE(Checked(IDC_INTSPKR_MUTE));
    EXPECT_TRUE(Checked(IDC_INTSPKR_JACKMUTES));
    m_panel.Click(IDC_INTSPKR_MUTE);
    EXPECT_FALSE(Enabled(IDC_INTSPKR_JACKMUTES));
}

// The desktop names one of its jacks as the dock jack: the HDMI socket has no physical connection, so
// the internal speaker has nothing to follow, unless the machine does not ask for the test.
TEST_F(GeneralTest, ADockJackWithoutAConnectionRemovesTheInternalSpeakerGroup) {
    constexpr DWORD kFrontGreen = 0x1B;
    constexpr DWORD kHdmi = 0x21;
    constexpr DWORD kAdv = 0x217909;
    constexpr DWORD kInternalSpeaker = 0x1000;
    constexpr DWORD kDockJackTest = 0x4000;
    struct Row {
        DWORD port;
        DWORD adv;
        bool shown;
    };
    for (const Row& row :
         {Row{kFrontGreen, kAdv, true}, Row{kHdmi, kAdv, false}, Row{kHdmi, kAdv & ~kDockJackTest, true}}) {
        SCOPED_TRACE(row.port);
        test::Panel panel(L"desktop");
        panel.Store(Scope::Shared, Kind::Value, L"DockJackPortID", row.port);
        panel.Store(Scope::Machine, Kind::Value, L"Config_Adv", row.adv);
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::General));
        for (const UINT id : {IDC_INTSPKR_BOX, IDC_INTSPKR_MUTE, IDC_INTSPKR_JACKMUTES})
            EXPECT_EQ(IsWindowVisible(panel.Control(id)) != FALSE, row.shown) << id;
        EXPECT_EQ((panel.App().m_config.Config_Adv & kInternalSpeaker) != 0, row.shown);
        EXPECT_TRUE(IsWindowVisible(panel.Control(IDC_HPSLAVE_BOX)));
    }
}

TEST_F(GeneralTest, TheRedirectedHeadphoneShowsTheStateThatHolds) {
    ASSERT_TRUE(OpenPage());
    m_panel.ClearCalls();
    m_panel.Click(IDC_HPSLAVE_ENABLE);
    EXPECT_EQ(Calls(L"PortConfig::SetPortDeviceType"),
              std::vector<std::wstring>{L"PortConfig::SetPortDeviceType 0x0 0x15 0x2 0x0"});
    EXPECT_FALSE(Checked(IDC_HPSLAVE_ENABLE));
    EXPECT_EQ(Stored(Scope::Shared, Kind::Value, L"HPSlave"), 0);

    // The port could not be re-tasked: the headphone is still not redirected, and nothing is stored.
    m_panel.Sim().FailMethod(L"PortConfig::SetPortDeviceType", E_FAIL);
    m_panel.Click(IDC_HPSLAVE_ENABLE);
    EXPECT_FALSE(Checked(IDC_HPSLAVE_ENABLE));
    EXPECT_EQ(Stored(Scope::Shared, Kind::Value, L"HPSlave"), 0);
    m_panel.Sim().FailMethod(L"PortConfig::SetPortDeviceType", S_OK);

    ASSERT_TRUE(ReopenPage());
    EXPECT_FALSE(Checked(IDC_HPSLAVE_ENABLE));
    m_panel.Click(IDC_HPSLAVE_ENABLE);
    EXPECT_TRUE(Checked(IDC_HPSLAVE_ENABLE));
    EXPECT_EQ(Stored(Scope::Shared, Kind::Value, L"HPSlave"), 1);
}

// What each machine offers, and that each group shown works there: a click reaches the driver or the
// service, and the page shows the change again after a restart. A group whose codec cannot carry it
// out is not shown at all.
TEST(GeneralOnEveryMachine, EachGroupShownWorksThere) {
    struct Group {
        const char* name;
        UINT box;
        UINT control;  // the check box that a person tries
        const wchar_t* call;
        bool needsInternalSpeaker;  // the service's rules act on a built-in speaker, which the call does not
                                    // show
    };
    const Group groups[] = {
        {"power", IDC_POWER_BOX, IDC_POWER_ENABLE, L"CODECCtrls::put_PowerSaveEnable", false},
        {"pop-ups", IDC_POPUP_BOX, IDC_POPUP_ICON, L"VexaSV SETTRAYICON", false},
        {"microphone selection", IDC_MICSELECT_BOX, IDC_MICSELECT_ENABLE, L"RegCtrl::SetStorageInteger",
         false},
        {"internal speaker", IDC_INTSPKR_BOX, IDC_INTSPKR_MUTE, L"EventManager::SetInternalSpeakerMute",
         false},
        {"redirected headphone", IDC_HPSLAVE_BOX, IDC_HPSLAVE_ENABLE, L"PortConfig::SetPortDeviceType",
         false},
        {"speaker mute rules", IDC_MUTE_BOX, IDC_MUTE_ALWAYS_OFF, L"EventManager::ExecExpressions", true},
    };
    struct Machine {
        const wchar_t* name;
        std::vector<UINT> offered;
    };
    const Machine machines[] = {
        {L"desktop", {IDC_POWER_BOX, IDC_POPUP_BOX, IDC_MICSELECT_BOX}},
        {L"laptop",
         {IDC_POWER_BOX, IDC_POPUP_BOX, IDC_MICSELECT_BOX, IDC_INTSPKR_BOX, IDC_HPSLAVE_BOX, IDC_MUTE_BOX}},
        {L"stereo", {IDC_POPUP_BOX}},
        {L"crowded", {IDC_POPUP_BOX}},
    };
    for (const Machine& machine : machines) {
        SCOPED_TRACE(testing::Message() << machine.name);
        test::Panel panel(machine.name);
        const auto openPage = [&] {
            return panel.Open() && panel.GoTo(NavTab::Preferences, PageIndex::General);
        };
        const auto checked = [&](UINT id) {
            const auto* box = dynamic_cast<CGlyphButton*>(CWnd::FromHandle(panel.Control(id)));
            return box && box->m_checked;
        };
        ASSERT_TRUE(openPage());
        std::vector<UINT> shown;
        for (const Group& group : groups)
            if (IsWindowVisible(panel.Control(group.box))) shown.push_back(group.box);
        EXPECT_EQ(shown, machine.offered);

        for (const Group& group : groups) {
            if (!IsWindowVisible(panel.Control(group.box))) continue;
            SCOPED_TRACE(group.name);
            const bool before = checked(group.control);
            panel.ClearCalls();
            panel.Click(group.control);
            const auto calls = panel.Calls();
            EXPECT_TRUE(std::ranges::any_of(
                calls, [&](const std::wstring& call) { return call.starts_with(group.call); }));
            ASSERT_NE(checked(group.control), before);
            if (group.needsInternalSpeaker) {
                EXPECT_TRUE(panel.App().MuteInternalSpeaker(false));
            }

            panel.Exit();
            ASSERT_TRUE(openPage());
            EXPECT_NE(checked(group.control), before);
        }
    }
}

// Every group shown: each lies inside the page, and no two groups share a pixel.
TEST_F(GeneralTest, EveryGroupFitsThePageWithoutOverlap) {
    ASSERT_TRUE(OpenPage());
    ASSERT_EQ(m_panel.App().m_config.Config_Adv & 0x13901, 0x13901);
    const HWND page = m_panel.Page(PageIndex::General)->GetSafeHwnd();
    RECT bounds{};
    GetWindowRect(page, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 610);
    EXPECT_EQ(bounds.bottom - bounds.top, 425);
    const UINT groups[][6] = {
        {IDC_POWER_BOX, IDC_POWER_ENABLE, IDC_POWER_TIME, IDC_POWER_TIME_LABEL, IDC_POWER_SECONDS,
         IDC_POWER_AMP},
        {IDC_POPUP_BOX, IDC_POPUP_ENABLE, IDC_POPUP_ICON},
        {IDC_MICSELECT_BOX, IDC_MICSELECT_ENABLE},
        {IDC_INTSPKR_BOX, IDC_INTSPKR_MUTE, IDC_INTSPKR_JACKMUTES},
        {IDC_HPSLAVE_BOX, IDC_HPSLAVE_ENABLE},
        {IDC_MUTE_BOX, IDC_MUTE_ALWAYS_ON, IDC_MUTE_ALWAYS_OFF, IDC_MUTE_BOTH_JACKS, IDC_MUTE_SYSTEM_JACK},
    };
    std::vector<RECT> frames;
    for (const auto& group : groups) {
        RECT frame{};
        ASSERT_TRUE(GetWindowRect(m_panel.Control(group[0]), &frame));
        EXPECT_TRUE(IsWindowVisible(m_panel.Control(group[0]))) << group[0];
        RECT inside{};
        EXPECT_TRUE(IntersectRect(&inside, &frame, &bounds) && EqualRect(&inside, &frame)) << group[0];
        for (const UINT id : group) {
            if (id == 0 || id == group[0]) continue;
            RECT control{};
            GetWindowRect(m_panel.Control(id), &control);
            EXPECT_TRUE(IntersectRect(&inside, &control, &frame) && EqualRect(&inside, &control)) << id;
        }
        for (const RECT& other : frames)
            EXPECT_FALSE(IntersectRect(&inside, &frame, &other)) << group[0];
        frames.push_back(frame);
    }
}

}  // namespace
}  // namespace zelk
