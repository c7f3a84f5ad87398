// What the speaker and the headphone set-up pages share: the frame, the configuration list (shown on
// the speaker page, kept hidden in step with the driver on the headphone page), the "Test Speakers"
// button and the test player with its timer, the registrations with the service and, while the page is
// current, with the mixer for one endpoint, and the repaint through the main window.
#pragma once

#include <memory>
#include <optional>

#include "core/TestSound.h"
#include "pages/common/VekDialog.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "ui/controls/Skinned.h"

namespace zelk {

// The pages' own settings.
namespace SetupControl {
inline constexpr DWORD ShowConfigList = 0x4;  // the configuration list and its label are shown
}  // namespace SetupControl

class CSetupPage : public CVekdialog {
  public:
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void InvalidateParentArea() const;
    // The balance marker from the channel levels.
    virtual void PositionBalanceHandle() = 0;

    // Where the marker stands, for the pages' tests.
    POINT Marker() const { return m_marker; }

  protected:
    // The class name starts the page's log lines; the frame is the page's full-page group.
    CSetupPage(UINT templateId, const wchar_t* className, UINT frameId);

    void DoDataExchange(CDataExchange& dx) override;
    // Texts, the configuration list, the page and frame sizes, the test button, the label font and
    // the registration with the service. With headphones the list offers them first.
    void InitSetupPage(bool withHeadphones, POINT testButton);
    // The list item with this code, else the first; none in an empty list.
    void SelectConfig(int code) const;
    // The code of the list's selection; none while nothing is selected.
    std::optional<int> SelectedConfig() const;
    // The label at the point and the list below it, both shown only with SetupControl::ShowConfigList.
    void PlaceConfigList(int x, int y) const;

    // The marker is drawn inverting: drawing it again where it stands erases it.
    void MoveMarker(POINT to);
    // Erases the marker, moves it where the levels put it and draws it again.
    void FollowLevels();
    // A drag of the marker holds the pointer until the button is let go; whatever takes the pointer
    // from the page ends the drag as well.
    void StartDrag();
    // The marker is let go where it stands: a page sends here what the drag held back.
    virtual void DropMarker() {}

    // The endpoint the pages work on, and whether it is a real one (0 and 1 stand for all endpoints).
    DWORD Device() const { return m_pApp->m_currentEndpoint; }
    bool HasDevice() const;
    // Creates the test player at the first activation with a device.
    void CreatePlayer();
    // The mixer's messages for the device; a registration for another endpoint ends first.
    void RegisterMixerEvents(DWORD device);
    // Tests one channel for the application's test duration; nothing before the first activation.
    void PlayChannel(int channel);
    // Every speaker of the configuration in turn.
    void OnTestSpeakers();

    std::wstring m_className;
    CVekgroup m_frame;
    CVekstatic m_configLabel;
    CComboBox m_configList;
    CVekstatic m_balanceLabel;
    CVekbutton m_test;
    CFont m_labelFont;
    std::unique_ptr<CPlayChannel> m_player;

    DWORD m_configFlags = 0;    // Config_SpkFlags
    int m_itemCount = 0;        // of the configuration list
    int m_configCode = 0;       // the speaker configuration in force
    DWORD m_pluggedGroups = 0;  // speaker groups with a plugged jack
    DWORD m_controlFlags = 0;   // SetupControl
    bool m_dragging = false;    // the balance marker follows the pointer
    POINT m_marker{};

  private:
    void UnregisterMixerEvents();
    void EndDrag();
    Answer OnLButtonUp();
    Answer OnCaptureChanged();
    Answer OnTimer(WPARAM id, LPARAM);
    void OnDestroy();

    UINT m_frameId;
    std::optional<DWORD> m_registered;  // the endpoint whose mixer messages come here
    bool m_holdsPointer = false;        // the drag has the pointer's capture
};

// The test button's face and behaviour, shared by both pages' push buttons.
void PlaceFaceButton(CVekbutton& button, int x, int y);
// How far the second side is louder than the first, as a share of the louder one: -1 to 1.
double Lean(double first, double second);

}  // namespace zelk
