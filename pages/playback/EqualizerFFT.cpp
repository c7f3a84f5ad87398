/*
 * Feeds one graph with two streams: the band gains, which change on a drag or a preset, and the
 * spectrum, which a timer fetches. Activation prepares the bands for a new endpoint, starts the
 * driver's analysis and then the timer; deactivation and destruction stop both. m_analysing
 * remembers where the analysis runs, so that it is stopped on that endpoint even after the current
 * one has changed. Gains travel from the driver through m_bandGain to the graph, and from a
 * released handle back to the driver.
 */
#include "pages/playback/EqualizerFFT.h"

#include <algorithm>

#include "core/Localize.h"
#include "core/Log.h"
#include "core/driver/Service.h"
#include "res/pages/equalizer.h"
#include "ui/drawing/Draw.h"
#include "ui/drawing/Layout.h"

namespace zelk {

namespace {

constexpr float kGainMinimum = -15.0f;
constexpr float kGainMaximum = 15.0f;
constexpr int kSpectrumBins = 32;
constexpr int kGraphDivisions = 16;
constexpr UINT_PTR kSpectrumTimer = 5;
constexpr UINT kSpectrumPeriodMs = 40;
// The span of a driver with fewer than two bands.
constexpr float kLowestHertz = 31.0f;
constexpr float kHighestHertz = 16000.0f;
// Bar values run opposite to levels, so 1 stands for a level of 0.
constexpr float kEmptyBar = 1.0f;

// The preset column stands right of the graph, 10 pixels in from the page frame.
constexpr int kColumnRight = 440;
constexpr int kLabelTop = 8;
constexpr int kColumnGap = 10;
constexpr int kButtonGap = 2;
constexpr int kGraphLeft = 10;
constexpr int kGraphRight = 430;
constexpr int kGraphBottom = 230;

constexpr UINT kPresetControls[] = {IDC_PRESET_COMBO, IDC_PRESET_LABEL, IDC_PRESET_SAVE};

}  // namespace

CEqualizerFFT::CEqualizerFFT() : CEqualizerBase(kTemplate, kGainMinimum, kGainMaximum) {
    On(WM_TIMER, &CEqualizerFFT::OnTimer);
    On(WM_EQ_BAND_CHANGE, &CEqualizerFFT::OnBandChanged);
    On(driver::WM_EQ_PRESET_CHANGE, &CEqualizerFFT::OnPresetChanged);
    On(WM_DESTROY, &CEqualizerFFT::OnDestroy);
    OnCommand(IDC_PRESET_COMBO, CBN_SELCHANGE, &CEqualizerFFT::OnSelchangePreset);
}

void CEqualizerFFT::DoDataExchange(CDataExchange& dx) {
    dx.Control(IDC_PRESET_SAVE, m_save);
    dx.Control(IDC_PRESET_LABEL, m_presetLabel);
    dx.Control(IDC_PRESET_COMBO, m_preset);
    dx.Control(IDC_FFT_GRAPH, m_graph);
}

bool CEqualizerFFT::OnInitDialog() {
    InitPage();
    const CClientDC dc(GetSafeHwnd());
    const int fh = GetFontHeight(&dc, &m_font);
    m_save.SetWindowText(LocalizeCString(L"IDS_PRESET_SAVE"));
    m_presetLabel.SetWindowText(LocalizeCString(L"IDS_PRESET_BOX"));

    RECT combo{};
    GetCtrlRect(GetSafeHwnd(), IDC_PRESET_COMBO, combo);
    const int cw = RectWidth(combo);
    const int ch = RectHeight(combo);
    // The column's right edge is fixed and its width is the combo box's. With a width of 100 the
    // column spans 340 to 440 and the graph 10 to 330, which leaves a gap of 10 between them.
    const int x = kColumnRight - cw;
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    m_preset.SetWindowPos(nullptr, x, fh + kColumnGap, 0, 0, flags | SWP_NOSIZE);
    m_presetLabel.SetWindowPos(nullptr, x, kLabelTop, cw, fh, flags);
    m_save.SetWindowPos(nullptr, x, fh + kColumnGap + ch + kButtonGap, cw, ch, flags);
    const int graphTop = fh + ch + 2 * kColumnGap;
    m_graph.SetWindowPos(nullptr, kGraphLeft, graphTop, kGraphRight - kGraphLeft - cw,
                         kGraphBottom - graphTop, flags);

    m_pApp->RegisterServiceWindow(GetSafeHwnd(), L" CEqualizerFFT");
    return true;
}

BOOL CEqualizerFFT::OnSetActive() {
    if (m_bandEndpoint != m_pApp->m_currentEndpoint) {
        // The endpoint changed while the page was current: its analysis is no longer wanted.
        StopAnalysis();
        m_Nbands = 0;
        m_bandEndpoint = m_pApp->m_currentEndpoint;
        InitBands();
    }
    SelectStoredPreset();
    if (m_bandEndpoint && m_pApp->HasAnalysis()) {
        m_pApp->StartAnalysis(m_bandEndpoint);
        m_analysing = m_bandEndpoint;
    }
    // The timer runs even for an endpoint without analysis; OnTimer then returns before it fetches
    // anything.
    SetTimer(kSpectrumTimer, kSpectrumPeriodMs);
    return TRUE;
}

BOOL CEqualizerFFT::OnKillActive() {
    KillTimer(kSpectrumTimer);
    StopAnalysis();
    return TRUE;
}

void CEqualizerFFT::StopAnalysis() {
    // Clearing m_analysing makes a second call harmless, as when OnDestroy follows OnKillActive.
    if (m_analysing && m_pApp->HasAnalysis()) m_pApp->StopAnalysis(m_analysing);
    m_analysing = 0;
}

// Covers a page that is destroyed while it is still current.
void CEqualizerFFT::OnDestroy() {
    KillTimer(kSpectrumTimer);
    StopAnalysis();
}

void CEqualizerFFT::InitBands() {
    m_Nbands = std::min<UINT>(ReadBandCount(), kMaxEqBands);
    // Without bands there is nothing for a preset to change, so the preset controls are hidden and
    // only the spectrum remains.
    const int show = m_Nbands ? SW_SHOW : SW_HIDE;
    for (const UINT id : kPresetControls)
        ::ShowWindow(GetDlgItem(id), show);
    if (m_Nbands) {
        ReadBands();
        InitPresets();
        AddCustomEntry();
    }
    m_bins = kSpectrumBins;
    // LowHertz and HighHertz read entries 0 and 1 in this case, so both are filled, and the
    // captions become "31Hz" and "16kHz". It has to follow ReadBands, which would overwrite entry
    // 0 of a single band.
    if (m_Nbands < 2) {
        m_bandFrequency[0] = kLowestHertz;
        m_bandFrequency[1] = kHighestHertz;
    }
    m_graph.m_bins = std::min(m_bins, kMaxSpectrumBins);
    m_graph.m_bands = static_cast<int>(m_Nbands);
    m_graph.m_lowCaption = FrequencyText(LowHertz());
    m_graph.m_highCaption = FrequencyText(HighHertz());
    m_graph.m_minimum = m_gainMinimum;
    m_graph.m_maximum = m_gainMaximum;
    m_graph.m_divisions = kGraphDivisions;
    m_graph.m_curveMode = EqCurve::Lines;
    UpdateGraphBands();
}

void CEqualizerFFT::UpdateGraphBands() {
    const float range = m_gainMaximum - m_gainMinimum;
    for (UINT band = 0; band < m_Nbands; ++band)
        m_graph.m_bandLevels[band] =
            range > 0.0f ? std::clamp((m_bandGain[band] - m_gainMinimum) / range, 0.0f, 1.0f) : 0.0f;
    m_graph.Invalidate(true);
}

Answer CEqualizerFFT::OnTimer(WPARAM, LPARAM) {
    if (!m_bandEndpoint || !m_pApp->HasAnalysis()) return Default();
    // Bars for which the driver returns no level stay empty instead of keeping their last value.
    m_graph.m_barValues.fill(kEmptyBar);
    std::vector<float> levels;
    // A failed fetch leaves the screen as it is until the graph is next painted.
    if (FAILED(m_pApp->GetSpectrum(m_bandEndpoint, LowHertz(), HighHertz(), m_bins, levels)) ||
        levels.empty())
        return Default();
    for (size_t i = 0; i < levels.size(); ++i)
        m_graph.m_barValues[i] = kEmptyBar - levels[i];
    m_graph.Invalidate(true);
    return Default();
}

LRESULT CEqualizerFFT::OnBandChanged(WPARAM band, LPARAM phase) {
    // The band number arrives in a message, so it is checked before it indexes the gains.
    if (band >= kMaxEqBands) return 0;
    // Messages also come before the handle is released; the comparison keeps each of them from
    // storing the index again.
    if (m_preset.GetCurSel() != m_customIndex) SelectCustomEntry();
    const float gain = m_graph.m_bandGains[band];
    // Until the release only the graph changes; m_bandGain and the driver keep the old gain.
    if (phase == EqBandPhase::Released) {
        m_bandGain[band] = gain;
        DebugLog(L" DriverSetBandGain nband = %d  m_Gain = %f\n", static_cast<int>(band),
                 static_cast<double>(gain));
        if (band < m_Nbands && m_pApp->HasEqualizer())
            m_pApp->SetEqBandGain(m_bandEndpoint, static_cast<DWORD>(band), gain);
    }
    m_graph.Invalidate(true);
    return 0;
}

void CEqualizerFFT::OnSelchangePreset() {
    if (const auto chosen = ChosenPreset()) {
        // The entry is kept even when the driver then refuses the preset.
        StorePresetIndex(*chosen);
        if (SUCCEEDED(LoadPreset(*chosen))) {
            ReadBands();
            UpdateGraphBands();
        }
    }
    // The repaint lets OnPaint set the Save button for the chosen entry.
    Invalidate(true);
}

LRESULT CEqualizerFFT::OnPresetChanged(WPARAM, LPARAM) {
    // The service has changed the driver's preset already; the page only shows it.
    SelectStoredPreset();
    // Selecting in code does not repaint the page, so the button is updated by hand.
    UpdateSaveButton();
    ReadBands();
    UpdateGraphBands();
    return 0;
}

}  // namespace zelk
