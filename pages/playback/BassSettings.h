// The speaker and headphone settings pages: the device settings with a "Bass" group, a box that switches
// the bass manager's routing and a four-step bass boost of 3 to 12 dB. The two pages differ only in
// their frame and their name in the log.
#pragma once

#include "pages/common/DeviceSettings.h"
#include "res/UiIds.h"
#include "res/pages/devices.h"

namespace zelk {

class CBassSettings : public CDeviceSettings {
  protected:
    CBassSettings(UINT templateId, UINT frameId, const wchar_t* className);

    void DoDataExchange(CDataExchange& dx) override;
    void InitPage() override;
    void UpdatePageValues() override;

  private:
    void OnOptimizeBassRouting();
    Answer OnHScroll(WPARAM request, LPARAM slider);
    void UpdateBassBoostText();

    CVekgroup m_bassGroup;
    CVekcheck m_routing;
    CVekstatic m_boostText;
    CVekslider m_boostSlider;
    CVekstatic m_boostCaption;
    int m_bassOptions = 0;  // Config_Bass: bit 0 offers the routing box, bit 1 the boost
    int m_boost = 0;        // the slider position, 0 to 3
};

class CSpeakerSettings : public CBassSettings {
  public:
    static constexpr UINT kTemplate = IDD_SPEAKER_SETTINGS;
    CSpeakerSettings() : CBassSettings(kTemplate, IDC_SPEAKER_SETTINGS_FRAME, L"CSpeakerSettings") {}
};

class CHeadphoneSettings : public CBassSettings {
  public:
    static constexpr UINT kTemplate = IDD_HEADPHONE_SETTINGS;
    CHeadphoneSettings() : CBassSettings(kTemplate, IDC_HEADPHONE_SETTINGS_FRAME, L"CHeadphoneSettings") {}
};

}  // namespace zelk
