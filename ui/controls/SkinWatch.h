// What every skinned control keeps to know when to take the theme again: the theme source that the
// window it stands in hands it, and the theme it last applied. A control asks at each paint; the answer
// is the theme only when it changed since the last look, by number or by a reload under the same
// number, so that no control keeps an earlier theme's colours or background.
#pragma once

#include <windows.h>

#include "ui/theme/ThemeSource.h"

namespace zelk {

// A skinned control's question to the window it stands in: the answer is that window's
// const IThemeSource*, or 0 while it has none.
inline constexpr UINT WM_GET_THEME_SOURCE = WM_APP + 1;
inline LRESULT ThemeSourceAnswer(const IThemeSource* source) {
    return reinterpret_cast<LRESULT>(source);
}

class CSkinWatch {
  public:
    // The theme when it changed since the last call, else null; null too while the control's window
    // hands it no source, so that the control keeps its own colours and asks again at its next paint.
    const CThemeSettings* Changed(HWND control);

    int m_nSkinTheme = -1;  // the Config_Theme last applied

  private:
    const IThemeSource* m_source = nullptr;  // kept once the window has handed it
    unsigned m_generation = 0;               // the theme load last applied
};

}  // namespace zelk
