// The About box: its version, and the credits panel's rows and layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "core/driver/Service.h"
#include "platform/Gdi.h"
#include "tests/support/Panel.h"
#include "ui/drawing/Layout.h"
#include "window/About.h"

namespace zelk {
namespace {

using driver::Kind;
using driver::Scope;

TEST(AboutTest, ReadsTheFileVersionOfItsOwnModule) {
    wchar_t module[MAX_PATH] = {};
    // The path is asked for by module handle, so the version read is that of the module holding
    // this code, even if another program's executable loaded it.
    GetModuleFileNameW(ModuleInstance(), module, MAX_PATH);
    CVersionInfo info;
    ASSERT_TRUE(info.Read(module));
    EXPECT_EQ(info.GetFileVersion(), L"1.0.4.0");
    // After Free the same object answers with an empty string, not with the version it read
    // before.
    info.Free();
    EXPECT_EQ(info.GetFileVersion(), L"");
}

TEST(AboutTest, TheCreditsShowTheRowsThatTheStoredBitsAskFor) {
    const struct {
        DWORD credits;
        bool panel;
        int shown;  // the frame counts too
    } cases[] = {{0, false, 0}, {0x4, true, 3}, {0x804, true, 5}, {0x3, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.credits);
        test::Panel panel;
        // Stored before Open, so that the panel already finds the bits when it starts.
        panel.Store(Scope::Machine, Kind::Value, L"Config_Credits", c.credits);
        ASSERT_TRUE(panel.Open());
        CAboutDlg about;
        ASSERT_TRUE(about.Create(IDD_ABOUT, panel.Sheet()));
        // This has to stop the test on a mismatch, because the next check goes through the
        // pointer.
        ASSERT_EQ(about.Credits() != nullptr, c.panel);
        if (c.panel) {
            EXPECT_EQ(about.Credits()->ShownControls(), c.shown);
        }
        about.DestroyWindow();
    }
}

// The About box of a panel whose stored credits bits are given; its credits panel, or null.
class CreditsPanel : public testing::Test {
  protected:
    // Null stands for a panel that did not open, a box that was not created, or bits that ask for
    // no credits. The tests therefore assert on the result before using it.
    CDlgScrollable* Open(DWORD credits) {
        m_panel.Store(Scope::Machine, Kind::Value, L"Config_Credits", credits);
        if (!m_panel.Open() || !m_about.Create(IDD_ABOUT, m_panel.Sheet())) return nullptr;
        return m_about.Credits();
    }
    // Runs after a failed assertion too, while both members still exist. The handle is checked
    // because Open can return before the box is created.
    void TearDown() override {
        if (m_about.GetSafeHwnd()) m_about.DestroyWindow();
    }

    test::Panel m_panel;
    // Declared after the panel, so it is destroyed before the panel whose sheet is its parent.
    CAboutDlg m_about;
};

TEST_F(CreditsPanel, VisibleRowsCloseUpOverTheHiddenOnesAndTheContentEndsBelowTheLast) {
    constexpr DWORD kDolbyAndSecondHomeTheater = 0x1004;
    CDlgScrollable* opened = Open(kDolbyAndSecondHomeTheater);
    ASSERT_NE(opened, nullptr);
    CDlgScrollable& credits = *opened;
    const auto place = [&](UINT id) {
        RECT rect{};
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and this lambda
        // returns one.
        EXPECT_TRUE(GetCtrlRect(credits.GetSafeHwnd(), id, rect));
        return rect;
    };
    // The two shown rows take the places of the first two rows of the template (within a pixel of
    // rounding: each control's dialog units are mapped on their own).
    RECT firstRow{0, 7, 0, 0}, secondRow{0, 56, 0, 0};
    // Converts the dialog units to pixels in place, by the dialog's own font. Only the tops matter
    // here.
    MapDialogRect(credits.GetSafeHwnd(), &firstRow);
    MapDialogRect(credits.GetSafeHwnd(), &secondRow);
    for (const UINT id : {IDC_CREDIT_DOLBY_PIC, IDC_CREDIT_DOLBY_TXT})
        EXPECT_NEAR(place(id).top, firstRow.top, 1) << id;
    for (const UINT id : {IDC_CREDIT_DOLBYHT2_PIC, IDC_CREDIT_DOLBYHT2_TXT})
        EXPECT_NEAR(place(id).top, secondRow.top, 1) << id;

    // The content ends 16 pixels below the last shown control of the layout list, the row's picture.
    constexpr int kMarginBelowTheLast = 16;
    const RECT client = credits.GetClientRect();
    // The range is the furthest scroll position, so adding the visible height gives the height of
    // the content. With a client height of 200 and a last picture ending at 384, the content is
    // 400 high and the range 200. Nothing has been scrolled yet, so the picture's place is also
    // its place in the content.
    EXPECT_EQ(credits.Range() + (client.bottom - client.top),
              place(IDC_CREDIT_DOLBYHT2_PIC).bottom + kMarginBelowTheLast);
}

TEST_F(CreditsPanel, ScrollsByLinesAndPagesWithinTheRange) {
    constexpr DWORD kEveryRow = 0x1FFC;
    CDlgScrollable* opened = Open(kEveryRow);
    ASSERT_NE(opened, nullptr);
    CDlgScrollable& credits = *opened;
    const int range = credits.Range();
    // Above 100 both quotients below reach the minimum step of 5 by themselves, and a line step is
    // long enough to overshoot from 3 pixels before the end.
    ASSERT_GT(range, 100);
    // For a range of 300 a line is 15 pixels and a page 30.
    const int line = std::max(range / 20, 5), page = std::max(range / 10, 5);
    const auto scroll = [&](WORD code) { credits.SendMessage(WM_VSCROLL, code); };

    scroll(SB_LINEUP);
    EXPECT_EQ(credits.Position(), 0) << "nothing above the top";
    scroll(SB_LINEDOWN);
    EXPECT_EQ(credits.Position(), line);
    scroll(SB_PAGEDOWN);
    EXPECT_EQ(credits.Position(), line + page);
    // The thumb's position travels in the high word. From range - 3 a full line would pass the
    // end: with a range of 300, 297 + 15 = 312 has to become 300.
    credits.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, range - 3));
    scroll(SB_LINEDOWN);
    EXPECT_EQ(credits.Position(), range) << "the last step stops at the end";
    scroll(SB_LINEDOWN);
    EXPECT_EQ(credits.Position(), range);
}

TEST_F(CreditsPanel, EveryRowsPictureStaysInItsPlaceAndItsTextIsClearOfItAndWhole) {
    // Bits 2 to 12, eleven in all, as many as the rows in the table below.
    constexpr DWORD kEveryRow = 0x1FFC;
    CDlgScrollable* opened = Open(kEveryRow);
    ASSERT_NE(opened, nullptr);
    const HWND credits = opened->GetSafeHwnd();
    // The template's picture place: 42 dialog units from x 7, the text from x 56.
    RECT place{7, 0, 7 + 42, 0};
    MapDialogRect(credits, &place);
    const struct {
        UINT picture, text;
    } rows[] = {
        {IDC_CREDIT_VERSION_PIC, IDC_CREDIT_VERSION_TXT},
        {IDC_CREDIT_DOLBY_PIC, IDC_CREDIT_DOLBY_TXT},
        {IDC_CREDIT_DOLBYMS_PIC, IDC_CREDIT_DOLBYMS_TXT},
        {IDC_CREDIT_DOLBYHT_PIC, IDC_CREDIT_DOLBYHT_TXT},
        {IDC_CREDIT_DOLBYSR_PIC, IDC_CREDIT_DOLBYSR_TXT},
        {IDC_CREDIT_DOLBYDL_PIC, IDC_CREDIT_DOLBYDL_TXT},
        {IDC_CREDIT_DOLBYPL_PIC, IDC_CREDIT_DOLBYPL_TXT},
        {IDC_CREDIT_DOLBYPLX_PIC, IDC_CREDIT_DOLBYPLX_TXT},
        {IDC_CREDIT_DOLBYSPK_PIC, IDC_CREDIT_DOLBYSPK_TXT},
        {IDC_CREDIT_DOLBYHP_PIC, IDC_CREDIT_DOLBYHP_TXT},
        {IDC_CREDIT_DOLBYHT2_PIC, IDC_CREDIT_DOLBYHT2_TXT},
    };
    // The lower edge of the rows checked so far. It only works if the table lists the rows from
    // top to bottom.
    LONG aboveBottom = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.picture);
        RECT picture{}, text{}, overlap{};
        ASSERT_TRUE(GetCtrlRect(credits, row.picture, picture));
        ASSERT_TRUE(GetCtrlRect(credits, row.text, text));
        // An empty rectangle intersects nothing, so without this check a picture of no width would
        // pass the overlap test below.
        EXPECT_GT(picture.right - picture.left, 0);
        EXPECT_LE(picture.right, place.right) << "the picture is wider than its place";
        EXPECT_FALSE(IntersectRect(&overlap, &picture, &text)) << "the text starts under the picture";
        EXPECT_GE(picture.top, aboveBottom) << "the picture reaches into the row above";
        // Either of the two can be the taller one, so the next row has to clear both.
        aboveBottom = std::max(picture.bottom, text.bottom);

        // The text fits its control at the control's own font and width.
        const HWND control = GetDlgItem(credits, static_cast<int>(row.text));
        wchar_t words[512] = {};
        GetWindowTextW(control, words, 512);
        const CClientDC dc(control);
        // A new device context measures with its default font, so the control's font has to be
        // selected before the text is measured.
        const auto font = dc.Select(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
        RECT needed{0, 0, text.right - text.left, 0};
        // DT_CALCRECT draws nothing: it wraps the words at the given width and moves the bottom of
        // the rectangle to the height they need.
        dc.DrawText(words, needed, DT_CALCRECT | DT_WORDBREAK);
        EXPECT_LE(needed.bottom, text.bottom - text.top) << "the text is cut off";
    }
}

TEST_F(CreditsPanel, TabReachesTheCreditsWhoseKeysScrollThemWhileArrowsOnOkStayThere) {
    constexpr DWORD kEveryRow = 0x1FFC;
    CDlgScrollable* opened = Open(kEveryRow);
    ASSERT_NE(opened, nullptr);
    CDlgScrollable& credits = *opened;
    m_about.ShowWindow(SW_SHOW);
    const HWND ok = m_about.GetDlgItem(IDOK);
    const auto key = [&](WORD code) {
        // Posted and not sent, so that the key passes through the message loop, where a dialog's
        // Tab and arrow handling takes place. The focus is looked up at each press, so the keys
        // follow it when it moves.
        PostMessageW(GetFocus(), WM_KEYDOWN, code, 0);
        m_panel.Pump(std::chrono::milliseconds(0));
    };
    SetFocus(ok);
    for (const WORD arrow : {VK_DOWN, VK_UP, VK_RIGHT}) {
        key(arrow);
        EXPECT_EQ(GetFocus(), ok) << "an arrow took the focus where nothing shows it: " << arrow;
    }

    key(VK_TAB);
    ASSERT_EQ(GetFocus(), credits.GetSafeHwnd());
    key(VK_DOWN);
    key(VK_NEXT);
    const int line = std::max(credits.Range() / 20, 5), page = std::max(credits.Range() / 10, 5);
    // One line for Down and one page for Page Down, the same steps as the scroll bar's: 15 + 30 =
    // 45 for a range of 300.
    EXPECT_EQ(credits.Position(), line + page);
    EXPECT_EQ(GetFocus(), credits.GetSafeHwnd()) << "the arrow left the credits";
    // The box has just these two Tab stops in turn, so a second Tab comes back to OK.
    key(VK_TAB);
    EXPECT_EQ(GetFocus(), ok);
}

TEST(AboutTest, TheCodecLineNamesTheVendorAndModelAndIsEmptyWithoutADevice) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    const std::wstring text = BuildVersionText(&panel.App());
    // Only the first line is compared; what follows the line break is left open.
    EXPECT_EQ(text.substr(0, text.find(L'\n')), L"Audio codec: Zelk - ZA 871 HD");

    panel.Sim().RemoveComponent(L"DeviceCtrl");
    // The panel is opened again so that it starts without the removed component.
    ASSERT_TRUE(panel.Reopen());
    // The codec line becomes empty but keeps its line break, so the text now begins with it.
    EXPECT_EQ(BuildVersionText(&panel.App()).front(), L'\n');
}

}  // namespace
}  // namespace zelk
