// How the main window and the skinned controls look: the frame bitmaps, the image files that replace
// them, the colours and drawing values of the controls and the jack pictures of the port map. Each
// configurable value has three levels: the active one, which only LoadTheme fills and every drawing
// part reads; the machine level (installation values and the machine skin); and the user level
// (the user's values, the user skin and the custom theme page), which is written back at shutdown.
#pragma once

#include <windows.h>

#include <array>
#include <string>

namespace zelk {

// Theme numbers: 0 to 2 are built in, 3 loads the machine level, 4 and above the user level.
namespace Theme {
inline constexpr int Blue = 0;
inline constexpr int Graphite = 1;
inline constexpr int Silver = 2;
inline constexpr int Machine = 3;
inline constexpr int User = 4;
}  // namespace Theme

inline constexpr DWORD kGraphicsDark = 1;
inline constexpr DWORD kGraphicsLight = 0;
inline constexpr DWORD kActiveGroupStyle = 13;

// The values that every level holds; colours are 0x00BBGGRR.
struct ThemeValues {
    DWORD graphics = kGraphicsDark;  // machine and user levels only
    DWORD groupStyle = kActiveGroupStyle;
    DWORD sliderAlpha = 255;
    COLORREF textColor = 0xFFFFFF;
    COLORREF hoverColor = 0xF0C855;
    COLORREF sliderColor = 0xFFC819;
    COLORREF fftGrad1 = 0;  // both 0: the spectrum graph's own colour ramp
    COLORREF fftGrad2 = 0;
    COLORREF groupColor1 = 0;  // 0 keeps the system colours
    COLORREF groupColor2 = 0;
    COLORREF treeColor1 = 0;  // all four 0: the main window's own tree colours
    COLORREF treeColor2 = 0;
    COLORREF treeColor3 = 0;
    COLORREF treeColor4 = 0;
    COLORREF treeTextColor1 = 0xFFFFFF;
    COLORREF treeTextColor2 = 0xFFFFFF;
    COLORREF navTextColor1 = 0;  // the selected section tab
    COLORREF navTextColor2 = 0;  // the other section tabs
    COLORREF jackPanelColor = 0x505050;
};

// Image files that replace built-in bitmaps; an empty path keeps the bitmap.
struct ThemeImages {
    std::wstring background;
    std::wstring minimise;
    std::wstring close;
    std::wstring help;
    std::wstring playbackOn;  // On: the selected tab, Off: the others
    std::wstring playbackOff;
    std::wstring recordOn;
    std::wstring recordOff;
    std::wstring preferencesOn;
    std::wstring preferencesOff;
};

// The jack colour codes of the port map.
inline constexpr int kJackColourCount = 16;
inline constexpr int kJackImagesPerColour = 2;
using JackImagePair = std::array<std::wstring, kJackImagesPerColour>;

struct ThemeLevel {
    ThemeValues values;
    ThemeImages images;
    std::array<JackImagePair, kJackColourCount> jackImages;  // empty names show the resource pictures
};

// The colours of one slider style.
struct SliderStyle {
    COLORREF pressedThumb = 0;
    COLORREF thumb = 0;
    COLORREF channel1 = 0;  // the two colours of the two-colour channel
    COLORREF channel2 = 0;
};
inline constexpr int kSliderStyleCount = 5;
inline constexpr int kSpectrumSliderStyle = 4;  // also the spectrum graph's two drawing colours

// Resource ids of the frame bitmaps that the active theme shows.
struct ThemeBitmaps {
    UINT background = 0;
    UINT title = 0;
    UINT minimise = 0;
    UINT close = 0;
    UINT help = 0;
    UINT playbackOn = 0;
    UINT recordOn = 0;
    UINT preferencesOn = 0;
    UINT playbackOff = 0;
    UINT recordOff = 0;
    UINT preferencesOff = 0;
};

// The resource pictures of a jack colour code; a code outside 0 to 15 gets the black ones.
std::array<UINT, kJackImagesPerColour> JackResourceIds(int colour);

class CThemeSettings {
  public:
    // Defaults in every level, then theme 0.
    CThemeSettings();

    void LoadTheme(int index);
    void SetButtonBitmaps();
    // Grows with every load, so that a reload under the same theme number is seen as a change.
    unsigned Generation() const { return m_generation; }

    ThemeLevel m_active;
    ThemeLevel m_machine;
    ThemeLevel m_user;
    ThemeBitmaps m_bitmaps;
    std::array<SliderStyle, kSliderStyleCount> m_sliderStyles{};

  private:
    unsigned m_generation = 0;
    void LoadBuiltIn(int index);
    void LoadLevel(const ThemeLevel& level, bool machine);
};

}  // namespace zelk
