// Where the skinned controls take the theme from: the theme settings and the theme number that loaded
// them. The application object is the one source; a window hands it to the skinned controls inside it.
#pragma once

#include "ui/theme/ThemeSettings.h"

namespace zelk {

class IThemeSource {
  public:
    virtual const CThemeSettings& Theme() const = 0;
    // Config_Theme: a control takes the theme again whenever this differs from the number it applied.
    virtual int ThemeNumber() const = 0;

  protected:
    ~IThemeSource() = default;
};

}  // namespace zelk
