// CEqualizer: the graphic equalizer of an endpoint whose driver has no live spectrum. Each band shows
// its centre frequency, a vertical slider with the highest gain at the top, and its gain in decibels;
// the preset box loads the driver's presets and saves the custom one. Every movement of a slider
// reaches the driver at once.
#pragma once

#include <array>
#include <memory>

#include "pages/playback/EqualizerBase.h"
#include "res/UiIds.h"

namespace zelk {

class CEqualizer : public CEqualizerBase {
  public:
    static constexpr UINT kTemplate = IDD_EQUALIZER;
    CEqualizer();

    BOOL OnSetActive() override;

  protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

  private:
    // The controls that the page makes for one band.
    struct BandControls {
        CVekstatic label;
        CVekslider slider;
        CWnd gain;  // a read-only edit box
    };

    void InitBands();
    // Returns the slider's right edge.
    int CreateBandControls(UINT band, int x, int y, int width, int sliderHeight);
    void DestroyBandControls();
    // The slider's position for the band's gain: the top of the slider is the highest gain.
    int BandPosition(UINT band) const;
    void ShowGain(UINT band);
    int Range() const { return static_cast<int>(m_gainMaximum - m_gainMinimum); }

    Answer OnVScroll(WPARAM code, LPARAM scrollBar);
    Answer OnCtlColorStatic(WPARAM dc, LPARAM control);
    void OnPresetLoad();
    void OnSelchangePreset();

    CVekgroup m_presetBox;
    std::array<std::unique_ptr<BandControls>, kMaxEqBands> m_bands;
};

}  // namespace zelk
