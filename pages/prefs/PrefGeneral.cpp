/*
 * Decides which groups the general preferences page shows and moves the power and pop-up settings
 * between its controls and the application object. OnInitDialog first settles which features
 * remain, then creates the spin control, shows and lays out the groups and reads the values, as
 * each stage relies on the one before. UpdateSettings fetches current values, after which its
 * callers run UpdateData(false) to put the latency text in its box. The click and edit handlers go
 * the other way, through SetPowerSettings and SetPopupSettings. The power paths share
 * m_powerOptions, which selects controls and the encoding of the switch, and m_latency.
 */
#include "pages/prefs/PrefGeneral.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <span>

#include "core/Log.h"
#include "core/ServicePipe.h"
#include "core/Storage.h"
#include "pages/common/PageLayout.h"
#include "pages/prefs/GeneralGroups.h"
#include "platform/Format.h"
#include "res/pages/general.h"
#include "ui/drawing/Layout.h"

namespace zelk {
namespace {

constexpr int kFlowLeft = 8;
constexpr int kFlowTop = 16;
constexpr int kPowerGap = 10;

// One limit serves the typed number, the spin control's range, the value read from the driver and
// the value written to it.
constexpr int kLatencyMax = 999;
// What the latency shows when the driver does not report one.
constexpr int kLatencyDefault = 5;
constexpr int kDecimal = 10;

// Power-save values under the two-bit encoding: bit 0 always set, bit 1 the switch.
constexpr DWORD kPowerSaveOn = 0x1;
constexpr DWORD kPowerSaveSwitch = 0x2;
constexpr DWORD kPowerSaveBoth = kPowerSaveOn | kPowerSaveSwitch;

// Languages whose texts need more room in the power group.
struct LanguageRoom {
    // Compared with Config_Lang.
    int language;
    UINT id;
    int raise;
    // Added to the height. As the top rises too, the bottom edge moves down by grow less raise: 20
    // - 5 = 15 for the first row below.
    int grow;
};
constexpr LanguageRoom kLanguageRoom[] = {
    {10, IDC_POWER_TIME_LABEL, 5, 20},
    {8, IDC_POWER_AMP, 3, 10},
};

// The mute group's texts are not here: InitMuteRule sets them, and only when that group is shown.
constexpr LocalizedText kTexts[] = {
    {IDC_POWER_BOX, L"IDS_POWER_BOX"},
    {IDC_POWER_ENABLE, L"IDS_POWER_ENABLE"},
    {IDC_POWER_NOTICE, L"IDS_POWER_NOTICE"},
    {IDC_POWER_TIME_LABEL, L"IDS_POWER_TIME"},
    {IDC_POWER_SECONDS, L"IDS_POWER_SEC"},
    {IDC_POWER_AMP, L"IDS_POWER_AMPPD"},
    {IDC_POPUP_BOX, L"IDS_POPUP_BOX"},
    {IDC_POPUP_ENABLE, L"IDS_POPUP_ENABLE"},
    {IDC_POPUP_ICON, L"IDS_POPUP_ICON"},
    {IDC_MICSELECT_BOX, L"IDS_MICSELECT_BOX"},
    {IDC_MICSELECT_ENABLE, L"IDS_AUTOMICSEL_ENABLE"},
    {IDC_INTSPKR_BOX, L"IDS_INTSPKR_BOX"},
    {IDC_INTSPKR_MUTE, L"IDS_INTSPKR_MUTE"},
    {IDC_INTSPKR_JACKMUTES, L"IDS_INTSPKR_JACKMUTES"},
    {IDC_HPSLAVE_BOX, L"IDS_HPSLAVE_BOX"},
    {IDC_HPSLAVE_ENABLE, L"IDS_HPSLAVE_ENABLE"},
};

// Which bit of the power options shows each control of the power group; 0 for the group box.
struct PowerControl {
    UINT id;
    int option;
};
constexpr PowerControl kPowerControls[] = {
    {IDC_POWER_BOX, 0},
    {IDC_POWER_ENABLE, PowerOption::Enable},
    {IDC_POWER_NOTICE, PowerOption::Notice},
    {IDC_POWER_TIME_LABEL, PowerOption::Latency},
    {IDC_POWER_TIME, PowerOption::Latency},
    {IDC_POWER_TIME_SPIN, PowerOption::Latency},
    {IDC_POWER_SECONDS, PowerOption::Latency},
    {IDC_POWER_AMP, PowerOption::AmpPowerdown},
};
// The same four controls that carry PowerOption::Latency above, so a control added to one list
// belongs in the other too.
constexpr UINT kLatencyControls[] = {IDC_POWER_TIME, IDC_POWER_TIME_SPIN, IDC_POWER_TIME_LABEL,
                                     IDC_POWER_SECONDS};

// The groups in the order in which they flow down the page; each list starts with its frame.
constexpr UINT kPowerGroup[] = {IDC_POWER_BOX,       IDC_POWER_ENABLE,     IDC_POWER_NOTICE,  IDC_POWER_TIME,
                                IDC_POWER_TIME_SPIN, IDC_POWER_TIME_LABEL, IDC_POWER_SECONDS, IDC_POWER_AMP};
constexpr UINT kPopupGroup[] = {IDC_POPUP_BOX, IDC_POPUP_ENABLE, IDC_POPUP_ICON};
constexpr UINT kMicSelectGroup[] = {IDC_MICSELECT_BOX, IDC_MICSELECT_ENABLE};
constexpr UINT kIntSpeakerGroup[] = {IDC_INTSPKR_BOX, IDC_INTSPKR_MUTE, IDC_INTSPKR_JACKMUTES};
constexpr UINT kHeadphoneGroup[] = {IDC_HPSLAVE_BOX, IDC_HPSLAVE_ENABLE};
constexpr UINT kMuteGroup[] = {IDC_MUTE_BOX, IDC_MUTE_ALWAYS_ON, IDC_MUTE_ALWAYS_OFF, IDC_MUTE_BOTH_JACKS,
                               IDC_MUTE_SYSTEM_JACK};

// One stage of the page's flow: the feature bit that Shows tests, the controls to show and move,
// and the gap handed to FlowControlGroup. The spans point into the arrays above, which last as
// long as the program.
struct Group {
    int bit;
    std::span<const UINT> ids;
    int gap;
};
constexpr Group kGroups[] = {
    {AdvBit::Power, kPowerGroup, kPowerGap},         {AdvBit::Popups, kPopupGroup, kGroupGap},
    {AdvBit::MicSelect, kMicSelectGroup, kGroupGap}, {AdvBit::InternalSpeaker, kIntSpeakerGroup, kGroupGap},
    {AdvBit::Headphone, kHeadphoneGroup, kGroupGap}, {AdvBit::MuteRule, kMuteGroup, kGroupGap},
};

// The latency a text stands for: its leading decimal number, held to 0..999; 0 for no number.
int ParseLatency(const std::wstring& text) {
    // Parsing stops at the first character that is not a digit, and a number too long for a long
    // comes back as the largest long. So "12 s" gives 12, "-5" gives 0 and "99999999999" gives
    // 999.
    const long value = std::wcstol(text.c_str(), nullptr, kDecimal);
    return static_cast<int>(std::clamp(value, 0L, static_cast<long>(kLatencyMax)));
}

}  // namespace

CPrefGeneral::CPrefGeneral() : CVekdialog(kTemplate) {
    On(WM_PAINT, &CPrefGeneral::OnPaint);
    OnCommand(IDC_POWER_ENABLE, BN_CLICKED, &CPrefGeneral::OnEnablePowerManagement);
    OnCommand(IDC_POWER_AMP, BN_CLICKED, &CPrefGeneral::OnEnableExtAmpPowerdown);
    OnCommand(IDC_POWER_TIME, EN_KILLFOCUS, &CPrefGeneral::OnKillfocusPowerTime);
    OnCommand(IDC_POWER_TIME, EN_CHANGE, &CPrefGeneral::OnChangePowerTime);
    OnCommand(IDC_POPUP_ENABLE, BN_CLICKED, &CPrefGeneral::OnPopups);
    OnCommand(IDC_POPUP_ICON, BN_CLICKED, &CPrefGeneral::OnPopups);
    // Relies on the four rule buttons having consecutive ids. DoDataExchange counts up from the
    // same first id, and RuleOf derives the stored rule from the id.
    for (UINT id = IDC_MUTE_ALWAYS_ON; id <= IDC_MUTE_SYSTEM_JACK; ++id)
        OnCommand(id, BN_CLICKED, &CPrefGeneral::OnCustom);
    OnCommand(IDC_MICSELECT_ENABLE, BN_CLICKED, &CPrefGeneral::OnEnableAutoMicSelection);
    OnCommand(IDC_INTSPKR_MUTE, BN_CLICKED, &CPrefGeneral::OnMuteInternalSpeaker);
    OnCommand(IDC_INTSPKR_JACKMUTES, BN_CLICKED, &CPrefGeneral::OnDockJackMutesSpeaker);
    OnCommand(IDC_HPSLAVE_ENABLE, BN_CLICKED, &CPrefGeneral::SetHPslave);
}

void CPrefGeneral::DoDataExchange(CDataExchange& dx) {
    dx.Control(IDC_GENERAL_FRAME, m_frame);
    dx.Control(IDC_POWER_BOX, m_powerBox);
    dx.Control(IDC_POWER_ENABLE, m_powerEnable);
    dx.Control(IDC_POWER_NOTICE, m_powerNotice);
    dx.Control(IDC_POWER_TIME_LABEL, m_powerTimeLabel);
    dx.Control(IDC_POWER_SECONDS, m_powerSeconds);
    dx.Control(IDC_POWER_AMP, m_ampPowerdown);
    dx.Control(IDC_POPUP_BOX, m_popupBox);
    dx.Control(IDC_POPUP_ENABLE, m_popupEnable);
    dx.Control(IDC_POPUP_ICON, m_popupIcon);
    dx.Control(IDC_MICSELECT_BOX, m_micSelectBox);
    dx.Control(IDC_MICSELECT_ENABLE, m_autoMicSelect);
    dx.Control(IDC_INTSPKR_BOX, m_intSpeakerBox);
    dx.Control(IDC_INTSPKR_MUTE, m_intSpeakerMute);
    dx.Control(IDC_INTSPKR_JACKMUTES, m_intSpeakerJackMutes);
    dx.Control(IDC_HPSLAVE_BOX, m_hpSlaveBox);
    dx.Control(IDC_HPSLAVE_ENABLE, m_hpSlave);
    dx.Control(IDC_MUTE_BOX, m_muteBox);
    for (UINT i = 0; i < m_muteRules.size(); ++i)
        dx.Control(IDC_MUTE_ALWAYS_ON + i, m_muteRules[i]);
    dx.Text(IDC_POWER_TIME, m_latencyText);
}

// Takes a bit of Config_Adv, not an index. Without an application object no group is shown.
bool CPrefGeneral::Shows(int group) const {
    return m_pApp && (m_pApp->m_config.Config_Adv & group) != 0;
}

bool CPrefGeneral::OnInitDialog() {
    CVekdialog::OnInitDialog();
    SetLocalizedTexts(*this, kTexts);
    FitPageFrame(*this, m_frame, kPreferencePageSize);

    m_pApp->RegisterServiceWindow(GetSafeHwnd(), L" CPrefGeneral");

    // Needed before the first GetPowerSettings, which decodes the enable value according to the
    // TwoBits option.
    m_powerOptions =
        static_cast<int>(m_pApp->ReadStoredInteger(Scope::Machine, Kind::Value, nullptr, L"Config_Pwr")
                             .value_or(kDefaultPowerOptions));
    // May withdraw the internal speaker, so it has to come before ShowGroups and LayoutGroups ask
    // for that feature.
    TestDockJack();

    if (Shows(AdvBit::Power)) {
        BOOL enabled = FALSE, ampPowerdown = FALSE;
        GetPowerSettings(enabled, ampPowerdown, m_latency);
        SetChecked(m_powerEnable, enabled);
        SetChecked(m_ampPowerdown, ampPowerdown);
        CreateLatencySpin();
        // UpdateSettings reads the latency again below, and a failed read leaves its argument
        // alone. The 5 therefore stays only when the driver gives no value; a driver that reports
        // 30 replaces it.
        m_latency = kLatencyDefault;
    }
    // With no option set, every control of the power group but its frame would be hidden, so the
    // whole group goes.
    if (m_powerOptions == 0) m_pApp->WithdrawFeatures(AdvBit::Power);

    ShowGroups();
    if (Shows(AdvBit::MuteRule)) InitMuteRule();
    LayoutGroups();

    UpdateSettings();
    UpdateData(false);
    return true;
}

// Builds the arrows of the latency field at run time. It must run before ShowGroups and
// LayoutGroups, which reach the spin control by its id. A missing edit or an existing spin control
// makes it do nothing.
void CPrefGeneral::CreateLatencySpin() {
    const HWND edit = GetDlgItem(IDC_POWER_TIME);
    if (!edit || m_latencySpin.GetSafeHwnd()) return;
    RECT rect{};
    GetCtrlRect(GetSafeHwnd(), IDC_POWER_TIME, rect);
    // UDS_SETBUDDYINT makes the arrows write their position into the edit, and UDS_ALIGNRIGHT
    // places them at its right edge, taking their width from the edit when the buddy is set.
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT;
    if (!m_latencySpin.Create(UPDOWN_CLASSW, L"", kStyle, rect, this, IDC_POWER_TIME_SPIN)) return;
    // Just after the edit in the tab order.
    m_latencySpin.SetWindowPos(edit, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_latencySpin.SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit));
    // An up-down control starts with a range of 100 down to 0, in which the up arrow would lower
    // the number.
    m_latencySpin.SendMessage(UDM_SETRANGE32, 0, kLatencyMax);
}

// Works in two passes: whole groups by feature bit, then the power group's controls by option bit.
// The second pass must follow, as the first shows all of the group.
void CPrefGeneral::ShowGroups() {
    const HWND page = GetSafeHwnd();
    for (const auto& group : kGroups)
        ShowControls(page, group.ids, Shows(group.bit));
    if (!Shows(AdvBit::Power)) return;
    // The frame's option is 0, which would match no bit and hide it, so it keeps the state from
    // the first pass.
    for (const auto& control : kPowerControls)
        if (control.option) ShowControl(GetDlgItem(control.id), (m_powerOptions & control.option) != 0);
}

// Places the shown groups one after another, with x and y carried through the loop. Hidden groups
// are skipped before the flow and so take up no room.
void CPrefGeneral::LayoutGroups() {
    const HWND page = GetSafeHwnd();
    int x = kFlowLeft, y = kFlowTop;
    for (const auto& group : kGroups) {
        if (!Shows(group.bit)) continue;
        FlowControlGroup(page, group.ids, group.gap, kGroupBottomLimit, x, y);
        if (group.bit != AdvBit::Power) continue;
        // Adjusts the positions that the flow has just set, so it has to come after it. In
        // language 10 a label at top 100 with height 12 ends at top 95 with height 32.
        for (const auto& room : kLanguageRoom) {
            RECT rect{};
            if (m_pApp->m_config.Config_Lang != room.language || !GetCtrlRect(page, room.id, rect)) continue;
            ::SetWindowPos(GetDlgItem(room.id), nullptr, rect.left, rect.top - room.raise,
                           rect.right - rect.left, rect.bottom - rect.top + room.grow,
                           SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

// Runs whenever the page comes up, so values changed elsewhere meanwhile are shown. Taking the
// controls in first keeps the latency box as it is when UpdateSettings leaves m_latencyText alone,
// as it does without the power group.
BOOL CPrefGeneral::OnSetActive() {
    UpdateData(true);
    UpdateSettings();
    UpdateData(false);
    return TRUE;
}

void CPrefGeneral::UpdateSettings() {
    if (Shows(AdvBit::Power)) {
        BOOL enabled = FALSE, ampPowerdown = FALSE;
        // The two switches fall back to off if they cannot be read, while m_latency keeps its last
        // value.
        GetPowerSettings(enabled, ampPowerdown, m_latency);
        SetChecked(m_powerEnable, enabled);
        SetChecked(m_ampPowerdown, ampPowerdown);
        m_latencyText = Format(L"%d", m_latency);
    }
    if (Shows(AdvBit::Popups)) {
        BOOL allowed = FALSE;
        // A tray icon whose state cannot be read counts as shown, as the service shows it by default.
        BOOL iconShown = TRUE;
        GetPopupSettings(allowed, iconShown);
        SetChecked(m_popupEnable, allowed);
        SetChecked(m_popupIcon, iconShown);
    }
    UpdateRuleSettings();
}

// Makes three independent reads. One that fails is logged and leaves its argument untouched, so
// callers set their fallbacks beforehand; without a codec all three keep them.
void CPrefGeneral::GetPowerSettings(BOOL& enabled, BOOL& ampPowerdown, int& latency) {
    if (!m_pApp->HasCodec()) return;
    DWORD value = 0;
    HRESULT hr = m_pApp->GetPowerSaving(PowerSetting::Enable, value);
    // With TwoBits both bits must be set: 0x3 is on, 0x1 is off. Without it bit 0 alone decides,
    // so 0x1 is on.
    if (SUCCEEDED(hr))
        enabled = (m_powerOptions & PowerOption::TwoBits) ? (value & kPowerSaveBoth) == kPowerSaveBoth
                                                          : (value & kPowerSaveOn) != 0;
    else
        DebugLog(L" get_PowerSaveEnable failed hr = 0x%x\n", hr);
    hr = m_pApp->GetPowerSaving(PowerSetting::Latency, value);
    // Limited while still unsigned: 0xFFFFFFFF becomes 999, where a cast first would give -1.
    if (SUCCEEDED(hr))
        latency = static_cast<int>(std::min<DWORD>(value, kLatencyMax));
    else
        DebugLog(L" get_PowerDownLatency failed hr = 0x%x\n", hr);
    hr = m_pApp->GetPowerSaving(PowerSetting::ExternalAmpPowerDown, value);
    if (SUCCEEDED(hr))
        ampPowerdown = value != 0;
    else
        DebugLog(L" get_ExternalAmpPowerDownEnable failed hr = 0x%x\n", hr);
}

// Writes all three settings, whichever one changed, so callers pass the current state of the other
// two. A failure in one does not stop the next.
void CPrefGeneral::SetPowerSettings(BOOL enabled, BOOL ampPowerdown, int latency) {
    if (!m_pApp->HasCodec()) return;
    DWORD value = 0;
    HRESULT hr = m_pApp->GetPowerSaving(PowerSetting::Enable, value);
    if (SUCCEEDED(hr)) {
        // Changes only the switch's bits and keeps the rest of the value just read. From 0x10, on
        // gives 0x13 with TwoBits and 0x11 without; off gives 0x11 and 0x10.
        if (m_powerOptions & PowerOption::TwoBits)
            value = (enabled ? value | kPowerSaveSwitch : value & ~kPowerSaveSwitch) | kPowerSaveOn;
        else
            value = enabled ? value | kPowerSaveOn : value & ~kPowerSaveOn;
        hr = m_pApp->SetPowerSaving(PowerSetting::Enable, value);
    }
    // Covers the read as well as the write: if the value could not be read, nothing is written, as
    // its other bits would be lost.
    if (FAILED(hr)) DebugLog(L" put_PowerSaveEnable failed hr = 0x%x\n", hr);
    hr = m_pApp->SetPowerSaving(PowerSetting::Latency,
                                static_cast<DWORD>(std::clamp(latency, 0, kLatencyMax)));
    if (FAILED(hr)) DebugLog(L" put_PowerDownLatency failed hr = 0x%x\n", hr);
    hr = m_pApp->SetPowerSaving(PowerSetting::ExternalAmpPowerDown, ampPowerdown ? 1 : 0);
    if (FAILED(hr)) DebugLog(L" put_ExternalAmpPowerDownEnable failed hr = 0x%x\n", hr);
}

void CPrefGeneral::GetPopupSettings(BOOL& allowed, BOOL& iconShown) {
    if (const auto shown =
            m_pApp->ReadStoredInteger(Scope::Shared, Kind::Word, nullptr, L"ShowEventDialog")) {
        allowed = *shown != 0;
    } else {
        // Nothing stored counts as allowed, and that choice is stored at once, so this read can
        // also write.
        allowed = TRUE;
        m_pApp->StoreInteger(Scope::Shared, Kind::Word, nullptr, L"ShowEventDialog", 1);
    }
    // The stored flag says hidden, the opposite of iconShown. When it is absent the caller's value
    // stands.
    if (const auto hidden = m_pApp->ReadStoredInteger(Scope::Machine, Kind::Tray, nullptr, L"HideTrayIcon"))
        iconShown = *hidden == 0;
}

// The pop-up switch is stored here, while the icon's state goes to the service as a command,
// inverted because the command says whether to hide.
void CPrefGeneral::SetPopupSettings(BOOL allowed, BOOL iconShown) {
    m_pApp->StoreInteger(Scope::Shared, Kind::Word, nullptr, L"ShowEventDialog", allowed ? 1 : 0);
    // A service that does not listen is no error of the page's.
    SendTrayIconCommand(!iconShown);
}

LRESULT CPrefGeneral::OnPaint() {
    UpdateData(true);
    // Only the option bits decide what is enabled here; whether power management is ticked plays
    // no part.
    if (Shows(AdvBit::Power) && m_powerEnable.GetSafeHwnd()) {
        if (m_powerOptions & PowerOption::Latency)
            for (const UINT id : kLatencyControls)
                ::EnableWindow(GetDlgItem(id), TRUE);
        if (m_powerOptions & PowerOption::AmpPowerdown) m_ampPowerdown.EnableWindow(true);
    }
    UpdateData(false);
    return Default();
}

void CPrefGeneral::OnEnablePowerManagement() {
    UpdateData(true);
    // m_latency is up to date even in the middle of typing, because OnChangePowerTime follows each
    // edit.
    SetPowerSettings(m_powerEnable.m_checked, m_ampPowerdown.m_checked, m_latency);
    Invalidate(true);
}

void CPrefGeneral::OnEnableExtAmpPowerdown() {
    UpdateData(true);
    SetPowerSettings(m_powerEnable.m_checked, m_ampPowerdown.m_checked, m_latency);
}

// Sends the typed latency to the driver once the field is left, and rewrites the field as the
// number understood: "007" becomes "7", an empty field "0".
void CPrefGeneral::OnKillfocusPowerTime() {
    UpdateData(true);
    m_latency = ParseLatency(m_latencyText);
    m_latencyText = Format(L"%d", m_latency);
    SetPowerSettings(m_powerEnable.m_checked, m_ampPowerdown.m_checked, m_latency);
    UpdateData(false);
}

void CPrefGeneral::OnChangePowerTime() {
    const HWND edit = GetDlgItem(IDC_POWER_TIME);
    const std::wstring text = WindowText(edit);
    m_latency = ParseLatency(text);
    // The field never holds more than the codec takes: its arrows step from the number that it shows,
    // and one out of their range would leave them stepping from wherever they were last. The rest of
    // what is typed stays as it is until the field is left.
    if (std::wcstol(text.c_str(), nullptr, kDecimal) <= kLatencyMax) return;
    // Setting the text can raise EN_CHANGE again; the nested call finds 999, which is within the
    // limit, and returns above.
    const std::wstring limited = Format(L"%d", kLatencyMax);
    ::SetWindowTextW(edit, limited.c_str());
    // Replacing the text moves the caret to the front, where the next digit would land before the
    // number. After 1234 has turned into 999 the caret stands at 3.
    const auto end = static_cast<WPARAM>(limited.size());
    ::SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
}

// Serves both boxes, so a click on either sends both settings.
void CPrefGeneral::OnPopups() {
    UpdateData(true);
    SetPopupSettings(m_popupEnable.m_checked, m_popupIcon.m_checked);
}

}  // namespace zelk
