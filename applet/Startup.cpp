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

// A component that the panel can do without; its holder stays null.
template <class T>
void CreateOptional(ComPtr<T>& holder, const driver::ComponentId& id, const wchar_t* connected,
                    const wchar_t* failed) {
    const HRESULT hr = holder.CreateInstance(id.clsid);
    if (SUCCEEDED(hr))
        DebugLog(connected);
    else
        DebugLog(failed, static_cast<unsigned>(hr));
}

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

    auto& c = m_components;
    if (const HRESULT hr = c.m_spDeviceCtrl.CreateInstance(driver::kDeviceCtrl.clsid); SUCCEEDED(hr)) {
        DebugLog(L" Connected to DeviceCtrl COM interface");
        ReadEndpointList();
    } else {
        DebugLog(L" Failed to connect to DeviceCtrl COM interface hr = 0x%x", static_cast<unsigned>(hr));
    }

    DWORD vendor = 0, word = 0;
    if (FAILED(GetDeviceVendorId(vendor, word))) {
        DebugLog(L" InitInstance: IOCTL_GET_DEVICE_VENDOR_ID failed");
        ShowError(L"IDS_ERROR_NODRIVER");
        return FALSE;
    }

    if (FAILED(c.m_spPortConfig.CreateInstance(driver::kPortConfig.clsid))) {
        DebugLog(L" CoCreateInstance(PortConfig) Failed!");
        ShowError(L"IDS_ERROR_COM");
        SaveConfig();
        return FALSE;
    }
    DebugLog(L" Connected to PortConfig COM interface.");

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

    if (FAILED(c.m_spEventManager.CreateInstance(driver::kEventManager.clsid))) {
        DebugLog(L" CoCreateInstance(EventManager) Failed!");
        ShowError(L"IDS_ERROR_COM");
        SaveConfig();
        // The window object never got a window: it goes now.
        ReleaseMainWindow(window);
        return FALSE;
    }
    DebugLog(L" Connected to EventManager COM interface");

    CreateOptional(c.m_spDolbyDLCtrls, driver::kDolbyDLCtrls, L" Connected to DolbyDLCtrls COM interface.",
                   L" CoCreateInstance(DolbyDLCtrls) Failed!");
    CreateOptional(c.m_spDolbyMSCtrls, driver::kDolbyMSCtrls, L" Connected to DolbyMSCtrls COM interface.",
                   L" CoCreateInstance(DolbyMSCtrls) Failed!");
    CreateOptional(c.m_spBassMgr, driver::kBassMgrHDA2, L" Connected to BassMgrHDA2 COM interface.",
                   L" CoCreateInstance(BassMgrHDA2) Failed!");
    CreateOptional(c.m_spCODECCtrls, driver::kCODECCtrls, L" Connected to CODECCtrls COM interface",
                   L" Failed to connect to CODECCtrls COM interface hr = 0x%x");
    CreateOptional(c.m_spEQCtrl, driver::kEQCtrl, L" Connected to EQCtrl COM interface.",
                   L" Unable to connect to EQCtrl COM interface.");
    CreateOptional(c.m_spAnalysis, driver::kAnalysis, L" Connected to Analysis COM interface.",
                   L" Unable to connect to Analysis COM interface.");
    CreateOptional(c.m_spSpkrNode2, driver::kSpkrNode2, L" Connected to SpkrNod2 COM interface.",
                   L" CoCreateInstance(SpkrNode2) Failed!");
    CreateOptional(c.m_spMixerCtrl, driver::kMixerCtrl, L" Connected to MixerCtrl COM interface",
                   L" Failed to connect to MixerCtrl COM interface hr = 0x%x");
    CreateOptional(c.m_spEndpointPropertyCtrl, driver::kEndpointPropertyCtrl,
                   L" Connected to EndpointPropertyCtrl COM interface",
                   L" Failed to connect to EndpointPropertyCtrl COM interface hr = 0x%x");

    if (ReadStoredInteger(Scope::Machine, Kind::Monitor, nullptr, L"VIM_Enabled").value_or(0) != 0)
        CreateOptional(c.m_spInputMonitor, driver::kInputMonitor, L" Connected to InputMonitor COM interface",
                       L" Failed to connect to InputMonitor COM interface hr = 0x%x");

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
