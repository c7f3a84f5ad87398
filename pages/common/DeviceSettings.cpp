/*
 * Runs the common life of a device settings page, from placing its groups to receiving the mixer's
 * events for the current endpoint. Initialisation places the device group before InitPage,
 * activation registers before ActivatePage and the refresh, and each refresh ends in
 * UpdatePageValues, so a derived page supplies only its own steps. A device change message runs
 * the same refresh. The registered endpoint is remembered apart from the application's current
 * one, because the latter may have changed by the time the page is left.
 */
#include "pages/common/DeviceSettings.h"

#include "core/Localize.h"
#include "core/Log.h"
#include "core/driver/Service.h"
#include "platform/Gdi.h"
#include "res/pages/devices.h"
#include "ui/drawing/Layout.h"

namespace zelk {

namespace {

constexpr POINT kFlowStart{8, 16};

// What the mixer answers for a window that is not registered.
constexpr HRESULT kNotRegistered = E_INVALIDARG;

constexpr UINT kDeviceGroup[] = {IDC_DEVICE_GROUP, IDC_DEFAULT_DEVICE};

}  // namespace

CDeviceSettings::CDeviceSettings(UINT templateId, UINT frameId, const wchar_t* className, Layout layout)
    : CVekdialog(templateId), m_frameId(frameId), m_className(className), m_layout(layout) {
    On(WM_PAINT, &CDeviceSettings::OnPaint);
    On(WM_DESTROY, &CDeviceSettings::OnDestroy);
    On(driver::WM_AUDIO_DEVICE_CHANGE, &CDeviceSettings::OnDeviceChange);
    OnCommand(IDC_DEFAULT_DEVICE, BN_CLICKED, &CDeviceSettings::OnSetDefaultDevice);
}

void CDeviceSettings::DoDataExchange(CDataExchange& dx) {
    dx.Control(m_frameId, m_frame);
    dx.Control(IDC_DEVICE_GROUP, m_device);
    dx.Control(IDC_DEFAULT_DEVICE, m_default);
}

bool CDeviceSettings::OnInitDialog() {
    CVekdialog::OnInitDialog();
    FitPageFrame(*this, m_frame);
    // Must be set before the first FlowGroup, which moves it on for the next group.
    m_flow = kFlowStart;
    if (m_layout == Layout::Flowed) FlowGroup(kDeviceGroup);
    InitPage();
    return true;
}

void CDeviceSettings::FlowGroup(std::span<const UINT> ids) {
    if (m_layout != Layout::Flowed) return;
    int x = m_flow.x;
    int y = m_flow.y;
    FlowControlGroup(Window(), ids, kGroupGap, kGroupBottomLimit, x, y);
    m_flow = {x, y};
}

void CDeviceSettings::LogActivation() const {
    DebugLog(L" %s::OnSetActive hdevice = 0x%x\n", m_className, Endpoint());
}

BOOL CDeviceSettings::OnSetActive() {
    LogActivation();
    if (m_pApp->HasMixer()) {
        // A page follows one endpoint: the one it followed before the current one changed is let go.
        if (m_registered && *m_registered != Endpoint()) Unregister();
        // At this point m_registered is empty or already this endpoint, so a failure leaves no
        // other endpoint's registration behind.
        if (SUCCEEDED(m_pApp->RegisterMixerEvents(Endpoint(), Window())))
            m_registered = Endpoint();
        else
            DebugLog(L" RegisterEvent failed hWnd = 0x%x, hDevice = 0x%x.\n", WindowNumber(), Endpoint());
    }
    ActivatePage();
    UpdateDeviceInfo();
    return TRUE;
}

BOOL CDeviceSettings::OnKillActive() {
    Unregister();
    DeactivatePage();
    return TRUE;
}

void CDeviceSettings::Unregister() {
    if (!m_pApp->HasMixer() || !m_registered) return;
    const DWORD endpoint = *m_registered;
    // Cleared before the call, so a second run, as at destruction after a deactivation, ends at
    // the test above.
    m_registered.reset();
    const HRESULT hr = m_pApp->UnregisterMixerEvents(endpoint, Window());
    if (FAILED(hr) && hr != kNotRegistered)
        DebugLog(L" UnregisterEvent failed hWnd = 0x%x, hDevice = 0x%x.\n", WindowNumber(), endpoint);
}

void CDeviceSettings::UpdateDeviceInfo() {
    LogActivation();
    // Without the device component nothing is asked: no name, a playback endpoint, not the default.
    std::wstring text;
    DWORD flow = driver::DataFlow::Render;
    bool isDefault = false;
    if (m_pApp->HasDevices()) {
        text = m_pApp->GetEndpointName(Endpoint());
        flow = m_pApp->GetEndpointFlow(Endpoint()).value_or(driver::DataFlow::Render);
        isDefault = m_pApp->GetDefaultEndpoint(flow) == Endpoint();
    }

    m_device.SetText(text);
    // Compared so that a refresh with an unchanged name does not redraw the whole parent window.
    if (text != m_shownName) {
        m_shownName = text;
        // The page draws over the main window's background, which must show the new caption's place.
        if (const HWND parent = GetParentHandle())
            ::RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    m_default.SetWindowText(
        LocalizeCString(flow == driver::DataFlow::Render ? L"IDS_DEFAULT_PLAYBACK" : L"IDS_DEFAULT_RECORD"));
    m_default.m_checked = isDefault;
    m_default.Invalidate();
    UpdatePageValues();
}

void CDeviceSettings::OnSetDefaultDevice() {
    // The box has toggled itself; without a way to change the default it goes back to the truth.
    if (!m_pApp->HasEndpointProperties() || !m_default.m_checked) {
        // A default can be moved to another endpoint but not taken away: a click on the checked
        // box arrives here unchecked and is checked again.
        m_default.m_checked = !m_default.m_checked;
        m_default.Invalidate();
        return;
    }
    if (!m_pApp->MakeDefaultEndpoint(Endpoint())) {
        m_default.m_checked = FALSE;
        m_default.Invalidate();
    }
}

LRESULT CDeviceSettings::OnDeviceChange() {
    UpdateDeviceInfo();
    return 0;
}

void CDeviceSettings::OnPaint() {
    // Constructing the paint DC validates the update region; without it Windows would keep sending
    // WM_PAINT.
    const CPaintDC dc(*this);
}

Answer CDeviceSettings::OnDestroy() {
    // A page destroyed while active is deactivated here. After an earlier OnKillActive this calls
    // DeactivatePage a second time, so an override must bear that.
    OnKillActive();
    return kNotHandled;
}

}  // namespace zelk
