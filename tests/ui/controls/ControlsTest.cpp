/*
 * Drives owner-drawn check boxes and radio buttons, transparent labels and group frames as live
 * windows, and judges them by the pixels they leave on screen and the clicks their parent hears.
 * The parent paints one flat colour, so a pixel that differs from it was drawn by a control. A
 * test creates its controls on the fixture's host, sets their fields, calls Repaint and then reads
 * pixels through At or Count. The controls are locals of the test body, so they are destroyed
 * before the host. The skin tests add a theme, which the controls ask the host for by message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "platform/WinApp.h"
#include "tests/ui/controls/TestTheme.h"
#include "ui/controls/Colors.h"
#include "ui/controls/Skinned.h"

namespace zelk {
namespace {

// No control here is given this colour, so a pixel that has it counts as bare background.
constexpr COLORREF kGround = RGB(0, 0, 160);
enum : UINT { kCheckId = 200, kRadio1, kRadio2, kRadio3, kLabelId, kOtherId };

// Handles whatever is pending and returns once the queue is empty, without waiting for more.
// PM_NOREMOVE only looks, so the message is still there for PumpMessage to take and dispatch.
void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!CWinApp::PumpMessage()) break;
    }
}

// A borderless window that paints one colour and records the clicks that reach it, with the state
// that the clicked control shows at that moment.
class Host : public CWnd {
  public:
    // The handlers are registered before Create, so the window has them from its first messages
    // on.
    Host() {
        // TRUE claims the background is already erased, which leaves WM_PAINT as the one place
        // where the host puts colour.
        On(WM_ERASEBKGND, [](WPARAM, LPARAM) -> Answer { return TRUE; });
        // m_color is read at each paint, so a test changes the background by setting it and
        // calling Repaint.
        On(WM_PAINT, [this](WPARAM, LPARAM) -> Answer {
            const CPaintDC dc(*this);
            dc.FillSolidRect(GetClientRect(), m_color);
            return 0;
        });
        for (const UINT id : {kCheckId, kRadio1, kRadio2, kRadio3})
            OnCommand(id, BN_CLICKED, &Host::OnClicked);
        // The answer is built from m_theme at the time of asking, so a theme set after
        // construction still reaches the controls.
        On(WM_GET_THEME_SOURCE, [this](WPARAM, LPARAM) -> Answer { return ThemeSourceAnswer(m_theme); });
        // Without a border the client area is the whole window: 340 - 40 by 240 - 40, or 300 by
        // 200 pixels. The pixel loops below rely on these bounds.
        Create(WC_STATICW, L"", WS_POPUP | WS_VISIBLE, {40, 40, 340, 240}, nullptr, 0);
    }
    // The window has no WS_CLIPCHILDREN, so its client DC also covers the child controls. One set
    // of host coordinates therefore reads both background and controls.
    COLORREF At(int x, int y) const { return CClientDC(GetSafeHwnd()).GetPixel(x, y); }
    // RDW_UPDATENOW paints the host and its children before the call returns; Pump then handles
    // anything that painting left in the queue.
    void Repaint() const {
        RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
    }

    // For a click, lParam carries the control's window handle. The checked state is read while the
    // notification is being handled, which is how a test can tell whether the toggle came before
    // it. A sender that is no CGlyphButton is recorded as -1.
    void OnClicked(WPARAM wParam, LPARAM lParam) {
        auto* button = dynamic_cast<CGlyphButton*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
        m_clicks.push_back({LOWORD(wParam), button ? button->m_checked : -1});
    }

    struct Click {
        UINT id;
        int checked;
        bool operator==(const Click&) const = default;
    };
    COLORREF m_color = kGround;
    std::vector<Click> m_clicks;
    const IThemeSource* m_theme = nullptr;  // handed to the skinned controls
};

// A 16 by 16 glyph of one colour on a magenta ground.
CBitmapEx Glyph(COLORREF color) {
    CBitmap image;
    // The bitmap is made compatible with the screen DC: a fresh memory DC holds a monochrome
    // bitmap, and one made to match it would lose the colours.
    image.CreateCompatibleBitmap(CClientDC(nullptr).GetSafeHdc(), 16, 16);
    const CMemoryDC dc;
    const auto selected = dc.Select(image);
    dc.FillSolidRect({0, 0, 16, 16}, kMagenta);
    // The square covers pixels 4 to 11 each way and leaves a magenta border four pixels wide.
    dc.FillSolidRect({4, 4, 12, 12}, color);
    return CBitmapEx(image.Release());
}

// Creates a button with a green glyph for checked and a red one for unchecked, so one pixel tells
// the state. The fields are filled before any message is pumped, in time for the first queued
// paint. Magenta is named as the colour to leave out.
template <class Button>
void Make(Button& button, Host& host, UINT id, RECT rect, DWORD style) {
    button.Create(L"Choice", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect, &host, id);
    button.m_checkedGlyph = Glyph(RGB(0, 255, 0));
    button.m_uncheckedGlyph = Glyph(RGB(255, 0, 0));
    button.m_transparentGlyph = TRUE;
    button.m_glyphColor = kMagenta;
}

// TearDown drains the queue while the host still exists, so messages a test left pending do not
// run into the next one.
class ControlsTest : public ::testing::Test {
  protected:
    void TearDown() override { Pump(); }
    Host host;
};

// Starting unchecked, two clicks and one press of the space bar must be heard as TRUE, FALSE,
// TRUE. A toggle that came after the notification would give the reverse.
TEST_F(ControlsTest, ACheckBoxTogglesBeforeItsParentHearsTheClickByMouseOrSpaceBar) {
    CCheck check;
    Make(check, host, kCheckId, {10, 10, 150, 30}, BS_AUTOCHECKBOX);
    // The button type is one value within BS_TYPEMASK, so owner drawing replaces the automatic
    // check box type. The system then keeps no check state, and m_checked is the one that counts.
    EXPECT_EQ(check.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    check.SendMessage(BM_CLICK);
    check.SendMessage(BM_CLICK);
    SetForegroundWindow(host.GetSafeHwnd());
    check.SetFocus();
    // A button goes down on the key press and clicks on the release, so both messages are needed.
    check.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    check.SendMessage(WM_KEYUP, VK_SPACE, 0);
    const std::vector<Host::Click> expected = {{kCheckId, TRUE}, {kCheckId, FALSE}, {kCheckId, TRUE}};
    EXPECT_EQ(host.m_clicks, expected);

    host.Repaint();
    // Measured from the left edge of the box, 8 falls within the glyph's square of 4 to 11, while
    // 1 falls in its magenta border.
    EXPECT_EQ(host.At(10 + 8, 10 + 8), RGB(0, 255, 0)) << "the checked glyph";
    EXPECT_EQ(host.At(10 + 1, 10 + 1), kGround) << "magenta left out";
}

// The focus mark stands two pixels clear of the letters that are drawn on either side, wherever the
// rasteriser puts them: a last letter that reaches past its advance, as an "f" does, included.
TEST_F(ControlsTest, TheFocusMarkClearsTheFirstAndLastLettersOfTheLabel) {
    constexpr int kClear = 2;
    constexpr int kLabelStart = 10 + 16;  // right of the glyph
    LOGFONTW description{};
    // A negative height asks for a character height of 11 pixels; a positive one would include the
    // internal leading.
    description.lfHeight = -11;
    wcscpy_s(description.lfFaceName, L"MS Sans Serif");
    // Declared outside the loop because the boxes are given the raw handle, so the font has to
    // outlive them.
    const CFont font(description);
    SetForegroundWindow(host.GetSafeHwnd());
    for (const wchar_t* text : {L"Enable External Amplifier Powerdown", L"Enable Power Management",
                                L"Internal speakers always off", L"just a jiffy"}) {
        CCheck check;
        Make(check, host, kCheckId, {10, 10, 290, 30}, BS_AUTOCHECKBOX);
        check.SetWindowText(text);
        check.SetFont(font.Get());
        host.Repaint();
        // Scans columns inwards from the right edge of the box and returns the first one with a
        // pixel that satisfies the test, or -1 if there is none. It starts right of the glyph, so
        // the glyph never counts as ink.
        const auto rightmost = [&](auto differs) {
            for (int x = 289; x >= kLabelStart; --x)
                for (int y = 10; y < 30; ++y)
                    if (differs(x, y)) return x;
            return -1;
        };
        const auto leftmost = [&](auto differs) {
            for (int x = kLabelStart; x < 290; ++x)
                for (int y = 10; y < 30; ++y)
                    if (differs(x, y)) return x;
            return -1;
        };
        // A copy of the unfocused pixels, indexed by x and then y. Comparing with it later singles
        // out what the focus adds, even where that lies close to the text.
        std::vector<std::vector<COLORREF>> before(300, std::vector<COLORREF>(40));
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 40; ++y)
                before[static_cast<size_t>(x)][static_cast<size_t>(y)] = host.At(x, y);
        const auto pixelBefore = [&](int x, int y) {
            return before[static_cast<size_t>(x)][static_cast<size_t>(y)];
        };
        const auto inked = [&](int x, int y) { return pixelBefore(x, y) != kGround; };
        const int inkRight = rightmost(inked);
        const int inkLeft = leftmost(inked);
        // No repaint is requested here: the mark has to be on screen by the time SetFocus returns.
        check.SetFocus();
        const auto marked = [&](int x, int y) { return host.At(x, y) != pixelBefore(x, y); };
        // Also catches a label without ink, for which leftmost gives -1. The distances below would
        // mean nothing then, so the test stops.
        ASSERT_GT(inkLeft, kLabelStart) << text;
        // If the ink ends at column 100, columns 101 and 102 stay clear and the mark reaches at
        // least 103, which is 100 + 2 + 1.
        EXPECT_GE(rightmost(marked), inkRight + kClear + 1) << text;
        // The same on the left: ink from 40 keeps 39 and 38 clear and puts the mark at 37 or less.
        // With no mark at all leftmost gives -1 and passes here, but the check on the right fails.
        EXPECT_LE(leftmost(marked), inkLeft - kClear - 1) << text;
        // Takes the focus off this box before it is destroyed, so the next label is also recorded
        // without a mark.
        host.SetFocus();
    }
}

// The mark shows while the box has the focus, through a repaint of the window behind it, as at the
// window's first paint or a theme change, and nothing of it is left once the focus has gone.
TEST_F(ControlsTest, TheFocusMarkGoesWithTheFocusWhateverIsPaintedMeanwhile) {
    SetForegroundWindow(host.GetSafeHwnd());
    CCheck check;
    Make(check, host, kCheckId, {10, 10, 150, 30}, BS_AUTOCHECKBOX);
    // Takes the whole box row by row, 140 by 20 pixels, so two snapshots are equal only if no
    // pixel of the box changed.
    const auto pixels = [&] {
        std::vector<COLORREF> seen;
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 150; ++x)
                seen.push_back(host.At(x, y));
        return seen;
    };
    host.Repaint();
    const std::vector<COLORREF> unfocused = pixels();
    check.SetFocus();
    // Paints the host and the box again while the box has the focus; a mark drawn only at the
    // focus change would be wiped out here.
    host.Repaint();
    EXPECT_NE(pixels(), unfocused) << "the mark of the focused box";
    host.SetFocus();
    // Pump rather than Repaint: a full repaint would cover a leftover mark and hide the very thing
    // tested.
    Pump();
    EXPECT_EQ(pixels(), unfocused) << "the mark stayed behind";
}

// A group runs from one WS_GROUP control up to the next in creation order. Here it holds the three
// radio buttons with a static between the second and third, so the search has to pass a control of
// another class.
TEST_F(ControlsTest, ARadioButtonUnchecksTheRestOfItsGroupOnceThePostedMessagesArrive) {
    CTRadioButton radios[3];
    Make(radios[0], host, kRadio1, {10, 10, 150, 30}, BS_AUTORADIOBUTTON | WS_GROUP);
    Make(radios[1], host, kRadio2, {10, 40, 150, 60}, BS_AUTORADIOBUTTON);
    CStatic other;  // of another class in the same group: it receives the message and ignores it
    other.Create(L"", WS_CHILD | WS_VISIBLE, {200, 10, 250, 30}, &host, kOtherId);
    Make(radios[2], host, kRadio3, {10, 70, 150, 90}, BS_AUTORADIOBUTTON);
    CStatic next;  // the next group
    next.Create(L"", WS_CHILD | WS_VISIBLE | WS_GROUP, {200, 40, 250, 60}, &host, kLabelId);

    // Even 0 checks the button. Pump then uses up whatever this call posted, so it cannot disturb
    // the click below.
    radios[0].SetCheck(0);
    Pump();
    EXPECT_TRUE(radios[0].m_checked) << "SetCheck checks whatever it is given";
    // Set directly, without any message, so buttons 0 and 2 are both checked. The click on button
    // 1 then has to clear one before it and one after it.
    radios[2].m_checked = TRUE;
    // BM_CLICK is sent and finishes before the next line, while the messages to the rest of the
    // group are posted and wait for Pump.
    radios[1].SendMessage(BM_CLICK);
    EXPECT_TRUE(radios[1].m_checked);
    EXPECT_TRUE(radios[0].m_checked) << "the others change once the posted messages are handled";
    Pump();
    EXPECT_FALSE(radios[0].m_checked);
    EXPECT_TRUE(radios[1].m_checked);
    EXPECT_FALSE(radios[2].m_checked);
    // Only the real click is heard: neither SetCheck nor the clearing of the others notifies the
    // parent.
    const std::vector<Host::Click> expected = {{kRadio2, TRUE}};
    EXPECT_EQ(host.m_clicks, expected);
}

// Created without Make, so the box has no glyph images although transparent drawing is on. The
// label is made of full block characters, which give solid areas of the exact text colour instead
// of blended edges.
TEST_F(ControlsTest, AGlyphThatDidNotLoadLeavesTheLabelAloneAndTheDisabledColourFollowsTheText) {
    CCheck check;
    check.Create(L"\x2588\x2588", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, {10, 10, 150, 40}, &host,
                 kCheckId);
    check.m_transparentGlyph = TRUE;
    check.SetTextColor(0xFFFFFF, 0);
    check.EnableWindow(false);
    host.Repaint();
    // The label starts at the left edge and is drawn in the disabled colour of white.
    bool found = false;
    for (int x = 10; x < 40 && !found; ++x)
        for (int y = 10; y < 40 && !found; ++y)
            found = host.At(x, y) == RGB(0x7F, 0x7F, 0x7F);
    EXPECT_TRUE(found);
}

// Whatever the text colour, its disabled colour stands well apart from it in every channel.
TEST(DisabledColour, StandsApartFromEveryTextColour) {
    constexpr int kApart = 64;
    // White goes to 0x7F, or 127, which is 128 away and twice the distance required.
    EXPECT_EQ(DisabledColorOf(RGB(255, 255, 255)), RGB(0x7F, 0x7F, 0x7F));
    for (int value = 0; value <= 255; ++value) {
        // Red and blue rise while green falls, so each channel passes through all 256 values.
        const COLORREF text = RGB(value, 255 - value, value);
        const COLORREF disabled = DisabledColorOf(text);
        SCOPED_TRACE(value);
        EXPECT_GE(std::abs(GetRValue(disabled) - GetRValue(text)), kApart);
        EXPECT_GE(std::abs(GetGValue(disabled) - GetGValue(text)), kApart);
        EXPECT_GE(std::abs(GetBValue(disabled) - GetBValue(text)), kApart);
    }
}

// Counts the pixels of a colour in a rectangle of the host.
int Count(const Host& host, RECT rect, COLORREF color) {
    // One DC serves the whole scan. The right and bottom edges are excluded, as usual for a RECT,
    // and the coordinates are the host's.
    const CClientDC dc(host.GetSafeHwnd());
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += dc.GetPixel(x, y) == color;
    return count;
}

// The label spans columns 10 to 129 and the cover starts at 100, so the label's right corners are
// hidden at first. Until the copy of the parent's pixels succeeds, no text may appear.
TEST_F(ControlsTest, ALabelDrawsOnlyOnceItsParentsPixelsWereCopiedWithAllFourCornersSeen) {
    // A sibling over the label's right end hides two of its corners.
    const HWND cover = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE, 100, 0, 100, 60,
                                       host.GetSafeHwnd(), nullptr, nullptr, nullptr);
    CTransparentStatic label;
    label.Create(L"\x2588\x2588\x2588", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, {10, 10, 130, 40}, &host);
    // Puts the cover above the label, whatever order creation gave them. WS_CLIPSIBLINGS then
    // keeps the label from painting over it.
    SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    label.SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    label.SetTextColor(RGB(255, 255, 0));
    host.Repaint();
    // Counts only up to column 90, left of the cover, so missing text cannot be put down to the
    // cover hiding it.
    EXPECT_EQ(Count(host, {10, 10, 90, 40}, RGB(255, 255, 0)), 0) << "nothing before the copy";

    DestroyWindow(cover);
    host.Repaint();
    EXPECT_GT(Count(host, {10, 10, 90, 40}, RGB(255, 255, 0)), 0);
    EXPECT_GT(Count(host, {10, 10, 130, 40}, kGround), 0) << "the copied background around the text";

    // Only Pump follows, so the label has to redraw by itself. What it draws changes to the empty
    // text while the window text read back stays as created, so the two are kept apart.
    label.SetWindowText(L"");
    Pump();
    EXPECT_EQ(label.GetWindowText(), L"\x2588\x2588\x2588") << "the window text stays";
    EXPECT_EQ(Count(host, {10, 10, 130, 40}, RGB(255, 255, 0)), 0) << "the new text is drawn";
}

TEST_F(ControlsTest, TwoLineFramesDrawTheirSecondLineInTheSecondColour) {
    struct Case {
        const char* name;
        int style;
    };
    // The second line runs outside the first in the double frame and inside it in the etched one.
    for (const Case& c : {Case{"double", GroupFrame::Double}, Case{"etched", GroupFrame::Etched}}) {
        SCOPED_TRACE(c.name);
        CSxGroupBox group;
        group.Create(L"", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, {10, 100, 290, 190}, &host, kLabelId);
        group.m_frameStyle = c.style;
        group.m_frameColor1 = RGB(0, 255, 0);
        group.m_frameColor2 = RGB(255, 0, 0);
        host.Repaint();
        // A strip four pixels wide halfway down the left side, away from the corners, which both
        // lines must cross.
        const RECT leftSide{10, 140, 14, 180};
        EXPECT_GT(Count(host, leftSide, RGB(0, 255, 0)), 0) << "the first line";
        EXPECT_GT(Count(host, leftSide, RGB(255, 0, 0)), 0) << "the second line";
    }
}

TEST_F(ControlsTest, TheLabelTakesTheHoverColourWhileThePointerIsOverIt) {
    constexpr COLORREF kText = RGB(255, 255, 0), kHover = RGB(0, 255, 255);
    constexpr RECT kArea{10, 10, 150, 40};
    CCheck check;
    Make(check, host, kCheckId, kArea, BS_AUTOCHECKBOX);
    check.SetWindowText(L"\x2588\x2588");
    check.SetTextColor(kText, kHover);
    SetForegroundWindow(host.GetSafeHwnd());

    // The position is relative to the box, and the message is sent directly, so the real pointer
    // plays no part.
    check.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, 10));
    EXPECT_EQ(GetCapture(), check.GetSafeHwnd()) << "the pointer is followed once it is over the box";
    host.Repaint();
    EXPECT_GT(Count(host, kArea, kHover), 0);

    // Beyond the host, far from the box: with the button held the capture stays, without it it goes.
    const LPARAM outside = MAKELPARAM(static_cast<WORD>(-30), 250);
    check.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, outside);
    EXPECT_EQ(GetCapture(), check.GetSafeHwnd());
    host.Repaint();
    // The colour follows the pointer's position and not the capture, which the box still holds.
    EXPECT_EQ(Count(host, kArea, kHover), 0);
    EXPECT_GT(Count(host, kArea, kText), 0);
    check.SendMessage(WM_MOUSEMOVE, 0, outside);
    EXPECT_EQ(GetCapture(), nullptr);
}

// A host that hands its controls a theme, and the user theme loaded with the given text colour.
class SkinTest : public ControlsTest {
  protected:
    // The body runs after the members are built, so theme already exists when its address is
    // handed to the host.
    SkinTest() { host.m_theme = &theme; }
    // The colour is stored before LoadTheme, so that the load makes it active. The number is given
    // separately, which lets a test change the colours under a number already used.
    void LoadUserTheme(int number, COLORREF text) {
        theme.settings.m_user.values.textColor = text;
        theme.settings.LoadTheme(Theme::User);
        theme.number = number;
    }
    testing::TestTheme theme;
};

TEST_F(SkinTest, AThemeChangeReachesALabelAtItsNextPaintWithANewCopyOfTheBackground) {
    LoadUserTheme(4, RGB(255, 0, 0));
    CVekstatic label;
    label.Create(L"\x2588\x2588\x2588", WS_CHILD | WS_VISIBLE, {10, 10, 130, 40}, &host);
    label.SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    host.Repaint();
    const RECT area{10, 10, 130, 40};
    EXPECT_GT(Count(host, area, RGB(255, 0, 0)), 0);

    struct Step {
        const char* name;
        int number;
        COLORREF text;
    };
    // The custom theme raises the number; choosing it again later reuses a number already seen.
    const Step steps[] = {{"a new number", 5, RGB(255, 255, 0)},
                          {"the same number again", 5, RGB(0, 255, 255)}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        LoadUserTheme(step.number, step.text);
        // Each step also gets its own background, different from kGround and from the other
        // step's. Finding it inside the label proves a new copy was taken and not an old one kept.
        host.m_color = step.text == RGB(255, 255, 0) ? RGB(0, 160, 0) : RGB(90, 0, 90);
        host.Repaint();
        EXPECT_GT(Count(host, area, step.text), 0);
        EXPECT_GT(Count(host, area, host.m_color), 0) << "a fresh copy of the background";
    }
}

TEST_F(SkinTest, SkinnedButtonsAndGroupsTakeTheThemeColours) {
    LoadUserTheme(4, RGB(255, 0, 0));
    // Written into the active values after the load, so the load cannot replace them. 99 is no
    // known style and has to fall back to the etched frame.
    theme.settings.m_active.values.groupStyle = 99;
    theme.settings.m_active.values.groupColor1 = RGB(0, 255, 0);
    theme.settings.m_active.values.groupColor2 = 0;
    CVekgroup group;
    group.Create(L"Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, {10, 100, 290, 190}, &host, kLabelId);
    CVekcheck check;
    check.Create(L"\x2588\x2588", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, {10, 10, 150, 40}, &host,
                 kCheckId);
    // The controls take up the theme while painting, so their fields are checked only after this.
    host.Repaint();
    EXPECT_EQ(group.m_frameStyle, GroupFrame::Etched) << "an unknown style";
    EXPECT_EQ(group.m_frameColor1, RGB(0, 255, 0));
    EXPECT_EQ(group.m_frameColor2, GetSysColor(COLOR_BTNHIGHLIGHT)) << "0 keeps the system colour";
    EXPECT_GT(Count(host, {10, 150, 20, 190}, RGB(0, 255, 0)), 0) << "the left line";
    EXPECT_GT(Count(host, {10, 10, 150, 40}, RGB(255, 0, 0)), 0) << "the label in the theme's text colour";
}

}  // namespace
}  // namespace zelk
