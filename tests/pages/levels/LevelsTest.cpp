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

TEST(LevelsPageTest, APageHoldsTheMasterAndTwentyFourEndpoints) {
    test::Panel panel(L"crowded");
    ASSERT_TRUE(panel.Open());
    const CLevelsVista& playback = LevelsPage(panel, NavTab::Playback);
    ASSERT_EQ(playback.ColumnCount(), CLevelsVista::kColumnSlots);
    EXPECT_EQ(playback.ColumnHandle(24), 0x10018u);
    EXPECT_EQ(RectInPage(playback.GetDlgItem(IDC_LEVELS_VOLUME + 24)).left, 2 + 24 * 17 + 8 - 20);
    EXPECT_EQ(LevelsPage(panel, NavTab::Record).ColumnCount(), 1);  // the master alone
    // In a column 17 pixels wide no font fits a name; the smallest takes it.
    EXPECT_EQ(LabelFontHeight(playback, L"Line Out 12"), 9);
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
