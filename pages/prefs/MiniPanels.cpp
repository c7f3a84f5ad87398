#include "pages/prefs/MiniPanels.h"

#include <shellapi.h>

#include "core/Localize.h"
#include "core/Log.h"
#include "core/Storage.h"
#include "pages/common/PageLayout.h"
#include "platform/Format.h"
#include "res/Resource.h"
#include "res/pages/minipanels.h"
#include "ui/drawing/BitmapEx.h"
#include "ui/drawing/Layout.h"

namespace zelk {

namespace {

constexpr int kFlowStartX = 8;
constexpr int kFlowStartY = 16;
constexpr UINT_PTR kLaunchTimer = 6;
constexpr UINT kLaunchPauseMs = 750;
constexpr wchar_t kSubKey[] = L"Minipanels\\Minipanel%d";

constexpr LocalizedText kSharedTexts[] = {
    {IDC_MINIPANEL_LAUNCH, L"IDS_LAUNCH"},
    {IDC_MINIPANEL_BOX, L"IDS_CONFIGURE"},
    {IDC_MINIPANEL_PLAYBACK_TXT, L"IDS_ASIO_OUTPUTDEVS"},
};

// Panel 1's preset lists and labels, with the stored name and the default of each button.
struct PresetButton {
    UINT list;
    UINT label;
    const wchar_t* text;
    const wchar_t* value;
    int preset;
};
constexpr PresetButton kPresetButtons[CPrefMiniPanel_1::kButtons] = {
    {IDC_MINIPANEL_PRESET1, IDC_MINIPANEL_PRESET1_TXT, L"IDS_PRESET1_TXT", L"Config_Button1", 2},
    {IDC_MINIPANEL_PRESET2, IDC_MINIPANEL_PRESET2_TXT, L"IDS_PRESET2_TXT", L"Config_Button2", 18},
    {IDC_MINIPANEL_PRESET3, IDC_MINIPANEL_PRESET3_TXT, L"IDS_PRESET3_TXT", L"Config_Button3", 0},
    {IDC_MINIPANEL_PRESET4, IDC_MINIPANEL_PRESET4_TXT, L"IDS_PRESET4_TXT", L"Config_Button4", 9},
    {IDC_MINIPANEL_PRESET5, IDC_MINIPANEL_PRESET5_TXT, L"IDS_PRESET5_TXT", L"Config_Button5", 6},
};
constexpr wchar_t kRenderValue[] = L"Config_Render";

constexpr UINT kMusicGroup[] = {
    IDC_MINIPANEL_BOX,         IDC_MINIPANEL_PLAYBACK, IDC_MINIPANEL_PLAYBACK_TXT, IDC_MINIPANEL_PRESET1,
    IDC_MINIPANEL_PRESET1_TXT, IDC_MINIPANEL_PRESET2,  IDC_MINIPANEL_PRESET2_TXT,  IDC_MINIPANEL_PRESET3,
    IDC_MINIPANEL_PRESET3_TXT, IDC_MINIPANEL_PRESET4,  IDC_MINIPANEL_PRESET4_TXT,  IDC_MINIPANEL_PRESET5,
    IDC_MINIPANEL_PRESET5_TXT};
constexpr UINT kDeviceGroup[] = {IDC_MINIPANEL_BOX, IDC_MINIPANEL_PLAYBACK, IDC_MINIPANEL_PLAYBACK_TXT,
                                 IDC_MINIPANEL_RECORDING, IDC_MINIPANEL_RECORDING_TXT};

const DevicePanel kDevicePanels[] = {
    {IDD_PREF_MINIPANEL_2, IDC_MINIPANEL2_FRAME, 2, L"CPrefMiniPanel_2", L"Config_SelRender",
     L"Config_SelCapture", true},
    {IDD_PREF_MINIPANEL_3, IDC_MINIPANEL3_FRAME, 3, L"CPrefMiniPanel_3", L"Config_Render", L"Config_Capture",
     false},
    {IDD_PREF_MINIPANEL_4, IDC_MINIPANEL4_FRAME, 4, L"CPrefMiniPanel_4", L"Config_SelRender",
     L"Config_SelCapture", false},
    {IDD_PREF_MINIPANEL_5, IDC_MINIPANEL5_FRAME, 5, L"CPrefMiniPanel_5", L"Config_SelRender",
     L"Config_SelCapture", false},
};

}  // namespace

CPrefMiniPanel::CPrefMiniPanel(UINT templateId, UINT frameId, int panel, const wchar_t* name)
    : CVekdialog(templateId),
      m_frameId(frameId),
      m_panel(panel),
      m_name(name),
      m_subKey(Format(kSubKey, panel)) {
    On(WM_PAINT, [this](WPARAM, LPARAM) -> Answer {
        const CPaintDC paint(*this);
        return 0;
    });
    On(WM_TIMER, &CPrefMiniPanel::OnTimer);
    OnCommand(IDC_MINIPANEL_LAUNCH, BN_CLICKED, &CPrefMiniPanel::OnLaunch);
}

void CPrefMiniPanel::DoDataExchange(CDataExchange& dx) {
    dx.Control(m_frameId, m_frame);
    dx.Control(IDC_MINIPANEL_BOX, m_box);
    dx.Control(IDC_MINIPANEL_PLAYBACK, m_playback);
    dx.Control(IDC_MINIPANEL_PLAYBACK_TXT, m_playbackText);
    dx.Control(IDC_MINIPANEL_LAUNCH, m_launch);
}

BOOL CPrefMiniPanel::OnSetActive() {
    DebugLog(L" %s::OnSetActive hdevice = 0x%x\n", m_name, static_cast<unsigned>(m_pApp->m_currentEndpoint));
    return TRUE;
}

void CPrefMiniPanel::InitPage(std::span<const UINT> group) {
    const HWND dialog = GetSafeHwnd();
    SetLocalizedTexts(*this, kSharedTexts);
    FitPageFrame(*this, m_frame, kPreferencePageSize);

    const auto& programs = m_pApp->m_miniPanels;
    const auto index = static_cast<size_t>(m_panel - 1);
    m_program = index < programs.size() ? programs[index] : std::wstring();

    int x = kFlowStartX, y = kFlowStartY;
    FlowControlGroup(dialog, group, kGroupGap, kGroupBottomLimit, x, y);
    m_launch.SetBitmaps(IDB_BUTTON_FACE, kMagenta);
    m_launch.SizeToContent();
    m_launch.DrawTransparent(true);
    m_launch.DrawFocusRectangle(true);
    m_launch.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

DWORD CPrefMiniPanel::ReadValue(const wchar_t* name, DWORD fallback) const {
    return m_pApp->ReadStoredInteger(Scope::User, Kind::Value, m_subKey.c_str(), name).value_or(fallback);
}

void CPrefMiniPanel::StoreValue(const wchar_t* name, DWORD value) const {
    m_pApp->StoreInteger(Scope::User, Kind::Value, m_subKey.c_str(), name, value);
}

template <class Accept>
UINT CPrefMiniPanel::FillList(CComboBox& list, const std::vector<EndpointChoice>& choices, DWORD selection,
                              DWORD fallback, Accept accept) const {
    list.ResetContent();
    int chosen = -1, standard = -1;
    UINT count = 0;
    for (const EndpointChoice& choice : choices) {
        if (!accept(choice)) continue;
        const int item = list.AddString(choice.name);
        if (item < 0) continue;
        list.SetItemData(item, choice.handle);
        ++count;
        if (choice.handle == selection && chosen < 0) chosen = item;
        if (choice.handle == fallback && standard < 0) standard = item;
    }
    if (count > 0) list.SetCurSel(chosen >= 0 ? chosen : standard >= 0 ? standard : 0);
    return count;
}

std::optional<DWORD> CPrefMiniPanel::Selected(const CComboBox& list) {
    const int item = list.GetCurSel();
    if (item < 0) return std::nullopt;
    return static_cast<DWORD>(list.GetItemData(item));
}

void CPrefMiniPanel::OnLaunch() {
    if (m_program.empty()) return;
    ShellExecuteW(GetSafeHwnd(), L"open", m_program.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // A pause against starting the program twice with one double click.
    m_launch.EnableWindow(false);
    m_launch.ShowWindow(SW_HIDE);
    SetTimer(kLaunchTimer, kLaunchPauseMs);
}

void CPrefMiniPanel::OnTimer(WPARAM id, LPARAM) {
    if (id != kLaunchTimer) return;
    KillTimer(kLaunchTimer);
    m_launch.EnableWindow(true);
    m_launch.ShowWindow(SW_SHOW);
}

CPrefMiniPanel_1::CPrefMiniPanel_1()
    : CPrefMiniPanel(kTemplate, IDC_MINIPANEL1_FRAME, 1, L"CPrefMiniPanel_1") {
    OnCommand(IDC_MINIPANEL_PLAYBACK, CBN_SELCHANGE, &CPrefMiniPanel_1::OnSelchangePlaybackDevice);
    OnCommand(IDC_MINIPANEL_PRESET1, CBN_SELCHANGE, &CPrefMiniPanel_1::OnSelchangePreset1);
    OnCommand(IDC_MINIPANEL_PRESET2, CBN_SELCHANGE, &CPrefMiniPanel_1::OnSelchangePreset2);
    OnCommand(IDC_MINIPANEL_PRESET3, CBN_SELCHANGE, &CPrefMiniPanel_1::OnSelchangePreset3);
    OnCommand(IDC_MINIPANEL_PRESET4, CBN_SELCHANGE, &CPrefMiniPanel_1::OnSelchangePreset4);
    OnCommand(IDC_MINIPANEL_PRESET5, CBN_SELCHANGE, &CPrefMiniPanel_1::OnSelchangePreset5);
}

void CPrefMiniPanel_1::DoDataExchange(CDataExchange& dx) {
    CPrefMiniPanel::DoDataExchange(dx);
    for (int button = 0; button < kButtons; ++button) {
        dx.Control(kPresetButtons[button].list, m_presets[static_cast<size_t>(button)]);
        dx.Control(kPresetButtons[button].label, m_presetTexts[static_cast<size_t>(button)]);
    }
}

bool CPrefMiniPanel_1::OnInitDialog() {
    CPrefMiniPanel::OnInitDialog();
    for (const PresetButton& button : kPresetButtons)
        SetDlgItemTextW(GetSafeHwnd(), static_cast<int>(button.label), LocalizeCString(button.text).c_str());
    InitPage(kMusicGroup);
    m_render = ReadValue(kRenderValue, m_pApp->DefaultEndpoint(driver::DataFlow::Render));
    FillRenderDevices();
    InitPresets();
    return true;
}

void CPrefMiniPanel_1::FillRenderDevices() {
    if (!m_pApp->HasDevices()) return;
    m_playbackCount =
        FillList(m_playback, m_pApp->ListEndpointChoices(), m_render,
                 m_pApp->DefaultEndpoint(driver::DataFlow::Render),
                 [](const EndpointChoice& choice) { return choice.flow == driver::DataFlow::Render; });
}

void CPrefMiniPanel_1::InitPresets() {
    for (CComboBox& list : m_presets)
        list.ResetContent();
    const std::optional<PresetKeys> presets = m_pApp->GetPresetKeys(m_render);
    if (!presets) return;
    for (const std::wstring& key : presets->keys) {
        const std::wstring name = LocalizeCString(key);
        for (CComboBox& list : m_presets)
            list.AddString(name);
    }
    if (!presets->complete) return;
    for (int button = 0; button < kButtons; ++button) {
        const PresetButton& preset = kPresetButtons[button];
        int& value = m_buttons[static_cast<size_t>(button)];
        value = static_cast<int>(ReadValue(preset.value, static_cast<DWORD>(preset.preset)));
        CComboBox& list = m_presets[static_cast<size_t>(button)];
        list.SetCurSel(value >= 0 && value < list.GetCount() ? value : -1);
    }
}

void CPrefMiniPanel_1::OnSelchangePlaybackDevice() {
    const std::optional<DWORD> handle = Selected(m_playback);
    if (!handle) return;
    m_render = *handle;
    StoreValue(kRenderValue, m_render);
    InitPresets();
}

void CPrefMiniPanel_1::OnSelchangePreset(int button) {
    const int item = m_presets[static_cast<size_t>(button)].GetCurSel();
    if (item < 0) return;
    m_buttons[static_cast<size_t>(button)] = item;
    StoreValue(kPresetButtons[button].value, static_cast<DWORD>(item));
}

CPrefMiniPanelDevices::CPrefMiniPanelDevices(const DevicePanel& panel)
    : CPrefMiniPanel(panel.templateId, panel.frameId, panel.panel, panel.name), m_panelInfo(panel) {
    OnCommand(IDC_MINIPANEL_PLAYBACK, CBN_SELCHANGE, &CPrefMiniPanelDevices::OnSelchangePlaybackDevice);
    OnCommand(IDC_MINIPANEL_RECORDING, CBN_SELCHANGE, &CPrefMiniPanelDevices::OnSelchangeRecordingDevice);
}

void CPrefMiniPanelDevices::DoDataExchange(CDataExchange& dx) {
    CPrefMiniPanel::DoDataExchange(dx);
    dx.Control(IDC_MINIPANEL_RECORDING, m_recording);
    dx.Control(IDC_MINIPANEL_RECORDING_TXT, m_recordingText);
}

bool CPrefMiniPanelDevices::OnInitDialog() {
    CPrefMiniPanel::OnInitDialog();
    m_recordingText.SetWindowText(LocalizeCString(L"IDS_ASIO_INPUTDEVS"));
    InitPage(kDeviceGroup);
    m_playbackSelection =
        ReadValue(m_panelInfo.playbackValue, m_pApp->DefaultEndpoint(driver::DataFlow::Render));
    m_recordingSelection =
        ReadValue(m_panelInfo.recordingValue, m_pApp->DefaultEndpoint(driver::DataFlow::Capture));
    FillDevices();
    if (m_panelInfo.locked) {
        m_playback.EnableWindow(false);
        m_recording.EnableWindow(false);
    }
    return true;
}

void CPrefMiniPanelDevices::FillDevices() {
    if (!m_pApp->HasDevices()) return;
    const std::vector<EndpointChoice> choices = m_pApp->ListEndpointChoices();
    m_playbackCount =
        FillList(m_playback, choices, m_playbackSelection, m_pApp->DefaultEndpoint(driver::DataFlow::Render),
                 [](const EndpointChoice& choice) { return choice.flow == driver::DataFlow::Render; });
    // Of the recording endpoints only the microphone inputs are offered.
    m_recordingCount = FillList(
        m_recording, choices, m_recordingSelection, m_pApp->DefaultEndpoint(driver::DataFlow::Capture),
        [](const EndpointChoice& choice) {
            return choice.flow != driver::DataFlow::Render && choice.type == static_cast<DWORD>(device::Mic);
        });
}

void CPrefMiniPanelDevices::OnSelchangePlaybackDevice() {
    const std::optional<DWORD> handle = Selected(m_playback);
    if (!handle) return;
    m_playbackSelection = *handle;
    StoreValue(m_panelInfo.playbackValue, m_playbackSelection);
}

void CPrefMiniPanelDevices::OnSelchangeRecordingDevice() {
    const std::optional<DWORD> handle = Selected(m_recording);
    if (!handle) return;
    m_recordingSelection = *handle;
    StoreValue(m_panelInfo.recordingValue, m_recordingSelection);
}

CPrefMiniPanel_2::CPrefMiniPanel_2() : CPrefMiniPanelDevices(kDevicePanels[0]) {}
CPrefMiniPanel_3::CPrefMiniPanel_3() : CPrefMiniPanelDevices(kDevicePanels[1]) {}
CPrefMiniPanel_4::CPrefMiniPanel_4() : CPrefMiniPanelDevices(kDevicePanels[2]) {}
CPrefMiniPanel_5::CPrefMiniPanel_5() : CPrefMiniPanelDevices(kDevicePanels[3]) {}

}  // namespace zelk
