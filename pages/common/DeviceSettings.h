// What the six device settings pages share: a device group captioned with the endpoint's name, a box
// that makes the endpoint the default of its direction, the mixer's notifications for the endpoint
// while the page is current, and a 450 by 240 pixel page on which the groups follow one another.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "pages/common/PageLayout.h"
#include "pages/common/VekDialog.h"
#include "ui/controls/Skinned.h"

namespace zelk {

class CDeviceSettings : public CVekdialog {
  public:
    // Registers the current endpoint's notifications, then the page's own steps and the refresh.
    BOOL OnSetActive() override;
    // Unregisters the endpoint that the page registered, whatever is current now.
    BOOL OnKillActive() override;

  protected:
    // Whether the page places its groups one below the other or keeps its template's positions.
    enum class Layout { Flowed, Template };

    CDeviceSettings(UINT templateId, UINT frameId, const wchar_t* className, Layout layout = Layout::Flowed);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

    // The page's own steps: of the initialisation (its texts and groups, flowed after the device
    // group), of the activation (before the refresh), of the deactivation and of the refresh.
    virtual void InitPage() {}
    virtual void ActivatePage() {}
    virtual void DeactivatePage() {}
    virtual void UpdatePageValues() {}

    // Re-reads the name, the default state and the page's own values.
    void UpdateDeviceInfo();
    // Places the group below the previous one.
    void FlowGroup(std::span<const UINT> ids);
    void LogActivation() const;
    DWORD Endpoint() const { return m_pApp->m_currentEndpoint; }
    HWND Window() const { return GetSafeHwnd(); }
    // The window handle as the log shows it.
    unsigned WindowNumber() const { return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(Window())); }

    LRESULT OnDeviceChange();

  private:
    void OnSetDefaultDevice();
    void OnPaint();
    Answer OnDestroy();
    void Unregister();

    const UINT m_frameId;
    const wchar_t* const m_className;
    const Layout m_layout;
    CVekgroup m_frame;
    CVekgroup m_device;
    CVekcheck m_default;
    std::wstring m_shownName;
    std::optional<DWORD> m_registered;  // the endpoint whose notifications the page receives
    POINT m_flow{};
};

}  // namespace zelk
