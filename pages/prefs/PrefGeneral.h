// The general preferences page: machine-wide settings of the driver and of its audio service in six
// groups, each shown only when the machine's feature bits allow it: power management of the codec, the
// jack pop-ups and the service's tray icon, automatic microphone selection, the internal speaker, the
// redirected headphone and the speaker mute rule. Every change reaches the driver or the storage at once.
#pragma once

#include <array>
#include <string>

#include "pages/common/VekDialog.h"
#include "pages/prefs/GeneralGroups.h"
#include "res/UiIds.h"
#include "ui/controls/Skinned.h"

namespace zelk {

class CPrefGeneral : public CVekdialog {
  public:
    static constexpr UINT kTemplate = IDD_PREF_GENERAL;
    CPrefGeneral();

    BOOL OnSetActive() override;
    void UpdateSettings();

  protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

  private:
    // Power management and pop-ups (PrefGeneral.cpp).
    void GetPowerSettings(BOOL& enabled, BOOL& ampPowerdown, int& latency);
    void SetPowerSettings(BOOL enabled, BOOL ampPowerdown, int latency);
    void GetPopupSettings(BOOL& allowed, BOOL& iconShown);
    void SetPopupSettings(BOOL allowed, BOOL iconShown);
    void TestDockJack();
    void ShowGroups();
    void LayoutGroups();
    void CreateLatencySpin();
    LRESULT OnPaint();
    void OnEnablePowerManagement();
    void OnEnableExtAmpPowerdown();
    void OnKillfocusPowerTime();
    void OnChangePowerTime();
    void OnPopups();

    // Speaker, microphone and headphone rules (PrefGeneralRules.cpp).
    void InitMuteRule();
    void UpdateRuleSettings();
    void ShowMuteRule();
    void OnCustom(WPARAM command, LPARAM);
    BOOL GetAutoMicSelection();
    BOOL GetInternalSpeakerMute();
    BOOL GetInternalSpeakerJackMutes();
    BOOL GetHPslave();
    void OnEnableAutoMicSelection();
    void OnMuteInternalSpeaker();
    void OnDockJackMutesSpeaker();
    void SetHPslave();

    bool Shows(int group) const;

    CVekgroup m_frame;
    CVekgroup m_powerBox;
    CVekcheck m_powerEnable;
    CVekstatic m_powerNotice;
    CVekstatic m_powerTimeLabel;
    CVekstatic m_powerSeconds;
    CVekcheck m_ampPowerdown;
    CWnd m_latencySpin;
    CVekgroup m_popupBox;
    CVekcheck m_popupEnable;
    CVekcheck m_popupIcon;
    CVekgroup m_micSelectBox;
    CVekcheck m_autoMicSelect;
    CVekgroup m_intSpeakerBox;
    CVekcheck m_intSpeakerMute;
    CVekcheck m_intSpeakerJackMutes;
    CVekgroup m_hpSlaveBox;
    CVekcheck m_hpSlave;
    CVekgroup m_muteBox;
    std::array<CVekcheck, 4> m_muteRules;

    std::wstring m_latencyText;
    int m_powerOptions = kDefaultPowerOptions;  // Config_Pwr
    int m_latency = 0;                          // seconds, 0 to 999
    // The stored speaker mute rule, 1 to 4, or another value when none holds.
    DWORD m_muteRule = 0;
};

}  // namespace zelk
