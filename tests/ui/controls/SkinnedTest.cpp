/*
 * Checks how a skinned slider, button and graph take colours from the theme their parent window
 * offers. The host answers their request with a source that is null until a test sets it. Tests
 * change the theme or its number, settle the host so that the controls paint, and then read fields
 * and pixels. A control takes a fresh copy of its background when the theme number changes, so a
 * test that alters the theme in midstream raises the number as well.
 */
#include <gtest/gtest.h>

#include "tests/platform/PaintedHost.h"
#include "tests/ui/controls/TestTheme.h"
#include "ui/controls/Skinned.h"

namespace zelk {
namespace {

using testing::PaintedHost;
using testing::PixelOf;
using testing::TestTheme;

// A host that hands its controls the theme once the test gives it one.
class ThemedHost : public PaintedHost {
  public:
    ThemedHost() {
        On(WM_GET_THEME_SOURCE, [this](WPARAM, LPARAM) -> Answer { return ThemeSourceAnswer(source); });
    }
    const IThemeSource* source = nullptr;
};

constexpr COLORREF kStyle4Thumb = RGB(10, 220, 120);
constexpr COLORREF kStyle4Pressed = RGB(220, 10, 120);
constexpr COLORREF kNewGround = RGB(90, 20, 40);

class Skinned : public testing::WindowTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_NOTICKS, {10, 10, 210, 50}, &host, 1));
        slider.SetRange(0, 100);
        ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, {10, 60, 50, 100}, &host, 2));
        button.DrawTransparent(true);
        ASSERT_TRUE(graph.Create(L"", WS_CHILD | WS_VISIBLE, {60, 60, 360, 260}, &host, 3));
        // The pressed colour comes first and the thumb colour second. The graph's handles use this
        // same entry, as the last test shows.
        theme.settings.m_sliderStyles[kSpectrumSliderStyle] = {kStyle4Pressed, kStyle4Thumb, 0, 0};
        theme.number = Theme::User;
    }
    COLORREF ThumbRing() const {
        const RECT thumb = slider.GetThumbRect();
        // One pixel in from the left at mid height lies on the thumb's outer ring, clear of its
        // lighter middle.
        return PixelOf(slider, thumb.left + 1, (thumb.top + thumb.bottom) / 2);
    }

    // Members are destroyed in reverse order: the controls go first, then the host they sit on,
    // and the theme last.
    TestTheme theme;
    ThemedHost host;
    CVekslider slider;
    CVekbutton button;
    CVekffteq graph;
};

// SetUp leaves the host's source null, so the request for a theme brings nothing back.
TEST_F(Skinned, WithoutAThemeFromTheirWindowTheControlsKeepTheirOwnColours) {
    host.Settle();
    EXPECT_EQ(slider.m_thumbColor, 0xEEB505u);
    EXPECT_EQ(slider.m_drawMode, SliderMode::Sunken) << "a slider without ticks";
    EXPECT_EQ(ThumbRing(), 0xEEB505u);
    EXPECT_TRUE(graph.m_hueStepped);
}

TEST_F(Skinned, ASliderTakesTheColoursOfItsStyleHeldToTheLastOne) {
    host.source = &theme;
    // Both values are out of range: an alpha of 300 comes down to kOpaqueAlpha and style 7 to the
    // last index.
    theme.settings.m_active.values.sliderAlpha = 300;
    slider.m_styleIndex = 7;
    host.Settle();
    EXPECT_EQ(slider.m_styleIndex, kSliderStyleCount - 1);
    EXPECT_EQ(slider.m_alpha, kOpaqueAlpha);
    EXPECT_EQ(ThumbRing(), kStyle4Thumb);
}

TEST_F(Skinned, ANewThemeNumberMakesEveryControlCopyTheNewBackground) {
    host.source = &theme;
    host.Settle();
    struct Spot {
        const CWnd* control;
        POINT at;
    };
    // Points near a corner, where the control shows only its copied background. The graph is 300
    // wide, so 298 is its last column but one.
    const Spot spots[] = {{&slider, {1, 1}}, {&button, {1, 1}}, {&graph, {298, 1}}};
    for (const Spot& spot : spots)
        EXPECT_EQ(PixelOf(*spot.control, spot.at.x, spot.at.y), testing::kHostColor);

    // Same number: the copies stay, even over a new background.
    host.color = kNewGround;
    host.Settle();
    for (const Spot& spot : spots)
        EXPECT_EQ(PixelOf(*spot.control, spot.at.x, spot.at.y), testing::kHostColor);

    // The custom theme raises the number with the same values.
    theme.number = Theme::User + 1;
    host.Settle();
    for (const Spot& spot : spots)
        EXPECT_EQ(PixelOf(*spot.control, spot.at.x, spot.at.y), kNewGround);
}

TEST_F(Skinned, TheGraphStepsThroughHuesUnlessTheThemeGivesGradientColours) {
    host.source = &theme;
    ThemeValues& values = theme.settings.m_active.values;
    struct Case {
        COLORREF grad1;
        COLORREF grad2;
        bool hueStepped;
    };
    // Either gradient colour turns the hue steps off. The other may then stay 0, which is used as
    // plain black.
    const Case cases[] = {{0, 0, true}, {0x102030, 0, false}, {0, 0x405060, false}};
    for (const Case& c : cases) {
        values.fftGrad1 = c.grad1;
        values.fftGrad2 = c.grad2;
        // The values are changed in place, and the raised number is what tells the graph to take
        // them up.
        ++theme.number;
        host.Settle();
        EXPECT_EQ(graph.m_hueStepped, c.hueStepped);
        EXPECT_EQ(graph.m_handleColor, kStyle4Pressed);
        EXPECT_EQ(graph.m_handleDotColor, kStyle4Thumb);
        if (!c.hueStepped) {
            EXPECT_EQ(graph.m_barTopColor, c.grad1);
            EXPECT_EQ(graph.m_barColor, c.grad2);
        }
    }
}

}  // namespace
}  // namespace zelk
