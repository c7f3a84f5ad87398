/*
 * Loads themes into settings whose machine and user levels hold different values, and reads the
 * result to see which level, or which built-in value, each part came from. LoadTheme writes its
 * outcome into the active level, the bitmap ids and the slider styles, and the tests check all
 * three. JackResourceIds is a plain lookup from a colour code to a pair of ids and is tested
 * without any theme.
 */
#include <gtest/gtest.h>

#include "res/Resource.h"
#include "ui/theme/ThemeSettings.h"

namespace zelk {
namespace {

// Distinct machine and user levels, so that what each theme takes from where shows.
CThemeSettings TwoLevels(DWORD userGraphics) {
    CThemeSettings theme;
    // Machine colours start with 1 and user colours with 2, and image names with m or u, so a
    // wrong source can be read straight from a failed comparison.
    theme.m_machine.values.textColor = 0x111111;
    theme.m_machine.values.sliderColor = 0x121212;
    theme.m_machine.values.graphics = kGraphicsLight;
    theme.m_machine.values.groupColor1 = 0x131313;
    theme.m_machine.values.groupColor2 = 0x141414;
    // Differs from what the tests expect later: LoadTheme puts kActiveGroupStyle in the active
    // level whatever the machine level says.
    theme.m_machine.values.groupStyle = 3;
    theme.m_machine.images.background = L"m-back.png";
    theme.m_machine.images.close = L"m-close.png";
    theme.m_machine.images.recordOff = L"m-record.png";
    theme.m_machine.jackImages[4] = {L"m-green1.png", L"m-green2.png"};

    theme.m_user.values.textColor = 0x222222;
    theme.m_user.values.sliderColor = 0x232323;
    theme.m_user.values.graphics = userGraphics;
    theme.m_user.values.groupColor1 = 0x242424;
    theme.m_user.images.background = L"u-back.png";
    theme.m_user.images.close = L"u-close.png";
    theme.m_user.images.playbackOn = L"u-play.png";
    theme.m_user.jackImages[4] = {L"u-green1.png", L"u-green2.png"};
    return theme;
}

TEST(LoadTheme, MachineThemeShowsTheMachineLevelWhole) {
    // The user's graphics are dark and the machine's light, so the white spectrum thumb checked at
    // the end can only follow the machine's.
    auto theme = TwoLevels(kGraphicsDark);
    theme.LoadTheme(Theme::Machine);
    const ThemeLevel& active = theme.m_active;
    EXPECT_EQ(active.values.textColor, 0x111111u);
    EXPECT_EQ(active.values.groupColor1, 0x131313u);  // whatever the machine graphics
    EXPECT_EQ(active.values.groupColor2, 0x141414u);
    EXPECT_EQ(active.values.groupStyle, kActiveGroupStyle);
    EXPECT_EQ(active.images.close, L"m-close.png");
    EXPECT_EQ(active.images.recordOff, L"m-record.png");
    EXPECT_EQ(active.jackImages[4][1], L"m-green2.png");
    EXPECT_EQ(theme.m_bitmaps.background, static_cast<UINT>(IDB_BACKGROUND));
    // The machine's one slider colour becomes the pressed thumb of every style, the spectrum style
    // included, whose resting thumb depends on the graphics instead.
    for (int style = 0; style < kSliderStyleCount; ++style)
        EXPECT_EQ(theme.m_sliderStyles[style].pressedThumb, 0x121212u);
    EXPECT_EQ(theme.m_sliderStyles[3].thumb, 0x121212u);
    EXPECT_EQ(theme.m_sliderStyles[kSpectrumSliderStyle].thumb, 0xFFFFFFu);  // light machine graphics
}

TEST(LoadTheme, UserThemesTakeOnlyTheBackgroundImage) {
    // 7 and -1 must give the same result as Theme::User, so an unexpected number falls back to the
    // user level.
    for (const int index : {Theme::User, 7, -1}) {
        auto theme = TwoLevels(kGraphicsDark);
        theme.LoadTheme(index);
        const ThemeLevel& active = theme.m_active;
        EXPECT_EQ(active.values.textColor, 0x222222u) << index;
        EXPECT_EQ(active.images.background, L"u-back.png");
        // The user level does name a close and a playback image, but neither reaches the active
        // level. The jack images do, along with the background.
        EXPECT_EQ(active.images.close, L"");
        EXPECT_EQ(active.images.playbackOn, L"");
        EXPECT_EQ(active.jackImages[4][0], L"u-green1.png");
        // The group colours follow the user's graphics, not the level's own colours.
        EXPECT_EQ(active.values.groupColor1, 0x3C3C3Cu);
        EXPECT_EQ(active.values.groupColor2, 0xFFFFFFu);
        // Dark graphics give a black spectrum thumb, the reverse of the white one under light
        // graphics.
        EXPECT_EQ(theme.m_sliderStyles[kSpectrumSliderStyle].thumb, 0x000000u);
        EXPECT_EQ(theme.m_sliderStyles[0].channel2, 0x00FF78u);
    }
    // Light graphics turn both group colours to 0, in place of 0x3C3C3C and 0xFFFFFF. The user's
    // own 0x242424 appears in neither case.
    auto light = TwoLevels(kGraphicsLight);
    light.LoadTheme(Theme::User);
    EXPECT_EQ(light.m_active.values.groupColor1, 0u);
    EXPECT_EQ(light.m_active.values.groupColor2, 0u);
}

// One row for each built-in theme. Colours are COLORREFs with blue in the high byte, so 0x0000C8
// is a red. pressedThumb0 and channel2First belong to slider style 0, and thumb4 to the spectrum
// style.
struct BuiltInCase {
    int index;
    UINT background;
    UINT title;
    COLORREF text;
    COLORREF hover;
    COLORREF groupColor2;
    COLORREF pressedThumb0;
    COLORREF thumb4;
    COLORREF channel2First;
};

TEST(LoadTheme, BuiltInThemesEmptyEveryImageAndSetTheirColours) {
    const BuiltInCase cases[] = {
        {Theme::Blue, IDB_BACKGROUND, IDB_TITLE, 0xFFFFFF, 0xF0C855, 0, 0xC8C8C8, 0x000000, 0x00FF78},
        {Theme::Graphite, IDB_BACKGROUND_GRAPHITE, IDB_TITLE_GRAPHITE, 0xFFFFFF, 0x30B3F8, 0, 0x2EE2DA,
         0x000000, 0xFF8080},
        {Theme::Silver, IDB_BACKGROUND_SILVER, IDB_TITLE_SILVER, 0x000000, 0x0000C8, 0xFFFFFF, 0x640000,
         0xFFFFFF, 0x0000C8},
    };
    for (const auto& c : cases) {
        auto theme = TwoLevels(kGraphicsDark);
        // Loading the machine theme first fills the active level with image names, so the empty
        // strings below prove that the built-in theme clears them and not that they were never
        // set.
        theme.LoadTheme(Theme::Machine);
        theme.LoadTheme(c.index);
        const ThemeLevel& active = theme.m_active;
        EXPECT_EQ(theme.m_bitmaps.background, c.background) << c.index;
        EXPECT_EQ(theme.m_bitmaps.title, c.title);
        // The close and preferences ids are the same for all three themes, unlike the background
        // and title above.
        EXPECT_EQ(theme.m_bitmaps.close, static_cast<UINT>(IDB_CLOSE));
        EXPECT_EQ(theme.m_bitmaps.preferencesOff, static_cast<UINT>(IDB_TAB_PREFERENCES_OFF));
        EXPECT_EQ(active.values.textColor, c.text);
        EXPECT_EQ(active.values.hoverColor, c.hover);
        EXPECT_EQ(active.values.groupColor2, c.groupColor2);
        EXPECT_EQ(active.values.jackPanelColor, 0x505050u);
        EXPECT_EQ(active.images.background, L"");
        EXPECT_EQ(active.images.close, L"");
        EXPECT_EQ(active.jackImages[4][0], L"");
        EXPECT_EQ(theme.m_sliderStyles[0].pressedThumb, c.pressedThumb0);
        EXPECT_EQ(theme.m_sliderStyles[kSpectrumSliderStyle].thumb, c.thumb4);
        EXPECT_EQ(theme.m_sliderStyles[0].channel2, c.channel2First);
        // These two slider colours don't vary between the built-in themes, so they have no column
        // in the table.
        EXPECT_EQ(theme.m_sliderStyles[2].channel2, 0x37D0ABu);
        EXPECT_EQ(theme.m_sliderStyles[3].channel1, 0x9B9B9Bu);
    }
}

TEST(JackResourceIds, ReservedAndOutOfRangeCodesShowBlackJacks) {
    using Ids = std::array<UINT, kJackImagesPerColour>;
    const Ids black{IDP_JACK_BLACK_1, IDP_JACK_BLACK_2};
    // 16 and -1 test both ends of the range check, and the rest are codes within 0 to 15 that
    // share the black pair. Whole pairs are compared, so both images of a jack must match.
    for (const int code : {0, 1, 11, 12, 13, 15, 16, -1})
        EXPECT_EQ(JackResourceIds(code), black) << code;
    // 14 sits between codes that give black, so the fallback can't simply cover everything above
    // 10.
    EXPECT_EQ(JackResourceIds(14), (Ids{IDP_JACK_WHITE_1, IDP_JACK_WHITE_2}));
    EXPECT_EQ(JackResourceIds(10), (Ids{IDP_JACK_SQUARE_1, IDP_JACK_SQUARE_2}));
    EXPECT_EQ(JackResourceIds(9), (Ids{IDP_JACK_PINK_1, IDP_JACK_PINK_2}));
}

}  // namespace
}  // namespace zelk
