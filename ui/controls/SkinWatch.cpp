#include "ui/controls/SkinWatch.h"

namespace zelk {

const CThemeSettings* CSkinWatch::Changed(HWND control) {
    if (!m_source) {
        const LRESULT source = ::SendMessageW(::GetParent(control), WM_GET_THEME_SOURCE, 0, 0);
        m_source = reinterpret_cast<const IThemeSource*>(source);
        if (!m_source) return nullptr;
    }
    const CThemeSettings& settings = m_source->Theme();
    const int theme = m_source->ThemeNumber();
    const unsigned generation = settings.Generation();
    if (theme == m_nSkinTheme && generation == m_generation) return nullptr;
    m_nSkinTheme = theme;
    m_generation = generation;
    return &settings;
}

}  // namespace zelk
