// The skinned slider, spectrum graph and button: each fills in its base's paint hook to take the active
// theme's colours, and to copy the parent's new background, whenever the theme number has changed.
#pragma once

#include "platform/kits/ButtonST.h"
#include "ui/controls/FftEqCtrl.h"
#include "ui/controls/SkinFollower.h"
#include "ui/controls/SliderCtrl.h"

namespace zelk {

class CVekslider : public CTSliderCtrl {
  public:
    CVekslider();
    void RefreshSkin() override;

    // The theme's slider style whose colours it takes, 0 to 4; read at the first paint and at each
    // theme change.
    int m_styleIndex = 0;

  private:
    SkinFollower m_skin;
};

class CVekffteq : public CFFTEQctrl {
  public:
    void RefreshSkin() override;

  private:
    SkinFollower m_skin;
};

class CVekbutton : public CXPStyleButtonST {
  public:
    CVekbutton() { UseVisualStyles(false); }
    void RefreshSkin() override;

  private:
    SkinFollower m_skin;
};

}  // namespace zelk
