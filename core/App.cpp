// The application object's life: construction, the host's inquiry and the shutdown.
#include "core/App.h"

#include <gdiplus.h>

#include <algorithm>

#include "core/Localize.h"
#include "core/Log.h"
#include "core/Storage.h"
#include "core/driver/Localization.h"
#include "res/Resource.h"

namespace zelk {

namespace {

constexpr int kAppletIconSize = 128;

template <class T>
void ReleaseLogged(ComPtr<T>& holder, const wchar_t* text) {
    if (!holder) return;
    holder.Reset();
    DebugLog(text);
}

template <size_t N>
void CopyCut(wchar_t (&target)[N], const std::wstring& text) {
    const size_t length = std::min(text.size(), N - 1);
    std::copy_n(text.data(), length, target);
    target[length] = L'\0';
}

}  // namespace

CZelkCPLApp::CZelkCPLApp() {
    if (FAILED(m_components.m_spStorage.CreateInstance(driver::kRegCtrl.clsid)))
        DebugLog(L" Warning: Could not create instance of the RegCtrl class");
}

CZelkCPLApp::~CZelkCPLApp() {
    m_components.m_spStorage.Reset();
}

void CZelkCPLApp::ApplyLanguage() const {
    if (m_config.Config_Lang <= 0) return;
    LocalizeSetLangID(static_cast<WORD>(m_config.Config_Lang & 0xFFFF));
    DebugLog(L" Language ID set to X%03X", LocalizeGetLangID());
}

LONG CZelkCPLApp::OnNewInquire(NEWCPLINFOW* info) {
    DebugLog(L" OnNewInquire");
    GetStorageInteger(m_components.m_spStorage.Get(), Scope::Shared, Kind::Word, nullptr, L"Config_Lang",
                      &m_config.Config_Lang);
    ApplyLanguage();
    if (!info) return 0;

    *info = NEWCPLINFOW{};
    info->dwSize = sizeof(NEWCPLINFOW);
    info->hIcon = static_cast<HICON>(LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(IDI_APPLET), IMAGE_ICON,
                                                kAppletIconSize, kAppletIconSize, 0));
    CopyCut(info->szName, LocalizeCString(L"IDS_GUI15_TITLE_CPL"));
    CopyCut(info->szInfo, LocalizeCString(L"IDS_CPL_INFOSTRING_ZELK"));
    return 0;
}

void CZelkCPLApp::RegisterServiceWindow(HWND window, const wchar_t* who, bool anySuccess) {
    auto* events = m_components.m_spEventManager.Get();
    if (!events) return;
    const HRESULT result = events->RegisterWindow(window);
    const bool done = anySuccess ? SUCCEEDED(result) : result == S_OK;
    DebugLog(
        done ? L"%s: Registered hWnd = %d with VexaSV\n" : L"%s: Failed to register hWnd = %d with VexaSV\n",
        who, static_cast<int>(reinterpret_cast<INT_PTR>(window)));
}

void CZelkCPLApp::ReleaseMainWindow(const CWnd* window) {
    if (m_mainWindow.get() != window) return;
    m_pMainWnd = nullptr;
    m_panel = nullptr;
    m_mainWindow.reset();
}

void CZelkCPLApp::ResetForStart() {
    ReleaseComponents();
    m_pMainWnd = nullptr;
    m_panel = nullptr;
    m_mainWindow.reset();
    m_config = Configuration{};
    m_life.fading = false;
    m_testDuration = 1.0f;
    m_endpointCount = 0;
    m_endpoints = {};
    m_features = {};
    m_currentEndpoint = 0;
    m_ports = PortList{};
    m_jacks = JackLayouts{};
}

void CZelkCPLApp::ReleaseComponents() {
    auto& c = m_components;
    ReleaseLogged(c.m_spEventManager, L" Released EventManager COM interface.");
    ReleaseLogged(c.m_spDolbyDLCtrls, L" Released DolbyDLCtrls COM interface.");
    ReleaseLogged(c.m_spDolbyMSCtrls, L" Released DolbyMSCtrls COM interface.");
    ReleaseLogged(c.m_spDeviceCtrl, L" Released DeviceCtrl COM interface");
    ReleaseLogged(c.m_spCODECCtrls, L" Released CodecCtrls COM interface");
    ReleaseLogged(c.m_spAnalysis, L" Released Analysis COM interface");
    ReleaseLogged(c.m_spEQCtrl, L" Released EQCtrl COM interface");
    ReleaseLogged(c.m_spMixerCtrl, L" Released MixerCtrl COM interface");
    ReleaseLogged(c.m_spEndpointPropertyCtrl, L" Released EndpointPropertyCtrl COM interface");
    ReleaseLogged(c.m_spBassMgr, L" Released BassMgrHDA2 COM interface.");
    ReleaseLogged(c.m_spSpkrNode2, L" Released SpkrNode COM interface.");
    ReleaseLogged(c.m_spInputMonitor, L" Released ImputMonitor COM interface.");
    ReleaseLogged(c.m_spPortConfig, L" Released PortConfig COM interface.");
    if (m_andra) {
        m_andra->FreeLibrary();
        m_andra.reset();
    }
}

void CZelkCPLApp::OnExit() {
    UpdatePorts(m_config.CheckMask, false);
    SaveConfig();
    if (m_life.gdiplusStarted) {
        Gdiplus::GdiplusShutdown(m_life.gdiplusToken);
        m_life.gdiplusStarted = false;
    }
    ReleaseComponents();
    ExitInstance();
}

}  // namespace zelk
