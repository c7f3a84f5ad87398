#include "ui/controls/Skinned.h"

#include <algorithm>

#include "res/Resource.h"

namespace zelk {

namespace {

constexpr COLORREF kSkinText = 0xFFFFFF;
constexpr COLORREF kRadioHover = 0x30B3F8;
constexpr COLORREF kSliderThumb = 0xEEB505;
constexpr COLORREF kSliderPressedThumb = 0xFFC819;
constexpr HsvColor kHueStart{0.0f, 0.85f, 1.0f};
constexpr HsvColor kHueEnd{240.0f, 0.85f, 1.0f};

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
    const CThemeSettings* settings = m_skin.Changed(GetSafeHwnd());
    if (!settings) return;
    m_background.Drop();
    const ThemeValues& theme = settings->m_active.values;
    SetTextColor(m_highlight == 1 ? theme.hoverColor : theme.textColor);
}

CVekcheck::CVekcheck() {
    LoadGlyphs(*this, IDB_CHECK_ON, IDB_CHECK_OFF, kTopLeftPixel);
    SetTextColor(kSkinText, 0);
}

void CVekcheck::RefreshSkin() {
    const CThemeSettings* settings = m_skin.Changed(GetSafeHwnd());
    if (!settings) return;
    m_background.Drop();
    const ThemeValues& theme = settings->m_active.values;
    SetTextColor(theme.textColor, theme.hoverColor);
}

CVekradio::CVekradio() {
    LoadGlyphs(*this, IDB_RADIO_ON, IDB_RADIO_OFF, kMagenta);
    SetTextColor(kSkinText, kRadioHover);
}

void CVekradio::RefreshSkin() {
    const CThemeSettings* settings = m_skin.Changed(GetSafeHwnd());
    if (!settings) return;
    m_background.Drop();
    SetTextColor(settings->m_active.values.textColor, 0);
}

CVekgroup::CVekgroup() {
    m_textColor = kSkinText;
    m_frameStyle = GroupFrame::Rounded;
}

void CVekgroup::RefreshSkin() {
    const CThemeSettings* settings = m_skin.Changed(GetSafeHwnd());
    if (!settings) return;
    const ThemeValues& theme = settings->m_active.values;
    m_textColor = theme.textColor;
    const int style = static_cast<int>(theme.groupStyle);
    m_frameStyle =
        std::ranges::find(kGroupFrames, style) != std::end(kGroupFrames) ? style : GroupFrame::Etched;
    m_frameColor1 = theme.groupColor1 ? theme.groupColor1 : m_disabledColor1;
    m_frameColor2 = theme.groupColor2 ? theme.groupColor2 : m_disabledColor2;
}

CVekslider::CVekslider() {
    m_thumbColor = kSliderThumb;
    m_pressedThumbColor = kSliderPressedThumb;
    m_alpha = kOpaqueAlpha;
    m_drawMode = SliderMode::TickLines;
}

void CVekslider::RefreshSkin() {
    const CThemeSettings* settings = m_skin.Changed(GetSafeHwnd());
    if (!settings) return;
    const CThemeSettings& theme = *settings;
    m_background.Drop();
    m_styleIndex = std::clamp(m_styleIndex, 0, kSliderStyleCount - 1);
    const SliderStyle& style = theme.m_sliderStyles[static_cast<size_t>(m_styleIndex)];
    m_thumbColor = style.thumb;
    m_pressedThumbColor = style.pressedThumb;
    m_channelColor1 = style.channel1;
    m_channelColor2 = style.channel2;
    m_alpha = static_cast<int>(std::min<DWORD>(theme.m_active.values.sliderAlpha, kOpaqueAlpha));
}

void CVekffteq::RefreshSkin() {
    const CThemeSettings* settings = m_skin.Changed(GetSafeHwnd());
    if (!settings) return;
    const CThemeSettings& theme = *settings;
    const ThemeValues& values = theme.m_active.values;
    m_background.Drop();
    m_textColor = values.textColor;
    m_handleColor = theme.m_sliderStyles[kSpectrumSliderStyle].pressedThumb;
    m_handleDotColor = theme.m_sliderStyles[kSpectrumSliderStyle].thumb;
    m_hueStepped = values.fftGrad1 == 0 && values.fftGrad2 == 0;
    if (m_hueStepped) {
        m_startHsv = kHueStart;
        m_endHsv = kHueEnd;
    } else {
        m_barTopColor = values.fftGrad1;
        m_barColor = values.fftGrad2;
    }
}

void CVekbutton::RefreshSkin() {
    if (m_skin.Changed(GetSafeHwnd())) DropBackground();
}

}  // namespace zelk
