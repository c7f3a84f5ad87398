// Each surround page's own switch, and which of the shared controls it shows at the machine's level.
#include <algorithm>
#include <vector>

#include "core/Localize.h"
#include "core/Log.h"
#include "pages/common/PageLayout.h"
#include "pages/playback/DolbyPages.h"
#include "res/pages/dolby.h"
#include "ui/drawing/Layout.h"

namespace zelk {

namespace {

// Where the visible controls start: high when a group of options shows, lower for a lone switch.
constexpr int kTopWithOptions = 20;
constexpr int kTopAlone = 80;

// Speakers of a 7.1 set; fewer than three make a pair (with a subwoofer) that needs the virtualiser.
constexpr unsigned kFullSpeakerCount = 8;
constexpr unsigned kSurroundSpeakerCount = 3;
// If either of these bits is set in the plugged mask, CountSpeakers also sets bits 6 and 7: 0x20F
// becomes 0x2CF.
constexpr DWORD kWideGroups = 0x200 | 0x400;
constexpr DWORD kSideChannels = 0xC0;

constexpr WORD kFormatDolbyDigital = 0x92;  // WAVE_FORMAT_DOLBY_AC3_SPDIF

// Kept apart from the mode controls because the speaker page at HomeTheater2 shows these without
// the mode list and panorama.
constexpr UINT kPLIIxCore[] = {IDC_DOLBY_PLIIX_ENABLE, IDC_DOLBY_PLIIX_DIMENSION,
                               IDC_DOLBY_PLIIX_DIMENSION_TXT, IDC_DOLBY_PLIIX_WIDTH,
                               IDC_DOLBY_PLIIX_WIDTH_TXT};
constexpr UINT kPLIIxMode[] = {IDC_DOLBY_PLIIX_MODE, IDC_DOLBY_PLIIX_MODE_TXT, IDC_DOLBY_PLIIX_PANORAMA};

// The tips of the Pro Logic IIx options, after the enable check's own.
struct Tip {
    UINT id;
    const wchar_t* key;
};
constexpr Tip kPLIIxOptionTips[] = {
    {IDC_DOLBY_PLIIX_MODE, L"IDS_TIP_DOLBY_PROLOGIC_MODE"},
    {IDC_DOLBY_PLIIX_DIMENSION, L"IDS_TIP_DOLBY_PROLOGIC_DIM"},
    {IDC_DOLBY_PLIIX_WIDTH, L"IDS_TIP_DOLBY_PROLOGIC_WIDTH"},
    {IDC_DOLBY_PLIIX_PANORAMA, L"IDS_TIP_DOLBY_PROLOGIC_PAN"},
};

}  // namespace

// --- Speakers -----------------------------------------------------------------------------------

namespace {

constexpr UINT kSpeakerBass[] = {IDC_DOLBY_BASS_ENABLE, IDC_DOLBY_BASS_BOOST, IDC_DOLBY_SPEAKER_BOOST_TXT};
// The order in which ArrangeVisibleControls receives the controls. One added to the page needs an
// entry here as well, or it takes no part in the arranging.
constexpr UINT kSpeakerOrder[] = {
    IDC_DOLBY_SPEAKER_VIRTUALIZER, IDC_DOLBY_PLIIX_ENABLE,   IDC_DOLBY_PLIIX_PANORAMA,
    IDC_DOLBY_PLIIX_MODE,          IDC_DOLBY_PLIIX_MODE_TXT, IDC_DOLBY_PLIIX_DIMENSION,
    IDC_DOLBY_PLIIX_DIMENSION_TXT, IDC_DOLBY_PLIIX_WIDTH,    IDC_DOLBY_PLIIX_WIDTH_TXT,
    IDC_DOLBY_BASS_ENABLE,         IDC_DOLBY_BASS_BOOST,     IDC_DOLBY_SPEAKER_BOOST_TXT};

}  // namespace

CSpeakerDolby::CSpeakerDolby()
    : CDolbyPage(kTemplate, {IDC_DOLBY_SPEAKER_FRAME, IDC_DOLBY_SPEAKER_BOOST_TXT}) {
    // The base constructor already ties this box to OnPLIIxEnable. OnSpeakerPLIIxEnable calls that
    // method itself, so the shared work still follows the speaker page's own step.
    OnCommand(IDC_DOLBY_PLIIX_ENABLE, BN_CLICKED, &CSpeakerDolby::OnSpeakerPLIIxEnable);
    OnCommand(IDC_DOLBY_SPEAKER_VIRTUALIZER, BN_CLICKED, &CSpeakerDolby::OnVirtualizerEnable);
}

void CSpeakerDolby::DoDataExchange(CDataExchange& dx) {
    CDolbyPage::DoDataExchange(dx);
    dx.Control(IDC_DOLBY_SPEAKER_VIRTUALIZER, m_virtualizer);
    dx.Control(IDC_DOLBY_SPEAKER_ACTIVE, m_active);
    dx.Control(IDC_DOLBY_SPEAKER_ACTIVE_TXT, m_activeLabel);
}

bool CSpeakerDolby::OnInitDialog() {
    CDolbyPage::OnInitDialog();
    // The same switch goes by another name at HomeTheater2; its handler and its setting do not
    // change.
    m_virtualizer.SetWindowText(LocalizeCString(
        IsLevel(DolbyLevel::HomeTheater2) ? L"IDS_DOLBY_SPACE_ENABLE" : L"IDS_DOLBYFX_VS_ENABLE"));
    m_active.ShowWindow(SW_HIDE);
    m_activeLabel.ShowWindow(SW_HIDE);
    return true;
}

// The order matters. ShowDolbyControls needs the speaker count, and at HomeTheater2 it resets the
// mode list to Music; if GetDolbySettings ran after it, a stored Movie mode could return to the
// hidden list and go out with the next change.
BOOL CSpeakerDolby::OnSetActive() {
    DebugLog(L" CSpeakerDolby::OnSetActive hdevice = 0x%x\n", Endpoint());
    GetDolbySettings();
    CountSpeakers();
    ShowDolbyControls();
    return TRUE;
}

void CSpeakerDolby::GetPageSettings() {
    ReadVirtualizer(m_virtualizer);
}

// Counts the channels that are plugged and also have a non-zero size. The sizes are requested
// before the loop reads m_speakers. Without an application the count stays 0, which
// ShowDolbyControls treats like a pair.
void CSpeakerDolby::CountSpeakers() {
    m_speakerCount = 0;
    if (!m_pApp) return;
    const DWORD handle = Endpoint();
    m_pApp->GetBassSpeakerSizes(handle);
    DWORD plugged = 0, present = 0;
    m_pApp->GetHWSpeakerConfig(handle, plugged, present);
    if (plugged & kWideGroups) plugged |= kSideChannels;
    for (int channel = 0; channel < kChannelCount; ++channel)
        if ((plugged & (1u << channel)) && m_pApp->m_speakers[static_cast<size_t>(channel)].size != 0)
            ++m_speakerCount;
}

// Chooses the controls from level and speaker count. At HomeTheater2, two speakers get the
// virtualiser and the bass group, while six get only the core Pro Logic IIx controls. MasterStudio
// gets the virtualiser and all Pro Logic IIx controls for any count. Other levels get the
// virtualiser alone, placed at 80 instead of 20.
void CSpeakerDolby::ShowDolbyControls() {
    const bool level5 = IsLevel(DolbyLevel::HomeTheater2);
    const bool level1 = IsLevel(DolbyLevel::MasterStudio);
    const bool surround = m_speakerCount >= kSurroundSpeakerCount;
    // Where the switch is hidden, OnSpeakerPLIIxEnable sets the virtualiser along with Pro Logic
    // IIx.
    const bool virtualizer = !(level5 && surround);
    const bool pliix = level1 || (level5 && surround);
    const bool bass = level5 && !surround;
    // At this level Pro Logic IIx runs in Music mode, whose list the page hides.
    if (level5) m_mode.SetCurSel(0);

    m_virtualizer.ShowWindow(virtualizer ? SW_SHOW : SW_HIDE);
    ShowControls(GetSafeHwnd(), kPLIIxCore, pliix);
    ShowControls(GetSafeHwnd(), kPLIIxMode, pliix && level1);
    ShowControls(GetSafeHwnd(), kSpeakerBass, bass);
    // Has to follow the ShowWindow and ShowControls calls, because it places the controls that are
    // visible at this moment.
    ArrangeVisibleControls(GetSafeHwnd(), kSpeakerOrder, pliix || bass ? kTopWithOptions : kTopAlone);

    // The speaker count may differ from the last activation, and with it both the wording and the
    // need for a tip, so the old one goes first. A count of 8 gets the general text, a count of 6
    // the 51 text.
    RemoveToolTip(IDC_DOLBY_PLIIX_ENABLE);
    AddToolTip(IDC_DOLBY_PLIIX_ENABLE,
               m_speakerCount == kFullSpeakerCount ? L"IDS_TIP_DOLBY_PROLOGIC_ENABLE"
                                                   : L"IDS_TIP_DOLBY_PROLOGIC_51ENABLE",
               pliix);
    for (const auto& tip : kPLIIxOptionTips)
        AddToolTip(tip.id, tip.key, pliix);
    RemoveToolTip(IDC_DOLBY_SPEAKER_VIRTUALIZER);
    AddToolTip(IDC_DOLBY_SPEAKER_VIRTUALIZER,
               level5 ? L"IDS_TIP_DOLBY_SPACE_ENABLE" : L"IDS_TIP_SPK_VIRT_SUPPORT", virtualizer);
    AddToolTip(IDC_DOLBY_BASS_ENABLE, L"IDS_TIP_DOLBY_BASS_ENABLE", bass);
    AddToolTip(IDC_DOLBY_BASS_BOOST, L"IDS_TIP_DOLBY_BASS_BOOST", bass);
    // The repaint runs OnPaint, which enables or disables the controls just shown.
    Invalidate();
}

void CSpeakerDolby::OnVirtualizerEnable() {
    SwitchVirtualizer(m_virtualizer);
}

// Away from HomeTheater2 this does no more than the shared handler, and the virtualiser keeps its
// own switch.
void CSpeakerDolby::OnSpeakerPLIIxEnable() {
    // At this level the virtualiser follows Pro Logic IIx, whose mode is then sent last.
    if (IsLevel(DolbyLevel::HomeTheater2)) SetVirtualizer(m_pliixEnable.m_checked);
    OnPLIIxEnable();
}

// --- Headphones ---------------------------------------------------------------------------------

namespace {

constexpr UINT kRoom[] = {IDC_DOLBY_HP_ROOM, IDC_DOLBY_HP_ROOM_TXT};
constexpr UINT kHeadphoneBass[] = {IDC_DOLBY_BASS_ENABLE, IDC_DOLBY_BASS_BOOST, IDC_DOLBY_HP_BOOST_TXT};
constexpr UINT kHeadphoneOrder[] = {
    IDC_DOLBY_HP_VIRTUALIZER, IDC_DOLBY_HP_ROOM,         IDC_DOLBY_HP_ROOM_TXT,
    IDC_DOLBY_PLIIX_ENABLE,   IDC_DOLBY_PLIIX_PANORAMA,  IDC_DOLBY_PLIIX_MODE,
    IDC_DOLBY_PLIIX_MODE_TXT, IDC_DOLBY_PLIIX_DIMENSION, IDC_DOLBY_PLIIX_DIMENSION_TXT,
    IDC_DOLBY_PLIIX_WIDTH,    IDC_DOLBY_PLIIX_WIDTH_TXT, IDC_DOLBY_BASS_ENABLE,
    IDC_DOLBY_BASS_BOOST,     IDC_DOLBY_HP_BOOST_TXT};
// These are keys for LocalizeCString, not display texts like the items of the shared lists. The
// first one is the reference that OnInitDialog selects.
constexpr const wchar_t* kRoomItems[] = {L"IDS_DOLBY_VIRT_REF", L"IDS_DOLBY_VIRT_ROOM1",
                                         L"IDS_DOLBY_VIRT_ROOM2"};

}  // namespace

CHeadphoneDolby::CHeadphoneDolby() : CDolbyPage(kTemplate, {IDC_DOLBY_HP_FRAME, IDC_DOLBY_HP_BOOST_TXT}) {
    OnCommand(IDC_DOLBY_HP_VIRTUALIZER, BN_CLICKED, &CHeadphoneDolby::OnVirtualizerEnable);
}

void CHeadphoneDolby::DoDataExchange(CDataExchange& dx) {
    CDolbyPage::DoDataExchange(dx);
    dx.Control(IDC_DOLBY_HP_VIRTUALIZER, m_virtualizer);
    dx.Control(IDC_DOLBY_HP_ROOM, m_room);
    dx.Control(IDC_DOLBY_HP_ROOM_TXT, m_roomLabel);
    dx.Control(IDC_DOLBY_HP_ACTIVE, m_active);
    dx.Control(IDC_DOLBY_HP_ACTIVE_TXT, m_activeLabel);
}

bool CHeadphoneDolby::OnInitDialog() {
    CDolbyPage::OnInitDialog();
    m_virtualizer.SetWindowText(LocalizeCString(L"IDS_DOLBYFX_HP_ENABLE"));
    m_roomLabel.SetWindowText(LocalizeCString(L"IDS_DOLBY_VIRT_HP_TXT"));
    // Emptying the list first keeps the rooms from appearing twice if the dialog is initialised
    // again.
    m_room.ResetContent();
    for (const wchar_t* key : kRoomItems)
        m_room.AddString(LocalizeCString(key));
    // No driver setting holds the room: the list starts at the reference and keeps the user's choice.
    m_room.SetCurSel(0);
    m_active.ShowWindow(SW_HIDE);
    m_activeLabel.ShowWindow(SW_HIDE);
    return true;
}

// Unlike on the speaker page, the controls can be shown before the settings are read: their
// visibility depends on the level alone, and ShowDolbyControls changes no value that
// GetDolbySettings loads.
BOOL CHeadphoneDolby::OnSetActive() {
    DebugLog(L" CHeadphoneDolby::OnSetActive hdevice = 0x%x\n", Endpoint());
    ShowDolbyControls();
    GetDolbySettings();
    return TRUE;
}

void CHeadphoneDolby::GetPageSettings() {
    ReadVirtualizer(m_virtualizer);
}

// The virtualiser shows at every level. MasterStudio adds the room list and all Pro Logic IIx
// controls, HomeTheater2 adds the bass group, and any other level leaves the switch alone at the
// lower position.
void CHeadphoneDolby::ShowDolbyControls() {
    const bool level1 = IsLevel(DolbyLevel::MasterStudio);
    const bool level5 = IsLevel(DolbyLevel::HomeTheater2);
    m_virtualizer.ShowWindow(SW_SHOW);
    ShowControls(GetSafeHwnd(), kRoom, level1);
    ShowControls(GetSafeHwnd(), kPLIIxCore, level1);
    ShowControls(GetSafeHwnd(), kPLIIxMode, level1);
    ShowControls(GetSafeHwnd(), kHeadphoneBass, level5);
    ArrangeVisibleControls(GetSafeHwnd(), kHeadphoneOrder, level1 || level5 ? kTopWithOptions : kTopAlone);

    AddToolTip(IDC_DOLBY_PLIIX_ENABLE, L"IDS_TIP_DOLBY_PROLOGIC_ENABLE", level1);
    for (const auto& tip : kPLIIxOptionTips)
        AddToolTip(tip.id, tip.key, level1);
    AddToolTip(IDC_DOLBY_HP_VIRTUALIZER, L"IDS_TIP_HP_VIRT_SUPPORT", true);
    AddToolTip(IDC_DOLBY_BASS_ENABLE, L"IDS_TIP_DOLBY_BASS_HPENABLE", level5);
    AddToolTip(IDC_DOLBY_BASS_BOOST, L"IDS_TIP_DOLBY_BASS_BOOST", level5);
    Invalidate();
}

// Called from OnPaint, so the room list follows the virtualiser box after each repaint, including
// the one SwitchVirtualizer asks for.
void CHeadphoneDolby::EnablePageControls() {
    const bool on = m_virtualizer.m_checked != FALSE;
    m_room.EnableWindow(on);
    m_roomLabel.EnableWindow(on);
}

void CHeadphoneDolby::OnVirtualizerEnable() {
    SwitchVirtualizer(m_virtualizer);
}

// --- Digital output -----------------------------------------------------------------------------

namespace {

// The base class binds these controls on every page, so this dialog has them too and hides them at
// every level.
constexpr UINT kSpdifHidden[] = {
    IDC_DOLBY_PLIIX_ENABLE,   IDC_DOLBY_PLIIX_PANORAMA,  IDC_DOLBY_PLIIX_MODE,
    IDC_DOLBY_PLIIX_MODE_TXT, IDC_DOLBY_PLIIX_DIMENSION, IDC_DOLBY_PLIIX_DIMENSION_TXT,
    IDC_DOLBY_PLIIX_WIDTH,    IDC_DOLBY_PLIIX_WIDTH_TXT, IDC_DOLBY_BASS_ENABLE,
    IDC_DOLBY_BASS_BOOST,     IDC_DOLBY_SPDIF_BOOST_TXT};
constexpr UINT kSpdifOrder[] = {
    IDC_DOLBY_DIGITAL_ENABLE,      IDC_DOLBY_PLIIX_ENABLE,   IDC_DOLBY_PLIIX_PANORAMA,
    IDC_DOLBY_PLIIX_MODE,          IDC_DOLBY_PLIIX_MODE_TXT, IDC_DOLBY_PLIIX_DIMENSION,
    IDC_DOLBY_PLIIX_DIMENSION_TXT, IDC_DOLBY_PLIIX_WIDTH,    IDC_DOLBY_PLIIX_WIDTH_TXT,
    IDC_DOLBY_BASS_ENABLE,         IDC_DOLBY_BASS_BOOST,     IDC_DOLBY_SPDIF_BOOST_TXT};

// Looks at the format tag alone, so sample rate and channel count play no part. It tests the
// current format in GetPageSettings and serves as the search predicate in OnDolbyDigitalEnable.
bool IsDolbyDigital(const FormatRecord& format) {
    return format.Format.wFormatTag == kFormatDolbyDigital;
}

}  // namespace

CSpdifOutDolby::CSpdifOutDolby() : CDolbyPage(kTemplate, {IDC_DOLBY_SPDIF_FRAME, IDC_DOLBY_SPDIF_BOOST_TXT}) {
    OnCommand(IDC_DOLBY_DIGITAL_ENABLE, BN_CLICKED, &CSpdifOutDolby::OnDolbyDigitalEnable);
}

void CSpdifOutDolby::DoDataExchange(CDataExchange& dx) {
    CDolbyPage::DoDataExchange(dx);
    dx.Control(IDC_DOLBY_DIGITAL_ENABLE, m_dolbyDigital);
}

bool CSpdifOutDolby::OnInitDialog() {
    CDolbyPage::OnInitDialog();
    m_dolbyDigital.SetWindowText(LocalizeCString(L"IDS_DDL_ENABLE"));
    return true;
}

BOOL CSpdifOutDolby::OnSetActive() {
    DebugLog(L" CSpdifOutDolby::OnSetActive hdevice = 0x%x\n", Endpoint());
    GetDolbySettings();
    ShowDolbyControls();
    return TRUE;
}

void CSpdifOutDolby::GetPageSettings() {
    FormatRecord format{};
    // The checks run from left to right: the format is read only with an application present, and
    // its tag counts only if the read succeeded.
    m_dolbyDigital.m_checked =
        m_pApp && SUCCEEDED(m_pApp->GetSpdifFormat(Endpoint(), format)) && IsDolbyDigital(format);
    m_dolbyDigital.Invalidate();
}

void CSpdifOutDolby::ShowDolbyControls() {
    m_dolbyDigital.ShowWindow(SW_SHOW);
    ShowControls(GetSafeHwnd(), kSpdifHidden, false);
    ArrangeVisibleControls(GetSafeHwnd(), kSpdifOrder, kTopAlone);
    AddToolTip(IDC_DOLBY_DIGITAL_ENABLE, L"IDS_TIP_DDL_SUPPORT", true);
}

// Switches Dolby Digital by choosing among the formats the endpoint supports, since the box stands
// for the current output format and not for a setting of its own.
void CSpdifOutDolby::OnDolbyDigitalEnable() {
    UpdateData(true);
    if (m_pApp) {
        const DWORD handle = Endpoint();
        std::vector<FormatRecord> formats;
        // The test for an empty list has to come before front(), which needs at least one element.
        if (SUCCEEDED(m_pApp->GetSupportedFormats(handle, formats)) && !formats.empty()) {
            // Off returns the output to its first format; on takes the first Dolby Digital one, if any.
            const FormatRecord* chosen = &formats.front();
            if (m_dolbyDigital.m_checked) {
                const auto found = std::find_if(formats.begin(), formats.end(), IsDolbyDigital);
                // A null pointer means that no supported format is Dolby Digital, and the output
                // is then left as it is. Otherwise the pointer refers into formats, which must
                // stay unchanged until SetDeviceFormat has been called.
                chosen = found != formats.end() ? &*found : nullptr;
            }
            if (chosen) m_pApp->SetDeviceFormat(handle, *chosen);
        }
    }
    // Reading back makes the box show the format actually in use: if it was checked but no Dolby
    // Digital format was found, it returns to its unchecked state.
    GetDolbySettings();
    Invalidate();
}

}  // namespace zelk
