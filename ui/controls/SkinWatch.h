// What every skinned control keeps to know when to take the theme again: the application, reached
// through the main window, and the theme it last applied. A control asks at each paint; the answer is
// the application only when the theme changed since the last look, by number or by a reload under the
// same number, so that no control keeps an earlier theme's colours or background.
#pragma once

#include "core/App.h"

namespace zelk {

class CSkinWatch {
  public:
    // The application when its theme changed since the last call, else null; null too while there is
    // no main window, so that the control keeps its own colours and asks again at its next paint.
    CZelkCPLApp* Changed();

    CZelkCPLApp* m_pApp = nullptr;
    int m_nSkinTheme = -1;  // the Config_Theme last applied

  private:
    unsigned m_generation = 0;  // the theme load last applied
};

}  // namespace zelk
