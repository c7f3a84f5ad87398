// The digital output's settings page: the device settings with a "Format" group, a list of the output
// formats that the driver supports with the current one selected; choosing one sets it.
#pragma once

#include <vector>

#include "core/Endpoints.h"
#include "pages/common/DeviceSettings.h"
#include "res/UiIds.h"
#include "res/pages/devices.h"

namespace zelk {

class CSpdifOutSettings : public CDeviceSettings {
  public:
    static constexpr UINT kTemplate = IDD_SPDIFOUT_SETTINGS;
    CSpdifOutSettings();

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    void InitPage() override;
    // The list is built each time the page becomes current, and let go when it is left.
    void ActivatePage() override { FillFormatList(); }
    void DeactivatePage() override { m_formats.clear(); }

  private:
    void FillFormatList();
    void OnSelchangeFormat();

    CVekgroup m_formatGroup;
    CComboBox m_formatList;
    std::vector<FormatRecord> m_formats;  // item k stands for record k
};

}  // namespace zelk
