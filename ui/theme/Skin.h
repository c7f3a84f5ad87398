// The records of a skin description file: the exchange area between a theme level and the file.
// A level's values are copied in, the file overwrites what it names, and they are copied back.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace zelk {

inline constexpr int kSkinElementCount = 26;
inline constexpr int kSkinNumberCount = 4;  // A1 to A4
inline constexpr int kSkinColourCount = 6;  // C1 to C5 and one colour that has no tag
inline constexpr int kSkinTaggedColours = 5;
inline constexpr int kSkinImageCount = 3;  // IM1 to IM3
inline constexpr COLORREF kSkinBlankColour = 0xFFFFFF;

struct SkinElement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    std::array<int32_t, kSkinNumberCount> a{};
    std::array<COLORREF, kSkinColourCount> c{kSkinBlankColour, kSkinBlankColour, kSkinBlankColour,
                                             kSkinBlankColour, kSkinBlankColour, kSkinBlankColour};
    std::wstring name;
    std::array<std::wstring, kSkinImageCount> im;

    bool operator==(const SkinElement&) const = default;
};

using SkinElements = std::array<SkinElement, kSkinElementCount>;

// What each element carries.
namespace SkinId {
inline constexpr int Brand = 0;  // name: the brand name; IM1: its logo
inline constexpr int Background = 1;
inline constexpr int Minimise = 2;
inline constexpr int Close = 3;
inline constexpr int Help = 4;
inline constexpr int PlaybackTab = 5;  // IM1 selected, IM2 unselected
inline constexpr int RecordTab = 6;
inline constexpr int PreferencesTab = 7;
inline constexpr int Texts = 8;        // C1 text, C2 hover, C3 and C4 the selected and other tabs' texts
inline constexpr int Spectrum = 9;     // C1, C2 the bar gradient
inline constexpr int Tree = 10;        // C1 to C4 background, C5 and the sixth colour text
inline constexpr int Sliders = 11;     // A1 alpha, C1 colour
inline constexpr int GroupBoxes = 12;  // A1 style, C1 and C2 frame colours
inline constexpr int Graphics = 13;    // A1: 1 dark, 0 light
inline constexpr int JackMap = 14;     // C1 panel fill
inline constexpr int FirstJack = 15;   // 15 to 25: IM1 and IM2 of a jack colour
inline constexpr int LastJack = 25;
}  // namespace SkinId

}  // namespace zelk
