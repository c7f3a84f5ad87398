// A theme source of the tests' own: the settings and the theme number that a host hands to the
// skinned controls on it.
#pragma once

#include "ui/controls/SkinWatch.h"
#include "ui/theme/ThemeSource.h"

namespace zelk::testing {

struct TestTheme final : IThemeSource {
    const CThemeSettings& Theme() const override { return settings; }
    int ThemeNumber() const override { return number; }

    CThemeSettings settings;
    int number = 0;
};

}  // namespace zelk::testing
