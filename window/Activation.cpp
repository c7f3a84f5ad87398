// Page activation, and the audio service's messages to the main window.
#include "window/MainSheet.h"

#include "core/Localize.h"
#include "core/Log.h"

namespace zelk {

namespace {

// Jack events of ports 0 and 1 concern no page.
constexpr LPARAM kFirstJackEventPort = 2;

}  // namespace

void CMainSheet::ActivatePage(int index, BOOL active) {
    auto& entry = m_pages[static_cast<size_t>(index)];
    const DWORD current = m_pApp->m_currentEndpoint;
    if (entry.page) {
        if (active && (!entry.active || entry.device != current))
            entry.page->OnSetActive();
        else if (!active && entry.active)
            entry.page->OnKillActive();
    }
    entry.active = active;
    entry.device = current;
}

void CMainSheet::RefreshForDeviceChange() {
    if (m_section == NavTab::Preferences) return OnPlayback();
    if (m_section == NavTab::Record) return;

    SaveNavDevice();
    SaveNavPage();
    if (!m_pApp->HasDevices()) return;
    const DWORD type = EffectiveEndpointType(m_pApp->m_currentEndpoint);
    int& page = m_pApp->m_config.Config_NavSubPlayback;
    if ((type == device::LineOut || type == device::Speaker) && page == PageIndex::HeadphoneSetup)
        page = PageIndex::SpeakerSetup;
    else if (type == device::Headphone && page == PageIndex::SpeakerSetup)
        page = PageIndex::HeadphoneSetup;
    else
        return;
    BuildNavTree();
    UpdatePageVisibility();
}

LRESULT CMainSheet::OnJackEvent(WPARAM, LPARAM port) {
    if (static_cast<LONG>(port) >= kFirstJackEventPort) RefreshForDeviceChange();
    return 1;
}

LRESULT CMainSheet::OnDeviceEvent(WPARAM event, LPARAM) {
    DebugLog(L" CMainSheet Received DeviceEvent nID = %d\n", static_cast<int>(event));
    if (m_deviceEventBusy) return 0;
    m_deviceEventBusy = 1;
    DWORD id = 0, word = 0;
    if (FAILED(m_pApp->GetDeviceVendorId(id, word))) {
        // The flag stays set: events that arrive while the box is open, or later, are ignored.
        DebugLog(L" IOCTL_GET_DEVICE_VENDOR_ID failed\n");
        MessageBoxW(GetSafeHwnd(), LocalizeCString(L"IDS_ERROR_NODRIVER").c_str(),
                    LocalizeCString(L"IDS_TITLE_CPL_ZELK").c_str(), MB_OK);
        DestroyWindow();
        return 0;
    }
    RefreshForDeviceChange();
    m_deviceEventBusy = 0;
    return 0;
}

LRESULT CMainSheet::OnUpdatePages(WPARAM, LPARAM) {
    const auto* portMap = m_pages[PageIndex::PortMap].page;
    if (portMap && portMap->GetSafeHwnd()) UpdatePageVisibility();
    return 1;
}

}  // namespace zelk
