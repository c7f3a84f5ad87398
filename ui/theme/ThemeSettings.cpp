/*
 * Fills the active look that the drawing code reads, either from a constant table of built-in
 * themes or from one of two configurable levels. LoadTheme picks the path, and both paths set the
 * bitmap ids, m_active and the slider styles, so a load replaces the previous look instead of
 * merging with it. The machine and user levels are just read here: adjustments for display go into
 * m_active. Jack pictures from the resources are looked up separately, by colour code.
 */
#include "ui/theme/ThemeSettings.h"

#include "res/Resource.h"

namespace zelk {

namespace {

using StyleColours = std::array<COLORREF, kSliderStyleCount>;

// What a built-in theme sets beyond the defaults that all three share.
struct BuiltInTheme {
    UINT background;
    UINT title;
    COLORREF textColor;
    COLORREF hoverColor;
    COLORREF groupColor1;
    COLORREF groupColor2;
    StyleColours pressedThumb;
    StyleColours thumb;
    COLORREF firstChannel2;  // channel colour 2 of style 0; styles 1 to 3 share kChannel2
};

// Indexed by theme number, so the rows must stay in the order of Theme::Blue, Graphite and Silver.
// Red is the lowest byte of a colour: 0xF0C855 is red 0x55, green 0xC8 and blue 0xF0.
constexpr BuiltInTheme kBuiltInThemes[] = {
    {IDB_BACKGROUND,
     IDB_TITLE,
     0xFFFFFF,
     0xF0C855,
     0,
     0,
     {0xC8C8C8, 0x00F173, 0xFFC819, 0xC698BD, 0xC8C8C8},
     {0x8C8C8C, 0x00DD5F, 0xEEB505, 0xE87AC8, 0x000000},
     0x00FF78},
    {IDB_BACKGROUND_GRAPHITE,
     IDB_TITLE_GRAPHITE,
     0xFFFFFF,
     0x30B3F8,
     0,
     0,
     {0x2EE2DA, 0x00F173, 0x2EE2DA, 0x2EE2DA, 0xFFFFFF},
     {0x1DD3CA, 0x00DD5F, 0x1DD3CA, 0x1DD3CA, 0x000000},
     0xFF8080},
    {IDB_BACKGROUND_SILVER,
     IDB_TITLE_SILVER,
     0x000000,
     0x0000C8,
     0x3C3C3C,
     0xFFFFFF,
     {0x640000, 0x640000, 0x640000, 0x640000, 0x000000},
     {0xC80000, 0xC80000, 0xC80000, 0xC80000, 0xFFFFFF},
     0x0000C8},
};

constexpr COLORREF kChannel1 = 0x9B9B9B;
constexpr COLORREF kChannel2 = 0x37D0AB;
constexpr COLORREF kLevelChannel2 = 0x00FF78;  // style 0 in themes 3 and above
constexpr COLORREF kDarkGroupColor1 = 0x3C3C3C;
constexpr COLORREF kDarkGroupColor2 = 0xFFFFFF;

// The style-4 thumb of themes 3 and above contrasts with the level's graphics.
constexpr COLORREF kThumbOnDark = 0x000000;
constexpr COLORREF kThumbOnLight = 0xFFFFFF;

// Indexed by jack colour code, 0 to 15; codes 0, 1, 11 to 13 and 15 share the black pictures.
constexpr std::array<UINT, kJackImagesPerColour> kJackResources[kJackColourCount] = {
    {IDP_JACK_BLACK_1, IDP_JACK_BLACK_2},   {IDP_JACK_BLACK_1, IDP_JACK_BLACK_2},
    {IDP_JACK_GREY_1, IDP_JACK_GREY_2},     {IDP_JACK_BLUE_1, IDP_JACK_BLUE_2},
    {IDP_JACK_GREEN_1, IDP_JACK_GREEN_2},   {IDP_JACK_RED_1, IDP_JACK_RED_2},
    {IDP_JACK_ORANGE_1, IDP_JACK_ORANGE_2}, {IDP_JACK_YELLOW_1, IDP_JACK_YELLOW_2},
    {IDP_JACK_PURPLE_1, IDP_JACK_PURPLE_2}, {IDP_JACK_PINK_1, IDP_JACK_PINK_2},
    {IDP_JACK_SQUARE_1, IDP_JACK_SQUARE_2}, {IDP_JACK_BLACK_1, IDP_JACK_BLACK_2},
    {IDP_JACK_BLACK_1, IDP_JACK_BLACK_2},   {IDP_JACK_BLACK_1, IDP_JACK_BLACK_2},
    {IDP_JACK_WHITE_1, IDP_JACK_WHITE_2},   {IDP_JACK_BLACK_1, IDP_JACK_BLACK_2},
};

// The loop stops before kSpectrumSliderStyle, so style 4 keeps the channel colours it already has.
void SetChannels(std::array<SliderStyle, kSliderStyleCount>& styles, COLORREF firstChannel2) {
    for (int style = 0; style < kSpectrumSliderStyle; ++style) {
        styles[style].channel1 = kChannel1;
        styles[style].channel2 = style == 0 ? firstChannel2 : kChannel2;
    }
}

}  // namespace

std::array<UINT, kJackImagesPerColour> JackResourceIds(int colour) {
    return colour >= 0 && colour < kJackColourCount ? kJackResources[colour] : kJackResources[1];
}

CThemeSettings::CThemeSettings() {
    LoadTheme(Theme::Blue);
}

void CThemeSettings::SetButtonBitmaps() {
    m_bitmaps.minimise = IDB_MINIMISE;
    m_bitmaps.close = IDB_CLOSE;
    m_bitmaps.help = IDB_HELP;
    m_bitmaps.playbackOn = IDB_TAB_PLAYBACK_ON;
    m_bitmaps.recordOn = IDB_TAB_RECORD_ON;
    m_bitmaps.preferencesOn = IDB_TAB_PREFERENCES_ON;
    m_bitmaps.playbackOff = IDB_TAB_PLAYBACK_OFF;
    m_bitmaps.recordOff = IDB_TAB_RECORD_OFF;
    m_bitmaps.preferencesOff = IDB_TAB_PREFERENCES_OFF;
}

// The generation rises before the load, even when the number is the same as before. Numbers 0 to 2
// take the table, 3 the machine level, and any other number, negative ones included, the user
// level.
void CThemeSettings::LoadTheme(int index) {
    ++m_generation;
    if (index >= Theme::Blue && index <= Theme::Silver) return LoadBuiltIn(index);
    LoadLevel(index == Theme::Machine ? m_machine : m_user, index == Theme::Machine);
}

void CThemeSettings::LoadBuiltIn(int index) {
    const BuiltInTheme& theme = kBuiltInThemes[index];
    SetButtonBitmaps();
    m_bitmaps.background = theme.background;
    m_bitmaps.title = theme.title;

    const DWORD graphics = m_active.values.graphics;  // the active copy is never read
    // A fresh level drops the image paths and jack files that an earlier LoadLevel left, so that
    // the resource pictures show again. The graphics value is carried across the reset.
    m_active = ThemeLevel{};
    m_active.values.graphics = graphics;
    m_active.values.textColor = theme.textColor;
    m_active.values.hoverColor = theme.hoverColor;
    m_active.values.groupColor1 = theme.groupColor1;
    m_active.values.groupColor2 = theme.groupColor2;

    for (int style = 0; style < kSliderStyleCount; ++style) {
        m_sliderStyles[style].pressedThumb = theme.pressedThumb[style];
        m_sliderStyles[style].thumb = theme.thumb[style];
    }
    SetChannels(m_sliderStyles, theme.firstChannel2);
}

void CThemeSettings::LoadLevel(const ThemeLevel& level, bool machine) {
    SetButtonBitmaps();
    m_bitmaps.background = IDB_BACKGROUND;
    m_bitmaps.title = IDB_TITLE;

    m_active.values = level.values;
    // The level's own group style does not reach the active copy; the fixed one takes its place.
    m_active.values.groupStyle = kActiveGroupStyle;
    const bool dark = level.values.graphics == kGraphicsDark;
    // The user level's group colours follow from its graphics value: dark gives 0x3C3C3C and
    // 0xFFFFFF, anything else gives 0 and so the system colours. The machine level keeps the
    // colours it holds.
    if (!machine) {
        m_active.values.groupColor1 = dark ? kDarkGroupColor1 : 0;
        m_active.values.groupColor2 = dark ? kDarkGroupColor2 : 0;
    }
    // The user level shows only its own background: the built-in caption and tab bitmaps stay.
    if (machine) {
        m_active.images = level.images;
    } else {
        m_active.images = ThemeImages{};
        m_active.images.background = level.images.background;
    }
    m_active.jackImages = level.jackImages;

    for (int style = 0; style < kSliderStyleCount; ++style) {
        m_sliderStyles[style].pressedThumb = level.values.sliderColor;
        m_sliderStyles[style].thumb = level.values.sliderColor;
    }
    // Has to follow the loop, which gives every style the slider colour. A dark level with slider
    // colour 0xFFC819 ends with style 4 pressed in 0xFFC819 and its idle thumb in 0x000000.
    m_sliderStyles[kSpectrumSliderStyle].thumb = dark ? kThumbOnDark : kThumbOnLight;
    SetChannels(m_sliderStyles, kLevelChannel2);
}

}  // namespace zelk
