/*
 * Keeps what the set-up pages have in common: the configuration list, the marker with its drag,
 * the test player and the mixer registration. A derived page calls InitSetupPage when its controls
 * exist, and CreatePlayer and RegisterMixerEvents on activation; OnKillActive and OnDestroy end
 * the registration. A drag runs from StartDrag to EndDrag, which is reached by the button's
 * release or by loss of the capture. Test requests go to the player and are dropped while there is
 * none.
 */
#include "pages/playback/SetupPage.h"

#include <iterator>

#include "core/Localize.h"
#include "core/Log.h"
#include "core/Speakers.h"
#include "core/driver/Service.h"
#include "pages/common/PageLayout.h"
#include "res/Resource.h"
#include "res/pages/speakers.h"
#include "ui/drawing/Draw.h"

namespace zelk {

namespace {

// Config_SpkFlags: the configurations that the list offers.
namespace SpkFlag {
// Each value is one bit, so they combine: 0x43 offers headphones, stereo and 7.1. The bit 0x20
// belongs to no choice here and adds nothing to the list.
inline constexpr DWORD Headphones = 0x01;
inline constexpr DWORD Stereo = 0x02;
inline constexpr DWORD ThreeOne = 0x04;
inline constexpr DWORD Quad = 0x08;
inline constexpr DWORD FiveOne = 0x10;
inline constexpr DWORD SevenOne = 0x40;
}  // namespace SpkFlag

struct SpeakerChoice {
    DWORD flag;
    const wchar_t* key;
    int code;
};

// In list order; the headphone choice only on the headphone page.
constexpr SpeakerChoice kHeadphoneChoice = {SpkFlag::Headphones, L"IDS_DOLBY_HP", SpeakerConfig::Headphones};
constexpr SpeakerChoice kSpeakerChoices[] = {
    {SpkFlag::Stereo, L"IDS_DOLBY_STEREO", SpeakerConfig::Stereo},
    {SpkFlag::ThreeOne, L"IDS_DOLBY_31", SpeakerConfig::ThreeOne},
    {SpkFlag::Quad, L"IDS_DOLBY_QUAD", SpeakerConfig::Quad},
    {SpkFlag::FiveOne, L"IDS_DOLBY_51", SpeakerConfig::FiveOne},
    {SpkFlag::SevenOne, L"IDS_DOLBY_71", SpeakerConfig::SevenOne},
};

// Handles 0 and 1 stand for every playback and every record endpoint.
constexpr DWORD kLastPseudoEndpoint = 1;

constexpr int kLabelFontHeight = 15;

// Cuts the handle to 32 bits for the log's %x; window handles have no more significant bits than
// that, even in a 64-bit process.
int WindowId(HWND window) {
    return static_cast<int>(reinterpret_cast<UINT_PTR>(window));
}

}  // namespace

void PlaceFaceButton(CVekbutton& button, int x, int y) {
    button.SetBitmaps(IDB_BUTTON_FACE, kMagenta);
    // Follows SetBitmaps because the size comes from the button's content. SWP_NOSIZE below keeps
    // that size, and the zero width and height are ignored.
    button.SizeToContent();
    button.DrawTransparent(true);
    button.DrawFocusRectangle(true);
    button.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Dividing by the louder side keeps the result within -1 to 1 for levels of zero or more: 0.5 and
// 0.25 give -0.5, 0.25 and 1.0 give 0.75. Equal levels, two zeros among them, return 0 without a
// division.
double Lean(double first, double second) {
    if (first > second) return (second - first) / first;
    if (second > first) return (second - first) / second;
    return 0;
}

CSetupPage::CSetupPage(UINT templateId, const wchar_t* className, UINT frameId)
    : CVekdialog(templateId), m_className(className), m_frameId(frameId) {
    On(WM_TIMER, &CSetupPage::OnTimer);
    On(WM_DESTROY, &CSetupPage::OnDestroy);
    On(WM_LBUTTONUP, &CSetupPage::OnLButtonUp);
    On(WM_CAPTURECHANGED, &CSetupPage::OnCaptureChanged);
    OnCommand(IDC_TEST_SPEAKERS, BN_CLICKED, &CSetupPage::OnTestSpeakers);
}

void CSetupPage::DoDataExchange(CDataExchange& dx) {
    dx.Control(m_frameId, m_frame);
    dx.Control(IDC_CONFIG_LABEL, m_configLabel);
    dx.Control(IDC_CONFIG_LIST, m_configList);
    dx.Control(IDC_BALANCE_LABEL, m_balanceLabel);
    dx.Control(IDC_TEST_SPEAKERS, m_test);
}

void CSetupPage::InitSetupPage(bool withHeadphones, POINT testButton) {
    m_configFlags = static_cast<DWORD>(m_pApp->m_config.Config_SpkFlags);
    m_test.SetWindowText(LocalizeCString(L"IDS_SPEAKER_SETUP_TEST"));
    m_configLabel.SetWindowText(LocalizeCString(L"IDS_DOLBY_CONFIG_OUTPUT_TXT"));

    // Emptied first, so that filling the list again does not double its items.
    m_configList.ResetContent();
    const auto add = [this](const SpeakerChoice& choice) {
        if (!(m_configFlags & choice.flag)) return;
        const int item = m_configList.AddString(LocalizeCString(choice.key));
        // An item's position depends on which flags are set, so each item carries its code. A
        // negative index means that the string was not added.
        if (item >= 0) m_configList.SetItemData(item, static_cast<DWORD_PTR>(choice.code));
    };
    if (withHeadphones) add(kHeadphoneChoice);
    for (const auto& choice : kSpeakerChoices)
        add(choice);
    m_itemCount = m_configList.GetCount();

    FitPageFrame(*this, m_frame);
    PlaceFaceButton(m_test, testButton.x, testButton.y);
    CreateFontSimple(m_labelFont, kLabelFontHeight, L"Arial", FW_NORMAL, DEFAULT_QUALITY);

    m_pApp->RegisterServiceWindow(GetSafeHwnd(), m_className.c_str(), true);
}

void CSetupPage::SelectConfig(int code) const {
    const int count = m_configList.GetCount();
    int selection = 0;
    for (int item = 0; item < count; ++item) {
        if (static_cast<int>(m_configList.GetItemData(item)) == code) {
            selection = item;
            break;
        }
    }
    if (count > 0) m_configList.SetCurSel(selection);
}

std::optional<int> CSetupPage::SelectedConfig() const {
    const int selection = m_configList.GetCurSel();
    if (selection == CB_ERR) return std::nullopt;
    const auto data = m_configList.GetItemData(selection);
    // A failed read comes back as -1 with all bits set, so -1 cannot serve as a configuration
    // code.
    if (data == static_cast<DWORD_PTR>(CB_ERR)) return std::nullopt;
    return static_cast<int>(data);
}

void CSetupPage::PlaceConfigList(int x, int y) const {
    m_configLabel.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Measured after the move, since the list's top is the label's new bottom edge.
    const RECT label = m_configLabel.GetRectInParent();
    m_configList.SetWindowPos(nullptr, x, label.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int show = (m_controlFlags & SetupControl::ShowConfigList) ? SW_SHOW : SW_HIDE;
    m_configList.ShowWindow(show);
    m_configLabel.ShowWindow(show);
}

// m_marker must be where the marker was last drawn. If it was changed without redrawing, the first
// drawing here leaves a second marker instead of erasing the old one.
void CSetupPage::MoveMarker(POINT to) {
    const CClientDC dc(GetSafeHwnd());
    DrawCircleMarkerAt(&dc, m_marker);
    m_marker = to;
    DrawCircleMarkerAt(&dc, m_marker);
}

void CSetupPage::FollowLevels() {
    const CClientDC dc(GetSafeHwnd());
    DrawCircleMarkerAt(&dc, m_marker);
    // An override may change m_marker but must not draw the marker, or the erasing and drawing
    // around this call no longer pair up.
    PositionBalanceHandle();
    DrawCircleMarkerAt(&dc, m_marker);
}

void CSetupPage::StartDrag() {
    m_dragging = true;
    // Cleared so that a WM_CAPTURECHANGED arriving during SetCapture does not end the drag that is
    // just starting.
    m_holdsPointer = false;
    // Without the capture (the window is not in front) the drag goes on, and ends at the release.
    SetCapture(GetSafeHwnd());
    m_holdsPointer = GetCapture() == GetSafeHwnd();
}

void CSetupPage::EndDrag() {
    m_holdsPointer = false;
    m_dragging = false;
    DropMarker();
}

Answer CSetupPage::OnLButtonUp() {
    // Kept in a local because EndDrag clears the flag. ReleaseCapture sends WM_CAPTURECHANGED at
    // once, and with the flag already cleared OnCaptureChanged ignores it, so DropMarker runs
    // once.
    const bool held = m_holdsPointer;
    // Runs at every release of the button, even when no drag was under way, so an override of
    // DropMarker has to cope with that.
    EndDrag();
    if (held && GetCapture() == GetSafeHwnd()) ReleaseCapture();
    return kNotHandled;
}

Answer CSetupPage::OnCaptureChanged() {
    if (m_holdsPointer) EndDrag();
    return kNotHandled;
}

bool CSetupPage::HasDevice() const {
    // The test of m_pApp comes first because Device() reads through it; after a true result
    // callers may use m_pApp without a check of their own.
    return m_pApp && Device() > kLastPseudoEndpoint;
}

void CSetupPage::CreatePlayer() {
    // One player serves all later activations. It is given the window handle, so the window must
    // exist by now, and its timer id is the one that OnTimer listens for.
    if (!m_player) m_player = std::make_unique<CPlayChannel>(*m_pApp, GetSafeHwnd(), kTestTimerId);
}

BOOL CSetupPage::OnSetActive() {
    return TRUE;
}

BOOL CSetupPage::OnKillActive() {
    UnregisterMixerEvents();
    return TRUE;
}

void CSetupPage::RegisterMixerEvents(DWORD device) {
    if (!m_pApp->HasMixer()) return;
    // With endpoint 5 registered and 7 asked for, 5 is ended first, because m_registered can
    // remember just one.
    if (m_registered && *m_registered != device) UnregisterMixerEvents();
    if (FAILED(m_pApp->RegisterMixerEvents(device, GetSafeHwnd()))) {
        DebugLog(L" %s RegisterEvent failed hWnd = 0x%x, hDevice = 0x%x.\n", m_className.c_str(),
                 WindowId(GetSafeHwnd()), device);
        return;
    }
    // Recorded only after success, so that a failed first registration leaves nothing to undo.
    m_registered = device;
}

void CSetupPage::UnregisterMixerEvents() {
    if (!m_pApp || !m_pApp->HasMixer() || !m_registered) return;
    const DWORD device = *m_registered;
    // Cleared before the call, so that a second pass, such as destruction after the page was left,
    // finds nothing to do.
    m_registered.reset();
    const HRESULT hr = m_pApp->UnregisterMixerEvents(device, GetSafeHwnd());
    // E_INVALIDARG is let pass without a log line; other failures are logged, and none is passed
    // on to the caller.
    if (FAILED(hr) && hr != E_INVALIDARG)
        DebugLog(L" %s UnregisterEvent failed hWnd = 0x%x, hDevice = 0x%x.\n", m_className.c_str(),
                 WindowId(GetSafeHwnd()), device);
}

void CSetupPage::PlayChannel(int channel) {
    if (m_player) m_player->PlayChannel(Device(), channel, m_pApp->m_testDuration);
}

void CSetupPage::OnTestSpeakers() {
    // Uses the stored configuration code, not the selection in the list.
    if (m_player)
        m_player->TestAllSpeakers(Device(), static_cast<DWORD>(m_configCode), m_pApp->m_testDuration);
}

void CSetupPage::InvalidateParentArea() const {
    if (const HWND parent = GetParentHandle()) {
        // In the parent's coordinates, so just the part of the parent under this page is erased
        // and repainted.
        const RECT area = GetRectInParent();
        ::InvalidateRect(parent, &area, TRUE);
    }
}

Answer CSetupPage::OnTimer(WPARAM id, LPARAM) {
    if (id == kTestTimerId && m_player) m_player->OnTimer();
    return kNotHandled;
}

void CSetupPage::OnDestroy() {
    // The player stops and the registration ends while the window handle that both were given
    // still exists; the default handling comes last.
    if (m_player) m_player->Stop();
    OnKillActive();
    Default();
}

}  // namespace zelk
