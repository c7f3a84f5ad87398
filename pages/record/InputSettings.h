// The settings pages of the record endpoints: the digital input's, which is the device settings alone,
// and the line-in and microphone pages, which route the input to chosen playback endpoints at a monitor
// level. The microphone page also offers the microphone boost in 10 dB steps.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "pages/common/DeviceSettings.h"
#include "res/UiIds.h"
#include "res/pages/devices.h"
#include "ui/controls/CheckComboBox.h"

namespace zelk {

class CSpdifInSettings : public CDeviceSettings {
  public:
    static constexpr UINT kTemplate = IDD_SPDIFIN_SETTINGS;
    CSpdifInSettings()
        : CDeviceSettings(kTemplate, IDC_SPDIFIN_SETTINGS_FRAME, L"CSpdifInSettings", Layout::Template) {}
};

// The input monitor: while the page is current it also hears the service's input changes.
class CMonitorSettings : public CDeviceSettings {
  protected:
    CMonitorSettings(UINT templateId, UINT frameId, const wchar_t* className);

    void DoDataExchange(CDataExchange& dx) override;
    void InitPage() override;
    void ActivatePage() override;
    void DeactivatePage() override;
    void UpdatePageValues() override;

  private:
    // The playback endpoints that offer the panel's own pages, listed once, when the page is made.
    void FillMonitorTargets();
    void UpdateMonitorVolume();
    void OnInputMonitorCheck();
    Answer OnHScroll(WPARAM request, LPARAM slider);
    // The selected target's handle; none when nothing is selected.
    std::optional<DWORD> SelectedTarget() const;

    // The driver tells only whether an input is heard at all, not on which targets. A target's state
    // is known for an input that is heard nowhere, and for the rows that the page sent in this run;
    // the others are not known. Each entry holds one state for every row of the list.
    using KnownStates = std::vector<std::optional<bool>>;
    KnownStates& KnownRows();

    std::map<DWORD, KnownStates> m_knownRows;
    std::vector<bool> m_shownRows;  // the ticks as the page last showed them
    CVekgroup m_monitorGroup;
    CCheckComboBox m_targets;
    CVekslider m_monitorSlider;
    int m_targetCount = 0;
    bool m_windowRegistered = false;
};

class CLineInSettings : public CMonitorSettings {
  public:
    static constexpr UINT kTemplate = IDD_LINEIN_SETTINGS;
    CLineInSettings() : CMonitorSettings(kTemplate, IDC_LINEIN_SETTINGS_FRAME, L"CLineInSettings") {}
};

class CMicSettings : public CMonitorSettings {
  public:
    static constexpr UINT kTemplate = IDD_MIC_SETTINGS;
    CMicSettings();

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    void InitPage() override;
    // The boost's range and position are read only here.
    void ActivatePage() override;

  private:
    Answer OnHScroll(WPARAM request, LPARAM slider);
    void UpdateBoostText();

    CVekgroup m_boostGroup;
    CVekslider m_boostSlider;
    CWnd m_boostText;
    int m_highestStep = 0;  // 0 when the microphone offers no boost
    int m_boostPosition = 0;
};

}  // namespace zelk
