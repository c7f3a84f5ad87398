// The main window object: construction, binding of the frame's controls, and creation of the pages.
#include "window/MainSheet.h"

#include <windowsx.h>

#include <utility>

#include "core/driver/Service.h"
#include "platform/Com.h"
#include "res/Resource.h"
#include "res/pages/levels.h"
#include "ui/drawing/Layout.h"

namespace zelk {

namespace {

constexpr POINT kTreePagePosition{130, 65};
constexpr POINT kLevelsPagePosition{130, 310};
constexpr POINT kPortMapPosition{590, 65};

// The levels pages' mute buttons: their plain clicks are theirs alone.
constexpr UINT kFirstMuteButton = IDC_LEVELS_MUTE;
constexpr UINT kLastMuteButton = IDC_LEVELS_MUTE + IDC_LEVELS_ID_SPAN - 1;

POINT PagePosition(PageKind kind) {
    switch (kind) {
        case PageKind::Levels:
            return kLevelsPagePosition;
        case PageKind::PortMap:
            return kPortMapPosition;
        default:
            return kTreePagePosition;
    }
}

}  // namespace

CMainSheet::CMainSheet() : CDialog(IDD_MAIN_SHEET) {
    m_icon.Reset(static_cast<HICON>(
        LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(IDI_APPLET), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));

    OnNotify(IDC_NAV_TREE, TVN_SELCHANGED, &CMainSheet::OnSelchanged);
    OnCommand(IDC_TAB_PLAYBACK, BN_CLICKED, &CMainSheet::OnPlayback);
    OnCommand(IDC_TAB_RECORD, BN_CLICKED, &CMainSheet::OnRecord);
    OnCommand(IDC_TAB_PREFERENCES, BN_CLICKED, &CMainSheet::OnPreferences);
    OnCommand(IDC_LOGO_BUTTON, BN_CLICKED, &CMainSheet::OnAbout);
    OnCommand(IDM_ABOUT, 0, &CMainSheet::OnAbout);
    OnCommand(IDC_CLOSE_BUTTON, BN_CLICKED, &CMainSheet::DestroyWindow);
    OnCommand(IDC_HELP_BUTTON, BN_CLICKED, &CMainSheet::OnHelpButton);
    // F1 anywhere in the window, a page or a dialog of it asks for the same help as the help button.
    On(WM_HELP, [this](WPARAM, LPARAM) -> Answer {
        OnHelpButton();
        return TRUE;
    });
    OnCommand(IDM_TRAY_RESTORE, 0, &CMainSheet::OnRestore);
    OnCommand(IDM_TRAY_SHUTDOWN, 0, &CMainSheet::OnTrayShutdown);
    for (UINT id = kFirstMuteButton; id <= kLastMuteButton; ++id)
        OnCommand(id, 0, &CMainSheet::OnMuteClick);

    On(driver::WM_JACK_EVENT, &CMainSheet::OnJackEvent);
    On(driver::WM_DEVICE_EVENT, &CMainSheet::OnDeviceEvent);
    On(driver::WM_UPDATE_PAGES, &CMainSheet::OnUpdatePages);
    On(WM_ENABLE, [this](WPARAM enabled, LPARAM) -> Answer {
        if (enabled && std::exchange(m_refreshPending, false)) RefreshForDeviceChange();
        return kNotHandled;
    });
    On(driver::WM_CONTROL_CHANGE, [](WPARAM, LPARAM block) -> Answer {
        const TaskMemory owned(reinterpret_cast<void*>(block));
        return 0;
    });

    On(WM_GET_THEME_SOURCE, [this](WPARAM, LPARAM) -> Answer { return ThemeSourceAnswer(m_pApp); });

    On(WM_ERASEBKGND, &CMainSheet::OnEraseBkgnd);
    On(WM_PAINT, &CMainSheet::OnPaint);
    On(WM_QUERYDRAGICON,
       [this](WPARAM, LPARAM) -> Answer { return reinterpret_cast<LRESULT>(m_icon.Get()); });
    On(WM_SIZE, [](WPARAM, LPARAM) -> Answer { return 0; });
    On(WM_NCHITTEST, [](WPARAM, LPARAM) -> Answer { return HTCAPTION; });
    On(WM_NCLBUTTONDOWN, &CMainSheet::OnNcLButtonDown);
    On(WM_MOUSEMOVE, &CMainSheet::OnDragMove);
    On(WM_LBUTTONUP, [this](WPARAM, LPARAM) -> Answer {
        if (!m_drag.active) return kNotHandled;
        EndDrag();
        return 0;
    });
    // Whatever takes the pointer or the input ends a drag: a capture of another window, a menu of this
    // one (which keeps the capture here) or the system's cancel.
    for (const UINT ending : {WM_CAPTURECHANGED, WM_ENTERMENULOOP, WM_CANCELMODE})
        On(ending, [this](WPARAM, LPARAM) -> Answer {
            EndDrag();
            return kNotHandled;
        });
    On(WM_TIMER, &CMainSheet::OnTimer);
    On(WM_SYSCOMMAND, &CMainSheet::OnSysCommand);
    On(WM_INITMENUPOPUP, &CMainSheet::OnInitMenuPopup);
    On(WM_DESTROY, &CMainSheet::OnDestroy);
    On(RegisterWindowMessageW(L"WM_ICONNOTIFY"), &CMainSheet::OnTrayNotify);
}

void CMainSheet::DoDataExchange(CDataExchange& dx) {
    dx.Control(IDC_HELP_BUTTON, m_help);
    dx.Control(IDC_BRAND_LOGO, m_brandLogo);
    dx.Control(IDC_NAV_TREE, m_tree);
    dx.Control(IDC_TAB_RECORD, m_tabRecord);
    dx.Control(IDC_TAB_PREFERENCES, m_tabPreferences);
    dx.Control(IDC_TAB_PLAYBACK, m_tabPlayback);
    dx.Control(IDC_TITLE_TEXT, m_title);
    dx.Control(IDC_LOGO_BUTTON, m_logo);
    dx.Control(IDC_CLOSE_BUTTON, m_close);
    dx.Control(IDC_MINIMISE_BUTTON, m_minimise);
}

void CMainSheet::CreatePage(int index, PageKind kind, CVekdialog& page) {
    auto& entry = m_pages[static_cast<size_t>(index)];
    entry.active = FALSE;
    entry.kind = kind;
    entry.page = &page;
    if (!page.m_pApp) page.m_pApp = m_pApp;
    page.Create(page.TemplateId(), this);
    const POINT at = PagePosition(kind);
    page.SetWindowPos(HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
}

void CMainSheet::CreatePages() {
    using K = PageKind;
    namespace P = PageIndex;
    CreatePage(P::PortMap, K::PortMap, m_portMap);
    m_playbackLevels.m_mode = LevelsMode::Playback;
    CreatePage(P::PlaybackLevels, K::Levels, m_playbackLevels);
    m_recordLevels.m_mode = LevelsMode::Record;
    CreatePage(P::RecordLevels, K::Levels, m_recordLevels);

    // The tree pages initialise in this order.
    const struct {
        int index;
        CVekdialog& page;
    } treePages[] = {
        {P::Equalizer, m_equalizer},
        {P::EqualizerFFT, m_equalizerFFT},
        {P::SpeakerSetup, m_speakerSetup},
        {P::SpeakerSettings, m_speakerSettings},
        {P::Karaoke, m_karaoke},
        {P::SpeakerDolby, m_speakerDolby},
        {P::HeadphoneSetup, m_headphoneSetup},
        {P::HeadphoneSettings, m_headphoneSettings},
        {P::HeadphoneDolby, m_headphoneDolby},
        {P::SpdifOut, m_spdifOutSettings},
        {P::SpdifOutDolby, m_spdifOutDolby},
        {P::SpdifIn, m_spdifInSettings},
        {P::LineIn, m_lineInSettings},
        {P::Microphone, m_micSettings},
        {P::MicEnhancements, m_micEnhancements},
        {P::BeamForming, m_micBeamForming},
        {P::General, m_prefGeneral},
        {P::Custom, m_prefCustom},
        {P::MiniPanel1, m_miniPanel1},
        {P::MiniPanel1 + 1, m_miniPanel2},
        {P::MiniPanel1 + 2, m_miniPanel3},
        {P::MiniPanel1 + 3, m_miniPanel4},
        {P::MiniPanel1 + 4, m_miniPanel5},
    };
    for (const auto& page : treePages)
        CreatePage(page.index, K::Tree, page.page);
}

bool CMainSheet::PreTranslateMessage(MSG& message) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_F8) CopyWindowToClipboard(GetSafeHwnd());
    // Alt+F4 closes the panel wherever the focus is: the tree and the drop-down lists would keep it.
    if (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4 &&
        (HIWORD(message.lParam) & KF_ALTDOWN)) {
        PostMessage(WM_SYSCOMMAND, SC_CLOSE);
        return true;
    }
    // Escape during a drag puts the window back where it was, as the system's move does.
    if (m_drag.active && message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
        SetWindowPos(nullptr, m_drag.start.x, m_drag.start.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        EndDrag();
        return true;
    }
    // The wheel goes to the window with the focus; over the tree it is the tree's, wherever the focus is.
    if (message.message == WM_MOUSEWHEEL && message.hwnd != m_tree.GetSafeHwnd()) {
        const POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
        const RECT tree = m_tree.GetWindowRect();
        if (m_tree.GetSafeHwnd() && PtInRect(&tree, at)) {
            m_tree.SendMessage(WM_MOUSEWHEEL, message.wParam, message.lParam);
            return true;
        }
    }
    return CDialog::PreTranslateMessage(message);
}

void CMainSheet::OnCancel() {
    ShowWindow(SW_MINIMIZE);
}

void CMainSheet::PostNcDestroy() {
    // The application lets the object go here; nothing of it is touched afterwards.
    CZelkCPLApp* app = m_pApp;
    if (app) app->ReleaseMainWindow(this);
    PostQuitMessage(0);
}

}  // namespace zelk
