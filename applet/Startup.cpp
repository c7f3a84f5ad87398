// The start-up: defaults and configuration, the instance check, the driver components, the devices,
// the jack layouts and ports, and finally the main window, which fades itself in.
#include <windows.h>
#include <commctrl.h>
#include <gdiplus.h>

#include <memory>
#include <new>

#include "applet/Startup.h"
#include "core/App.h"
#include "core/Localize.h"
#include "core/Log.h"
#include "core/Storage.h"
#include "core/driver/DriverIds.h"
#include "core/driver/Localization.h"
#include "res/UiIds.h"
#include "ui/drawing/Layout.h"
#include "window/MainSheet.h"

namespace zelk {

namespace {

constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kPageArgument[] = L"PAGE=";
constexpr int kOpaqueStart = 0;

// The sections that the host's command line may ask for.
struct StartSection {
    const wchar_t* argument;
    NavTab section;
};
constexpr StartSection kStartSections[] = {{L"PAGE=PORTMAP", NavTab::Playback},
                                           {L"PAGE=PLAYBACK", NavTab::Playback},
                                           {L"PAGE=RECORDING", NavTab::Record},
                                           {L"PAGE=PREFERENCES", NavTab::Preferences}};

// Brings another instance's window to the front; false when there is none.
bool ActivateExistingWindow(const std::wstring& title) {
    DebugLog(L" Looking for existing window [%s]", title.c_str());
    const HWND existing = FindWindowW(kDialogClass, title.c_str());
    if (!existing) return false;
    DebugLog(L" Found CPL window [%s] with handle %d", title.c_str(),
             static_cast<int>(reinterpret_cast<UINT_PTR>(existing)));
    const DWORD theirs = GetWindowThreadProcessId(existing, nullptr), ours = GetCurrentThreadId();
    const bool attached = theirs != ours && AttachThreadInput(ours, theirs, TRUE);
    SendMessageW(existing, WM_SYSCOMMAND, SC_RESTORE, 0);
    SetForegroundWindow(existing);
    SetFocus(existing);
    if (attached) AttachThreadInput(ours, theirs, FALSE);
    return true;
}

void ShowError(const wchar_t* key) {
    MessageBoxW(nullptr, LocalizeCString(key).c_str(), LocalizeCString(L"IDS_TITLE_CPL_ZELK").c_str(), MB_OK);
}

}  // namespace

// The section that the command line's tail from the first "PAGE=" names; none for any other tail.
std::optional<NavTab> SectionOfCommandLine(const std::wstring& commandLine) {
    const size_t at = commandLine.find(kPageArgument);
    if (at == std::wstring::npos) return std::nullopt;
    const std::wstring tail = commandLine.substr(at);
    for (const auto& choice : kStartSections)
        if (_wcsicmp(tail.c_str(), choice.argument) == 0) return choice.section;
    return std::nullopt;
}

BOOL CZelkCPLApp::InitInstance(HWND) {
    ResetForStart();
    m_life.started = true;

    DebugLog(L" --- Starting ---");
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    if (!m_life.gdiplusStarted) {
        const Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_life.gdiplusToken, &input, nullptr);
        m_life.gdiplusStarted = true;
    }

    ReadConfig();
    SetDebugLevel(m_config.DefDebug);
    ApplyLanguage();

    if (ActivateExistingWindow(LocalizeCString(L"IDS_TITLE_CPL_ZELK"))) return FALSE;

    if (SUCCEEDED(Connect(driver::kDeviceCtrl))) ReadEndpointList();

    DWORD vendor = 0, word = 0;
    if (FAILED(GetDeviceVendorId(vendor, word))) {
        DebugLog(L" InitInstance: IOCTL_GET_DEVICE_VENDOR_ID failed");
        ShowError(L"IDS_ERROR_NODRIVER");
        return FALSE;
    }

    if (FAILED(Connect(driver::kPortConfig))) {
        ShowError(L"IDS_ERROR_COM");
        SaveConfig();
        return FALSE;
    }

    if (!ReadLayoutConfig()) {
        DebugLog(L" InitInstance: ReadLayoutConfig failed trying AutoLayoutConfig");
        if (!AutoLayoutConfig()) DebugLog(L" InitInstance: AutoLayoutConfig failed");
    }
    ReadJackVerify();
    m_jacks.locations = {};
    if (m_jacks.current < 0 || m_jacks.current >= static_cast<int>(m_jacks.layouts.size()))
        m_jacks.current = 0;

    auto sheet = std::make_unique<CMainSheet>();
    sheet->m_pApp = this;
    CMainSheet* window = sheet.get();
    m_mainWindow = std::move(sheet);
    m_pMainWnd = window;
    m_panel = window;

    if (FAILED(Connect(driver::kEventManager))) {
        ShowError(L"IDS_ERROR_COM");
        SaveConfig();
        // The window object never got a window: it goes now.
        ReleaseMainWindow(window);
        return FALSE;
    }
    // The service keeps the jacks' flags from here on; every layout, not only the current one that the
    // port check refreshes, takes them, or the choice of another layout would write its unread flags back.
    ReadJackVerify();

    ConnectOptionalComponents();

    if (ReadStoredInteger(Scope::Machine, Kind::Monitor, nullptr, L"VIM_Enabled").value_or(0) != 0)
        Connect(driver::kInputMonitor);

    DWORD reported = 0;
    if (SUCCEEDED(EnumerateAllPorts(reported))) {
        DebugLog(L" EnumeratePorts returned %d ports found.", static_cast<int>(reported));
        if (reported > kMaxPorts)
            DebugLog(L" Found more ports[%d] than supported by application[%d].", static_cast<int>(reported),
                     static_cast<int>(kMaxPorts));
    } else {
        DebugLog(L" EnumeratePorts failed.");
    }

    // The panel goes on without beam forming when even the holder cannot be made.
    m_andra.reset(new (std::nothrow) CAndraApi());
    if (!m_andra) DebugLog(L" Construction of CAndraApi failed!");

    if (!m_jacks.layouts.empty()) {
        ValidatePorts();
        WriteJackCapabilities();
        DebugLog(L" UpdatePorts returned %d", UpdatePorts(m_config.CheckMask, true) ? 1 : 0);
    }
    ScanEndpoints();

    const std::wstring commandLine = GetCommandLineW();
    DebugLog(L" cmdline = <%s>", commandLine.c_str());
    if (const auto section = SectionOfCommandLine(commandLine))
        m_config.Config_NavTop = static_cast<int>(*section);

    window->UpdatePageVisibility();
    if (!window->Create(IDD_MAIN_SHEET, nullptr)) {
        ReleaseMainWindow(window);
        return FALSE;
    }
    // The fade-in starts from nothing; a window that could not start it stays at its configured opacity.
    if (m_life.fading) SetWindowOpacity(window->GetSafeHwnd(), kOpaqueStart);
    window->ShowWindow(SW_SHOW);
    return TRUE;
}

}  // namespace zelk
