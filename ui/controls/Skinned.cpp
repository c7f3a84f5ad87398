#include "ui/controls/Skinned.h"

#include <algorithm>

namespace zelk {

namespace {

constexpr COLORREF kSkinText = 0xFFFFFF;
constexpr COLORREF kRadioHover = 0x30B3F8;

// Glyph bitmaps, 16 by 16: the check box's on a black border, the radio button's on magenta.
constexpr UINT kCheckOnGlyph = 291;
constexpr UINT kCheckOffGlyph = 292;
constexpr UINT kRadioOnGlyph = 303;
constexpr UINT kRadioOffGlyph = 304;
// The check box leaves out the colour of each glyph's top-left pixel.
constexpr COLORREF kTopLeftPixel = 0;

constexpr int kGroupFrames[] = {GroupFrame::Single, GroupFrame::Etched, GroupFrame::Double,
                                GroupFrame::Rounded, GroupFrame::Filled};

// A glyph that does not load stays empty; the control then draws its label alone.
void LoadGlyphs(CGlyphButton& button, UINT on, UINT off, COLORREF transparent) {
    button.m_checkedGlyph.LoadBitmap(on);
    button.m_uncheckedGlyph.LoadBitmap(off);
    button.m_transparentGlyph = TRUE;
    button.m_glyphColor = transparent;
}

}  // namespace

CVekstatic::CVekstatic() {
    SetTextColor(kSkinText);
}

void CVekstatic::RefreshSkin() {
    const CZelkCPLApp* app = m_skin.Changed();
    if (!app) return;
    m_background.Drop();
    const ThemeValues& theme = app->m_theme.m_active.values;
    SetTextColor(m_highlight == 1 ? theme.hoverColor : theme.textColor);
}

CVekcheck::CVekcheck() {
    LoadGlyphs(*this, kCheckOnGlyph, kCheckOffGlyph, kTopLeftPixel);
    SetTextColor(kSkinText, 0);
}

void CVekcheck::RefreshSkin() {
    const CZelkCPLApp* app = m_skin.Changed();
    if (!app) return;
    const ThemeValues& theme = app->m_theme.m_active.values;
    SetTextColor(theme.textColor, theme.hoverColor);
}

CVekradio::CVekradio() {
    LoadGlyphs(*this, kRadioOnGlyph, kRadioOffGlyph, kMagenta);
    SetTextColor(kSkinText, kRadioHover);
}

void CVekradio::RefreshSkin() {
    const CZelkCPLApp* app = m_skin.Changed();
    if (!app) return;
    SetTextColor(app->m_theme.m_active.values.textColor, 0);
}

CVekgroup::CVekgroup() {
    m_textColor = kSkinText;
    m_frameStyle = GroupFrame::Rounded;
}

void CVekgroup::RefreshSkin() {
    const CZelkCPLApp* app = m_skin.Changed();
    if (!app) return;
    const ThemeValues& theme = app->m_theme.m_active.values;
    m_textColor = theme.textColor;
    const int style = static_cast<int>(theme.groupStyle);
    m_frameStyle =
        std::ranges::find(kGroupFrames, style) != std::end(kGroupFrames) ? style : GroupFrame::Etched;
    m_frameColor1 = theme.groupColor1 ? theme.groupColor1 : m_disabledColor1;
    m_frameColor2 = theme.groupColor2 ? theme.groupColor2 : m_disabledColor2;
}

}  // namespace zelk
