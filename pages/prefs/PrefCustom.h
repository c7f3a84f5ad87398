// The custom theme page: which theme the window wears, and the custom theme's background image,
// graphics, text and slider colours, with the window's opacity. Every change shows at once on the whole
// window; the values live in the application object, which stores them at shutdown.
#pragma once

#include "pages/common/VekDialog.h"
#include "platform/Controls.h"
#include "platform/kits/ColourPicker.h"
#include "res/UiIds.h"
#include "ui/controls/Skinned.h"

namespace zelk {

class CPrefCustom : public CVekdialog {
  public:
    static constexpr UINT kTemplate = IDD_PREF_CUSTOM;
    CPrefCustom();

    BOOL OnSetActive() override;
    // Loads the chosen theme (a custom one under a new number) and re-skins the window.
    void ApplyTheme();
    bool PreTranslateMessage(MSG& message) override;

  protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

  private:
    void FillThemeList();
    void SetOpacity(int percent);
    // The custom controls are live only while the custom theme is chosen.
    void OnPaint();
    void OnSelchangeTheme();
    void OnHScroll(WPARAM code, LPARAM scrollBar);
    void OnBrowse();
    // A typed path takes effect as soon as it names a picture, and an emptied box at once.
    void OnChangeBackground();
    // Once the box is confirmed, with Enter or by leaving it, it shows the path of the picture in use.
    void ShowBackgroundInUse();
    void OnDark();
    void OnLight();
    LRESULT OnColourChange(WPARAM colour, LPARAM id);

    CVekgroup m_frame;
    CVekgroup m_themeBox;
    CComboBox m_themeList;
    CVekstatic m_themeText;
    CVekgroup m_customBox;
    CVekgroup m_backgroundBox;
    CWnd m_backgroundPath;
    CButton m_browse;
    CVekgroup m_graphicsBox;
    CVekradio m_dark;
    CVekradio m_light;
    CXColourPicker m_textColour;
    CVekstatic m_textColourText;
    CXColourPicker m_sliderColour;
    CVekstatic m_sliderColourText;
    CVekgroup m_opacityBox;
    CVekslider m_opacity;
    CVekstatic m_opacityText;
};

}  // namespace zelk
