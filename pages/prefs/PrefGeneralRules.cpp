// The general preferences page's speaker, microphone and headphone rules: stored values that the
// audio service reads, and where a rule must take effect at once, the driver call that applies it.
#include <windows.h>

#include "core/Log.h"
#include "core/Storage.h"
#include "core/jacks/Layout.h"
#include "pages/common/PageLayout.h"
#include "pages/prefs/GeneralGroups.h"
#include "pages/prefs/PrefGeneral.h"
#include "res/pages/general.h"

namespace zelk {
namespace {

// "RecordPriority": automatic microphone selection on, or off.
constexpr DWORD kAutoMicSelection = 0;
constexpr DWORD kFixedMicrophone = 0xFFFFFFFF;

constexpr LocalizedText kMuteTexts[] = {
    {IDC_MUTE_BOX, L"IDS_MUTE_BOX"},
    {IDC_MUTE_ALWAYS_ON, L"IDS_MUTE_RADIO_ON"},
    {IDC_MUTE_ALWAYS_OFF, L"IDS_MUTE_RADIO_OFF"},
    {IDC_MUTE_BOTH_JACKS, L"IDS_MUTE_RADIO_BOTH"},
    {IDC_MUTE_SYSTEM_JACK, L"IDS_MUTE_RADIO_ONLY"},
};

// A rule button's value is its id's distance from the group box.
DWORD RuleOf(UINT id) {
    return id - IDC_MUTE_BOX;
}

// A flag of the internal speaker; one that cannot be read is off, and is stored so.
BOOL ReadSpeakerFlag(const CZelkCPLApp& app, const wchar_t* name) {
    const auto value = app.ReadStoredInteger(Scope::Shared, Kind::Value, nullptr, name);
    if (!value) {
        app.StoreInteger(Scope::Shared, Kind::Value, nullptr, name, 0);
        return FALSE;
    }
    return *value != 0;
}

}  // namespace

void CPrefGeneral::TestDockJack() {
    if (!m_pApp->HasPortConfig() || !Shows(AdvBit::InternalSpeaker) || !Shows(AdvBit::DockJackTest)) return;
    const auto port = m_pApp->ReadStoredInteger(Scope::Shared, Kind::Value, nullptr, L"DockJackPortID");
    if (!port) return;
    const auto info = m_pApp->GetPortInfo(*port);
    // A dock jack without a physical connection leaves the internal speaker nothing to choose.
    if (info && info->connectivity == connectivity::Unconnected)
        m_pApp->WithdrawFeatures(AdvBit::InternalSpeaker);
}

void CPrefGeneral::InitMuteRule() {
    m_muteRule =
        m_pApp->ReadStoredInteger(Scope::Shared, Kind::Value, nullptr, L"IntSpkMuteSetting").value_or(0);
    SetLocalizedTexts(*this, kMuteTexts);
    ShowMuteRule();
}

void CPrefGeneral::ShowMuteRule() {
    for (UINT i = 0; i < m_muteRules.size(); ++i)
        SetChecked(m_muteRules[i], RuleOf(IDC_MUTE_ALWAYS_ON + i) == m_muteRule);
}

void CPrefGeneral::UpdateRuleSettings() {
    if (Shows(AdvBit::MicSelect)) SetChecked(m_autoMicSelect, GetAutoMicSelection());
    if (Shows(AdvBit::InternalSpeaker)) {
        const BOOL muted = GetInternalSpeakerMute();
        SetChecked(m_intSpeakerMute, muted);
        SetChecked(m_intSpeakerJackMutes, GetInternalSpeakerJackMutes());
        m_intSpeakerJackMutes.EnableWindow(!muted);
    }
    if (Shows(AdvBit::Headphone)) SetChecked(m_hpSlave, GetHPslave());
}

void CPrefGeneral::OnCustom(WPARAM command, LPARAM) {
    const UINT id = LOWORD(command);
    DebugLog(L" OnCustom(%d)", id);
    if (m_pApp->StoreInteger(Scope::Shared, Kind::Value, nullptr, L"IntSpkMuteSetting", RuleOf(id))) {
        m_muteRule = RuleOf(id);
        // The service applies the rules now rather than at the next jack event.
        if (m_pApp->HasEventManager() && FAILED(m_pApp->ApplyJackRules()))
            DebugLog(L" OnCustom ExecExpressions(%d) Failed", id);
    } else {
        DebugLog(L" OnCustom() Registry Set Value Failed");
    }
    // The buttons show the rule that is stored, whichever was clicked.
    ShowMuteRule();
    Invalidate(true);
}

BOOL CPrefGeneral::GetAutoMicSelection() {
    const auto priority = m_pApp->ReadStoredInteger(Scope::Shared, Kind::Word, nullptr, L"RecordPriority");
    if (!priority) {
        m_pApp->StoreInteger(Scope::Shared, Kind::Word, nullptr, L"RecordPriority", kAutoMicSelection);
        return TRUE;
    }
    return *priority != kFixedMicrophone;
}

BOOL CPrefGeneral::GetInternalSpeakerMute() {
    return ReadSpeakerFlag(*m_pApp, L"InternalSpeakerMute");
}

BOOL CPrefGeneral::GetInternalSpeakerJackMutes() {
    return ReadSpeakerFlag(*m_pApp, L"InternalSpeakerJackMutes");
}

BOOL CPrefGeneral::GetHPslave() {
    if (!m_pApp->ReadStoredInteger(Scope::Machine, Kind::Value, nullptr, L"HPSlaveNid")) return FALSE;
    return m_pApp->ReadStoredInteger(Scope::Shared, Kind::Value, nullptr, L"HPSlave").value_or(0) != 0;
}

void CPrefGeneral::OnEnableAutoMicSelection() {
    UpdateData(true);
    m_pApp->StoreInteger(Scope::Shared, Kind::Word, nullptr, L"RecordPriority",
                         m_autoMicSelect.m_checked ? kAutoMicSelection : kFixedMicrophone);
}

void CPrefGeneral::OnMuteInternalSpeaker() {
    UpdateData(true);
    const bool muted = m_intSpeakerMute.m_checked != FALSE;
    m_pApp->StoreInteger(Scope::Shared, Kind::Value, nullptr, L"InternalSpeakerMute", muted ? 1 : 0);
    m_pApp->MuteInternalSpeaker(muted);
    m_intSpeakerJackMutes.EnableWindow(!muted);
}

void CPrefGeneral::OnDockJackMutesSpeaker() {
    UpdateData(true);
    const bool mutes = m_intSpeakerJackMutes.m_checked != FALSE;
    m_pApp->StoreInteger(Scope::Shared, Kind::Value, nullptr, L"InternalSpeakerJackMutes", mutes ? 1 : 0);
    const auto port = m_pApp->ReadStoredInteger(Scope::Shared, Kind::Value, nullptr, L"DockJackPortID");
    if (!port) return;
    DebugLog(L" DockJackPortID = %x\n", *port);
    // With the dock jack plugged the rule applies at once: on mutes the speaker, off gives it back.
    if (m_pApp->JackPluggedIn(*port)) m_pApp->MuteInternalSpeaker(mutes);
}

void CPrefGeneral::SetHPslave() {
    UpdateData(true);
    const BOOL slaved = m_hpSlave.m_checked;
    DWORD node = 0;
    const HRESULT hr = m_pApp->SetHeadphoneSlaved(slaved != FALSE, node);
    if (SUCCEEDED(hr)) {
        m_pApp->StoreInteger(Scope::Shared, Kind::Value, nullptr, L"HPSlave", slaved ? 1 : 0);
        DebugLog(L" SetHPslave NID = %x  Slaved = %d\n", node, slaved);
    } else {
        DebugLog(L" SetHPslave failed NID = 0x%x  Slaved = %d  hr = 0x%x\n", node, slaved, hr);
        // The port was not re-tasked, so the state before the click still holds.
        SetChecked(m_hpSlave, !slaved);
    }
    UpdateData(false);
}

}  // namespace zelk
