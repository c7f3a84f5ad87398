// The jack map: how a jack is drawn, the page's column of panels, the jack menu and its choices, the
// pop-up that a plugged device raises, the layout list, and the request from a plug to a re-tasked
// port that survives a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/driver/Service.h"
#include "pages/jackmap/PortMap.h"
#include "platform/Format.h"
#include "pages/playback/SpeakerSetup.h"
#include "res/UiIds.h"
#include "res/pages/jackmap.h"
#include "tests/pages/SetupFixture.h"
#include "tests/support/Panel.h"

namespace zelk {
namespace {

using namespace std::chrono_literals;
using driver::Kind;
using driver::Scope;
using test::ScreenHasColor;
namespace P = PageIndex;

// The desktop's jacks: the rear green jack carries the front speakers and the rear blue one the line in.
constexpr int kFrontJack = 0;
constexpr int kRearJack = 1;
constexpr int kLineInJack = 5;
constexpr DWORD kFrontPort = 0x14;
constexpr DWORD kLineInPort = 0x1A;
// The laptop's headphone jack, which takes over from the speaker.
constexpr DWORD kRedirectingPort = 0x15;

CPortMap& PortMap(test::Panel& panel) {
    return *static_cast<CPortMap*>(panel.Page(P::PortMap));
}

HWND PortMapWindow(test::Panel& panel) {
    return PortMap(panel).GetSafeHwnd();
}

JackInfo& Jack(test::Panel& panel, int jack) {
    return panel.App().CurrentLayout()->jacks[static_cast<size_t>(jack)];
}

// The jack of the current layout on the port; -1 for none.
int JackOfPort(test::Panel& panel, DWORD port) {
    const CMapInfo* layout = panel.App().CurrentLayout();
    for (int jack = 0; layout && jack < layout->jackCount; ++jack)
        if (layout->jacks[static_cast<size_t>(jack)].portId == port) return jack;
    return -1;
}

// The menu position of the jack's device entry; -1 when its list has none.
int EntryFor(test::Panel& panel, int jack, int device) {
    const JackInfo& info = Jack(panel, jack);
    for (int entry = 0; entry < info.deviceCount; ++entry)
        if (info.devices[static_cast<size_t>(entry)].code == device) return entry;
    return -1;
}

// The leaves under the device whose page is current.
std::vector<int> Leaves(test::Panel& panel) {
    auto& tree = panel.Sheet()->Tree();
    std::vector<int> pages;
    const HTREEITEM root = tree.GetParentItem(tree.GetSelectedItem());
    for (HTREEITEM leaf = tree.GetChildItem(root); leaf; leaf = tree.GetNextSiblingItem(leaf))
        pages.push_back(static_cast<int>(tree.GetItemData(leaf)));
    return pages;
}

bool Shown(test::Panel& panel, int page) {
    return panel.Sheet()->Entry(page).active && IsWindowVisible(panel.Page(page)->GetSafeHwnd());
}

void ClickJack(test::Panel& panel, int jack) {
    const RECT rect = PortMap(panel).JackPageRect(jack);
    const LPARAM at = MAKELPARAM(rect.left + 2, rect.top + 2);
    SendMessageW(PortMapWindow(panel), WM_LBUTTONDOWN, MK_LBUTTON, at);
    panel.Pump(0ms);
}

// Opens the jack's menu, chooses the position and returns what the menu showed.
test::MenuSeen ChooseFromJackMenu(test::Panel& panel, int jack, int position) {
    panel.AnswerNextMenu(PortMapWindow(panel), position);
    ClickJack(panel, jack);
    panel.PumpUntil([&] { return panel.MenuAnswered() && !PortMap(panel).MenuOpen(); });
    panel.Pump(0ms);
    auto menus = panel.TakeMenus();
    return menus.empty() ? test::MenuSeen{} : menus.front();
}

std::vector<std::wstring> CallsStartingWith(test::Panel& panel, const std::wstring& prefix) {
    std::vector<std::wstring> found;
    for (const auto& call : panel.Calls())
        if (call.rfind(prefix, 0) == 0) found.push_back(call);
    return found;
}

// Plugs the device in and runs the messages until the panel has handled the news: the simulator has
// seen the jack read again and no posted message waits.
bool PlugAndAwaitHandling(test::Panel& panel, DWORD port, const wchar_t* device) {
    panel.ClearCalls();
    if (FAILED(panel.Sim().PlugJack(port, device))) return false;
    const std::wstring read = Format(L"PortConfig::GetPresence 0x0 0x%lx", port);
    return panel.PumpUntil([&] {
        return !CallsStartingWith(panel, read).empty() && HIWORD(GetQueueStatus(QS_POSTMESSAGE)) == 0;
    });
}

void Repaint(test::Panel& panel) {
    RedrawWindow(PortMapWindow(panel), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    panel.Pump(0ms);
}

// The columns of a label, from its aligned side, that show the text colour on the screen.
int TextReach(HWND label, COLORREF text) {
    RECT client{};
    GetClientRect(label, &client);
    const bool right = (GetWindowLongPtrW(label, GWL_STYLE) & SS_RIGHT) != 0;
    const HDC dc = GetDC(label);
    int reach = 0;
    for (int x = 0; x < client.right; ++x)
        for (int y = 0; y < client.bottom; ++y)
            if (GetPixel(dc, x, y) == text)
                reach = std::max(reach, static_cast<int>(right ? client.right - x : x + 1));
    ReleaseDC(label, dc);
    return reach;
}

int TextWidth(HWND label, const std::wstring& text) {
    const CClientDC dc(label);
    const auto font = dc.Select(reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    return dc.GetTextExtent(text).cx;
}

TEST(JackDrawState, FollowsPlugVerificationAndImpedance) {
    constexpr int kUnknown = kImpedanceUnknown;
    const struct {
        int device;
        bool plugged;
        bool verified;
        int impedance;
        JackDrawState state;
    } rows[] = {
        {device::Mic, false, false, 2000, JackDrawState::Empty},
        {device::Mic, true, false, 2000, JackDrawState::Expected},
        {device::Mic, true, false, 500, JackDrawState::Unexpected},
        {device::Mic, true, true, 500, JackDrawState::Expected},
        {device::Speaker, true, false, kUnknown, JackDrawState::Unexpected},
        {device::Speaker, true, false, 10000, JackDrawState::Expected},
        {device::LineIn, true, false, 9999, JackDrawState::Expected},
        {device::LineIn, true, false, 10000, JackDrawState::Unexpected},
        {device::Headphone, true, false, 999, JackDrawState::Expected},
        {device::Headphone, true, false, kUnknown, JackDrawState::Unexpected},
        {device::LineOut, true, false, kUnknown, JackDrawState::Expected},
        {device::SpdifIn, true, false, kUnknown, JackDrawState::Expected},
        {device::Empty, true, false, 2000, JackDrawState::Unexpected},
        {device::Other, true, false, 2000, JackDrawState::Unexpected},
    };
    for (const auto& row : rows) {
        JackInfo jack;
        jack.deviceType = row.device;
        jack.plugged = row.plugged;
        jack.verified = row.verified;
        jack.impedance = row.impedance;
        EXPECT_EQ(JackDrawStateOf(jack), row.state) << row.device << " " << row.impedance;
    }
}

TEST(JackMapTest, PanelsSpreadEvenlyDownTheColumnOnceAndEveryDrawnJackHasItsLabelAndTip) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    CPortMap& page = PortMap(panel);
    EXPECT_EQ(page.GetWindowRect().right - page.GetWindowRect().left, 160);
    EXPECT_EQ(page.GetWindowRect().bottom - page.GetWindowRect().top, 435);
    EXPECT_EQ(WindowText(page.GetDlgItem(IDC_LAYOUT_LABEL)), L"Select Configuration");

    const CMapInfo& layout = *panel.App().CurrentLayout();
    const RECT rear = layout.panels[location::Rear];
    const RECT front = layout.panels[location::Front];
    // The room above the first panel and between the two is the same gap.
    EXPECT_EQ(rear.top, front.top - rear.bottom);
    EXPECT_GT(rear.top, 0);
    Repaint(panel);
    EXPECT_TRUE(EqualRect(&rear, &panel.App().CurrentLayout()->panels[location::Rear]));
    EXPECT_TRUE(EqualRect(&front, &panel.App().CurrentLayout()->panels[location::Front]));

    for (int jack = 0; jack < layout.jackCount; ++jack) {
        const JackInfo& info = layout.jacks[static_cast<size_t>(jack)];
        const HWND label = page.GetDlgItem(static_cast<UINT>(IDC_JACK_LABEL_FIRST + jack));
        ASSERT_NE(label, nullptr) << jack;
        EXPECT_EQ(page.JackTip(jack), panel.App().GetJackDeviceName(info.deviceType, info.sequence));
    }

    // The tip of the jack under the pointer shows in a tooltip window of its own.
    const RECT jack = page.JackPageRect(kFrontJack);
    PostMessageW(page.GetSafeHwnd(), WM_MOUSEMOVE, 0,
                 MAKELPARAM((jack.left + jack.right) / 2, (jack.top + jack.bottom) / 2));
    EXPECT_TRUE(panel.PumpUntil(
        [&] { return test::ToolTipText(page.GetSafeHwnd(), 1) == page.JackTip(kFrontJack); }));
}

// The tip that shows over the jack under the pointer goes when its menu opens, whose first item it
// would cover, and none shows while the menu is open.
TEST(JackMapTest, TheJacksTipGoesWhenItsMenuOpens) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    const CPortMap& page = PortMap(panel);
    // The pointer goes back where it was, so that the tests after this one find it there.
    struct PointerBack {
        POINT was{};
        PointerBack() { GetCursorPos(&was); }
        ~PointerBack() { SetCursorPos(was.x, was.y); }
    } const pointerBack;
    const RECT jack = page.JackPageRect(kFrontJack);
    POINT middle{(jack.left + jack.right) / 2, (jack.top + jack.bottom) / 2};
    const LPARAM at = MAKELPARAM(middle.x, middle.y);
    ClientToScreen(page.GetSafeHwnd(), &middle);
    SetCursorPos(middle.x, middle.y);
    PostMessageW(page.GetSafeHwnd(), WM_MOUSEMOVE, 0, at);
    ASSERT_TRUE(panel.PumpUntil(test::ToolTipShown)) << "the tip shows over the jack";

    bool shownWhileOpen = true;
    panel.AnswerNextMenu(page.GetSafeHwnd(), test::kDismissMenu,
                         [&] { shownWhileOpen = test::ToolTipShown(); });
    SendMessageW(page.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ASSERT_TRUE(panel.PumpUntil([&] { return panel.MenuAnswered() && !page.MenuOpen(); }));
    EXPECT_FALSE(shownWhileOpen);
}

TEST(JackMapTest, AThemeJackImageOfAnyPathLengthThatCannotBeReadDrawsNothing) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    const RECT front = PortMap(panel).JackPageRect(kFrontJack);
    const HWND page = PortMapWindow(panel);
    const HDC dc = GetDC(page);
    const COLORREF before = GetPixel(dc, front.left + 2, (front.top + front.bottom) / 2);
    ReleaseDC(page, dc);

    // The front jack is green and plugged.
    panel.App().m_theme.m_active.jackImages[4][0] = L"C:\\" + std::wstring(600, L'a') + L".png";
    Repaint(panel);
    const COLORREF panelColor = panel.App().m_theme.m_active.values.jackPanelColor;
    const HDC after = GetDC(page);
    EXPECT_NE(before, panelColor);
    EXPECT_EQ(GetPixel(after, front.left + 2, (front.top + front.bottom) / 2), panelColor);
    ReleaseDC(page, after);
}

TEST(JackMapTest, TheLayoutListShowsOnlyWithTwoLayoutsAndItsBitAndAChoiceIsStoredAtOnce) {
    const struct {
        const wchar_t* machine;
        int portmap;
        bool shown;
    } rows[] = {
        {L"desktop", 0x20, true}, {L"desktop", 0, false}, {L"laptop", 0x20, false},  // one automatic layout
    };
    for (const auto& row : rows) {
        test::Panel panel(row.machine);
        panel.Store(Scope::Machine, Kind::Value, L"Config_Portmap", static_cast<DWORD>(row.portmap));
        ASSERT_TRUE(panel.Open());
        const HWND list = PortMap(panel).GetDlgItem(IDC_LAYOUT_LIST);
        EXPECT_EQ(IsWindowVisible(list) != FALSE, row.shown) << row.machine << " " << row.portmap;
        EXPECT_EQ(IsWindowVisible(PortMap(panel).GetDlgItem(IDC_LAYOUT_LABEL)) != FALSE, row.shown);
    }

    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    panel.Choose(IDC_LAYOUT_LIST, 1);
    EXPECT_EQ(panel.App().m_jacks.current, 1);
    EXPECT_EQ(panel.Stored(Scope::Shared, Kind::Value, L"Config"), 1);
    // The main window makes a layout current the same way for the speaker set-up.
    EXPECT_TRUE(panel.App().m_panel->SelectJackLayout(0));
    EXPECT_EQ(panel.Stored(Scope::Shared, Kind::Value, L"Config"), 0);
    EXPECT_FALSE(panel.App().m_panel->SelectJackLayout(static_cast<int>(panel.App().m_jacks.layouts.size())));
}

TEST(JackMapTest, TheJackMenuListsTheJacksDevicesThenOtherThenThePortsPopupSwitch) {
    const struct {
        int portmap;
        std::vector<UINT> ids;
        std::vector<std::wstring> texts;
    } rows[] = {
        {0,
         {32773, 32774, 32777, 0, 32779, 32780},
         {L"Front speakers", L"Line out", L"Headphones", L"", L"None of these",
          L"Ask when something is plugged in here (Disabled)"}},
        {0x4,
         {32773, 32774, 32777, 0, 32779},
         {L"Front speakers", L"Line out", L"Headphones", L"",
          L"Ask when something is plugged in here (Disabled)"}},
    };
    for (const auto& row : rows) {
        test::Panel panel;
        panel.Store(Scope::Machine, Kind::Value, L"Config_Portmap", static_cast<DWORD>(row.portmap));
        ASSERT_TRUE(panel.Open());
        const test::MenuSeen menu = ChooseFromJackMenu(panel, kFrontJack, test::kDismissMenu);
        EXPECT_EQ(menu.ids, row.ids) << row.portmap;
        EXPECT_EQ(menu.texts, row.texts);
        EXPECT_EQ(menu.defaultItem, 0);  // the jack carries the front speakers
        EXPECT_EQ(PortMap(panel).MenuJack(), kFrontJack);
    }
}

// A label whose text changes shows only its new text, also under a user theme, whose number the save
// that follows a choice leaves as it runs.
TEST(JackMapTest, AChosenDeviceRelabelsItsJackWithOnlyTheNewName) {
    const struct {
        int theme;
        int jack;
        int position;
        const wchar_t* before;
        const wchar_t* after;
    } rows[] = {
        {0, kLineInJack, 1, L"LineIn", L"Mic"},  // the blue jack's microphone
        {5, kLineInJack, 1, L"LineIn", L"Mic"},
        {5, kFrontJack, 2, L"Front", L"HP"},  // the green jack's headphones
    };
    for (const auto& row : rows) {
        test::Panel panel;
        panel.Store(Scope::User, Kind::Value, L"Config_Theme", static_cast<DWORD>(row.theme));
        ASSERT_TRUE(panel.Open());
        const HWND label = PortMap(panel).GetDlgItem(static_cast<UINT>(IDC_JACK_LABEL_FIRST + row.jack));
        const COLORREF text = panel.App().m_theme.m_active.values.textColor;
        UpdateWindow(label);
        EXPECT_GT(TextReach(label, text), TextWidth(label, row.after)) << row.before << " is the wider";

        ChooseFromJackMenu(panel, row.jack, row.position);
        RedrawWindow(PortMapWindow(panel), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        panel.Pump(0ms);
        const int reach = TextReach(label, text);
        EXPECT_GT(reach, 0) << row.theme << " " << row.after;
        EXPECT_LE(reach, TextWidth(label, row.after) + 1)
            << "theme " << row.theme << ": " << row.before << " under " << row.after;
    }
}

TEST(JackMapTest, TheSwitchStoresThePortsPopupAndOpensTheMenuAgainWithItsNewState) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    const HWND page = PortMapWindow(panel);
    const wchar_t* name = L"ShowEventDialog14";
    EXPECT_EQ(panel.Stored(Scope::Shared, Kind::Value, name), -1);
    // The menu that opens again is answered too.
    panel.AnswerNextMenu(page, 5, [&] { panel.AnswerNextMenu(page, test::kDismissMenu); });
    ClickJack(panel, kFrontJack);
    ASSERT_TRUE(panel.PumpUntil([&] { return panel.MenuAnswered() && !PortMap(panel).MenuOpen(); }));
    EXPECT_EQ(panel.Stored(Scope::Shared, Kind::Value, name), 1);
    const auto menus = panel.TakeMenus();
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].texts.back(), L"Ask when something is plugged in here (Disabled)");
    EXPECT_EQ(menus[1].texts.back(), L"Ask when something is plugged in here (Enabled)");
}

TEST(JackMapTest, TheTwoPositionsPastTheTenthCarryWorkingCommands) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    // Nine devices put Other at position 10 and the switch at 11.
    JackInfo& jack = Jack(panel, kFrontJack);
    for (const int code : {device::Speaker, device::Speaker, device::LineOut, device::LineOut,
                           device::Headphone, device::LineIn, device::Mic})
        AddJackDevice(jack, code, sequence::Rear);
    ASSERT_EQ(jack.deviceCount, kMaxJackDevices);
    const HWND page = PortMapWindow(panel);
    panel.AnswerNextMenu(page, 11, [&] { panel.AnswerNextMenu(page, test::kDismissMenu); });
    ClickJack(panel, kFrontJack);
    ASSERT_TRUE(panel.PumpUntil([&] { return panel.MenuAnswered() && !PortMap(panel).MenuOpen(); }));
    const auto menus = panel.TakeMenus();
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].ids[10], static_cast<UINT>(ID_JACK_MENU_10));
    EXPECT_EQ(menus[0].ids[11], static_cast<UINT>(ID_JACK_MENU_11));
    EXPECT_EQ(panel.Stored(Scope::Shared, Kind::Value, L"ShowEventDialog14"), 1);
}

TEST(JackMapTest, ADeviceChoiceRetasksThePortUnlessTheChoiceStaysInMemory) {
    for (const int portmap : {0x20, 0x21}) {
        test::Panel panel;
        panel.Store(Scope::Machine, Kind::Value, L"Config_Portmap", static_cast<DWORD>(portmap));
        ASSERT_TRUE(panel.Open());
        panel.ClearCalls();
        ChooseFromJackMenu(panel, kFrontJack, 1);  // the front line out
        EXPECT_EQ(Jack(panel, kFrontJack).deviceType, device::LineOut);
        EXPECT_TRUE(Jack(panel, kFrontJack).verified);  // something is plugged into it
        const auto retasks = CallsStartingWith(panel, L"PortConfig::SetPortDeviceType");
        const auto saves = CallsStartingWith(panel, L"RegCtrl::SetStorage");
        if (portmap & 0x1) {
            EXPECT_TRUE(retasks.empty());
            EXPECT_TRUE(saves.empty());
        } else {
            ASSERT_EQ(retasks.size(), 1u);
            EXPECT_NE(retasks.front().find(L"0x14 0x0"), std::wstring::npos) << retasks.front();
            EXPECT_FALSE(saves.empty());
        }
    }
}

TEST(JackMapTest, OtherLeavesTheJackUnverifiedAndSkipsTheNextPopupOnce) {
    test::Panel panel;
    panel.Store(Scope::Shared, Kind::Value, L"ShowEventDialog1a", 1);
    ASSERT_TRUE(panel.Open());
    const HWND page = PortMapWindow(panel);
    const auto answered = [&] { return panel.MenuAnswered() && !PortMap(panel).MenuOpen(); };

    // Plugged in: the pop-up asks; the user answers "none of these" (after two devices and a separator).
    panel.AnswerNextMenu(page, 3);
    panel.Sim().PlugJack(kLineInPort, L"mic");
    ASSERT_TRUE(panel.PumpUntil(answered));
    panel.Pump(0ms);
    EXPECT_FALSE(Jack(panel, kLineInJack).verified);
    EXPECT_EQ(Jack(panel, kLineInJack).deviceType, device::LineIn);
    ASSERT_EQ(panel.TakeMenus().size(), 1u);

    // The next change asks nothing; the one after asks again.
    panel.AnswerNextMenu(page, test::kDismissMenu);
    ASSERT_TRUE(PlugAndAwaitHandling(panel, kLineInPort, L"line"));
    EXPECT_FALSE(panel.MenuAnswered());
    panel.Sim().PlugJack(kLineInPort, L"mic");
    EXPECT_TRUE(panel.PumpUntil(answered));
}

TEST(JackMapTest, AnEventOverAnOpenMenuClosesItAndThePopupFollowsAtTheNextTick) {
    test::Panel panel;
    panel.Store(Scope::Shared, Kind::Value, L"ShowEventDialog1a", 1);
    ASSERT_TRUE(panel.Open());
    const HWND page = PortMapWindow(panel);
    // While the user looks at the front jack's menu, a microphone goes into the line-in jack.
    panel.AnswerNextMenu(page, test::kLeaveMenuOpen, [&] {
        panel.Sim().PlugJack(kLineInPort, L"mic");
        panel.AnswerNextMenu(page, test::kDismissMenu);
    });
    ClickJack(panel, kFrontJack);
    EXPECT_FALSE(PortMap(panel).MenuOpen());
    ASSERT_TRUE(panel.PumpUntil([&] { return panel.MenuAnswered() && !PortMap(panel).MenuOpen(); }, 3s));
    const auto menus = panel.TakeMenus();
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].texts.front(), L"Front speakers");
    EXPECT_EQ(menus[1].texts.front(), L"Line in");
    EXPECT_EQ(PortMap(panel).MenuJack(), kLineInJack);
}

TEST(JackMapTest, WithoutAnyLayoutThePageIsItsFrameAndTitleAndIgnoresClicksEventsAndTicks) {
    test::Panel panel(L"laptop");
    panel.Sim().SetReturnValue(L"PortConfig::EnumeratePorts", 0);
    ASSERT_TRUE(panel.Open());
    ASSERT_EQ(panel.App().CurrentLayout(), nullptr);
    const HWND page = PortMapWindow(panel);
    EXPECT_TRUE(IsWindowVisible(page));
    EXPECT_EQ(WindowText(GetDlgItem(page, IDC_JACK_TITLE)), L"Jacks");

    panel.AnswerNextMenu(page, test::kDismissMenu);
    panel.ClearCalls();
    SendMessageW(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 100));
    SendMessageW(page, WM_MOUSEMOVE, 0, MAKELPARAM(60, 100));
    SendMessageW(page, driver::WM_JACK_EVENT, 1, 0x15);
    SendMessageW(page, driver::WM_DEVICE_EVENT, 1, 0);
    SendMessageW(page, WM_TIMER, CPortMap::kTimer, 0);
    panel.Pump(0ms);
    // Each was handled when its send returned: none asked the driver anything or opened a menu.
    EXPECT_TRUE(CallsStartingWith(panel, L"PortConfig::").empty());
    EXPECT_FALSE(panel.MenuAnswered());
    EXPECT_EQ(PortMap(panel).MenuJack(), -1);
    EXPECT_EQ(PortMap(panel).HoverJack(), -1);
}

TEST(JackMapTest, TheHoverFrameFollowsThePointerFromJackToJackAndGoesWhenItLeaves) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    CPortMap& page = PortMap(panel);
    const HWND window = page.GetSafeHwnd();
    const auto moveTo = [&](int jack) {
        const RECT rect = page.JackPageRect(jack);
        SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(rect.left + 3, rect.top + 3));
    };
    const auto corner = [&](int jack) {
        const RECT rect = page.JackPageRect(jack);
        return RECT{rect.left - 3, rect.top - 3, rect.left + 3, rect.top + 3};
    };
    constexpr COLORREF kHover = RGB(248, 179, 48);

    moveTo(kFrontJack);
    EXPECT_EQ(page.HoverJack(), kFrontJack);
    EXPECT_TRUE(ScreenHasColor(window, corner(kFrontJack), kHover));
    moveTo(kRearJack);
    EXPECT_EQ(page.HoverJack(), kRearJack);
    EXPECT_FALSE(ScreenHasColor(window, corner(kFrontJack), kHover));
    EXPECT_TRUE(ScreenHasColor(window, corner(kRearJack), kHover));
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(page.HoverJack(), -1);
    EXPECT_FALSE(ScreenHasColor(window, corner(kRearJack), kHover));
}

// With indicator boxes a speaker jack gets the colour of its channel pair beside the panel, and its label
// moves out past the box.
TEST(JackMapTest, IndicatorBoxesShowTheChannelPairAndPushTheLabelsOut) {
    const struct {
        int portmap;
        int labelGap;
        bool boxes;
    } rows[] = {{0x20, 5, false}, {0x22, 14, true}};
    for (const auto& row : rows) {
        test::Panel panel;
        panel.Store(Scope::Machine, Kind::Value, L"Config_Portmap", static_cast<DWORD>(row.portmap));
        ASSERT_TRUE(panel.Open());
        CPortMap& page = PortMap(panel);
        Repaint(panel);
        // Both jacks sit in the rear panel's first column, so their labels and boxes are on its left.
        const int panelLeft = panel.App().CurrentLayout()->panels[location::Rear].left;
        const struct {
            int jack;
            COLORREF box;
        } jacks[] = {{kFrontJack, RGB(135, 250, 135)}, {kRearJack, RGB(0, 0, 0)}};
        for (const auto& jack : jacks) {
            const RECT rect = page.JackPageRect(jack.jack);
            const RECT inside{panelLeft - 9, rect.top + 2, panelLeft - 6, rect.bottom - 2};
            EXPECT_EQ(ScreenHasColor(page.GetSafeHwnd(), inside, jack.box), row.boxes)
                << row.portmap << " jack " << jack.jack;

            RECT label{};
            GetWindowRect(page.GetDlgItem(static_cast<UINT>(IDC_JACK_LABEL_FIRST + jack.jack)), &label);
            MapWindowPoints(nullptr, page.GetSafeHwnd(), reinterpret_cast<POINT*>(&label), 2);
            EXPECT_EQ(label.right, panelLeft - row.labelGap) << row.portmap << " jack " << jack.jack;
        }
    }
}

// A microphone goes into the line-in jack: the jack shows its question mark, its menu opens by itself,
// the user picks the microphone, the port is re-tasked, and the choice is there after a restart.
TEST(JackMapRequest, AMicrophoneInTheLineInJackIsAskedAboutRetaskedAndRemembered) {
    test::Panel panel;
    panel.Store(Scope::Shared, Kind::Value, L"ShowEventDialog1a", 1);
    ASSERT_TRUE(panel.Open());
    ASSERT_EQ(Jack(panel, kLineInJack).deviceType, device::LineIn);
    panel.ClearCalls();

    // Looked at while the menu is open: the jack under it shows the question mark.
    bool questionShown = false;
    const HWND page = PortMapWindow(panel);
    panel.AnswerNextMenu(page, 1, [&] {  // then the second entry, the microphone
        UpdateWindow(page);
        questionShown = ScreenHasColor(page, PortMap(panel).JackPageRect(kLineInJack), RGB(255, 255, 0));
    });
    panel.Sim().PlugJack(kLineInPort, L"mic");
    ASSERT_TRUE(panel.PumpUntil([&] { return panel.MenuAnswered() && !PortMap(panel).MenuOpen(); }));
    EXPECT_TRUE(questionShown);
    panel.Pump(0ms);
    const auto menus = panel.TakeMenus();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus.front().texts[0], L"Line in");
    EXPECT_EQ(menus.front().texts[1], L"Microphone");
    EXPECT_EQ(PortMap(panel).MenuJack(), kLineInJack);

    EXPECT_EQ(Jack(panel, kLineInJack).deviceType, device::Mic);
    EXPECT_TRUE(Jack(panel, kLineInJack).verified);
    EXPECT_EQ(CallsStartingWith(panel, L"PortConfig::SetPortDeviceType"),
              std::vector<std::wstring>{L"PortConfig::SetPortDeviceType 0x0 0x1a 0xa 0x0"});

    ASSERT_TRUE(panel.Reopen());
    EXPECT_EQ(Jack(panel, kLineInJack).deviceType, device::Mic);
    EXPECT_TRUE(Jack(panel, kLineInJack).verified);
    EXPECT_EQ(JackDrawStateOf(Jack(panel, kLineInJack)), JackDrawState::Expected);
}

// Headphones in the laptop's redirecting jack make each speaker page its headphone counterpart, and
// pulling them out swaps it back, whichever of the device's pages is open or was left for Preferences.
TEST(JackMapRequest, HeadphonesInTheRedirectingJackSwapTheSpeakerPages) {
    const struct {
        int speakers;
        int headphones;
    } pairs[] = {
        {P::SpeakerSetup, P::HeadphoneSetup},
        {P::SpeakerDolby, P::HeadphoneDolby},
        {P::SpeakerSettings, P::HeadphoneSettings},
    };
    const auto has = [](const std::vector<int>& pages, int page) {
        return std::ranges::find(pages, page) != pages.end();
    };
    for (const auto& pair : pairs) {
        test::Panel panel(L"laptop");
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Playback, pair.speakers));

        // The jack map asks about the headphones, more than once as the service reports them; the user
        // waves every question away.
        const HWND page = PortMapWindow(panel);
        std::function<void()> dismissEach = [&] {
            panel.AnswerNextMenu(page, test::kDismissMenu, dismissEach);
        };
        dismissEach();
        panel.Sim().PlugJack(kRedirectingPort, L"headphone");
        ASSERT_TRUE(panel.PumpUntil([&] { return Shown(panel, pair.headphones); })) << pair.speakers;
        EXPECT_TRUE(has(Leaves(panel), P::HeadphoneSetup));
        EXPECT_FALSE(has(Leaves(panel), P::SpeakerSetup));

        panel.Sim().PlugJack(kRedirectingPort, L"none");
        ASSERT_TRUE(panel.PumpUntil([&] { return Shown(panel, pair.speakers); })) << pair.speakers;
        EXPECT_TRUE(has(Leaves(panel), P::SpeakerSetup));
        EXPECT_FALSE(has(Leaves(panel), P::HeadphoneSetup));

        // From Preferences a plug returns to Playback, onto the counterpart of the page left there.
        panel.ClickTab(NavTab::Preferences);
        panel.Sim().PlugJack(kRedirectingPort, L"headphone");
        EXPECT_TRUE(panel.PumpUntil([&] { return Shown(panel, pair.headphones); })) << pair.speakers;
    }
}

// What a jack is answered to carry decides its device's set-up page at once: headphones give the
// headphone set-up, front speakers the speaker set-up, on a plain jack as on the laptop's redirecting one.
TEST(PagesAgree, TheSetupPageFollowsAJacksAnswer) {
    const struct {
        const wchar_t* machine;
        DWORD port;
        const wchar_t* plug;  // what goes into the jack first, if anything
    } rows[] = {
        {L"desktop", kFrontPort, nullptr},
        {L"stereo", kFrontPort, nullptr},
        {L"laptop", kRedirectingPort, L"headphone"},
    };
    for (const auto& row : rows) {
        test::Panel panel(row.machine);
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::SpeakerSetup));
        const int jack = JackOfPort(panel, row.port);
        ASSERT_GE(jack, 0) << row.machine;
        if (row.plug) {
            const HWND page = PortMapWindow(panel);
            std::function<void()> dismissEach = [&] {
                panel.AnswerNextMenu(page, test::kDismissMenu, dismissEach);
            };
            dismissEach();
            panel.Sim().PlugJack(row.port, row.plug);
            ASSERT_TRUE(panel.PumpUntil([&] { return Shown(panel, P::HeadphoneSetup); })) << row.machine;
            panel.AnswerNextMenu(page, test::kLeaveMenuOpen);  // ends the chain of dismissals
            panel.Pump(0ms);
        }

        const int speaker = EntryFor(panel, jack, device::Speaker);
        const int headphone = EntryFor(panel, jack, device::Headphone);
        ASSERT_GE(speaker, 0) << row.machine;
        ASSERT_GE(headphone, 0) << row.machine;
        ChooseFromJackMenu(panel, jack, row.plug ? speaker : headphone);
        EXPECT_TRUE(Shown(panel, row.plug ? P::SpeakerSetup : P::HeadphoneSetup)) << row.machine;
        ChooseFromJackMenu(panel, jack, row.plug ? headphone : speaker);
        EXPECT_TRUE(Shown(panel, row.plug ? P::HeadphoneSetup : P::SpeakerSetup)) << row.machine;
        EXPECT_EQ(JackDrawStateOf(Jack(panel, jack)), JackDrawState::Expected) << row.machine;
    }
}

// A layout chosen in the jack map is a choice of speakers: the set-up page beside it shows that
// configuration and its speakers at once. The open layout asks for none and leaves the speakers be.
TEST(PagesAgree, ALayoutChosenOnTheJackMapIsTheConfigurationOfTheSetupPageBesideIt) {
    test::Panel panel;
    test::VerifyJacks({0x14, 0x15, 0x16, 0x17});
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::SpeakerSetup));
    const auto& setup = *static_cast<CSpeakerSetup*>(panel.Page(P::SpeakerSetup));
    // Each page has one list: the jack map its layouts, the set-up page its configurations.
    const HWND layouts = FindWindowExW(PortMapWindow(panel), nullptr, L"ComboBox", nullptr);
    const HWND configurations = FindWindowExW(setup.GetSafeHwnd(), nullptr, L"ComboBox", nullptr);
    const struct {
        const wchar_t* layout;
        const wchar_t* configuration;
        int speakers;
    } rows[] = {
        {L"5.1 speakers", L"5.1 Speakers", 6},
        {L"Quadraphonic", L"Quadraphonic", 4},
        {L"7.1 speakers", L"7.1 Speakers", 8},
        {L"Open configuration", L"7.1 Speakers", 8},
    };
    for (const auto& row : rows) {
        test::ChooseText(layouts, row.layout);
        panel.Pump(0ms);
        EXPECT_EQ(test::Selected(configurations), row.configuration) << row.layout;
        EXPECT_EQ(setup.SpeakerCount(), row.speakers) << row.layout;
    }
}

// A plug while one of the panel's dialogs is open: the question waits until the dialog closes, and the
// dialog stays above the panel meanwhile.
TEST(JackMapRequest, AQuestionWaitsWhileADialogOfThePanelIsOpen) {
    const struct {
        const char* name;
        void (*open)(test::Panel&);
        WPARAM close;
    } dialogs[] = {
        {"About box", [](test::Panel& panel) { panel.Sheet()->PostMessage(WM_SYSCOMMAND, IDM_ABOUT); }, IDOK},
        {"channel levels",
         [](test::Panel& panel) {
             const HWND page = panel.Page(P::SpeakerSetup)->GetSafeHwnd();
             PostMessageW(FindWindowExW(page, nullptr, L"Button", L"Balance"), BM_CLICK, 0, 0);
         },
         IDCANCEL},
    };
    for (const auto& dialog : dialogs) {
        test::Panel panel;
        panel.Store(Scope::Shared, Kind::Value, L"ShowEventDialog1a", 1);
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Playback, P::SpeakerSetup));
        const HWND page = PortMapWindow(panel);
        const HWND main = panel.Sheet()->GetSafeHwnd();

        const test::ModalGuard guard;
        bool closing = false, askedOverTheDialog = true, dialogAbove = false;
        test::WhenModal([&](HWND open) {
            panel.AnswerNextMenu(page, 1);  // the microphone, once it is asked
            panel.Sim().PlugJack(kLineInPort, L"mic");
            panel.Pump(1500ms);  // the event and a tick of the pop-up timer
            askedOverTheDialog = panel.MenuAnswered() || PortMap(panel).MenuOpen();
            for (HWND below = GetWindow(open, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT))
                if (below == main) dialogAbove = IsWindowVisible(open) != FALSE;
            PostMessageW(open, WM_COMMAND, dialog.close, 0);
            closing = true;
        });
        dialog.open(panel);
        ASSERT_TRUE(panel.PumpUntil([&] {
            return closing && panel.MenuAnswered() && !PortMap(panel).MenuOpen();
        })) << dialog.name;
        EXPECT_FALSE(askedOverTheDialog) << dialog.name;
        EXPECT_TRUE(dialogAbove) << dialog.name;
        EXPECT_EQ(Jack(panel, kLineInJack).deviceType, device::Mic) << dialog.name;
    }
}

// A plug while the About box is open over Preferences leaves the section under the box as it is; once
// the box is closed the window goes to Playback and asks.
TEST(JackMapRequest, NoSectionGoesFromUnderAnOpenDialog) {
    test::Panel panel;
    panel.Store(Scope::Shared, Kind::Value, L"ShowEventDialog1a", 1);
    ASSERT_TRUE(panel.Open());
    panel.ClickTab(NavTab::Preferences);
    const HWND page = PortMapWindow(panel);

    const test::ModalGuard guard;
    bool closing = false;
    NavTab underTheBox = NavTab::Playback;
    test::WhenModal([&](HWND open) {
        panel.AnswerNextMenu(page, 1);
        ASSERT_TRUE(PlugAndAwaitHandling(panel, kLineInPort, L"mic"));
        underTheBox = panel.Sheet()->Section();
        PostMessageW(open, WM_COMMAND, IDOK, 0);
        closing = true;
    });
    panel.Sheet()->PostMessage(WM_SYSCOMMAND, IDM_ABOUT);
    ASSERT_TRUE(
        panel.PumpUntil([&] { return closing && panel.MenuAnswered() && !PortMap(panel).MenuOpen(); }));
    EXPECT_EQ(underTheBox, NavTab::Preferences);
    EXPECT_EQ(panel.Sheet()->Section(), NavTab::Playback);
}

// The hover frame is where the pointer is: gone once the pointer has left the page without passing
// another point of it, gone after a jack's menu closes with the pointer elsewhere, and still there after
// the repaint of a choice while the pointer rests on the jack.
TEST(JackMapTest, TheHoverFrameIsWhereThePointerIsOffThePageAfterAMenuAndAfterARepaint) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    CPortMap& page = PortMap(panel);
    const HWND window = page.GetSafeHwnd();
    const RECT jack = page.JackPageRect(kFrontJack);
    const RECT corner{jack.left - 3, jack.top - 3, jack.left + 3, jack.top + 3};
    constexpr COLORREF kHover = RGB(248, 179, 48);
    // The pointer goes onto the jack, then far from the panel in one move, as a quick hand takes it.
    POINT onJack{jack.left + 3, jack.top + 3};
    ClientToScreen(window, &onJack);
    RECT sheet{};
    GetWindowRect(panel.Sheet()->GetSafeHwnd(), &sheet);
    SetCursorPos(onJack.x, onJack.y);
    ASSERT_TRUE(panel.PumpUntil([&] { return page.HoverJack() == kFrontJack; }, 2s));
    SetCursorPos(sheet.right + 20, sheet.bottom + 20);
    EXPECT_TRUE(panel.PumpUntil([&] { return page.HoverJack() == -1; }, 2s));
    EXPECT_FALSE(ScreenHasColor(window, corner, kHover));

    // The menu opens at the jack while the pointer rests elsewhere, as after a choice from a menu that
    // lay outside the panel.
    ChooseFromJackMenu(panel, kFrontJack, test::kDismissMenu);
    EXPECT_EQ(page.HoverJack(), -1);
    EXPECT_FALSE(ScreenHasColor(window, corner, kHover));

    // With the pointer on the jack, the page drawn anew after a choice keeps its frame.
    SetCursorPos(onJack.x, onJack.y);
    ASSERT_TRUE(panel.PumpUntil([&] { return page.HoverJack() == kFrontJack; }, 2s));
    ChooseFromJackMenu(panel, kFrontJack, 0);
    Repaint(panel);
    EXPECT_EQ(page.HoverJack(), kFrontJack);
    EXPECT_TRUE(ScreenHasColor(window, corner, kHover));
}

}  // namespace
}  // namespace zelk
