// The application object's life: construction, the host's inquiry and the shutdown.
#include "core/App.h"

#include <gdiplus.h>

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

#include "core/Localize.h"
#include "core/Log.h"
#include "core/Storage.h"
#include "core/driver/DriverIds.h"
#include "core/driver/Localization.h"
#include "res/Resource.h"

namespace zelk {

namespace {

constexpr int kAppletIconSize = 128;

// The row of the driver's table that names the interface T.
template <class T>
constexpr const driver::ComponentId* ComponentOf() {
    for (const auto* component : driver::kAllComponents)
        if (&component->iid == &T::kIid) return component;
    return nullptr;
}

template <class T>
HRESULT CreateHolder(ComPtr<T>& holder) {
    constexpr const driver::ComponentId* component = ComponentOf<T>();
    return holder.CreateInstance(component->clsid);
}
template <class T>
bool ReleaseHolder(ComPtr<T>& holder) {
    const bool held = static_cast<bool>(holder);
    holder.Reset();
    return held;
}

// A driver component: its holder; whether the start-up makes it among the optional ones, one after the
// other in the table's order, rather than by a step of its own; where the shutdown releases it (0: the
// destructor does); and its log lines.
struct ComponentRow {
    const driver::ComponentId* id;
    HRESULT (*create)(Components&);
    bool (*release)(Components&);
    bool optional;
    int releaseOrder;
    const wchar_t* connected;  // none for the storage
    const wchar_t* failed;     // may show the HRESULT
    const wchar_t* released;
};

constexpr bool kOptional = true, kOwnStep = false;

template <auto Holder>
constexpr ComponentRow Row(bool optional, int releaseOrder, const wchar_t* connected, const wchar_t* failed,
                           const wchar_t* released) {
    using Interface = std::remove_pointer_t<decltype((std::declval<Components&>().*Holder).Get())>;
    return {ComponentOf<Interface>(),
            [](Components& c) { return CreateHolder(c.*Holder); },
            [](Components& c) { return ReleaseHolder(c.*Holder); },
            optional,
            releaseOrder,
            connected,
            failed,
            released};
}

// Every driver component once, in the order of the driver's table.
constexpr ComponentRow kComponents[] = {
    Row<&Components::m_spStorage>(kOwnStep, 0, nullptr,
                                  L" Warning: Could not create instance of the RegCtrl class", nullptr),
    Row<&Components::m_spDeviceCtrl>(kOwnStep, 4, L" Connected to DeviceCtrl COM interface",
                                     L" Failed to connect to DeviceCtrl COM interface hr = 0x%x",
                                     L" Released DeviceCtrl COM interface"),
    Row<&Components::m_spPortConfig>(kOwnStep, 13, L" Connected to PortConfig COM interface.",
                                     L" CoCreateInstance(PortConfig) Failed!",
                                     L" Released PortConfig COM interface."),
    Row<&Components::m_spEventManager>(kOwnStep, 1, L" Connected to EventManager COM interface",
                                       L" CoCreateInstance(EventManager) Failed!",
                                       L" Released EventManager COM interface."),
    Row<&Components::m_spDolbyDLCtrls>(kOptional, 2, L" Connected to DolbyDLCtrls COM interface.",
                                       L" CoCreateInstance(DolbyDLCtrls) Failed!",
                                       L" Released DolbyDLCtrls COM interface."),
    Row<&Components::m_spDolbyMSCtrls>(kOptional, 3, L" Connected to DolbyMSCtrls COM interface.",
                                       L" CoCreateInstance(DolbyMSCtrls) Failed!",
                                       L" Released DolbyMSCtrls COM interface."),
    Row<&Components::m_spBassMgr>(kOptional, 10, L" Connected to BassMgrHDA2 COM interface.",
                                  L" CoCreateInstance(BassMgrHDA2) Failed!",
                                  L" Released BassMgrHDA2 COM interface."),
    Row<&Components::m_spCODECCtrls>(kOptional, 5, L" Connected to CODECCtrls COM interface",
                                     L" Failed to connect to CODECCtrls COM interface hr = 0x%x",
                                     L" Released CodecCtrls COM interface"),
    Row<&Components::m_spEQCtrl>(kOptional, 7, L" Connected to EQCtrl COM interface.",
                                 L" Unable to connect to EQCtrl COM interface.",
                                 L" Released EQCtrl COM interface"),
    Row<&Components::m_spAnalysis>(kOptional, 6, L" Connected to Analysis COM interface.",
                                   L" Unable to connect to Analysis COM interface.",
                                   L" Released Analysis COM interface"),
    Row<&Components::m_spSpkrNode2>(kOptional, 11, L" Connected to SpkrNod2 COM interface.",
                                    L" CoCreateInstance(SpkrNode2) Failed!",
                                    L" Released SpkrNode COM interface."),
    Row<&Components::m_spMixerCtrl>(kOptional, 8, L" Connected to MixerCtrl COM interface",
                                    L" Failed to connect to MixerCtrl COM interface hr = 0x%x",
                                    L" Released MixerCtrl COM interface"),
    Row<&Components::m_spEndpointPropertyCtrl>(
        kOptional, 9, L" Connected to EndpointPropertyCtrl COM interface",
        L" Failed to connect to EndpointPropertyCtrl COM interface hr = 0x%x",
        L" Released EndpointPropertyCtrl COM interface"),
    Row<&Components::m_spInputMonitor>(kOwnStep, 12, L" Connected to InputMonitor COM interface",
                                       L" Failed to connect to InputMonitor COM interface hr = 0x%x",
                                       L" Released ImputMonitor COM interface."),
};
constexpr int kReleasedByShutdown = static_cast<int>(std::size(kComponents)) - 1;

constexpr bool FollowsTheDriversTable() {
    if (std::size(kComponents) != std::size(driver::kAllComponents)) return false;
    for (size_t i = 0; i < std::size(kComponents); ++i)
        if (kComponents[i].id != driver::kAllComponents[i]) return false;
    return true;
}
static_assert(FollowsTheDriversTable(), "each driver component has one row, in the driver's order");

const ComponentRow& RowOf(const driver::ComponentId& id) {
    return *std::ranges::find(kComponents, &id, &ComponentRow::id);
}

template <size_t N>
void CopyCut(wchar_t (&target)[N], const std::wstring& text) {
    const size_t length = std::min(text.size(), N - 1);
    std::copy_n(text.data(), length, target);
    target[length] = L'\0';
}

}  // namespace

CZelkCPLApp::CZelkCPLApp() {
    Connect(driver::kRegCtrl);
}

HRESULT CZelkCPLApp::Connect(const driver::ComponentId& component) {
    const ComponentRow& row = RowOf(component);
    const HRESULT hr = row.create(m_components);
    if (FAILED(hr))
        DebugLog(row.failed, static_cast<unsigned>(hr));
    else if (row.connected)
        DebugLog(row.connected);
    return hr;
}

void CZelkCPLApp::ConnectOptionalComponents() {
    for (const ComponentRow& row : kComponents)
        if (row.optional) Connect(*row.id);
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
    for (int order = 1; order <= kReleasedByShutdown; ++order)
        for (const ComponentRow& row : kComponents)
            if (row.releaseOrder == order && row.release(m_components)) DebugLog(row.released);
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
