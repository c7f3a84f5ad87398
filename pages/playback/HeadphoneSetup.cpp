/*
 * Lets the user set the left and right balance on a short track and test either side by clicking
 * beside or below it. OnInitDialog works out the rectangles that both painting and hit testing
 * use; OnSetActive then reads the driver's state, but only for a real device, and asks for its
 * change messages. Mouse input moves the marker and writes the channel levels, while
 * OnControlChange brings levels changed elsewhere back to the marker. The base class supplies the
 * pointer capture, the marker drawing and the test player.
 */
#include "pages/playback/HeadphoneSetup.h"

#include <algorithm>

#include "core/Localize.h"
#include "core/Log.h"
#include "core/Speakers.h"
#include "core/driver/Service.h"
#include "platform/Com.h"
#include "res/Resource.h"
#include "res/pages/speakers.h"
#include "ui/drawing/Draw.h"

namespace zelk {

namespace {

constexpr int kControlsLeft = 22;
constexpr int kConfigLabelTop = 24;
constexpr int kTestButtonTop = 192;
// Spans the same x range as the two marks: 315 - 38 - 12 = 265 to 315 + 38 + 12 = 365. A change to
// the centre, the track or the gap has to be carried over here by hand.
constexpr RECT kBalanceLabel = {265, 191, 365, 236};

// The picture's centre is also the track's and the marker's rest position.
constexpr POINT kCentre = {315, 96};
constexpr SIZE kTrackHalf = {38, 10};
// The marker keeps this far inside the track.
constexpr int kMarkerInset = 10;
// The marks stand this far outside the track, this wide.
constexpr int kMarkGap = 12;
constexpr int kMarkWidth = 10;
// The test zones: below the track, and beside it up to this far from the mark.
constexpr int kZoneBelow = 15;
constexpr int kZoneGap = 5;

constexpr float kMiddleLevel = 0.5f;
constexpr int kFullBalance = 100;

}  // namespace

CHeadphoneSetup::CHeadphoneSetup() : CSetupPage(kTemplate, L"CHeadphoneSetup", IDC_HEADPHONE_FRAME) {
    On(WM_PAINT, &CHeadphoneSetup::OnPaint);
    On(WM_LBUTTONDOWN, &CHeadphoneSetup::OnLButtonDown);
    On(WM_MOUSEMOVE, &CHeadphoneSetup::OnMouseMove);
    On(WM_RBUTTONDOWN, &CHeadphoneSetup::OnRButtonDown);
    OnCommand(IDC_CONFIG_LIST, CBN_SELCHANGE, &CHeadphoneSetup::OnSelchangeConfig);
    On(driver::WM_CONTROL_CHANGE, &CHeadphoneSetup::OnControlChange);
}

bool CHeadphoneSetup::OnInitDialog() {
    CSetupPage::OnInitDialog();
    // Cleared before PlaceConfigList reads it, so that the list and its label are placed but stay
    // hidden.
    m_controlFlags = 0;
    InitSetupPage(true, {kControlsLeft, kTestButtonTop});
    m_balanceLabel.SetWindowText(LocalizeCString(L"IDS_HP_BALANCE_TXT"));

    PlaceConfigList(kControlsLeft, kConfigLabelTop);

    m_picture.LoadBitmap(IDB_HEADPHONE);
    m_picture.UpdateSize();
    // Half the width also sets the lower edge of the zones, so the picture is taken to be as high
    // as it is wide.
    const int half = m_picture.GetWidth() / 2;
    m_centre = kCentre;
    m_track = {m_centre.x - kTrackHalf.cx, m_centre.y - kTrackHalf.cy, m_centre.x + kTrackHalf.cx,
               m_centre.y + kTrackHalf.cy};
    m_leftBox = {m_track.left - kMarkGap, m_track.top, m_track.left - kMarkGap + kMarkWidth, m_track.bottom};
    m_rightBox = {m_track.right + kMarkGap - kMarkWidth, m_track.top, m_track.right + kMarkGap,
                  m_track.bottom};
    // The lower zones meet at the centre line, and the side zones stop 5 pixels outside the marks,
    // at x 260 and 370. No point of the track or of the marks therefore tests a side.
    m_leftZones[0] = {m_centre.x - half, m_centre.y + kZoneBelow, m_centre.x, m_centre.y + half};
    m_leftZones[1] = {m_centre.x - half, m_centre.y - kTrackHalf.cy, m_leftBox.left - kZoneGap,
                      m_centre.y + kZoneBelow};
    m_rightZones[0] = {m_centre.x, m_centre.y + kZoneBelow, m_centre.x + half, m_centre.y + half};
    m_rightZones[1] = {m_rightBox.right + kZoneGap, m_centre.y - kTrackHalf.cy, m_centre.x + half,
                       m_centre.y + kZoneBelow};
    m_marker = m_centre;

    m_balanceLabel.SetWindowPos(nullptr, kBalanceLabel.left, kBalanceLabel.top, RectWidth(kBalanceLabel),
                                RectHeight(kBalanceLabel), SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

BOOL CHeadphoneSetup::OnSetActive() {
    DebugLog(L" CHeadphoneSetup::OnSetActive hdevice = 0x%x\n", m_pApp ? Device() : 0);
    if (!HasDevice()) return TRUE;
    const DWORD device = Device();
    CreatePlayer();
    DWORD groups = 0, present = 0;
    // Read before SelectConfig, which looks for this code in the list; the base's speaker test
    // uses it later too.
    m_configCode = m_pApp->GetDriverSpeakerConfig(device, groups);
    m_pApp->GetHWSpeakerConfig(device, m_pluggedGroups, present);
    SelectConfig(m_configCode);
    PositionBalanceHandle();
    RegisterMixerEvents(device);
    return TRUE;
}

void CHeadphoneSetup::OnPaint() {
    const CPaintDC dc(*this);
    DrawBalance(dc);
    m_dragging = false;
    // Drawn last, over the finished picture: the marker inverts what lies under it, and MoveMarker
    // can erase it only if those pixels are still the same.
    DrawCircleMarkerAt(&dc, m_marker);
}

void CHeadphoneSetup::DrawBalance(const CDC& dc) {
    m_picture.DrawTransparent(dc.GetSafeHdc(), m_centre.x - m_picture.GetWidth() / 2,
                              m_centre.y - m_picture.GetHeight() / 2, kMagenta);
    const COLORREF color = m_pApp->m_theme.m_active.values.textColor;
    DrawTextCentered(&dc, L"L", m_leftBox, &m_labelFont, color);
    DrawTextCentered(&dc, L"R", m_rightBox, &m_labelFont, color);
    const int middleY = (m_track.top + m_track.bottom) / 2, middleX = (m_track.left + m_track.right) / 2;
    DrawGrayLine(&dc, m_track.left, middleY, m_track.right, middleY);
    DrawGrayLine(&dc, middleX, m_track.top, middleX, m_track.bottom);
}

// Changes only m_marker and draws nothing; FollowLevels does the erasing before and the drawing
// after.
void CHeadphoneSetup::PositionBalanceHandle() {
    if (HasDevice()) m_pApp->GetChannelLevels(Device(), m_levels);
    // Levels of 0.5 and 0.25 lean by -0.5. The travel is 76 - 20 = 56 pixels, so the marker goes
    // 56 * 0.25 = 14 pixels left of the centre, to x 301. Without a device the stored levels
    // count; they start as zeros, which centre it.
    const double r = Lean(m_levels[FrontLeft], m_levels[FrontRight]);
    m_marker.x = m_centre.x - static_cast<int>((RectWidth(m_track) - 2 * kMarkerInset) * r * -0.5);
}

void CHeadphoneSetup::TestSideAt(POINT point) {
    const RECT* sides[] = {m_leftZones, m_rightZones};
    for (int channel = FrontLeft; channel <= FrontRight; ++channel) {
        // The channel number is also the index into sides, so FrontLeft must be 0 and FrontRight
        // 1. PtInRect leaves out the right and bottom edges, so x 315 below the track belongs to
        // the right side alone.
        const RECT* zones = sides[channel];
        if (PtInRect(&zones[0], point) || PtInRect(&zones[1], point)) PlayChannel(channel);
    }
}

Answer CHeadphoneSetup::OnLButtonDown(WPARAM, LPARAM lParam) {
    const POINT point = MessagePoint(lParam);
    // A press on the track moves nothing yet; the marker goes to the pointer at the first mouse
    // move.
    if (PtInRect(&m_track, point))
        StartDrag();
    else
        TestSideAt(point);
    return kNotHandled;
}

Answer CHeadphoneSetup::OnMouseMove(WPARAM, LPARAM lParam) {
    if (!m_dragging) return kNotHandled;
    const POINT point = MessagePoint(lParam);
    const int x = std::clamp<int>(point.x, m_track.left + kMarkerInset, m_track.right - kMarkerInset);
    MoveMarker({x, (m_track.top + m_track.bottom) / 2});

    const double span = RectWidth(m_track) - 2 * kMarkerInset;
    // Maps the 56 pixels of travel to -100 to 100: x 287 gives -100, x 315 gives -100 + 100 = 0
    // and x 329 gives -100 + 150 = 50. The clamp above keeps the result in that range.
    const int balance =
        -kFullBalance - static_cast<int>((x - m_track.left - kMarkerInset) / span * (-2 * kFullBalance));
    // Without a device there are no levels to start from, and none to write.
    if (!HasDevice()) return kNotHandled;
    // Read afresh at each move, because the whole array is written back and not just the two front
    // channels.
    m_pApp->GetChannelLevels(Device(), m_levels);
    BalanceToLevels(balance, m_levels[FrontLeft], m_levels[FrontRight]);
    m_pApp->SetChannelLevels(Device(), m_levels);
    return kNotHandled;
}

Answer CHeadphoneSetup::OnRButtonDown(WPARAM, LPARAM lParam) {
    const POINT point = MessagePoint(lParam);
    if (!PtInRect(&m_track, point)) {
        TestSideAt(point);
        return kNotHandled;
    }
    MoveMarker(m_centre);
    // The reset gives the middle level to every channel, not just the front pair. Equal front
    // levels have a lean of 0, which agrees with the centred marker.
    m_levels.fill(kMiddleLevel);
    if (HasDevice()) m_pApp->SetChannelLevels(Device(), m_levels);
    return kNotHandled;
}

void CHeadphoneSetup::OnSelchangeConfig() {
    const std::optional<int> code = SelectedConfig();
    // Selecting an item in code sends no CBN_SELCHANGE, so the SelectConfig call in OnSetActive
    // does not write back to the driver.
    if (code && HasDevice()) m_pApp->SetSpeakerConfig(Device(), *code);
}

LRESULT CHeadphoneSetup::OnControlChange(WPARAM endpoint, LPARAM block) {
    // The block gets its owner before anything else, so that letting it go does not depend on the
    // branch below.
    const TaskMemory owned(reinterpret_cast<void*>(block));
    DebugLog(L" CHeadphoneSetup OnControlChange: 0x%x 0x%x\n", static_cast<unsigned>(endpoint),
             static_cast<unsigned>(block));
    // While the user drags, the pointer decides where the marker stands; following reported levels
    // would pull it away.
    if (!m_dragging) {
        FollowLevels();
    }
    return 0;
}

}  // namespace zelk
