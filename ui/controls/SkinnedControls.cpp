#include "ui/controls/SkinnedControls.h"

#include <algorithm>

#include "core/App.h"

namespace zelk {

namespace {

constexpr COLORREF kSliderThumb = 0xEEB505;
constexpr COLORREF kSliderPressedThumb = 0xFFC819;
constexpr HsvColor kHueStart{0.0f, 0.85f, 1.0f};
constexpr HsvColor kHueEnd{240.0f, 0.85f, 1.0f};

}  // namespace

CVekslider::CVekslider() {
    m_thumbColor = kSliderThumb;
    m_pressedThumbColor = kSliderPressedThumb;
    m_alpha = kOpaqueAlpha;
    m_drawMode = SliderMode::TickLines;
}

void CVekslider::RefreshSkin() {
    if (!m_skin.ThemeChanged()) return;
    const CThemeSettings& theme = m_skin.App()->m_theme;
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
    if (!m_skin.ThemeChanged()) return;
    const CThemeSettings& theme = m_skin.App()->m_theme;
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
    if (m_skin.ThemeChanged()) DropBackground();
}

}  // namespace zelk
