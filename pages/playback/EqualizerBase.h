// What the two equalizer pages share: the bands' frequencies and gains as the driver reports them, the
// preset box with the driver's presets and one custom entry, and the entry chosen last for each endpoint,
// which the driver does not remember and both pages store under one name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "pages/common/VekDialog.h"
#include "platform/Gdi.h"
#include "ui/controls/MyComboBox.h"
#include "ui/controls/Skinned.h"

namespace zelk {

class CEqualizerBase : public CVekdialog {
  protected:
    CEqualizerBase(UINT templateId, float gainMinimum, float gainMaximum);

    // The dialog's own initialisation, the page font, the page frame and the page's size.
    void InitPage();

    // The driver's band count, as it gives it (0 when it gives none). The values of the bands start
    // again at 0 Hz and 0 dB, which a band that cannot be read keeps.
    UINT ReadBandCount();
    // Every band below m_Nbands is read; false when any read failed, which leaves that value as it was.
    bool ReadBands();
    // The driver's presets into the combo box and the names; false when the list could not be had (the
    // entries stay as they were) or ended early (the entries hold what was read).
    bool InitPresets();
    // The custom entry after the driver's presets, unless a kept list has it already.
    void AddCustomEntry();

    // The stored entry of the band endpoint, when one is stored.
    void SelectStoredPreset();
    // A change of a band makes the gains the user's own.
    void SelectCustomEntry();
    void StorePresetIndex(int index);
    // "Save" keeps the current gains as the custom preset, so it is offered with the custom entry only.
    void UpdateSaveButton();
    // The chosen entry; none, and logged, when nothing or no preset is chosen.
    std::optional<int> ChosenPreset();
    // Loads the driver's preset of the entry; a failure is logged.
    HRESULT LoadPreset(int entry);
    void OnPresetSave();
    void OnPaint();

    static std::wstring FrequencyText(float hertz);

    float m_gainMinimum;
    float m_gainMaximum;
    DWORD m_bandEndpoint = 0;
    UINT m_Nbands = 0;
    std::array<float, kMaxEqBands> m_bandFrequency{};
    std::array<float, kMaxEqBands> m_bandGain{};
    std::vector<std::wstring> m_presetNames;
    int m_customIndex = -1;
    CFont m_font;
    CVekgroup m_frame;
    CMyComboBox m_preset;
};

}  // namespace zelk
