/*
 * Holds the band values and the preset logic that the equalizer pages build on. For a new endpoint
 * a page sets m_bandEndpoint, calls ReadBandCount, puts the capped count into m_Nbands and then
 * calls ReadBands, InitPresets and AddCustomEntry in that order. After that a choice in the list
 * passes through ChosenPreset to LoadPreset, and a changed band through SelectCustomEntry. The
 * combo box and m_presetNames run in parallel, and the position in them is what is stored per
 * endpoint.
 */
#include "pages/playback/EqualizerBase.h"

#include "core/Localize.h"
#include "core/Log.h"
#include "platform/Format.h"
#include "res/pages/equalizer.h"
#include "ui/drawing/Draw.h"

namespace zelk {

namespace {

// This is the name handed to the driver when saving and loading, whatever the language; the key
// below it gives the text that the list shows.
constexpr wchar_t kCustomPreset[] = L"Custom";
constexpr wchar_t kCustomKey[] = L"IDS_CUSTOM";
constexpr wchar_t kPageFontFace[] = L"Arial";
constexpr int kPageFontHeight = 15;
constexpr float kKilohertz = 1000.0f;

// The frame that surrounds the page, and the page around it with a margin of 10 on every side.
constexpr RECT kPageFrame{0, 0, 450, 240};
constexpr int kPageMargin = 10;

}  // namespace

CEqualizerBase::CEqualizerBase(UINT templateId, float gainMinimum, float gainMaximum)
    : CVekdialog(templateId), m_gainMinimum(gainMinimum), m_gainMaximum(gainMaximum) {
    On(WM_PAINT, &CEqualizerBase::OnPaint);
    OnCommand(IDC_PRESET_SAVE, BN_CLICKED, &CEqualizerBase::OnPresetSave);
}

// A page calls this first in its OnInitDialog, since its later layout measures text with m_font.
void CEqualizerBase::InitPage() {
    CVekdialog::OnInitDialog();
    CreateFontSimple(m_font, kPageFontHeight, kPageFontFace, 0, 0);
    m_Nbands = 0;
    m_frame.Create(L"", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, kPageFrame, this, CStatic::kNoId);
    // The size comes to 460 by 250; the zeros for the position are ignored because of SWP_NOMOVE.
    SetWindowPos(nullptr, 0, 0, kPageFrame.right + kPageMargin, kPageFrame.bottom + kPageMargin,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// %g drops trailing zeros: 500 gives "500Hz", 1000 gives "1kHz" and 2500 gives "2.5kHz".
std::wstring CEqualizerBase::FrequencyText(float hertz) {
    if (hertz < kKilohertz) return Format(L"%gHz", static_cast<double>(hertz));
    return Format(L"%gkHz", static_cast<double>(hertz / kKilohertz));
}

UINT CEqualizerBase::ReadBandCount() {
    DWORD count = 0;
    m_pApp->GetEqBandCount(m_bandEndpoint, count);
    DebugLog(L" m_Nbands = %d\n", count);
    // Clearing here keeps the previous endpoint's values from showing for bands that cannot be
    // read, so this has to run before ReadBands.
    m_bandFrequency.fill(0.0f);
    m_bandGain.fill(0.0f);
    return count;
}

bool CEqualizerBase::ReadBands() {
    if (!m_pApp->HasEqualizer()) return false;
    bool read = true;
    // m_Nbands must be capped at kMaxEqBands by now, as it is the only bound on the array indexes.
    // Frequency and gain are read separately, so a failure of one does not cost the other.
    for (UINT band = 0; band < m_Nbands; ++band) {
        if (const HRESULT hr = m_pApp->GetEqBandFrequency(m_bandEndpoint, band, m_bandFrequency[band]);
            FAILED(hr)) {
            DebugLog(L" Error acquiring center frequency on band %d, hr=%x\n", band, hr);
            read = false;
        }
        if (const HRESULT hr = m_pApp->GetEqBandGain(m_bandEndpoint, band, m_bandGain[band]); FAILED(hr)) {
            DebugLog(L" Error acquiring gain on band %d, hr=%x\n", band, hr);
            read = false;
        }
        DebugLog(L" Band[%d] fGainDb = %f  fFreq = %f\n", band, static_cast<double>(m_bandGain[band]),
                 static_cast<double>(m_bandFrequency[band]));
    }
    return read;
}

bool CEqualizerBase::InitPresets() {
    if (!m_pApp->HasEqualizer()) return false;
    EqPresetList list;
    // The list is fetched before anything is cleared. On failure the old entries and m_customIndex
    // survive together, and AddCustomEntry then adds no second custom entry.
    if (const HRESULT hr = m_pApp->GetEqPresetList(m_bandEndpoint, list); FAILED(hr)) {
        DebugLog(L" InitPresets: GetPresetNameList error hr=%x\n", hr);
        return false;
    }
    m_preset.ResetContent();
    m_presetNames.clear();
    m_customIndex = -1;
    for (size_t i = 0; i < list.presets.size(); ++i) {
        const EqPreset& preset = list.presets[i];
        // The driver's own custom preset is passed over because AddCustomEntry puts it last:
        // presets A, Custom, B become entries 0 for A, 1 for B and 2 for the custom one.
        if (preset.name == kCustomPreset) continue;
        // A name joins the list only with its entry, so that entry k always loads name k.
        if (m_preset.AddString(LocalizeCString(preset.key)) == CB_ERR) continue;
        m_presetNames.push_back(preset.name);
        DebugLog(L" InitPresets: preset[%d] = \"%s\" (%s)\n", static_cast<int>(i), preset.name.c_str(),
                 preset.key.c_str());
    }
    if (FAILED(list.readError)) {
        DebugLog(L" InitPresets: SafeArrayGetElement error hr=%x\n", list.readError);
        return false;
    }
    return true;
}

void CEqualizerBase::AddCustomEntry() {
    if (m_customIndex >= 0) return;
    const int index = m_preset.AddString(LocalizeCString(kCustomKey));
    if (index == CB_ERR) return;
    m_customIndex = index;
    m_presetNames.emplace_back(kCustomPreset);
}

void CEqualizerBase::SelectStoredPreset() {
    int stored = 0;
    // Selecting in code sends no CBN_SELCHANGE, so this loads no preset. Without a stored index
    // the selection stays as it is.
    if (m_pApp->ReadEqPresetIndex(m_bandEndpoint, stored)) m_preset.SetCurSel(stored);
}

void CEqualizerBase::SelectCustomEntry() {
    if (m_customIndex < 0) return;
    m_preset.SetCurSel(m_customIndex);
    // The selection above causes no repaint of the page, so the button is enabled directly instead
    // of through OnPaint.
    if (const HWND save = GetDlgItem(IDC_PRESET_SAVE)) ::EnableWindow(save, TRUE);
    StorePresetIndex(m_customIndex);
}

void CEqualizerBase::StorePresetIndex(int index) {
    m_pApp->WriteEqPresetIndex(m_bandEndpoint, index);
}

void CEqualizerBase::UpdateSaveButton() {
    const int selected = m_preset.GetCurSel();
    // The test compares the shown text, not the index; without a selection the button is disabled.
    const bool custom = selected != CB_ERR && m_preset.GetLBText(selected) == LocalizeCString(kCustomKey);
    if (const HWND save = GetDlgItem(IDC_PRESET_SAVE)) ::EnableWindow(save, custom);
}

std::optional<int> CEqualizerBase::ChosenPreset() {
    const int chosen = m_preset.GetCurSel();
    // This check is what lets LoadPreset index m_presetNames without one of its own.
    if (chosen < 0 || static_cast<size_t>(chosen) >= m_presetNames.size()) {
        DebugLog(L" Loading preset from VexaAPI failed: invalid preset\n");
        return std::nullopt;
    }
    return chosen;
}

HRESULT CEqualizerBase::LoadPreset(int entry) {
    const HRESULT hr = m_pApp->LoadEqPreset(m_bandEndpoint, m_presetNames[static_cast<size_t>(entry)]);
    if (FAILED(hr)) DebugLog(L" Loading preset from VexaAPI failed: hr = %d\n", hr);
    return hr;
}

void CEqualizerBase::OnPresetSave() {
    if (m_pApp->HasEqualizer()) m_pApp->SaveEqPreset(m_bandEndpoint, kCustomPreset);
}

void CEqualizerBase::OnPaint() {
    // The object is needed although nothing is drawn: it validates the window, and without that
    // WM_PAINT would keep coming.
    const CPaintDC dc(*this);
    UpdateSaveButton();
}

}  // namespace zelk
