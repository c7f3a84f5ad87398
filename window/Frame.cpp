// The main window's frame: initialisation, the theme's pictures and colours, painting, the fade-in,
// help, the system and tray menus, and closing.
#include <windows.h>
#include <commctrl.h>
#include <htmlhelp.h>
#include <shellapi.h>

#include <algorithm>
#include <utility>

#include "core/Localize.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/driver/Localization.h"
#include "platform/Format.h"
#include "platform/Version.h"
#include "res/Resource.h"
#include "ui/drawing/Draw.h"
#include "ui/drawing/Layout.h"
#include "window/About.h"
#include "window/MainSheet.h"

namespace zelk {

namespace {

constexpr UINT kTrayIcon = 100;
constexpr int kTreeFontHeight = 14;
constexpr RECT kTreeRect{10, 65, 120, 305};
constexpr POINT kLogoPosition{1, 3};
// The brand logo's room below the tree and left of the levels pages, centred on (65, 400): a larger
// picture is shrunk into it, so that it never covers another control.
constexpr RECT kBrandLogoRoom{10, 310, 120, 490};
constexpr int kOpaque = 100;
// The low four bits of a system command are the system's own.
constexpr WPARAM kSystemCommandMask = 0xFFF0;
constexpr unsigned kLanguageIdMask = 0xFFFF;
constexpr DWORD kModernWindows = 6;

struct CaptionPlace {
    UINT id;
    POINT at;
};
constexpr CaptionPlace kCaptionPlaces[] = {
    {IDC_CLOSE_BUTTON, {720, 8}}, {IDC_MINIMISE_BUTTON, {698, 8}}, {IDC_HELP_BUTTON, {676, 8}}};

struct TabPlace {
    UINT id;
    POINT at;
    const wchar_t* text;
};
constexpr TabPlace kTabPlaces[kTabCount] = {{IDC_TAB_PLAYBACK, {186, 40}, L"IDS_PLAYBACK_TITLE"},
                                            {IDC_TAB_RECORD, {305, 40}, L"IDS_RECORDING_TITLE"},
                                            {IDC_TAB_PREFERENCES, {424, 40}, L"IDS_TITLE_PREFERENCES"}};

// What the window shows where a built-in background picture is missing: a quiet gradient per theme.
struct Backdrop {
    COLORREF top;
    COLORREF bottom;
};
constexpr Backdrop kBackdrops[] = {{RGB(22, 38, 64), RGB(6, 10, 20)},
                                   {RGB(64, 61, 58), RGB(30, 29, 28)},
                                   {RGB(232, 234, 238), RGB(188, 192, 198)}};

// The caption's colour with the pointer over the button, away from it, and with the focus.
void SetTextColors(CButtonST& button, COLORREF color) {
    for (const auto which :
         {CButtonST::TextColor::In, CButtonST::TextColor::Out, CButtonST::TextColor::Focus})
        button.SetTextColor(which, color);
}

const Backdrop& BackdropOf(int theme) {
    return kBackdrops[theme >= Theme::Blue && theme <= Theme::Silver ? theme : Theme::Blue];
}

}  // namespace

bool CMainSheet::OnInitDialog() {
    CDialog::OnInitDialog();
    auto& config = m_pApp->m_config;

    if (const HMENU system = GetSystemMenu(GetSafeHwnd(), FALSE)) {
        DeleteMenu(system, SC_MAXIMIZE, MF_BYCOMMAND);
        DeleteMenu(system, SC_SIZE, MF_BYCOMMAND);
        wchar_t about[256] = {};
        if (LoadStringW(ModuleInstance(), IDS_ABOUTBOX, about, static_cast<int>(std::size(about))) > 0) {
            AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(system, MF_STRING, IDM_ABOUT, about);
        }
    }

    m_logo.SetBitmaps(IDB_LOGO_HOVER, kMagenta, IDB_LOGO, kMagenta);
    m_logo.SizeToContent();
    m_logo.DrawTransparent(true);
    m_logo.DrawFocusRectangle(false);
    m_logo.SetWindowText(L"");
    m_logo.SetWindowPos(nullptr, kLogoPosition.x, kLogoPosition.y, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);

    LoadBrandLogo();

    SetWindowText(LocalizeCString(L"IDS_TITLE_CPL_ZELK"));
    m_title.ShowWindow(SW_HIDE);
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon.Get()));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon.Get()));

    const auto& bitmaps = m_pApp->m_theme.m_bitmaps;
    const UINT captionBitmaps[] = {bitmaps.close, bitmaps.minimise, bitmaps.help};
    CButtonST* captions[] = {&m_close, &m_minimise, &m_help};
    for (size_t i = 0; i < std::size(captions); ++i) {
        captions[i]->SetBitmaps(captionBitmaps[i], kMagenta);
        captions[i]->SizeToContent();
        captions[i]->DrawTransparent(true);
        captions[i]->DrawFocusRectangle(true);
        captions[i]->SetWindowPos(nullptr, kCaptionPlaces[i].at.x, kCaptionPlaces[i].at.y, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    }

    CButtonST* tabs[] = {&m_tabPlayback, &m_tabRecord, &m_tabPreferences};
    for (int tab = 0; tab < kTabCount; ++tab) {
        tabs[tab]->SetWindowText(LocalizeCString(kTabPlaces[tab].text));
        SetTabButtonImage(tab, tab == static_cast<int>(NavTab::Playback));
        tabs[tab]->SizeToContent();
        tabs[tab]->DrawTransparent(true);
        tabs[tab]->DrawFocusRectangle(true);
        tabs[tab]->SetWindowPos(nullptr, kTabPlaces[tab].at.x, kTabPlaces[tab].at.y, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER);
    }

    m_tree.MoveWindow(kTreeRect, false);
    m_tree.m_backgroundMode = kTreeBackgroundParentCopy;
    CreateFontSimple(m_treeFont, kTreeFontHeight, L"Arial", FW_DONTCARE, DEFAULT_QUALITY);
    m_tree.SetFont(m_treeFont, false);

    m_section = config.Config_NavTop == static_cast<int>(NavTab::Record)        ? NavTab::Record
                : config.Config_NavTop == static_cast<int>(NavTab::Preferences) ? NavTab::Preferences
                                                                                : NavTab::Playback;
    CreatePages();
    BuildNavTree();

    m_pApp->m_theme.LoadTheme(config.Config_Theme);
    ApplySkin();

    if (m_position.x < 0 && m_position.y < 0) {
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        m_position = {work.left + (work.right - work.left) / 2 - kMainWidth / 2,
                      work.top + (work.bottom - work.top) / 2 - kMainHeight / 2};
    }
    SetWindowPos(HWND_TOP, m_position.x, m_position.y, kMainWidth, kMainHeight, SWP_HIDEWINDOW);

    UpdatePageVisibility();
    m_pApp->RegisterServiceWindow(GetSafeHwnd(), L" CMainSheet");

    if (m_fadeTimer < 0) {
        if (SetTimer(kFadeTimer, kFadeStepMs)) {
            m_pApp->m_life.fading = true;
            m_fadeTimer = static_cast<int>(kFadeTimer);
            m_fadePercent = 0;
            m_fadeTarget = config.Config_Opacity;
            config.Config_Opacity = 0;
        } else {
            // Without the timer the window is shown at once, at the configured opacity.
            DebugLog(L" Could not start timer\n");
            SetWindowOpacity(GetSafeHwnd(), config.Config_Opacity);
        }
    }
    return true;
}

void CMainSheet::LoadBrandLogo() {
    std::wstring path = m_pApp->m_config.Config_OemLogo;
    ResolveSkinPath(path);
    if (!path.empty()) LoadImageFile(path, m_brandImage);
    const SIZE room{RectWidth(kBrandLogoRoom), RectHeight(kBrandLogoRoom)};
    GdiBitmap shown = FitBitmap(m_brandImage.Get(), room, kMagenta);
    if (!shown) {
        m_brandLogo.ShowWindow(SW_HIDE);
        return;
    }
    const SIZE size = FitInside(m_brandImage.GetSize(), room);
    m_brandLogo.SetBitmaps(std::move(shown), kMagenta);
    m_brandLogo.SizeToContent();
    m_brandLogo.DrawBorder(false);
    m_brandLogo.SetTrackPointer(false);
    m_brandLogo.DrawTransparent(true);
    const POINT centre{(kBrandLogoRoom.left + kBrandLogoRoom.right) / 2,
                       (kBrandLogoRoom.top + kBrandLogoRoom.bottom) / 2};
    m_brandLogo.SetWindowPos(nullptr, centre.x - size.cx / 2, centre.y - size.cy / 2, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER);
}

bool CMainSheet::LoadImageFile(const std::wstring& file, CBitmap& bitmap) const {
    bitmap = CBitmap(LoadBitmapFile(file));
    return static_cast<bool>(bitmap);
}

void CMainSheet::ResolveSkinPath(std::wstring& path) const {
    if (path.empty()) return;
    if (GetFileAttributesW(MakeCleanPath(path).c_str()) == INVALID_FILE_ATTRIBUTES)
        path = m_pApp->m_config.InstallPath + path;
}

void CMainSheet::ApplySkin() {
    const auto& theme = m_pApp->m_theme;
    const auto& values = theme.m_active.values;
    const int number = m_pApp->m_config.Config_Theme;

    // A replaced picture is freed by its owner; a region that the window does not take, likewise.
    m_background.Reset();
    std::wstring path;
    if (number < Theme::Blue || number > Theme::Silver) {
        path = theme.m_active.images.background;
        ResolveSkinPath(path);
    }
    // The built-in picture gives the window its shape, whichever theme falls back to it; a picture of
    // the user's own leaves the shape as it is.
    if (path.empty() || !LoadImageFile(path, m_background)) {
        m_background.LoadBitmap(theme.m_bitmaps.background);
        m_region = CRgn(BitmapToRegion(m_background.Get()));
        if (m_region) CWnd::SetWindowRgn(std::move(m_region), IsWindowVisible());
    }
    m_titleStrip.Reset();
    m_titleStrip.LoadBitmap(theme.m_bitmaps.title);

    m_tree.DropBackground();
    m_tree.m_normalText = values.textColor;
    m_tree.m_highlightText = values.hoverColor;
    m_tree.m_rootText1 = values.treeTextColor1;
    m_tree.m_rootText2 = values.treeTextColor2;
    const std::array<COLORREF, 4> treeColors{values.treeColor1, values.treeColor2, values.treeColor3,
                                             values.treeColor4};
    const bool noTreeColors = std::ranges::all_of(treeColors, [](COLORREF c) { return c == 0; });
    m_tree.m_frame = noTreeColors ? VividTree::kDefaultFrame : treeColors;

    const auto& images = theme.m_active.images;
    SetCaptionImage(m_minimise, images.minimise, theme.m_bitmaps.minimise);
    SetCaptionImage(m_close, images.close, theme.m_bitmaps.close);
    SetCaptionImage(m_help, images.help, theme.m_bitmaps.help);
    for (int tab = 0; tab < kTabCount; ++tab)
        SetTabButtonImage(tab, tab == static_cast<int>(m_section));

    // The frame's buttons copied the old background; each takes the new one at its next paint.
    for (CButtonST* button :
         {static_cast<CButtonST*>(&m_logo), static_cast<CButtonST*>(&m_brandLogo), &m_help, &m_minimise,
          &m_close, &m_tabPlayback, &m_tabRecord, &m_tabPreferences})
        button->DropBackground();
}

void CMainSheet::SetCaptionImage(CButtonST& button, const std::wstring& file, UINT builtIn) {
    std::wstring path = file;
    ResolveSkinPath(path);
    CBitmap picture;
    if (!path.empty() && LoadImageFile(path, picture))
        button.SetBitmaps(std::move(picture), kMagenta);
    else
        button.SetBitmaps(builtIn, kMagenta);
    SetTextColors(button, 0);
}

void CMainSheet::SetTabButtonImage(int tab, BOOL selected) {
    const auto& theme = m_pApp->m_theme;
    const auto& images = theme.m_active.images;
    const auto& bitmaps = theme.m_bitmaps;
    struct TabImages {
        CButtonST* button;
        const std::wstring* on;
        const std::wstring* off;
        UINT onId;
        UINT offId;
    };
    const TabImages tabs[kTabCount] = {
        {&m_tabPlayback, &images.playbackOn, &images.playbackOff, bitmaps.playbackOn, bitmaps.playbackOff},
        {&m_tabRecord, &images.recordOn, &images.recordOff, bitmaps.recordOn, bitmaps.recordOff},
        {&m_tabPreferences, &images.preferencesOn, &images.preferencesOff, bitmaps.preferencesOn,
         bitmaps.preferencesOff}};
    if (tab < 0 || tab >= kTabCount) return;
    const TabImages& chosen = tabs[tab];
    std::wstring path = selected ? *chosen.on : *chosen.off;
    const COLORREF text =
        selected ? theme.m_active.values.navTextColor1 : theme.m_active.values.navTextColor2;
    ResolveSkinPath(path);
    CBitmap picture;
    if (!path.empty() && LoadImageFile(path, picture)) {
        chosen.button->SetBitmaps(std::move(picture), kMagenta);
        SetTextColors(*chosen.button, text);
    } else {
        chosen.button->SetBitmaps(selected ? chosen.onId : chosen.offId, kMagenta);
        SetTextColors(*chosen.button, 0);
    }
    // A tab left by the user may have neither the focus nor the pointer, and nothing else repaints it.
    if (chosen.button->GetSafeHwnd()) chosen.button->Invalidate(false);
}

void CMainSheet::PaintBackground(const CDC& dc) {
    const int opacity = m_pApp->m_config.Config_Opacity;
    if (GetOSMajorVersion() >= kModernWindows && opacity < kOpaque) SetWindowOpacity(GetSafeHwnd(), opacity);
    const RECT whole{0, 0, kMainWidth, kMainHeight};
    if (m_background) {
        const SIZE size = m_background.GetSize();
        const CMemoryDC source(dc.GetSafeHdc());
        const auto selected = source.Select(m_background);
        if (size.cx == kMainWidth && size.cy == kMainHeight) {
            dc.BitBlt(0, 0, kMainWidth, kMainHeight, source.GetSafeHdc(), 0, 0, SRCCOPY);
        } else {
            const int mode = SetStretchBltMode(dc.GetSafeHdc(), COLORONCOLOR);
            StretchBlt(dc.GetSafeHdc(), 0, 0, kMainWidth, kMainHeight, source.GetSafeHdc(), 0, 0, size.cx,
                       size.cy, SRCCOPY);
            SetStretchBltMode(dc.GetSafeHdc(), mode);
        }
    } else {
        const Backdrop& backdrop = BackdropOf(m_pApp->m_config.Config_Theme);
        dc.GradientFill(whole, backdrop.top, backdrop.bottom, true);
    }
    if (m_titleStrip) {
        const SIZE size = m_titleStrip.GetSize();
        const CMemoryDC source(dc.GetSafeHdc());
        const auto selected = source.Select(m_titleStrip);
        // Its corners are keyed out: over a picture of the user's own the window keeps no shape.
        TransparentBlt(dc.GetSafeHdc(), 0, 0, size.cx, size.cy, source.GetSafeHdc(), 0, 0, size.cx, size.cy,
                       kMagenta);
    }
}

LRESULT CMainSheet::OnEraseBkgnd(WPARAM dc, LPARAM) {
    PaintBackground(CDC(reinterpret_cast<HDC>(dc)));
    return TRUE;
}

void CMainSheet::OnPaint() {
    if (IsIconic(GetSafeHwnd())) {
        const CPaintDC paint(*this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.GetSafeHdc()));
        const RECT client = GetClientRect();
        const int width = GetSystemMetrics(SM_CXICON), height = GetSystemMetrics(SM_CYICON);
        DrawIcon(paint.GetSafeHdc(), (client.right - width + 1) / 2, (client.bottom - height + 1) / 2,
                 m_icon);
        return;
    }
    const CPaintDC paint(*this);
    PaintBackground(paint);
}

void CMainSheet::OnTimer(WPARAM id, LPARAM) {
    if (id != kFadeTimer) return;
    auto& config = m_pApp->m_config;
    config.Config_Opacity = ++m_fadePercent;
    if (m_fadePercent >= m_fadeTarget) {
        m_pApp->m_life.fading = false;
        config.Config_Opacity = m_fadeTarget;
        KillTimer(kFadeTimer);
        SetWindowOpacity(GetSafeHwnd(), m_fadeTarget);
        Invalidate(true);
        return;
    }
    SetWindowOpacity(GetSafeHwnd(), m_fadePercent);
}

void CMainSheet::WinHelp(DWORD, UINT) {
    const unsigned language = LocalizeGetLangID() & kLanguageIdMask;
    const std::wstring candidates[] = {
        Format(L"Hebo%03X.chm", language),
        Format(L"%s\\Hebo%03X.chm", m_helpFolder.c_str(), language),
        Format(L"%sHebo%03X.chm", PathDirectoryOf(HostExecutablePath()).c_str(), language),
    };
    for (const auto& candidate : candidates) {
        if (GetFileAttributesW(MakeCleanPath(candidate).c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        HtmlHelpW(nullptr, candidate.c_str(), HH_DISPLAY_TOC, 0);
        return;
    }
    if (!m_aboutOpen) OnAbout();
}

void CMainSheet::OnAbout() {
    CAboutDlg about;
    m_aboutOpen = true;
    about.DoModal();
    m_aboutOpen = false;
}

Answer CMainSheet::OnSysCommand(WPARAM id, LPARAM) {
    if ((id & kSystemCommandMask) == IDM_ABOUT) {
        if (!m_aboutOpen) OnAbout();
        return 0;
    }
    if ((id & kSystemCommandMask) == SC_CLOSE) {
        DestroyWindow();
        return 0;
    }
    return kNotHandled;
}

Answer CMainSheet::OnInitMenuPopup(WPARAM menu, LPARAM info) {
    Default();
    if (!HIWORD(info)) return 0;
    const auto system = reinterpret_cast<HMENU>(menu);
    const bool minimised = IsIconic(GetSafeHwnd());
    EnableMenuItem(system, SC_RESTORE, MF_BYCOMMAND | (minimised ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(system, SC_MOVE, MF_BYCOMMAND | (minimised ? MF_DISABLED : MF_GRAYED));
    EnableMenuItem(system, SC_MINIMIZE, MF_BYCOMMAND | (minimised ? MF_GRAYED : MF_ENABLED));
    return 0;
}

LRESULT CMainSheet::OnTrayNotify(WPARAM icon, LPARAM mouse) {
    if (icon != kTrayIcon) return 0;
    if (mouse == WM_LBUTTONDBLCLK) {
        SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        PostMessage(WM_COMMAND, IDM_TRAY_RESTORE);
    } else if (mouse == WM_RBUTTONDOWN) {
        const UINT id = GetOSMajorVersion() >= kModernWindows ? IDR_TRAY_MENU : IDR_TRAY_MENU_OLD;
        const MenuHandle menu(LoadMenuW(ModuleInstance(), MAKEINTRESOURCEW(id)));
        if (!menu) return 0;
        const struct {
            UINT command;
            const wchar_t* text;
        } texts[] = {{IDM_TRAY_RESTORE, L"IDS_RESTORE_TXT"},
                     {IDM_TRAY_SHUTDOWN, L"IDS_SHUTDOWN_TXT"},
                     {IDM_ABOUT, L"IDS_GUI15_TITLE_CPL"}};
        for (const auto& item : texts)
            ModifyMenuW(menu, item.command, MF_BYCOMMAND | MF_STRING, item.command,
                        LocalizeCString(item.text).c_str());
        POINT cursor{};
        GetCursorPos(&cursor);
        TrackPopupMenu(GetSubMenu(menu, 0), TPM_RIGHTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0,
                       GetSafeHwnd(), nullptr);
    }
    return 0;
}

void CMainSheet::OnTrayShutdown() {
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = GetSafeHwnd();
    icon.uID = kTrayIcon;
    Shell_NotifyIconW(NIM_DELETE, &icon);
    DestroyWindow();
}

void CMainSheet::OnDestroy() {
    Default();
    // The root goes with its page: a page remembered under another root would not be found again.
    SaveNavDevice();
    SaveNavPage();
}

Answer CMainSheet::OnNcLButtonDown(WPARAM hit, LPARAM at) {
    if (hit != HTCAPTION || IsIconic(GetSafeHwnd())) return kNotHandled;
    const RECT window = GetWindowRect();
    m_drag.start = {window.left, window.top};
    const POINT pointer = MessagePoint(at);
    m_drag.grip = {pointer.x - window.left, pointer.y - window.top};
    SetCapture(GetSafeHwnd());
    m_drag.active = GetCapture() == GetSafeHwnd();
    return 0;
}

Answer CMainSheet::OnDragMove(WPARAM keys, LPARAM at) {
    if (!m_drag.active) return kNotHandled;
    // A release that went elsewhere ends the drag too: the window never follows a pointer that holds no
    // button.
    if (!(keys & MK_LBUTTON) || GetCapture() != GetSafeHwnd()) {
        EndDrag();
        return 0;
    }
    const POINT pointer = ClientToScreen(MessagePoint(at));
    SetWindowPos(nullptr, pointer.x - m_drag.grip.x, pointer.y - m_drag.grip.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CMainSheet::EndDrag() {
    if (!m_drag.active) return;
    m_drag.active = false;
    if (GetCapture() == GetSafeHwnd()) ReleaseCapture();
}

void CMainSheet::ReapplySkin() {
    ApplySkin();
    RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CMainSheet::BringToFront() {
    const HWND main = GetSafeHwnd();
    if (!main) return;
    constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW;
    if (IsIconic(main)) {
        DebugLog(L" PopupUnverified - Main Window Iconed");
        ::SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, kKeep);
    } else {
        DebugLog(L" PopupUnverified - window to top");
        ::SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, kKeep);
        ::SetWindowPos(main, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
    }
    ::ShowWindow(main, SW_RESTORE);
}

}  // namespace zelk
