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
    // A modal dialog of the panel disables the window: no page goes from under it.
    if (!::IsWindowEnabled(GetSafeHwnd())) {
        m_refreshPending = true;
        return;
    }
    if (m_section == NavTab::Preferences) return OnPlayback();

    SaveNavDevice();
    SaveNavPage();
    // A device that now plays through headphones, or speakers again, gets the leaves of its kind, and
    // the page of the other kind that was open becomes its counterpart.
    if (m_section == NavTab::Playback && m_pApp->HasDevices()) {
        for (UINT root = 0; root < m_rootCount; ++root) {
            if (!LeavesOutdated(m_roots[root])) continue;
            BuildNavTree();
            UpdatePageVisibility();
            return;
        }
    }
    RereadShownPage();
}

bool CMainSheet::LeavesOutdated(HTREEITEM root) {
    const auto handle = static_cast<DWORD>(m_tree.GetItemData(root));
    const bool headphones = EffectiveEndpointType(handle) == device::Headphone;
    for (HTREEITEM leaf = m_tree.GetChildItem(root); leaf; leaf = m_tree.GetNextSiblingItem(leaf)) {
        const auto page = static_cast<int>(m_tree.GetItemData(leaf));
        if (CounterpartPage(page) != kNoPage && IsHeadphonePage(page) != headphones) return true;
    }
    return false;
}

void CMainSheet::RereadShownPage() {
    for (const PageEntry& entry : m_pages) {
        if (entry.kind != PageKind::Tree || !entry.active || !entry.page || !entry.page->GetSafeHwnd())
            continue;
        entry.page->OnSetActive();
        // The skin behind the page is painted by this window.
        const RECT area = entry.page->GetRectInParent();
        ::RedrawWindow(GetSafeHwnd(), &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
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
