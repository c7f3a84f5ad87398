// CEqualizerFFT: the equalizer of an endpoint whose driver analyses what it plays. A graph shows the
// spectrum, fetched 25 times a second while the page is current, under one handle per band; dragging a
// handle sets the band's gain when it is let go. The preset box works as on the slider page, and the
// page follows preset changes that the audio service announces.
#pragma once

#include "pages/playback/EqualizerBase.h"
#include "res/UiIds.h"

namespace zelk {

class CEqualizerFFT : public CEqualizerBase {
  public:
    static constexpr UINT kTemplate = IDD_EQUALIZER_FFT;
    CEqualizerFFT();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

  protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

  private:
    void InitBands();
    void UpdateGraphBands();
    // The span that the spectrum covers: the lowest and the highest band.
    float LowHertz() const { return m_bandFrequency[0]; }
    float HighHertz() const { return m_bandFrequency[m_Nbands < 2 ? 1 : m_Nbands - 1]; }
    void StopAnalysis();

    Answer OnTimer(WPARAM, LPARAM);
    LRESULT OnBandChanged(WPARAM band, LPARAM phase);
    LRESULT OnPresetChanged(WPARAM, LPARAM);
    void OnSelchangePreset();
    void OnDestroy();

    CButton m_save;
    CVekstatic m_presetLabel;
    CVekffteq m_graph;
    int m_bins = 0;
    // The endpoint whose analysis the page started, until it stops it.
    DWORD m_analysing = 0;
};

}  // namespace zelk
