// The jack map's jack menu, the service's jack and device events, the pop-up and the layout choice.
#include "core/Localize.h"
#include "core/Log.h"
#include "core/Storage.h"
#include "core/driver/Service.h"
#include "pages/jackmap/PortMap.h"
#include "platform/Format.h"
#include "platform/kits/NewMenu.h"
#include "res/Resource.h"
#include "res/pages/jackmap.h"

namespace zelk {

namespace {

// The command of each menu position. Positions 10 and 11 are reached only by a jack with eight or nine
// devices, and carry the two commands after the first ten.
constexpr UINT kJackMenuCommands[] = {
    ID_JACK_MENU_0, ID_JACK_MENU_1, ID_JACK_MENU_2, ID_JACK_MENU_3, ID_JACK_MENU_4,  ID_JACK_MENU_5,
    ID_JACK_MENU_6, ID_JACK_MENU_7, ID_JACK_MENU_8, ID_JACK_MENU_9, ID_JACK_MENU_10, ID_JACK_MENU_11,
};
constexpr int kJackMenuPositions = static_cast<int>(std::size(kJackMenuCommands));

constexpr wchar_t kEventDialogName[] = L"ShowEventDialog";
constexpr int kMinimumChoices = 2;

// The menu picture of a device entry; 0 for none.
struct DeviceIcon {
    int code;
    UINT icon;
};
constexpr DeviceIcon kDeviceIcons[] = {
    {device::LineOut, IDB_MENU_LINE_OUT}, {device::Headphone, IDB_MENU_HEADPHONE},
    {device::LineIn, IDB_MENU_LINE_IN},   {device::Mic, IDB_MENU_MICROPHONE},
    {device::SpdifOut, IDB_MENU_DIGITAL}, {device::DigitalOut, IDB_MENU_DIGITAL},
    {device::SpdifIn, IDB_MENU_DIGITAL},  {device::DigitalIn, IDB_MENU_DIGITAL},
};
struct SpeakerIcon {
    BYTE sequence;
    UINT icon;
};
constexpr SpeakerIcon kSpeakerIcons[] = {
    {sequence::Front, IDB_MENU_FRONT},
    {sequence::Center, IDB_MENU_CENTRE},
    {sequence::Rear, IDB_MENU_REAR},
    {sequence::Side, IDB_MENU_SIDE},
};

UINT IconOf(const JackDevice& entry) {
    if (entry.code == device::Speaker) {
        for (const SpeakerIcon& speaker : kSpeakerIcons)
            if (speaker.sequence == entry.sequence) return speaker.icon;
        return IDB_MENU_FRONT;
    }
    for (const DeviceIcon& icon : kDeviceIcons)
        if (icon.code == entry.code) return icon.icon;
    return 0;
}

// The localised text with the name in place of its one "%s"; the text is never read as a format.
std::wstring WithName(std::wstring text, const std::wstring& name) {
    const size_t at = text.find(L"%s");
    if (at != std::wstring::npos) text.replace(at, 2, name);
    return text;
}

std::wstring EventDialogName(DWORD port) {
    return Format(L"%s%x", kEventDialogName, port);
}

}  // namespace

template <size_t... Positions>
void CPortMap::RouteJackMenu(std::index_sequence<Positions...>) {
    (OnCommand(kJackMenuCommands[Positions], 0, &CPortMap::OnJackMenu<static_cast<int>(Positions)>), ...);
}

void CPortMap::RouteMenu() {
    On(WM_LBUTTONDOWN, &CPortMap::OnLButtonDown);
    On(WM_RBUTTONDOWN, &CPortMap::OnRButtonDown);
    On(WM_TIMER, &CPortMap::OnTimer);
    On(driver::WM_JACK_EVENT, &CPortMap::OnJackEvent);
    On(driver::WM_DEVICE_EVENT, &CPortMap::OnDeviceEvent);
    OnCommand(IDC_LAYOUT_LIST, CBN_SELCHANGE, &CPortMap::OnChooseLayout);
    RouteJackMenu(std::make_index_sequence<kJackMenuPositions>());
    On(WM_MEASUREITEM, [](WPARAM, LPARAM item) -> Answer {
        if (!CNewMenu::MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(item))) return kNotHandled;
        return TRUE;
    });
    On(WM_DRAWITEM, [](WPARAM, LPARAM item) -> Answer {
        if (!CNewMenu::DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(item))) return kNotHandled;
        return TRUE;
    });
}

UINT CPortMap::ChoiceCommandId(int position) {
    return position >= 0 && position < kJackMenuPositions ? kJackMenuCommands[position] : 0;
}

int CPortMap::OtherPosition(const JackInfo& jack) const {
    return (Portmap() & portmap::NoOther) ? -1 : jack.deviceCount + 1;
}

int CPortMap::SwitchPosition(const JackInfo& jack) const {
    if (!m_perPortEvents) return -1;
    return jack.deviceCount + ((Portmap() & portmap::NoOther) ? 1 : 2);
}

bool CPortMap::IsEventDialogEnabled(DWORD port) const {
    return m_pApp->ReadStoredInteger(Scope::Shared, Kind::Value, nullptr, EventDialogName(port).c_str())
               .value_or(0) != 0;
}

void CPortMap::OnLButtonDown(WPARAM, LPARAM point) {
    OpenJackMenu(PagePoint(point));
    Default();
}

void CPortMap::OnRButtonDown(WPARAM flags, LPARAM point) {
    OnLButtonDown(flags, point);
}

void CPortMap::OpenJackMenu(POINT point) {
    const CMapInfo* layout = m_pApp->CurrentLayout();
    if (!layout) return;
    m_clickPoint = point;
    m_menuJack = -1;
    // Jacks that are not drawn are hit as well.
    for (int jack = 0; jack < layout->jackCount && m_menuJack < 0; ++jack) {
        const RECT rect = JackPageRect(jack);
        if (PtInRect(&rect, point)) m_menuJack = jack;
    }
    if (m_menuJack < 0) return;

    CNewMenu menu;
    AddJackMenuItems(menu, layout->jacks[static_cast<size_t>(m_menuJack)]);
    const RECT rect = JackPageRect(m_menuJack);
    const POINT anchor{rect.left, rect.bottom};
    // The jack's tip would lie over the menu's first item.
    for (const COXToolTipCtrl& tip : m_tooltips)
        tip.Enable(false);
    m_menuOpen = true;
    menu.TrackPopupMenu(TPM_LEFTALIGN, ClientToScreen(anchor), *this);
    m_menuOpen = false;
    for (const COXToolTipCtrl& tip : m_tooltips)
        tip.Enable(true);
    // The pointer may have left the jack, and the page, while the menu was open.
    HoverAt(PointerOnPage());
}

void CPortMap::AddJackMenuItems(CNewMenu& menu, const JackInfo& jack) const {
    const std::wstring yes = LocalizeCString(L"IDS_CONTEXT_YES");
    const std::span<const JackDevice> entries = jack.DeviceList();
    // A jack that connects nowhere offers no devices; the positions of the other items stay as they are.
    if (jack.connectivity != connectivity::Unconnected) {
        for (size_t p = 0; p < entries.size(); ++p) {
            const JackDevice& entry = entries[p];
            menu.AppendItem(ChoiceCommandId(static_cast<int>(p)),
                            WithName(yes, m_pApp->GetJackDeviceName(entry.code, entry.sequence)),
                            IconOf(entry));
        }
        for (size_t p = 0; p < entries.size(); ++p)
            if (entries[p].code == jack.deviceType) menu.SetDefaultItem(static_cast<UINT>(p));
    }
    menu.AppendSeparator();
    if (const int other = OtherPosition(jack); other >= 0)
        menu.AppendItem(ChoiceCommandId(other), LocalizeCString(L"IDS_CONTEXT_OTHER"), IDB_MENU_OTHER);
    if (const int toggle = SwitchPosition(jack); toggle >= 0) {
        const bool enabled = IsEventDialogEnabled(jack.portId);
        const std::wstring text = LocalizeCString(L"IDS_POPUP_ENABLE_THIS") + L" (" +
                                  LocalizeCString(enabled ? L"IDS_SPK_ENABLED" : L"IDS_SPK_DISABLED") + L")";
        menu.AppendItem(ChoiceCommandId(toggle), text, enabled ? IDB_MENU_POPUP_ON : IDB_MENU_POPUP_OFF);
    }
}

void CPortMap::OnMenuChoice(int position) {
    CMapInfo* layout = m_pApp->CurrentLayout();
    if (!layout || m_menuJack < 0 || m_menuJack >= layout->jackCount) return Invalidate(true);
    JackInfo& jack = layout->jacks[static_cast<size_t>(m_menuJack)];

    if (position == SwitchPosition(jack)) {
        const DWORD now = IsEventDialogEnabled(jack.portId) ? 0 : 1;
        m_pApp->StoreInteger(Scope::Shared, Kind::Value, nullptr, EventDialogName(jack.portId).c_str(), now);
        DebugLog(L" User selected checkbox.");
        // The menu opens again so that the user sees the new state.
        OpenJackMenu(m_clickPoint);
        return Invalidate(true);
    }
    if (position == OtherPosition(jack)) {
        m_skipNextPopup = true;
        m_pApp->SetJackVerified(m_menuJack, jack.deviceType, jack.sequence, false);
        DebugLog(L" User selected context - None of the above.");
        m_pApp->SaveConfig();
    } else if (position >= 0 && position < jack.deviceCount) {
        const JackDevice entry = jack.devices[static_cast<size_t>(position)];
        jack.deviceType = entry.code;
        jack.sequence = entry.sequence;
        if (jack.plugged) m_pApp->SetJackVerified(m_menuJack, entry.code, entry.sequence, true);
        DebugLog(L" User selected device %s.", m_pApp->GetJackDeviceName(entry.code, entry.sequence).c_str());
        if (!(Portmap() & portmap::NotToDriver) && !m_pApp->ReconfigurePorts(m_menuJack))
            m_pApp->UpdatePorts(m_pApp->m_config.CheckMask, false);
    }
    Invalidate(true);
    // What the jack now carries, or that it carries nothing known, may change the device's pages.
    if (m_pApp->m_panel) m_pApp->m_panel->JacksChanged();
}

void CPortMap::PopupUnverified(DWORD port) {
    // A dialog of the panel is open, and has disabled the window: the question waits until it closes,
    // and until the window has shown this page again if the news took it to another section.
    if (!::IsWindowEnabled(::GetAncestor(GetSafeHwnd(), GA_ROOT))) {
        m_popupPending = true;
        return;
    }
    if (!m_active) return;
    if (m_skipNextPopup) {
        m_skipNextPopup = false;
        return;
    }
    const CMapInfo* layout = m_pApp->CurrentLayout();
    if (m_menuOpen || !layout) return;

    const auto qualifies = [&](const JackInfo& jack) {
        return jack.plugged && !jack.verified && jack.deviceCount >= kMinimumChoices &&
               (!m_perPortEvents || IsEventDialogEnabled(jack.portId));
    };
    int chosen = -1;
    if (static_cast<LONG>(port) >= 1)
        for (int j = 0; j < layout->jackCount && chosen < 0; ++j) {
            const JackInfo& jack = layout->jacks[static_cast<size_t>(j)];
            if (jack.portId == port && qualifies(jack)) chosen = j;
        }
    if (chosen < 0)
        for (int j = 0; j < layout->jackCount; ++j)
            if (qualifies(layout->jacks[static_cast<size_t>(j)])) chosen = j;
    if (chosen < 0) return;

    if (m_pApp->m_panel) m_pApp->m_panel->BringToFront();
    const RECT rect = JackPageRect(chosen);
    OpenJackMenu({rect.left + 1, rect.top + 1});
}

void CPortMap::OnTimer(WPARAM id, LPARAM) {
    if (static_cast<int>(id) == m_timer && m_popupPending) {
        m_popupPending = false;
        PopupUnverified(m_eventPort);
    }
    Default();
}

LRESULT CPortMap::OnJackEvent(WPARAM event, LPARAM port) {
    if (!m_pApp->CurrentLayout()) return 0;
    const bool changed = m_pApp->UpdatePorts(m_pApp->m_config.CheckMask, false);
    DebugLog(L" Received JackEvent brc = %d nID = 0x%x lParam = 0x%x", changed ? 1 : 0,
             static_cast<UINT>(event), static_cast<UINT>(port));
    m_eventPort = static_cast<DWORD>(port);
    if (changed) RefreshAfterEvent();
    return 0;
}

LRESULT CPortMap::OnDeviceEvent(WPARAM, LPARAM value) {
    if (!m_pApp->CurrentLayout()) return 0;
    const bool changed = m_pApp->UpdatePorts(m_pApp->m_config.CheckMask, false);
    DebugLog(L" Received DeviceEvent brc = %d", changed ? 1 : 0);
    m_eventPort = static_cast<DWORD>(value);
    if (!changed) return 0;
    if (Portmap() & portmap::Indicators) ::InvalidateRect(GetParentHandle(), nullptr, TRUE);
    RefreshAfterEvent();
    return 0;
}

void CPortMap::RefreshAfterEvent() {
    Invalidate(true);
    if (!m_menuOpen) return PopupUnverified(m_eventPort);
    // Menu tracking dispatches messages: the open menu closes and the pop-up follows at the next tick.
    SendMessage(WM_CANCELMODE);
    m_menuOpen = false;
    m_popupPending = true;
}

bool CPortMap::SelectLayout(int layout) {
    if (!GetSafeHwnd() || layout < 0 || layout >= m_layoutList.GetCount()) return false;
    m_layoutList.SetCurSel(layout);
    OnSelchangeLayout();
    return true;
}

void CPortMap::OnChooseLayout() {
    // The user's choice of layout is a choice of speakers: the driver re-tasks its jacks before the
    // layout reads them, and the shown pages follow.
    m_pApp->SetSpeakersForSchema(m_layoutList.GetCurSel());
    OnSelchangeLayout();
    if (m_pApp->m_panel) m_pApp->m_panel->JacksChanged();
}

void CPortMap::OnSelchangeLayout() {
    const int chosen = m_layoutList.GetCurSel();
    if (chosen < 0 || chosen >= static_cast<int>(m_pApp->m_jacks.layouts.size())) return;
    m_pApp->m_jacks.current = chosen;
    m_pApp->SaveConfig();
    m_pApp->UpdatePorts(m_pApp->m_config.CheckMask, false);
    m_pApp->CheckVerifiedDevices();
    Invalidate(true);
}

}  // namespace zelk
