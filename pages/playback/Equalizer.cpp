/*
 * Builds one column of label, slider and gain box per band and keeps the columns in step with the
 * driver's gains. Activation on a new endpoint drops the old columns, reads that endpoint's bands
 * and presets through CEqualizerBase and lays out new ones; on the same endpoint only the stored
 * preset is selected again. A slider movement runs from OnVScroll through m_bandGain to the gain
 * box, the driver and the custom entry. A loaded preset runs the other way, from the driver
 * through ReadBands to the sliders.
 */
#include "pages/playback/Equalizer.h"

#include <algorithm>
#include <cmath>

#include "core/Localize.h"
#include "core/Log.h"
#include "pages/common/PageLayout.h"
#include "platform/Format.h"
#include "res/pages/equalizer.h"
#include "ui/drawing/Draw.h"
#include "ui/drawing/Layout.h"

namespace zelk {

namespace {

constexpr float kGainMinimum = -36.0f;
constexpr float kGainMaximum = 15.0f;
// A driver that gives no band count still shows this many bands, at 0 Hz.
constexpr UINT kDefaultBands = 8;

constexpr UINT kPresetGroup[] = {IDC_PRESET_BOX, IDC_PRESET_COMBO, IDC_PRESET_SAVE, IDC_PRESET_LOAD};

// The band columns fill the page frame's width; the preset box sits at its top right.
constexpr int kColumnsWidth = 450;
constexpr int kColumnGap = 10;
constexpr int kPresetBoxRight = 430;
constexpr int kPresetBoxTop = 10;
constexpr int kBandsBelowBox = 20;
constexpr int kSliderSpan = 105;
constexpr int kSliderInset = 4;  // the slider is this much narrower than its column
constexpr int kGainInset = 15;
constexpr int kGainPadding = 4;
constexpr int kSliderStyle = 1;
constexpr int kTickFrequency = 3;
constexpr int kPageSize = 3;

constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_CENTER;
// TBS_AUTOTICKS is what lets SetTicFreq space the marks: one every 3 steps over a range of 51.
constexpr DWORD kSliderStyleBits = WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_VERT | TBS_BOTH | TBS_AUTOTICKS;
constexpr DWORD kGainStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY | ES_CENTER;

// Rounds to whole decibels and pads to two characters: -12.3 becomes "-12", and 4.6 becomes a
// blank and a 5.
std::wstring GainText(float decibels) {
    return Format(L"%2.0f", static_cast<double>(decibels));
}

}  // namespace

// The Save button needs no entry here, because the base constructor registers its handler for both
// pages.
CEqualizer::CEqualizer() : CEqualizerBase(kTemplate, kGainMinimum, kGainMaximum) {
    On(WM_VSCROLL, &CEqualizer::OnVScroll);
    On(WM_CTLCOLORSTATIC, &CEqualizer::OnCtlColorStatic);
    OnCommand(IDC_PRESET_LOAD, BN_CLICKED, &CEqualizer::OnPresetLoad);
    OnCommand(IDC_PRESET_COMBO, CBN_SELCHANGE, &CEqualizer::OnSelchangePreset);
}

void CEqualizer::DoDataExchange(CDataExchange& dx) {
    dx.Control(IDC_PRESET_BOX, m_presetBox);
    dx.Control(IDC_PRESET_COMBO, m_preset);
}

bool CEqualizer::OnInitDialog() {
    InitPage();
    m_presetBox.SetText(LocalizeCString(L"IDS_PRESET_BOX"));
    SetDlgItemTextW(GetSafeHwnd(), IDC_PRESET_LOAD, LocalizeCString(L"IDS_PRESET_LOAD").c_str());
    SetDlgItemTextW(GetSafeHwnd(), IDC_PRESET_SAVE, LocalizeCString(L"IDS_PRESET_SAVE").c_str());
    return true;
}

BOOL CEqualizer::OnSetActive() {
    // The order matters: DestroyBandControls counts by the old m_Nbands, and InitBands asks the
    // driver about m_bandEndpoint, so the new endpoint is set between the two.
    if (m_bandEndpoint != m_pApp->m_currentEndpoint) {
        DestroyBandControls();
        m_bandEndpoint = m_pApp->m_currentEndpoint;
        InitBands();
    }
    // Nothing is loaded: the sliders show what the driver holds.
    SelectStoredPreset();
    return TRUE;
}

void CEqualizer::InitBands() {
    const CClientDC dc(GetSafeHwnd());
    const int fh = GetFontHeight(&dc, &m_font);
    m_Nbands = ReadBandCount();
    // The default also keeps the column width below from being divided by zero; the cap on the
    // next line keeps every band index inside the arrays of kMaxEqBands entries.
    if (m_Nbands == 0) m_Nbands = kDefaultBands;
    m_Nbands = std::min<UINT>(m_Nbands, kMaxEqBands);

    ReadBands();
    InitPresets();
    AddCustomEntry();

    RECT box{};
    GetCtrlRect(GetSafeHwnd(), IDC_PRESET_BOX, box);
    const int gw = RectWidth(box);
    const int gh = RectHeight(box);
    MoveControlGroup(GetSafeHwnd(), kPresetGroup, kPresetBoxRight - gw, kPresetBoxTop);

    // With 8 bands a column is 450 / 8 - 10 = 46 wide. The first slider spans 12 to 54 and the
    // next column is laid out from 54, so the eighth slider ends at 432, inside the frame's 450.
    const int width = kColumnsWidth / static_cast<int>(m_Nbands) - kColumnGap;
    // The heights cancel out: a slider starts at gh + 20 + fh and ends at 230 - fh, so the gain
    // box below it ends at 234 for any font or box height, just above the frame's bottom at 240.
    const int sliderHeight = (kSliderSpan - fh) * 2 - gh;
    int x = 0;
    for (UINT band = 0; band < m_Nbands; ++band)
        x = CreateBandControls(band, x, gh + kBandsBelowBox, width, sliderHeight);
}

int CEqualizer::CreateBandControls(UINT band, int x, int y, int width, int sliderHeight) {
    const CClientDC dc(GetSafeHwnd());
    const int fh = GetFontHeight(&dc, &m_font);
    auto& controls = m_bands[band];
    controls = std::make_unique<BandControls>();

    const RECT labelRect{x + kColumnGap, y, x + kColumnGap + width, y + fh};
    controls->label.Create(FrequencyText(m_bandFrequency[band]), kLabelStyle, labelRect, this);
    controls->label.SetFont(m_font.Get());

    const int sliderWidth = width - kSliderInset;
    const int left = x + kColumnGap + width / 2 - sliderWidth / 2;
    const RECT sliderRect{left, y + fh, left + sliderWidth, y + fh + sliderHeight};
    CVekslider& slider = controls->slider;
    slider.m_styleIndex = kSliderStyle;
    slider.Create(kSliderStyleBits, sliderRect, this, IDC_BAND_SLIDER_FIRST + band);
    slider.SetRange(0, Range());
    slider.SetTicFreq(kTickFrequency);
    slider.SetPageSize(kPageSize);
    slider.SetPos(BandPosition(band));

    const RECT gainRect{x + kGainInset, sliderRect.bottom, x + kGainInset + width,
                        sliderRect.bottom + fh + kGainPadding};
    controls->gain.Create(WC_EDITW, GainText(m_bandGain[band]), kGainStyle, gainRect, this,
                          IDC_BAND_GAIN_FIRST + band);
    controls->gain.SetFont(m_font.Get());
    return sliderRect.right;
}

void CEqualizer::DestroyBandControls() {
    for (UINT band = 0; band < m_Nbands; ++band)
        m_bands[band].reset();
    m_Nbands = 0;
}

// A vertical slider counts from its top, so the gain is turned upside down. With a range of 51, 15
// dB gives position 0, 0 dB gives 51 - 36 = 15 and -36 dB gives 51. A fraction of a decibel is
// dropped.
int CEqualizer::BandPosition(UINT band) const {
    const float gain = m_bandGain[band] - m_gainMinimum;
    // A gain beyond the range, or no number, puts the thumb at that end.
    const int below =
        std::isfinite(gain) ? static_cast<int>(std::clamp(gain, 0.0f, static_cast<float>(Range()))) : 0;
    return Range() - below;
}

void CEqualizer::ShowGain(UINT band) {
    if (const auto& controls = m_bands[band]) controls->gain.SetWindowText(GainText(m_bandGain[band]));
}

Answer CEqualizer::OnVScroll(WPARAM code, LPARAM scrollBar) {
    const auto bar = reinterpret_cast<HWND>(scrollBar);
    const auto found = std::ranges::find_if(
        m_bands, [bar](const auto& controls) { return controls && controls->slider.GetSafeHwnd() == bar; });
    // A window's own scroll bar sends no handle. Without the test for null, such a message could
    // match a slider that has no window, whose handle is null as well.
    if (!bar || found == m_bands.end()) return Default();
    const auto band = static_cast<UINT>(found - m_bands.begin());

    const int position = SliderPosition(code, scrollBar);
    // The reverse of BandPosition: position 12 gives 51 - 12 - 36 = 3 dB.
    m_bandGain[band] = static_cast<float>(Range() - position) + m_gainMinimum;
    ShowGain(band);
    DebugLog(L" DriverSetBandGain nband = %d  m_Gain = %f\n", band, static_cast<double>(m_bandGain[band]));
    m_pApp->SetEqBandGain(m_bandEndpoint, band, m_bandGain[band]);
    SelectCustomEntry();
    return Default();
}

// The gain boxes are read-only edits, which ask as labels do; they keep an opaque field, so that a new
// gain never lands on the old one.
Answer CEqualizer::OnCtlColorStatic(WPARAM dc, LPARAM control) {
    const auto window = reinterpret_cast<HWND>(control);
    const bool gainBox = std::ranges::any_of(m_bands, [window](const auto& controls) {
        return controls && controls->gain.GetSafeHwnd() == window;
    });
    // Labels and other static controls go on to the usual handling; only the gain boxes get the
    // window colours.
    if (!gainBox) return kNotHandled;
    const auto hdc = reinterpret_cast<HDC>(dc);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    // The brush fills the field around the text, which SetBkColor does not reach. It belongs to
    // the system and must not be deleted.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

void CEqualizer::OnPresetLoad() {
    const auto chosen = ChosenPreset();
    // A refused preset ends here, so the sliders and the stored index stay as they were.
    if (!chosen || FAILED(LoadPreset(*chosen))) return;
    // LoadPreset changes the driver only, so the gains have to be read back before the sliders can
    // follow.
    ReadBands();
    for (UINT band = 0; band < m_Nbands; ++band) {
        if (m_bands[band]) m_bands[band]->slider.SetPos(BandPosition(band));
        ShowGain(band);
    }
    StorePresetIndex(*chosen);
}

void CEqualizer::OnSelchangePreset() {
    OnPresetLoad();
    // The repaint reaches OnPaint, which sets the Save button for the new entry, even when the
    // load failed.
    Invalidate(true);
}

}  // namespace zelk
