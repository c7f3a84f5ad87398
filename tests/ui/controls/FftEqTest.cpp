/*
 * Tests a graph of spectrum bars with a draggable handle per band, along with the colour
 * conversion and the spline functions. A test sets the graph's fields and settles the host, finds
 * the handles by their colour on screen, then sends mouse or key input. It checks the result in
 * two places: the notes the host keeps of band messages, and the graph's own levels and gains. The
 * handles must be located while they stand at mid height, before a drag moves them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/platform/PaintedHost.h"
#include "ui/controls/FftEqCtrl.h"
#include "ui/controls/Spline.h"

namespace zelk {
namespace {

using testing::Calls;
using testing::PaintedHost;
using testing::PixelOf;
using testing::PointParam;

// Handles and bars are told apart by exact colour, so these two must differ from each other and
// from the host's background.
constexpr COLORREF kHandle = RGB(250, 20, 20);
constexpr COLORREF kBar = RGB(20, 200, 60);
constexpr SIZE kGraphSize{360, 200};

// A host that records the graph's band messages.
class BandHost : public PaintedHost {
  public:
    BandHost() {
        // As the tests below show, phase 0 reports a press, 2 a move and 1 the end of a drag. The
        // host writes each down as text, so a whole sequence can be compared at once.
        On(WM_EQ_BAND_CHANGE, [this](WPARAM band, LPARAM phase) {
            Record(Format(L"band %d phase %d", static_cast<int>(band), static_cast<int>(phase)));
            return 0;
        });
    }
};

class SpectrumGraph : public testing::WindowTest {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // window.
        ASSERT_TRUE(graph.Create(L"", WS_CHILD | WS_VISIBLE, {20, 20, 20 + kGraphSize.cx, 20 + kGraphSize.cy},
                                 &host, PaintedHost::kControlId));
        graph.m_handleColor = kHandle;
        // The dot takes the handle's colour too, so a row through a handle gives one unbroken run
        // whose middle is the centre.
        graph.m_handleDotColor = kHandle;
        // Levels of 0 to 1 map onto this range: gain = -12 + 24 * level, so 0.5 stands for a gain
        // of 0.
        graph.m_minimum = -12.0f;
        graph.m_maximum = 12.0f;
        // Without hue steps and with equal top and bottom colours, a bar is one flat colour that
        // Runs can match.
        graph.m_hueStepped = false;
        graph.m_barColor = kBar;
        graph.m_barTopColor = kBar;
    }
    // The horizontal runs of a colour along a row, as [first, last] pixel pairs.
    std::vector<std::pair<int, int>> Runs(COLORREF color, int y) const {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < kGraphSize.cx; ++x) {
            if (PixelOf(graph, x, y) != color) continue;
            // A new run starts when the last one did not end at the previous column; the next line
            // then extends it. Hits at 3, 4, 5 and 9 give [3, 5] and [9, 9].
            if (runs.empty() || runs.back().second != x - 1) runs.push_back({x, x});
            runs.back().second = x;
        }
        return runs;
    }
    // Where the handles stand, by their colour along a row through their upper half.
    std::vector<int> HandleCentres() const {
        std::vector<int> centres;
        // Row 90, which crosses the handles only while the levels are near 0.5. A handle dragged
        // to the top or bottom would be missed.
        for (const auto& [first, last] : Runs(kHandle, kGraphSize.cy / 2 - 10))
            centres.push_back((first + last) / 2);
        return centres;
    }
    void Post(UINT message, WPARAM keys, POINT point) {
        // The message is sent and handled at once; pumping then deals with whatever it left in the
        // queue.
        graph.SendMessage(message, keys, PointParam(point.x, point.y));
        testing::PumpPending();
    }

    BandHost host;
    CFFTEQctrl graph;
};

TEST_F(SpectrumGraph, DraggingAHandleReportsPressMoveAndReleaseAndSetsItsGain) {
    graph.m_bands = 4;
    graph.m_bandLevels = {0.5f, 0.5f, 0.5f, 0.5f};
    host.Settle();
    const std::vector<int> centres = HandleCentres();
    // The centres are indexed below, so the test stops here if a handle was not found.
    ASSERT_EQ(centres.size(), 4u);

    const int x = centres[1];
    Post(WM_LBUTTONDOWN, MK_LBUTTON, {x, kGraphSize.cy / 2});
    Post(WM_MOUSEMOVE, MK_LBUTTON, {x, 1 + 15});
    Post(WM_LBUTTONUP, 0, {x, 0});
    EXPECT_EQ(host.notes, (Calls{L"band 1 phase 0", L"band 1 phase 2", L"band 1 phase 1"}));
    // Above the graph the drag ends at the top of the range.
    EXPECT_FLOAT_EQ(graph.m_bandLevels[1], 1.0f);
    EXPECT_FLOAT_EQ(graph.m_bandGains[1], 12.0f);

    host.notes.clear();
    // The handle is at the top after the first drag, yet a press at mid height in its column still
    // takes hold of it. Releasing at 200, one row past the last, gives the bottom of the range.
    Post(WM_LBUTTONDOWN, MK_LBUTTON, {x, kGraphSize.cy / 2});
    Post(WM_LBUTTONUP, 0, {x, kGraphSize.cy});
    EXPECT_FLOAT_EQ(graph.m_bandLevels[1], 0.0f);
    EXPECT_FLOAT_EQ(graph.m_bandGains[1], -12.0f);
    EXPECT_EQ(graph.m_bandGains[0], 0.0f) << "the other bands stay";
}

TEST_F(SpectrumGraph, APressBetweenHandlesOrLeavingTheGraphEndsNothingOrTheDrag) {
    graph.m_bands = 4;
    graph.m_bandLevels = {0.5f, 0.5f, 0.5f, 0.5f};
    host.Settle();
    const std::vector<int> centres = HandleCentres();
    ASSERT_EQ(centres.size(), 4u);
    // Halfway between two handles no band is hit, so neither the press nor the release reports
    // anything.
    Post(WM_LBUTTONDOWN, MK_LBUTTON, {(centres[1] + centres[2]) / 2, kGraphSize.cy / 2});
    Post(WM_LBUTTONUP, 0, {(centres[1] + centres[2]) / 2, kGraphSize.cy / 2});
    EXPECT_EQ(host.notes, Calls{});

    Post(WM_LBUTTONDOWN, MK_LBUTTON, {centres[3], kGraphSize.cy / 2});
    // The last column, 359, already counts as leaving: the drag ends with phase 1 and no move is
    // reported.
    Post(WM_MOUSEMOVE, MK_LBUTTON, {kGraphSize.cx - 1, kGraphSize.cy / 2});
    Post(WM_MOUSEMOVE, MK_LBUTTON, {centres[3], kGraphSize.cy / 2});
    Post(WM_LBUTTONUP, 0, {centres[3], kGraphSize.cy / 2});
    EXPECT_EQ(host.notes, (Calls{L"band 3 phase 0", L"band 3 phase 1"})) << "moving back in does not resume";
}

// A press gives the graph the focus and marks the band pressed; the arrows move the mark to a
// neighbour, or the band's gain, which the host hears of as the end of a drag.
TEST_F(SpectrumGraph, APressTakesTheFocusAndTheKeysMoveTheMarkAndTheGain) {
    graph.m_bands = 4;
    graph.m_bandLevels = {0.5f, 0.5f, 0.5f, 0.5f};
    // Key input goes to the foreground window, so the host has to be in front.
    SetForegroundWindow(host.GetSafeHwnd());
    host.Settle();
    const std::vector<int> centres = HandleCentres();
    ASSERT_EQ(centres.size(), 4u);
    // Which bands show a mark: the column two pixels left of a handle (its centre less four) keeps the
    // host's colour without one.
    const auto marked = [&] {
        host.Update();
        std::vector<bool> bands;
        for (const int centre : centres) {
            int differing = 0;
            for (int y = 0; y < kGraphSize.cy; ++y)
                differing += PixelOf(graph, centre - 6, y) != testing::kHostColor ? 1 : 0;
            bands.push_back(differing > 0);
        }
        return bands;
    };
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, false, false}));

    testing::ClickIn(graph.GetSafeHwnd(), {centres[2], kGraphSize.cy / 2});
    EXPECT_EQ(GetFocus(), graph.GetSafeHwnd());
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true, false}));
    testing::PressKey(VK_RIGHT);
    testing::PressKey(VK_RIGHT);
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, false, true}))
        << "the last band has no right neighbour";

    // Drops the notes of the click above, leaving only what the keys report.
    host.notes.clear();
    testing::PressKey(VK_UP);
    EXPECT_EQ(host.notes, Calls{L"band 3 phase 1"});
    EXPECT_FLOAT_EQ(graph.m_bandGains[3], 1.0f);
    // One step up raises the gain from 0 to 1, and (1 + 12) / 24 gives 13/24 as the level.
    EXPECT_FLOAT_EQ(graph.m_bandLevels[3], 13.0f / 24.0f);
    testing::PressKey(VK_HOME);
    EXPECT_FLOAT_EQ(graph.m_bandGains[3], 12.0f);
    EXPECT_FLOAT_EQ(graph.m_bandLevels[3], 1.0f);

    host.SetFocus();
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, false, false}));
    // The pointer is shared by every test of the prefix.
    testing::PointerAt({400, 290});
}

TEST_F(SpectrumGraph, ASingleBandStandsInTheMiddleOfTheGraph) {
    graph.m_bins = 32;
    // The scale is inverted: 0 is a full bar and 1 an empty one. All bars are full here, so row 20
    // near the top crosses every one of them.
    graph.m_barValues.fill(0.0f);
    graph.m_bands = 1;
    graph.m_bandLevels[0] = 0.5f;
    host.Settle();
    // The bars span the graph.
    const auto bars = Runs(kBar, 16 + 4);
    ASSERT_FALSE(bars.empty());
    // The last column is inclusive, so 1 is added to get the right edge before halving.
    const int middle = (bars.front().first + bars.back().second + 1) / 2;
    const std::vector<int> centres = HandleCentres();
    ASSERT_EQ(centres.size(), 1u);
    EXPECT_NEAR(centres[0], middle, 2);
}

TEST_F(SpectrumGraph, BarsFillTheirShareAndABarThatIsNoNumberIsEmpty) {
    graph.m_bins = 4;
    graph.m_barValues[0] = 0.0f;
    // A NaN fails every ordered comparison, so an ordinary range check written that way would not
    // catch it.
    graph.m_barValues[1] = std::numeric_limits<float>::quiet_NaN();
    graph.m_barValues[2] = 0.5f;
    graph.m_barValues[3] = 1.0f;
    host.Settle();
    // Row 180 lies near the bottom, where the full and the half bar both show.
    const auto bottom = Runs(kBar, kGraphSize.cy - 20);
    ASSERT_EQ(bottom.size(), 2u) << "bars 0 and 2 reach the bottom; the others are empty";
    // Bar 1 would start about one bar width along; a start beyond two widths means it was skipped.
    EXPECT_GT(bottom[1].first, 2 * (bottom[0].second - bottom[0].first)) << "the second run is bar 2";
    EXPECT_EQ(Runs(kBar, 20).size(), 1u) << "only the full bar reaches the top";
}

TEST_F(SpectrumGraph, HueSteppedBarsRunFromRedThroughGreen) {
    struct Case {
        float hue;
        COLORREF expected;
    };
    const Case cases[] = {{0.0f, RGB(255, 38, 38)},
                          {60.0f, RGB(255, 255, 38)},
                          {120.0f, RGB(38, 255, 38)},
                          {240.0f, RGB(38, 38, 255)}};
    // With a saturation of 0.85 the weakest channel is 1 - 0.85 = 0.15 of 255, or 38.25, which is
    // cut to 38.
    for (const Case& c : cases)
        EXPECT_EQ(HsvToColor({c.hue, 0.85f, 1.0f}), c.expected) << c.hue;
    // Without saturation the hue has no effect. 0.5 * 255 is 127.5 and gives 127, so the fraction
    // is dropped, not rounded.
    EXPECT_EQ(HsvToColor({200.0f, 0.0f, 0.5f}), RGB(127, 127, 127));
}

TEST(Spline, PassesThroughItsPointsInAnyOrderAndHoldsItsEnds) {
    // Points at positions 1 to 3, given out of order of x.
    const std::vector<float> x = {0.0f, 0.9f, 0.1f, 0.5f};
    const std::vector<float> y = {0.0f, 0.2f, 0.8f, 0.4f};
    std::vector<float> derivatives(4), e(4), g(4);
    std::vector<int> order(4);
    // Entry 0 of each array is unused. The x values 0.9, 0.1 and 0.5 at positions 1 to 3 sort into
    // positions 2, 3, 1, which is what order holds after its first entry.
    SplineSecondDerivatives(3, x, y, derivatives, order, e, g);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 1}));
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(SplineEvaluate(3, x, y, derivatives, order, x[static_cast<size_t>(k)]),
                    y[static_cast<size_t>(k)], 1e-5f);
    // Left of the smallest x, 0.1, the curve keeps that point's 0.8; right of the largest, 0.9, it
    // keeps 0.2. It does not run on beyond its ends.
    EXPECT_FLOAT_EQ(SplineEvaluate(3, x, y, derivatives, order, 0.0f), 0.8f);
    EXPECT_FLOAT_EQ(SplineEvaluate(3, x, y, derivatives, order, 1.0f), 0.2f);
}

}  // namespace
}  // namespace zelk
