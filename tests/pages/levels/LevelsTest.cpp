// The levels pages: their columns, what their sliders and buttons send to the driver and keep across a
// restart, and how they follow changes that the service announces.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <optional>

#include "core/Levels.h"
#include "platform/Com.h"
#include "res/pages/levels.h"
#include "tests/platform/Windowing.h"
#include "tests/support/Panel.h"

namespace zelk {
namespace {

using driver::Kind;
using driver::Scope;

constexpr DWORD kSpeakers = 0x10001;
constexpr DWORD kHeadphones = 0x10002;
constexpr DWORD kDigitalOut = 0x10003;
constexpr DWORD kHdmi = 0x10004;
constexpr DWORD kLineIn = 0x20002;
constexpr DWORD kMaster = 0x40000;
constexpr int kPageBottom = 172;

// The driver calls that change something, but for what the start-up stores for the service.
std::vector<std::wstring> SetCalls(test::Panel& panel) {
    std::vector<std::wstring> sets;
    for (auto& call : panel.Calls())
        if (call.find(L"::Set") != std::wstring::npos && !call.starts_with(L"RegCtrl::"))
            sets.push_back(call);
    return sets;
}

int Position(HWND slider) {
    return static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0));
}

RECT RectInPage(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool Checked(HWND button) {
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The height of the font of the page's label with this text; 0 when there is none.
int LabelFontHeight(const CWnd& page, const std::wstring& text) {
    for (HWND child = GetWindow(page.GetSafeHwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (WindowText(child) != text) continue;
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)), sizeof font, &font);
        return font.lfHeight;
    }
    return 0;
}

CLevelsVista& LevelsPage(test::Panel& panel, NavTab section) {
    const int index = section == NavTab::Record ? PageIndex::RecordLevels : PageIndex::PlaybackLevels;
    return *static_cast<CLevelsVista*>(panel.Page(index));
}

TEST(LevelsArithmeticTest, BalanceOfTwoLevels) {
    const struct {
        float left, right;
        std::optional<int> balance;
    } cases[] = {
        {0.8f, 0.4f, -50},          {0.4f, 0.8f, 50},   {0.3f, 0.3f, 0},
        {0.0f, 0.0f, std::nullopt}, {0.9f, 0.0f, -100}, {0.6f, 0.597f, -1},  // -0.5 rounds away from zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(VolumesToBalance(c.left, c.right), c.balance) << c.left << " " << c.right;
}

TEST(LevelsArithmeticTest, IconPathNamesAFileOrAModuleResource) {
    const struct {
        const wchar_t* text;
        const wchar_t* file;
        const wchar_t* module;
        UINT resource;
    } cases[] = {
        {L"C:\\drivers\\audio.dll,-205", L"", L"C:\\drivers\\audio.dll", 205},
        {L"C:\\drivers\\audio.dll,6", L"", L"C:\\drivers\\audio.dll", 3010},
        {L"C:\\drivers\\audio.dll,18", L"", L"C:\\drivers\\audio.dll", 0},
        {L"%windir%\\system32\\sound.dll,-3", L"", L"C:\\windows\\system32\\sound.dll", 3},
        {L"%WINDIR%\\a,b.dll,0", L"", L"C:\\windows\\a,b.dll", 100},
        {L"C:\\pictures\\speaker.ico", L"C:\\pictures\\speaker.ico", L"", 0},
    };
    for (const auto& c : cases) {
        const IconLocation location = ParseIconPath(c.text, L"C:\\windows");
        EXPECT_EQ(location.file, c.file) << c.text;
        EXPECT_EQ(location.module, c.module) << c.text;
        EXPECT_EQ(location.resource, c.resource) << c.text;
    }
}

TEST(LevelsPageTest, ColumnsShareTheWidthAndEndAtOneLine) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    const CLevelsVista& playback = LevelsPage(panel, NavTab::Playback);
    ASSERT_EQ(playback.ColumnCount(), 5);
    EXPECT_EQ(playback.ColumnHandle(0), 0u);
    EXPECT_EQ(playback.ColumnHandle(1), kSpeakers);
    EXPECT_EQ(playback.ColumnHandle(4), kHdmi);

    // Five columns of 446 / 5 pixels from x = 2; the volume slider is 40 wide in each one's middle.
    for (int column = 0; column < 5; ++column) {
        const RECT volume = RectInPage(playback.GetDlgItem(IDC_LEVELS_VOLUME + column));
        EXPECT_EQ(volume.left, 2 + column * 89 + 44 - 20) << column;
        const RECT mute = RectInPage(playback.GetDlgItem(IDC_LEVELS_MUTE + column));
        EXPECT_EQ(mute.top, volume.bottom) << column;
    }
    // The eight-channel speakers have no balance, the headphones have one; the master has none.
    EXPECT_EQ(playback.GetDlgItem(IDC_LEVELS_BALANCE + 0), nullptr);
    EXPECT_EQ(playback.GetDlgItem(IDC_LEVELS_BALANCE + 1), nullptr);
    EXPECT_NE(playback.GetDlgItem(IDC_LEVELS_BALANCE + 2), nullptr);
    EXPECT_LT(RectInPage(playback.GetDlgItem(IDC_LEVELS_VOLUME + 1)).top,
              RectInPage(playback.GetDlgItem(IDC_LEVELS_VOLUME + 2)).top);
    EXPECT_TRUE(playback.IsDefaultColumn(1));
    EXPECT_FALSE(playback.IsDefaultColumn(0));
    EXPECT_EQ(LabelFontHeight(playback, L"Headphones"), 15);

    // The record page: master and three inputs, no mute buttons, the sliders reach the bottom line.
    const CLevelsVista& record = LevelsPage(panel, NavTab::Record);
    ASSERT_EQ(record.ColumnCount(), 4);
    EXPECT_EQ(record.ColumnHandle(0), 1u);
    EXPECT_EQ(record.ColumnHandle(1), kLineIn);
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(record.GetDlgItem(IDC_LEVELS_MUTE + column), nullptr);
        EXPECT_EQ(RectInPage(record.GetDlgItem(IDC_LEVELS_VOLUME + column)).bottom, kPageBottom);
    }
}

TEST(LevelsPageTest, AOneChannelEndpointHasABalanceThatCannotMove) {
    test::Panel panel;
    panel.Sim().SetReturnValue(L"MixerCtrl::GetChannelCount", 1);
    ASSERT_TRUE(panel.Open());
    const CLevelsVista& playback = LevelsPage(panel, NavTab::Playback);
    const HWND balance = playback.GetDlgItem(IDC_LEVELS_BALANCE + 1);
    ASSERT_NE(balance, nullptr);
    EXPECT_FALSE(IsWindowEnabled(balance));
    EXPECT_EQ(Position(balance), 0);
    EXPECT_EQ(RectInPage(playback.GetDlgItem(IDC_LEVELS_VOLUME + 1)).top, RectInPage(balance).bottom);
}

bool IsGroupBox(HWND control) {
    return (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX && WindowText(control).empty();
}

// Whether the text of a label, broken into words in the label's own font, fits the label whole.
bool TextFitsLabel(HWND label) {
    RECT box{};
    GetClientRect(label, &box);
    RECT needed = box;
    const HDC dc = GetDC(label);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    const std::wstring text = WindowText(label);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_CENTER);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    return needed.right <= box.right && needed.bottom <= box.bottom;
}

// Twenty-five line outs do not fit one strip: the page shows the columns that keep the width their
// controls need, and leaves the other endpoints out.
TEST(LevelsPageTest, ACrowdedStripShowsTheColumnsThatFitWithoutOverlap) {
    test::Panel panel(L"crowded");
    ASSERT_TRUE(panel.Open());
    const CLevelsVista& playback = LevelsPage(panel, NavTab::Playback);
    ASSERT_EQ(playback.ColumnCount(), 7);  // the master and six line outs, 446 / 7 pixels each
    EXPECT_EQ(playback.ColumnHandle(6), 0x10006u);
    EXPECT_EQ(playback.GetDlgItem(IDC_LEVELS_VOLUME + 7), nullptr);
    EXPECT_EQ(RectInPage(playback.GetDlgItem(IDC_LEVELS_BALANCE + 6)).right -
                  RectInPage(playback.GetDlgItem(IDC_LEVELS_BALANCE + 6)).left,
              40);
    EXPECT_EQ(LevelsPage(panel, NavTab::Record).ColumnCount(), 1);  // the master alone

    // Nothing overlaps, and every name reads whole in its label.
    std::vector<HWND> controls;
    for (HWND child = GetWindow(playback.GetSafeHwnd(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
        if (!IsGroupBox(child)) controls.push_back(child);
    for (size_t a = 0; a < controls.size(); ++a) {
        const RECT first = RectInPage(controls[a]);
        for (size_t b = a + 1; b < controls.size(); ++b) {
            const RECT second = RectInPage(controls[b]);
            RECT both{};
            EXPECT_FALSE(IntersectRect(&both, &first, &second))
                << "\"" << WindowText(controls[a]) << "\" at " << first.left << " and \""
                << WindowText(controls[b]) << "\" at " << second.left;
        }
        if (WindowText(controls[a]).starts_with(L"Line Out")) {
            EXPECT_TRUE(TextFitsLabel(controls[a])) << WindowText(controls[a]);
        }
    }

    // Every Tab stop of the strip lies wholly on the page, from the master's slider to the last lamp.
    RECT page{};
    GetClientRect(playback.GetSafeHwnd(), &page);
    SetFocus(panel.Control(IDC_LEVELS_VOLUME));
    int stops = 0;
    for (HWND focus = GetFocus(); GetParent(focus) == playback.GetSafeHwnd(); focus = GetFocus()) {
        const RECT stop = RectInPage(focus);
        RECT inside{};
        EXPECT_TRUE(IntersectRect(&inside, &stop, &page) && EqualRect(&inside, &stop))
            << GetDlgCtrlID(focus) << " at " << stop.left;
        ASSERT_LT(++stops, 3 * CLevelsVista::kColumnSlots);
        testing::PressKey(VK_TAB);
    }
    EXPECT_EQ(stops, 2 + 6 * 3);  // the master's slider and lamp, and a balance, slider and lamp each
}

// The centre of a slider's thumb, and a point of its channel well above the thumb.
struct ThumbPoints {
    POINT centre, above;
};
ThumbPoints ThumbOf(HWND slider) {
    RECT thumb{};
    SendMessageW(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    const LONG x = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
    return {{x, y}, {x, thumb.top - (thumb.bottom - thumb.top)}};
}

// Page Up on the master raises every column that the strip shows, by the keys, and the screen shows
// each column's knob at its own place.
TEST(LevelsPageTest, TheCrowdedMasterRaisesTheShownColumnsInOneRow) {
    test::Panel panel(L"crowded");
    ASSERT_TRUE(panel.Open());
    panel.ClearCalls();
    SetFocus(panel.Control(IDC_LEVELS_VOLUME));
    testing::PressKey(VK_PRIOR);
    // The line outs stand at 0.8, a page below 0.92; the others are not on the page. The key and the
    // end of the move each set the volume.
    std::vector<std::wstring> once;
    for (const wchar_t* endpoint : {L"0x10001", L"0x10002", L"0x10003", L"0x10004", L"0x10005", L"0x10006"})
        once.push_back(std::wstring(L"MixerCtrl::SetVolume ") + endpoint + L" 0x40000 0.92");
    std::vector<std::wstring> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(SetCalls(panel), twice);

    const HWND master = panel.Control(IDC_LEVELS_VOLUME);
    UpdateWindow(GetParent(master));
    const COLORREF knob = test::ScreenPixel(master, ThumbOf(master).centre);
    for (UINT column = 1; column <= 6; ++column) {
        const HWND slider = panel.Control(IDC_LEVELS_VOLUME + column);
        EXPECT_EQ(Position(slider), 4) << column;
        const ThumbPoints points = ThumbOf(slider);
        EXPECT_EQ(test::ScreenPixel(slider, points.centre), knob) << column;
        EXPECT_NE(test::ScreenPixel(slider, points.above), knob) << column;
    }

    // What was raised is where the strip shows it after a restart.
    ASSERT_TRUE(panel.Reopen());
    for (UINT column = 0; column <= 6; ++column)
        EXPECT_EQ(Position(panel.Control(IDC_LEVELS_VOLUME + column)), 4) << column;
}

TEST(LevelsPageTest, OpeningBothPagesChangesNothing) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    panel.ClickTab(NavTab::Record);
    panel.ClickTab(NavTab::Playback);
    EXPECT_EQ(SetCalls(panel), std::vector<std::wstring>{});
}

TEST(LevelsPageTest, AVolumeReachesTheDriverAndStaysAfterARestart) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    panel.ClearCalls();
    panel.Slide(IDC_LEVELS_VOLUME + 2, 10);
    // The thumb's release and the end of the drag each set the volume.
    const std::wstring set = L"MixerCtrl::SetVolume 0x10002 0x40000 0.8";
    EXPECT_EQ(SetCalls(panel), (std::vector<std::wstring>{set, set}));

    ASSERT_TRUE(panel.Reopen());
    EXPECT_EQ(Position(panel.Control(IDC_LEVELS_VOLUME + 2)), 10);
}

TEST(LevelsPageTest, TheMasterKeepsTheProportionsBetweenEndpoints) {
    test::Panel panel;
    panel.Sim().SetVolume(kSpeakers, kMaster, 0.8f);
    panel.Sim().SetVolume(kHeadphones, kMaster, 0.2f);
    panel.Sim().SetVolume(kDigitalOut, kMaster, 0.04f);  // its ratio is held to 0.2
    panel.Sim().SetVolume(kHdmi, kMaster, 0.8f);
    ASSERT_TRUE(panel.Open());
    // The master shows the loudest endpoint.
    EXPECT_EQ(Position(panel.Control(IDC_LEVELS_VOLUME)), 10);

    panel.ClearCalls();
    panel.Slide(IDC_LEVELS_VOLUME, 25);
    const std::vector<std::wstring> once = {
        L"MixerCtrl::SetVolume 0x10001 0x40000 0.5", L"MixerCtrl::SetVolume 0x10002 0x40000 0.125",
        L"MixerCtrl::SetVolume 0x10003 0x40000 0.1", L"MixerCtrl::SetVolume 0x10004 0x40000 0.5"};
    std::vector<std::wstring> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(SetCalls(panel), twice);
    EXPECT_EQ(Position(panel.Control(IDC_LEVELS_VOLUME + 2)), 44);  // 0.125 rounds to 6 of 50
}

TEST(LevelsPageTest, ABalanceScalesTheQuieterSideAndStays) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    panel.ClearCalls();
    panel.Slide(IDC_LEVELS_BALANCE + 2, -50);
    const auto sets = SetCalls(panel);
    // Each scroll message sends all eight channel levels; the headphones have the first two.
    ASSERT_EQ(sets.size(), 16u);
    EXPECT_EQ(sets[0], L"MixerCtrl::SetChannelVolume 0x10002 0x1 0.8");
    EXPECT_EQ(sets[1], L"MixerCtrl::SetChannelVolume 0x10002 0x2 0.4");

    ASSERT_TRUE(panel.Reopen());
    EXPECT_EQ(Position(panel.Control(IDC_LEVELS_BALANCE + 2)), -50);
}

TEST(LevelsPageTest, MuteOneEndpointOrTheWholeDirection) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    panel.ClearCalls();
    panel.Click(IDC_LEVELS_MUTE + 2);
    EXPECT_EQ(SetCalls(panel), std::vector<std::wstring>{L"MixerCtrl::SetMute 0x10002 0x1"});
    EXPECT_TRUE(Checked(panel.Control(IDC_LEVELS_MUTE + 2)));
    EXPECT_FALSE(Checked(panel.Control(IDC_LEVELS_MUTE)));  // the others still play

    panel.ClearCalls();
    panel.Click(IDC_LEVELS_MUTE);
    EXPECT_EQ(SetCalls(panel), (std::vector<std::wstring>{
                                   L"MixerCtrl::SetMute 0x10001 0x1", L"MixerCtrl::SetMute 0x10002 0x1",
                                   L"MixerCtrl::SetMute 0x10003 0x1", L"MixerCtrl::SetMute 0x10004 0x1"}));
    EXPECT_TRUE(Checked(panel.Control(IDC_LEVELS_MUTE)));

    // A command for a slot that holds no column is nobody's.
    panel.ClearCalls();
    const HWND page = LevelsPage(panel, NavTab::Playback).GetSafeHwnd();
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_LEVELS_MUTE + 7, BN_CLICKED), 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_LEVELS_ICON + 99, BN_CLICKED), 0);
    EXPECT_EQ(SetCalls(panel), std::vector<std::wstring>{});

    ASSERT_TRUE(panel.Reopen());
    EXPECT_TRUE(Checked(panel.Control(IDC_LEVELS_MUTE + 1)));
    EXPECT_TRUE(Checked(panel.Control(IDC_LEVELS_MUTE)));
}

// What the screen shows of a control: the pixels outside the square in its middle, as high as the
// control, where its picture sits, and the middle pixel.
struct AroundAndMiddle {
    std::vector<COLORREF> around;
    COLORREF middle;
};
AroundAndMiddle ScreenAroundAndMiddle(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    const LONG squareLeft = (client.right - client.bottom) / 2;
    const HDC dc = GetDC(control);
    AroundAndMiddle seen{{}, GetPixel(dc, client.right / 2, client.bottom / 2)};
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            if (x < squareLeft || x >= squareLeft + client.bottom) seen.around.push_back(GetPixel(dc, x, y));
    ReleaseDC(control, dc);
    return seen;
}

// Muting the whole direction lights every lamp; around each lamp its button keeps the skin it showed
// unmuted.
TEST(LevelsPageTest, AMutedLampSitsOnTheSkinAsAnUnmutedOneDoes) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    const CLevelsVista& page = LevelsPage(panel, NavTab::Playback);
    std::vector<HWND> lamps;
    for (UINT column = 0; const HWND lamp = page.GetDlgItem(IDC_LEVELS_MUTE + column); ++column)
        lamps.push_back(lamp);
    ASSERT_GE(lamps.size(), 3u);
    std::vector<AroundAndMiddle> unmuted;
    for (const HWND lamp : lamps)
        unmuted.push_back(ScreenAroundAndMiddle(lamp));

    panel.Click(IDC_LEVELS_MUTE);
    // The click left the focus, and its mark, on the master's lamp.
    SetFocus(panel.Control(IDC_LEVELS_VOLUME));
    for (size_t column = 0; column < lamps.size(); ++column) {
        UpdateWindow(lamps[column]);
        ASSERT_TRUE(Checked(lamps[column])) << column;
        const AroundAndMiddle muted = ScreenAroundAndMiddle(lamps[column]);
        EXPECT_NE(muted.middle, unmuted[column].middle) << "the lamp is lit in column " << column;
        size_t changed = 0;
        for (size_t pixel = 0; pixel < muted.around.size(); ++pixel)
            changed += muted.around[pixel] != unmuted[column].around[pixel];
        EXPECT_EQ(changed, 0u) << "pixels around the lamp changed in column " << column;
    }
}

// A lamp that Tab reaches shows a mark beside it, which goes again when the focus moves on.
TEST(LevelsPageTest, ALampReachedByTabShowsTheFocus) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    const HWND lamp = panel.Control(IDC_LEVELS_MUTE);
    UpdateWindow(lamp);
    const AroundAndMiddle before = ScreenAroundAndMiddle(lamp);

    SetFocus(panel.Control(IDC_LEVELS_VOLUME));
    testing::PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), lamp);
    UpdateWindow(lamp);
    const AroundAndMiddle focused = ScreenAroundAndMiddle(lamp);
    EXPECT_EQ(focused.middle, before.middle);
    EXPECT_NE(focused.around, before.around) << "no focus mark beside the lamp";

    testing::PressKey(VK_TAB);
    ASSERT_NE(GetFocus(), lamp);
    UpdateWindow(lamp);
    EXPECT_EQ(ScreenAroundAndMiddle(lamp).around, before.around) << "the mark stayed behind";
}

TEST(LevelsPageTest, AVolumeChangedElsewhereMovesItsSliderAndTheMaster) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    panel.ClearCalls();
    ASSERT_EQ(panel.Sim().SetVolume(kSpeakers, kMaster, 1.0f), S_OK);
    EXPECT_TRUE(panel.PumpUntil([&] { return Position(panel.Control(IDC_LEVELS_VOLUME + 1)) == 0; }));
    EXPECT_EQ(Position(panel.Control(IDC_LEVELS_VOLUME)), 0);
    EXPECT_EQ(SetCalls(panel), std::vector<std::wstring>{});
}

TEST(LevelsPageTest, TheDefaultMarkFollowsANewDefaultDevice) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    const CLevelsVista& playback = LevelsPage(panel, NavTab::Playback);
    ASSERT_TRUE(playback.IsDefaultColumn(1));

    // Another program makes the headphones the default; the service tells the endpoints' windows.
    ComPtr<driver::IEndpointPropertyCtrl> properties;
    ASSERT_EQ(properties.CreateInstance(driver::kEndpointPropertyCtrl.clsid), S_OK);
    ASSERT_EQ(properties->SetDefaultEndpoint(kHeadphones, 0), S_OK);
    EXPECT_TRUE(panel.PumpUntil([&] { return playback.IsDefaultColumn(2); }));
    EXPECT_FALSE(playback.IsDefaultColumn(1));
}

TEST(LevelsPageTest, PicturesMarkTheDefaultAndLeadToTheDevice) {
    test::Panel panel;
    panel.Store(Scope::Machine, Kind::Value, L"Config_Levels", 1);
    panel.Sim().SetReturnValue(L"DeviceCtrl::GetHdmiState", 0);  // no display on the HDMI output
    ASSERT_TRUE(panel.Open());
    const CLevelsVista& playback = LevelsPage(panel, NavTab::Playback);
    for (int column = 1; column < playback.ColumnCount(); ++column) {
        const HWND icon = playback.GetDlgItem(IDC_LEVELS_ICON + column);
        ASSERT_NE(icon, nullptr) << column;
        EXPECT_TRUE(IsWindowEnabled(icon)) << column;
    }
    EXPECT_EQ(playback.GetDlgItem(IDC_LEVELS_ICON), nullptr);  // the master keeps its name
    EXPECT_TRUE(playback.IsDefaultColumn(1));
    EXPECT_FALSE(IsWindowEnabled(panel.Control(IDC_LEVELS_VOLUME + 4)));
    EXPECT_FALSE(IsWindowEnabled(panel.Control(IDC_LEVELS_MUTE + 4)));
    EXPECT_TRUE(IsWindowEnabled(panel.Control(IDC_LEVELS_VOLUME + 3)));
    // A display is attached, and the service says so.
    panel.Sim().ClearReturnValue(L"DeviceCtrl::GetHdmiState");
    panel.Sim().PostServiceMessage(driver::WM_HDMI_EVENT, 0, 0);
    EXPECT_TRUE(
        panel.PumpUntil([&] { return IsWindowEnabled(panel.Control(IDC_LEVELS_VOLUME + 4)) != FALSE; }));
    EXPECT_TRUE(IsWindowEnabled(panel.Control(IDC_LEVELS_MUTE + 4)));

    panel.ClearCalls();
    panel.ClickTab(NavTab::Record);
    panel.Click(IDC_LEVELS_ICON + 2);
    const DWORD microphone = LevelsPage(panel, NavTab::Record).ColumnHandle(2);
    EXPECT_EQ(panel.App().m_config.Config_NavRecord, static_cast<int>(microphone));
    EXPECT_EQ(panel.App().m_currentEndpoint, microphone);
    EXPECT_EQ(SetCalls(panel), std::vector<std::wstring>{});
}

}  // namespace
}  // namespace zelk
