/*
 * Tests a custom-drawn track bar on a painted host: keys, dragging, right-click reset, and its
 * drawing of channel, ticks and thumb. Make builds the slider and fills in its range, position and
 * colours; a test then sets the draw mode or alpha and settles the host before reading pixels.
 * Points to read are worked out from the slider's own thumb and channel rectangles, so the tests
 * do not depend on the system's measurements. The parent's notes show which scroll notifications
 * were sent and in what order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/platform/PaintedHost.h"
#include "ui/controls/SliderCtrl.h"

namespace zelk {
namespace {

using testing::Calls;
using testing::PaintedHost;
using testing::PixelOf;
using testing::PointParam;

constexpr COLORREF kThumb = RGB(200, 40, 40);
constexpr COLORREF kPressed = RGB(40, 200, 40);
constexpr COLORREF kAbove = RGB(250, 200, 0);
constexpr COLORREF kBelow = RGB(0, 220, 220);

class Slider : public testing::WindowTest {
  protected:
    // A slider on the host, drawn in the test's colours.
    CTSliderCtrl& Make(DWORD style, RECT rect, int minimum, int maximum, int position) {
        return Make(std::make_unique<CTSliderCtrl>(), style, rect, minimum, maximum, position);
    }
    // Takes a finished object so that a test can pass a derived slider.
    CTSliderCtrl& Make(std::unique_ptr<CTSliderCtrl> made, DWORD style, RECT rect, int minimum, int maximum,
                       int position) {
        // Replaces and destroys the slider of an earlier call, so a test that calls Make in a loop
        // has one on the host at a time.
        slider = std::move(made);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(slider->Create(WS_CHILD | WS_VISIBLE | style, rect, &host, PaintedHost::kControlId));
        // The range comes before the position because a track bar holds its position within the
        // current range.
        slider->SetRange(minimum, maximum);
        slider->SetPos(position);
        slider->m_thumbColor = kThumb;
        slider->m_pressedThumbColor = kPressed;
        return *slider;
    }
    POINT ThumbCentre() const {
        const RECT thumb = slider->GetThumbRect();
        return {(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    }
    // The colour of the thumb's outer ring, beside its lighter middle.
    COLORREF ThumbRing() const {
        const RECT thumb = slider->GetThumbRect();
        return PixelOf(*slider, thumb.left + 1, (thumb.top + thumb.bottom) / 2);
    }

    // Declared before the slider, so the slider is destroyed while its parent still exists.
    PaintedHost host;
    std::unique_ptr<CTSliderCtrl> slider;
};

// Up raises a horizontal slider but lowers a vertical one, whose positions grow downwards; left
// and right swap in the same way. From 50, page up gives 60 when horizontal and 40 when vertical.
TEST_F(Slider, KeysStepThePositionByOrientationAndTellTheParent) {
    struct Case {
        DWORD style;
        UINT key;
        int expected;
    };
    // From 50 in 0..100 with a page of 10.
    const Case cases[] = {
        {TBS_HORZ, VK_RIGHT, 51}, {TBS_HORZ, VK_LEFT, 49},  {TBS_HORZ, VK_UP, 51},    {TBS_HORZ, VK_DOWN, 49},
        {TBS_HORZ, VK_PRIOR, 60}, {TBS_HORZ, VK_NEXT, 40},  {TBS_VERT, VK_UP, 49},    {TBS_VERT, VK_DOWN, 51},
        {TBS_VERT, VK_LEFT, 51},  {TBS_VERT, VK_RIGHT, 49}, {TBS_VERT, VK_PRIOR, 40}, {TBS_VERT, VK_NEXT, 60},
    };
    for (const Case& c : cases) {
        const bool vertical = c.style == TBS_VERT;
        Make(c.style, vertical ? RECT{10, 10, 50, 210} : RECT{10, 10, 210, 50}, 0, 100, 50);
        slider->SetPageSize(10);
        host.notes.clear();
        slider->SendMessage(WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(slider->GetPos(), c.expected) << "key " << c.key << (vertical ? " vertical" : "");
        // Exactly one notification per key, sent after the move, since it carries the new
        // position.
        const Calls expected = {Format(L"%s 4 pos %d", vertical ? L"vscroll" : L"hscroll", c.expected)};
        EXPECT_EQ(host.notes, expected) << "key " << c.key;
    }
}

TEST_F(Slider, DraggingMovesTheThumbInThePressedColourAndNotifiesInOrder) {
    Make(TBS_HORZ | TBS_AUTOTICKS, {10, 10, 310, 50}, 0, 100, 20);
    host.Settle();
    EXPECT_EQ(ThumbRing(), kThumb);

    const POINT start = ThumbCentre();
    slider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(start.x, start.y));
    slider->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(start.x + 60, start.y));
    host.Update();
    EXPECT_EQ(ThumbRing(), kPressed) << "while the button is down";
    slider->SendMessage(WM_LBUTTONUP, 0, PointParam(start.x + 60, start.y));
    host.Update();
    EXPECT_EQ(ThumbRing(), kThumb) << "after the button came up";

    const int moved = slider->GetPos();
    // The slider is 300 pixels wide for 100 units, so 60 pixels are a little over 20 units and
    // lead from 20 to just above 40. The bounds leave room for the margins of the channel.
    EXPECT_GT(moved, 35);
    EXPECT_LT(moved, 50);
    // The track bar's own notifications: tracking to the new place, then the end of the drag.
    ASSERT_GE(host.notes.size(), 2u);
    EXPECT_EQ(host.notes.front(), Format(L"hscroll %d pos %d", TB_THUMBTRACK, moved));
    EXPECT_EQ(host.notes.back(), Format(L"hscroll %d pos %d", TB_ENDTRACK, moved));
}

TEST_F(Slider, ARightClickResetsOnlyWhenAskedTo) {
    for (const bool reset : {true, false}) {
        // The range is even around 0, so a reset from 60 to 0 cannot be mistaken for a move to
        // either end.
        Make(TBS_HORZ, {10, 10, 210, 50}, -100, 100, 60);
        slider->m_rightClickReset = reset;
        host.notes.clear();
        slider->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, PointParam(5, 5));
        EXPECT_EQ(slider->GetPos(), reset ? 0 : 60);
        EXPECT_EQ(host.notes, reset ? Calls{L"hscroll 4 pos 0"} : Calls{});
    }
}

TEST_F(Slider, AVerticalTwoColourChannelRunsAlongTheSlider) {
    // Position 25 of 50 puts the thumb halfway, leaving a long stretch of channel on both sides to
    // read from.
    Make(TBS_VERT | TBS_BOTH | TBS_AUTOTICKS, {20, 10, 60, 250}, 0, 50, 25);
    slider->m_drawMode = SliderMode::TwoColour;
    slider->m_channelColor1 = kAbove;
    slider->m_channelColor2 = kBelow;
    host.Settle();

    const RECT thumb = slider->GetThumbRect();
    const RECT client = slider->GetClientRect();
    const int x = (thumb.left + thumb.right) / 2;
    EXPECT_EQ(PixelOf(*slider, x, (client.top + thumb.top) / 2), kAbove);
    EXPECT_EQ(PixelOf(*slider, x, (thumb.bottom + client.bottom) / 2), kBelow);
    // Beside the channel the parent shows through.
    EXPECT_EQ(PixelOf(*slider, client.left + 1, client.bottom - 3), testing::kHostColor);
}

TEST_F(Slider, AHorizontalTwoColourSliderDrawsNoChannel) {
    // At position 0 the thumb is at the left end, so the middle of the channel is not hidden by
    // it.
    Make(TBS_HORZ | TBS_AUTOTICKS, {10, 10, 250, 50}, 0, 50, 0);
    slider->m_drawMode = SliderMode::TwoColour;
    slider->m_channelColor1 = kAbove;
    slider->m_channelColor2 = kBelow;
    host.Settle();
    const RECT channel = slider->GetChannelRect();
    const int y = (channel.top + channel.bottom) / 2;
    EXPECT_EQ(PixelOf(*slider, (channel.left + channel.right) / 2, y), testing::kHostColor);
}

// Counts the runs of a colour along a row, from x0 up to x1.
int RunsOf(const CWnd& window, COLORREF color, int y, int x0, int x1) {
    int runs = 0;
    // Tells whether the previous pixel matched, so a run is counted once, at its first pixel.
    bool inside = false;
    for (int x = x0; x < x1; ++x) {
        const bool hit = PixelOf(window, x, y) == color;
        if (hit && !inside) ++runs;
        inside = hit;
    }
    return runs;
}

TEST_F(Slider, TickLinesMarkEveryTickAndReachFurtherAtZero) {
    // From -100 to 100 with a tick every 50 there are five ticks. The lines have the thumb's
    // colour, so counting stops at the thumb's left edge and finds four.
    Make(TBS_HORZ | TBS_AUTOTICKS, {10, 10, 310, 50}, -100, 100, 100);
    slider->SendMessage(TBM_SETTICFREQ, 50);
    slider->m_drawMode = SliderMode::TickLines;
    host.Settle();

    const RECT channel = slider->GetChannelRect();
    const RECT thumb = slider->GetThumbRect();
    // The thumb stands on the last of the five lines.
    EXPECT_EQ(RunsOf(*slider, kThumb, (channel.top + channel.bottom) / 2, 0, thumb.left), 4);
    const int beyond = channel.top - 1;
    EXPECT_EQ(RunsOf(*slider, kThumb, beyond, 0, thumb.left), 1)
        << "only the line at 0 reaches past the channel";
    // Five ticks leave four gaps, and 0 is two gaps from the left. Dividing first keeps the gap in
    // whole pixels: a width of 270 gives 67 * 2 = 134, not 135.
    const int zero = channel.left + (channel.right - channel.left) / 4 * 2;
    EXPECT_EQ(PixelOf(*slider, zero, beyond), kThumb);
}

// A track bar that reports a single tick.
class OneTickSlider : public CTSliderCtrl {
  public:
    OneTickSlider() {
        // Takes the place of the track bar's own count. A single tick leaves no gap between ticks,
        // so a spacing of width / (ticks - 1) would divide by zero.
        On(TBM_GETNUMTICS, [](WPARAM, LPARAM) -> Answer { return 1; });
    }
};

TEST_F(Slider, OneTickDrawsOneLineAtTheStart) {
    Make(std::make_unique<OneTickSlider>(), TBS_HORZ | TBS_AUTOTICKS, {10, 10, 310, 50}, 0, 100, 100);
    slider->m_drawMode = SliderMode::TickLines;
    host.Settle();
    const RECT channel = slider->GetChannelRect();
    const RECT thumb = slider->GetThumbRect();
    EXPECT_EQ(RunsOf(*slider, kThumb, (channel.top + channel.bottom) / 2, 0, thumb.left), 1);
    EXPECT_EQ(PixelOf(*slider, channel.left, (channel.top + channel.bottom) / 2), kThumb);
}

TEST_F(Slider, MoreTicksThanPixelsStillEndTheDrawing) {
    // 401 ticks on a slider 30 pixels wide: a gap in whole pixels would be 0, and a loop stepping
    // by it would never advance. The last line must still stand at the right end.
    Make(TBS_HORZ | TBS_AUTOTICKS, {10, 10, 40, 50}, 0, 400, 0);
    slider->SendMessage(TBM_SETTICFREQ, 1);
    slider->m_drawMode = SliderMode::TickLines;
    host.Settle();
    const RECT channel = slider->GetChannelRect();
    EXPECT_EQ(PixelOf(*slider, channel.right - 1, (channel.top + channel.bottom) / 2), kThumb);
}

TEST_F(Slider, WithoutTicksTheChannelIsSunkenWhateverTheMode) {
    Make(TBS_HORZ | TBS_NOTICKS, {10, 10, 310, 50}, 0, 100, 100);
    slider->m_drawMode = SliderMode::TickLines;
    host.Settle();
    // The mode is changed by the drawing itself, so the field reads TickLines until the host has
    // settled.
    EXPECT_EQ(slider->m_drawMode, SliderMode::Sunken);
    const RECT channel = slider->GetChannelRect();
    EXPECT_EQ(PixelOf(*slider, channel.left + 10, channel.top), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(Slider, ADisabledSliderDimsItsThumbAndAPartlyClearOneShowsTheBackground) {
    struct Case {
        bool enabled;
        int alpha;
        COLORREF middle;  // inside the thumb, clear of the channel
    };
    // The plain thumb colour averaged with 30, 70, 120 gives 115, 55, 80. The lighter middle is
    // not used here: its red would give (255 + 30) / 2 = 142, far outside the tolerance.
    const COLORREF half = RGB((200 + 30) / 2, (40 + 70) / 2, (40 + 120) / 2);
    const Case cases[] = {
        {false, 255, DimColor(kThumb)},
        {true, 255, RGB(255, 60, 60)},  // the lighter middle
        {true, 128, half},
    };
    for (const Case& c : cases) {
        Make(TBS_HORZ | TBS_NOTICKS, {10, 10, 310, 50}, 0, 100, 50);
        slider->m_alpha = c.alpha;
        slider->EnableWindow(c.enabled);
        host.Settle();
        const RECT thumb = slider->GetThumbRect();
        // Three pixels below the thumb's top edge is inside the thumb but above the channel, so
        // only thumb and background can show.
        const COLORREF shown = PixelOf(*slider, (thumb.left + thumb.right) / 2, thumb.top + 3);
        // A difference of 2 is allowed because blending and dimming round each channel.
        EXPECT_NEAR(GetRValue(shown), GetRValue(c.middle), 2) << "alpha " << c.alpha;
        EXPECT_NEAR(GetGValue(shown), GetGValue(c.middle), 2) << "alpha " << c.alpha;
        EXPECT_NEAR(GetBValue(shown), GetBValue(c.middle), 2) << "alpha " << c.alpha;
    }
}

}  // namespace
}  // namespace zelk
