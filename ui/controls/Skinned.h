// The skinned controls of the pages: each takes the active theme's colours into its owner-drawn base
// whenever the theme has changed since it last looked, at its next paint. Labels also drop their copy of
// the parent's pixels then, so that they show the new background, and so do the slider, the spectrum
// graph and the button.
#pragma once

#include "platform/kits/ButtonST.h"
#include "ui/controls/FftEqCtrl.h"
#include "ui/controls/GlyphButton.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/SkinWatch.h"
#include "ui/controls/SliderCtrl.h"
#include "ui/controls/TransparentStatic.h"

namespace zelk {

class CVekstatic : public CTransparentStatic {
  public:
    CVekstatic();
    // 1 draws the text in the theme's hover colour; read when the theme is taken.
    int m_highlight = 0;

  protected:
    void RefreshSkin() override;

  private:
    CSkinWatch m_skin;
};

class CVekcheck : public CCheck {
  public:
    CVekcheck();

  protected:
    void RefreshSkin() override;

  private:
    CSkinWatch m_skin;
};

class CVekradio : public CTRadioButton {
  public:
    CVekradio();

  protected:
    // Takes the text colour only: the radio button keeps its own hover colour.
    void RefreshSkin() override;

  private:
    CSkinWatch m_skin;
};

class CVekgroup : public CSxGroupBox {
  public:
    CVekgroup();

  protected:
    void RefreshSkin() override;

  private:
    CSkinWatch m_skin;
};

class CVekslider : public CTSliderCtrl {
  public:
    CVekslider();
    // The theme's slider style whose colours it takes, 0 to 4; read when the theme is taken.
    int m_styleIndex = 0;

  protected:
    void RefreshSkin() override;

  private:
    CSkinWatch m_skin;
};

class CVekffteq : public CFFTEQctrl {
  protected:
    void RefreshSkin() override;

  private:
    CSkinWatch m_skin;
};

// Always drawn by the kit itself, never with the system's visual styles.
class CVekbutton : public CXPStyleButtonST {
  public:
    CVekbutton() { UseVisualStyles(false); }

  protected:
    void RefreshSkin() override;

  private:
    CSkinWatch m_skin;
};

}  // namespace zelk
