/*
 * Runs the page that draws a device's speakers around a listener and lets the user balance, size
 * and test them. OnSetActive reads the speaker groups and configuration, and LayoutSpeakers turns
 * them into picture rectangles, the balance circle and the marker; painting and mouse handling
 * work from those stored results. Dragging the marker leads through OnMouseMove to ApplyBalance,
 * which sends channel levels, and DropMarker sends those held back. PositionBalanceHandle goes the
 * other way, from the driver's levels to the marker. OnInitDialog must have loaded the pictures
 * before a layout, since their sizes make the rectangles.
 */
#include "pages/playback/SpeakerSetup.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/Localize.h"
#include "core/Log.h"
#include "core/Speakers.h"
#include "core/driver/Service.h"
#include "pages/common/PageLayout.h"
#include "pages/playback/SpeakerPopup.h"
#include "pages/playback/SpeakerVolume.h"
#include "platform/Com.h"
#include "res/Resource.h"
#include "res/pages/speakers.h"
#include "ui/drawing/Draw.h"

namespace zelk {

namespace {

// Where each speaker stands, as fractions of the page, in channel order.
struct SpeakerPlace {
    const wchar_t* label;
    float x;
    float y;
};
// Indexed by channel, so the rows must keep the order of the channel numbers. Each left and right
// pair is mirrored about x = 0.67, for example (0.48 + 0.86) / 2 and (0.43 + 0.91) / 2, which is
// also the centre speaker's x. The circle, placed midway between the side places, therefore sits
// straight below the centre speaker.
constexpr SpeakerPlace kPlaces[kChannelCount] = {
    {L"FL", 0.48f, 0.2f},  {L"FR", 0.86f, 0.2f},  {L"C", 0.67f, 0.2f},   {L"SUB", 0.32f, 0.3f},
    {L"RL", 0.48f, 0.82f}, {L"RR", 0.86f, 0.82f}, {L"SL", 0.43f, 0.52f}, {L"SR", 0.91f, 0.52f},
};

// The speaker bit of each channel in the page's group masks.
constexpr DWORD kGroupBits[kChannelCount] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x100, 0x200};
// Bits above the low sixteen of a group mask do not add to the speaker count.
constexpr DWORD kCountedGroupBits = 0xFFFF;
constexpr int kMinSpeakers = 2;

// The speaker pictures by slot.
namespace Slot {
// These values index both kSlotBitmaps and m_bitmaps, so the two lists must keep the same order. A
// further picture needs an entry in each and a larger m_bitmaps in the class.
enum : size_t {
    Large,  // the front pair of the two-speaker layout
    LargeAbsent,
    Speaker,  // any other speaker, large
    Absent,
    Small,
    Subwoofer,
    SubwooferAbsent,
    CentreSmall,
    Centre,
    CentreAbsent,
};
}  // namespace Slot
constexpr UINT kSlotBitmaps[] = {
    IDB_SPEAKER_LARGE, IDB_SPEAKER_LARGE_ABSENT, IDB_SPEAKER,      IDB_SPEAKER_ABSENT, IDB_SPEAKER_SMALL,
    IDB_SUBWOOFER,     IDB_SUBWOOFER_ABSENT,     IDB_CENTRE_SMALL, IDB_CENTRE,         IDB_CENTRE_ABSENT};

// The page's controls, in page pixels.
constexpr int kControlsLeft = 13;
constexpr int kConfigLabelTop = 24;
constexpr int kLevelsButtonTop = 120;
constexpr int kTestButtonTop = 192;
constexpr int kBalanceLabelTop = 191;
// Half the width in kBalanceLabelSize, which centres the label on its place; the two change
// together.
constexpr int kBalanceLabelOffset = 50;
constexpr SIZE kBalanceLabelSize = {100, 45};

// The balance circle's radius as a share of the distance from the centre speaker to the front right.
constexpr double kCircleRadiusShare = 0.6;
// The marker keeps this far inside the circle's square.
constexpr int kMarkerInset = 10;
// A speaker's click area reaches this far above and to the right of its picture, over its label.
constexpr int kLabelReach = 16;
// Label box and pointer.
constexpr int kLabelPadding = 10;
constexpr int kLabelGap = 2;
constexpr int kPointerWidth = 8;
constexpr int kPointerHeight = 10;

// A level is sent only when it moved less than this since the marker's last step.
constexpr float kLargestLevelStep = 0.1f;
constexpr float kMiddleLevel = 0.5f;
// Control changes closer together than this leave the marker where it is.
constexpr double kControlChangeGap = 0.01;

// The partner that takes the same size: the pairs of front, rear and side speakers.
int PartnerOf(int channel) {
    switch (channel) {
        case FrontLeft:
            return FrontRight;
        case FrontRight:
            return FrontLeft;
        case RearLeft:
            return RearRight;
        case RearRight:
            return RearLeft;
        case SideLeft:
            return SideRight;
        case SideRight:
            return SideLeft;
        // The centre speaker and the subwoofer have no partner. EditSpeaker tests for the negative
        // result before it uses it as an index.
        default:
            return -1;
    }
}

// A place of the table in page pixels, worked out in the table's own single precision.
int PageX(float x) {
    return static_cast<int>(static_cast<float>(kPageWidth) * x);
}
int PageY(float y) {
    return static_cast<int>(static_cast<float>(kPageHeight) * y);
}

// A rectangle of the size centred on a place of the page.
RECT Centred(SIZE size, float x, float y) {
    // Halving drops the remainder, so an odd size sits half a pixel off: a width of 31 starts 15
    // left of the place. The right and bottom edges are added from the full size, which keeps the
    // picture's exact dimensions.
    const int left = PageX(x) - size.cx / 2;
    const int top = PageY(y) - size.cy / 2;
    return {left, top, left + size.cx, top + size.cy};
}

// The previous control change's time, for every speaker page.
double g_previousChange = 0;

}  // namespace

CSpeakerSetup::CSpeakerSetup() : CSetupPage(kTemplate, L"CSpeakerSetup", IDC_SPEAKER_FRAME) {
    LARGE_INTEGER value{};
    // If the query fails, the member keeps its initial 1, so SecondsSinceStart has no zero to
    // divide by.
    if (QueryPerformanceFrequency(&value) && value.QuadPart > 0) m_frequency = value.QuadPart;
    if (QueryPerformanceCounter(&value)) m_startCount = value.QuadPart;

    On(WM_PAINT, &CSpeakerSetup::OnPaint);
    On(WM_LBUTTONDOWN, &CSpeakerSetup::OnLButtonDown);
    On(WM_MOUSEMOVE, &CSpeakerSetup::OnMouseMove);
    On(WM_RBUTTONDOWN, &CSpeakerSetup::OnRButtonDown);
    OnCommand(IDC_SPEAKER_LEVELS, BN_CLICKED, &CSpeakerSetup::OnBalance);
    OnCommand(IDC_CONFIG_LIST, CBN_SELCHANGE, &CSpeakerSetup::OnSelchangeConfig);
    // Jack, device and speaker events share one handler, because it reads everything again
    // whatever the cause.
    On(driver::WM_JACK_EVENT, &CSpeakerSetup::OnDeviceEvent);
    On(driver::WM_DEVICE_EVENT, &CSpeakerSetup::OnDeviceEvent);
    On(driver::WM_SPEAKER_EVENT, &CSpeakerSetup::OnDeviceEvent);
    On(driver::WM_CONTROL_CHANGE, &CSpeakerSetup::OnControlChange);
}

void CSpeakerSetup::DoDataExchange(CDataExchange& dx) {
    CSetupPage::DoDataExchange(dx);
    dx.Control(IDC_SPEAKER_LEVELS, m_levels);
}

bool CSpeakerSetup::OnInitDialog() {
    CSetupPage::OnInitDialog();
    m_controlFlags = SetupControl::ShowConfigList;
    InitSetupPage(false, {kControlsLeft, kTestButtonTop});
    m_levels.SetWindowText(LocalizeCString(L"IDS_SPEAKER_SETUP_TRIM"));
    m_balanceLabel.SetWindowText(LocalizeCString(L"IDS_SPK_BALANCE_TXT"));
    PlaceFaceButton(m_levels, kControlsLeft, kLevelsButtonTop);

    PlaceConfigList(kControlsLeft, kConfigLabelTop);

    for (size_t slot = 0; slot < m_bitmaps.size(); ++slot) {
        // LayoutSpeakers and DrawSpeakers ask these bitmaps for their width and height, so all
        // slots are filled here, whichever layout the device will need.
        m_bitmaps[slot].LoadBitmap(kSlotBitmaps[slot]);
        m_bitmaps[slot].UpdateSize();
    }
    const float rearX = (kPlaces[RearLeft].x + kPlaces[RearRight].x) / 2;
    m_balanceLabel.SetWindowPos(nullptr, PageX(rearX) - kBalanceLabelOffset, kBalanceLabelTop,
                                kBalanceLabelSize.cx, kBalanceLabelSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

// Also serves as the page's refresh: OnDeviceEvent and OnSelchangeConfig call it directly, so it
// must stand being run repeatedly on a page already shown. Without a device it leaves the previous
// state as it is.
BOOL CSpeakerSetup::OnSetActive() {
    DebugLog(L" CSpeakerSetup::OnSetActive hdevice = 0x%x\n", m_pApp ? Device() : 0);
    if (!HasDevice()) return TRUE;
    const DWORD device = Device();
    CreatePlayer();

    DWORD plugged = 0, present = 0;
    m_pApp->GetHWSpeakerConfig(device, plugged, present);
    m_presentGroups = present;
    // One bit counts as one speaker: a mask of 0x3F gives 6, while 0 or a single bit is raised to
    // 2. The count and the groups must both be set before LayoutSpeakers, which reads them.
    m_speakerCount = std::max(std::popcount(present & kCountedGroupBits), kMinSpeakers);
    LayoutSpeakers();

    DWORD groups = 0;
    m_configCode = m_pApp->GetDriverSpeakerConfig(device, groups);
    m_pApp->GetHWSpeakerConfig(device, plugged, present);
    m_pluggedGroups = plugged;
    m_presentGroups = present;
    // With two speakers the front pair is drawn as plugged in, whatever the device reported.
    if (m_speakerCount <= kMinSpeakers) m_pluggedGroups = SpeakerGroup::Front;
    SelectConfig(m_configCode);

    m_pApp->GetBassSpeakerSizes(device);
    m_pApp->ReadLfeCrossover(device);
    RegisterMixerEvents(device);
    return TRUE;
}

void CSpeakerSetup::LayoutSpeakers() {
    // Clears the old rectangles first, so a channel that has gone since the last layout keeps no
    // clickable area.
    m_speakerRects = {};
    if (m_speakerCount <= kMinSpeakers) {
        const SIZE large = {m_bitmaps[Slot::Large].GetWidth(), m_bitmaps[Slot::Large].GetHeight()};
        // Two speakers stand at the side places, level with the listener, and not at the front
        // places of the fuller layouts.
        m_speakerRects[FrontLeft] = Centred(large, kPlaces[SideLeft].x, kPlaces[SideLeft].y);
        m_speakerRects[FrontRight] = Centred(large, kPlaces[SideRight].x, kPlaces[SideRight].y);
    } else {
        for (int channel = 0; channel < kChannelCount; ++channel) {
            // A speaker that the device does not have takes no room, so that no click finds it.
            if (!(m_presentGroups & kGroupBits[channel])) continue;
            // Rectangles take the size of the large picture, even if the speaker is set to small.
            // DrawSpeakers centres the smaller picture itself, so a change of size needs no new
            // layout.
            const size_t slot = channel == Center      ? Slot::Centre
                                : channel == Subwoofer ? Slot::Subwoofer
                                                       : Slot::Speaker;
            const SIZE size = {m_bitmaps[slot].GetWidth(), m_bitmaps[slot].GetHeight()};
            m_speakerRects[static_cast<size_t>(channel)] =
                Centred(size, kPlaces[channel].x, kPlaces[channel].y);
        }
    }

    const int centreX = PageX((kPlaces[SideLeft].x + kPlaces[SideRight].x) / 2);
    const int centreY = PageY(kPlaces[SideLeft].y);
    // The distance is 0.86 - 0.67 = 0.19 of the page width, so the radius is 0.6 * 0.19 = 0.114 of
    // it: a page 600 wide would give 68.
    const int radius =
        static_cast<int>(kPageWidth * kCircleRadiusShare * (kPlaces[FrontRight].x - kPlaces[Center].x));
    m_circle = {centreX - radius, centreY - radius, centreX + radius, centreY + radius};
    m_circleCentre = {(m_circle.left + m_circle.right) / 2, (m_circle.top + m_circle.bottom) / 2};

    const double fx = m_circleCentre.x / static_cast<double>(kPageWidth);
    const double fy = m_circleCentre.y / static_cast<double>(kPageHeight);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const double dy = fy - kPlaces[channel].y, dx = fx - kPlaces[channel].x;
        // Squared distance from the circle's centre to the speaker, in page fractions.
        // ApplyBalance divides it by the marker's squared distance, so both must use the same
        // units and stay squared.
        m_listenerDistance[static_cast<size_t>(channel)] = dy * dy + dx * dx;
    }
    // Comes last because the marker is placed relative to the circle and its centre, which were
    // set above.
    PositionBalanceHandle();
}

void CSpeakerSetup::OnPaint() {
    const CPaintDC dc(*this);
    DrawSpeakers(dc);
    DrawGrayLine(&dc, m_circle.left, m_circleCentre.y, m_circle.right, m_circleCentre.y);
    DrawGrayLine(&dc, m_circleCentre.x, m_circle.top, m_circleCentre.x, m_circle.bottom);
    // A repaint ends a drag: OnMouseMove ignores further moves while this is false.
    m_dragging = false;
    DrawCircleMarkerAt(&dc, m_marker);
}

void CSpeakerSetup::DrawSpeakers(const CDC& dc) {
    const bool twoSpeakers = m_speakerCount <= kMinSpeakers;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const auto at = static_cast<size_t>(channel);
        const RECT& rect = m_speakerRects[at];
        if (!(m_presentGroups & kGroupBits[channel]) || IsRectEmpty(&rect)) continue;
        // The stored size counts only for a plugged speaker; one that is present but not plugged
        // gets the absent picture.
        const DWORD size =
            (m_pluggedGroups & kGroupBits[channel]) ? m_pApp->m_speakers[at].size : SizeCode::Absent;

        // A picture drawn centred stands on a place; one drawn at the rectangle fills it.
        size_t slot = Slot::Absent;
        const SpeakerPlace* centredOn = nullptr;
        if (channel == Center) {
            slot = size == SizeCode::Small   ? Slot::CentreSmall
                   : size == SizeCode::Large ? Slot::Centre
                                             : Slot::CentreAbsent;
            if (size == SizeCode::Small) centredOn = &kPlaces[channel];
        } else if (channel == Subwoofer) {
            slot = size != SizeCode::Absent ? Slot::Subwoofer : Slot::SubwooferAbsent;
        } else if (twoSpeakers) {
            // The two-speaker layout goes one picture size up: its small speaker uses the picture
            // that stands for a large one in the other layouts.
            slot = size == SizeCode::Small   ? Slot::Speaker
                   : size == SizeCode::Large ? Slot::Large
                                             : Slot::LargeAbsent;
            if (size == SizeCode::Small) centredOn = &kPlaces[channel == FrontRight ? SideRight : SideLeft];
        } else {
            slot = size == SizeCode::Small   ? Slot::Small
                   : size == SizeCode::Large ? Slot::Speaker
                                             : Slot::Absent;
            // The small picture does not fill the rectangle, which was measured from the large
            // one, so it is centred on the speaker's place again.
            if (size == SizeCode::Small) centredOn = &kPlaces[channel];
        }
        CBitmapEx& picture = m_bitmaps[slot];
        POINT origin = {rect.left, rect.top};
        if (centredOn) {
            const RECT box = Centred({picture.GetWidth(), picture.GetHeight()}, centredOn->x, centredOn->y);
            origin = {box.left, box.top};
        }
        picture.DrawTransparent(dc.GetSafeHdc(), origin.x, origin.y, kMagenta);
        DrawSpeakerLabel(dc, channel);
    }
}

void CSpeakerSetup::DrawSpeakerLabel(const CDC& dc, int channel) {
    const RECT& rect = m_speakerRects[static_cast<size_t>(channel)];
    const std::wstring_view label = kPlaces[channel].label;
    const int width = GetTextWidth(&dc, &m_labelFont, label);
    const int height = GetFontHeight(&dc, &m_labelFont);
    const int middle = (rect.left + rect.right) / 2;
    // The box ends at the picture's top edge. For a picture from x 100 to 160 with its top at 200,
    // and a text 20 wide and 14 high, the box is 110 to 150 by 184 to 200, and the pointer's
    // corners are (150, 186), (154, 196) and (158, 186).
    const RECT box = {middle - width / 2 - kLabelPadding, rect.top - height - kLabelGap,
                      middle + width / 2 + kLabelPadding, rect.top};
    const COLORREF color = m_pApp->m_theme.m_active.values.textColor;
    DrawTextCentered(&dc, label, box, &m_labelFont, color);

    const CPen pen(PS_SOLID, 1, color);
    const CBrush brush(color);
    // The selections are declared after the pen and brush, so they are destroyed before them; GDI
    // objects must not be deleted while selected into a device context.
    const auto selectedPen = dc.Select(pen);
    const auto selectedBrush = dc.Select(brush);
    const POINT pointer[] = {{box.right, rect.top - height},
                             {box.right + kPointerWidth / 2, rect.top - height + kPointerHeight},
                             {box.right + kPointerWidth, rect.top - height}};
    dc.Polygon(pointer);
}

std::array<int, kChannelCount> CSpeakerSetup::LevelRows() const {
    // Two passes put each channel into the result exactly once. With front and rear pairs present
    // (mask 0x33) the rows are 0, 1, 4, 5, 2, 3, 6, 7, so a dialog that shows the first four rows
    // shows just the speakers that exist.
    std::array<int, kChannelCount> rows{};
    size_t next = 0;
    for (const bool shown : {true, false})
        for (int channel = 0; channel < kChannelCount; ++channel)
            if (((m_presentGroups & kGroupBits[channel]) != 0) == shown) rows[next++] = channel;
    return rows;
}

int CSpeakerSetup::BalancedChannels() const {
    return std::min(m_speakerCount, kChannelCount);
}

void CSpeakerSetup::PositionBalanceHandle() {
    std::array<float, kChannelCount> l{};
    if (HasDevice()) m_pApp->GetChannelLevels(Device(), l);
    // These values serve any count other than 4, 6 and 8: left and right come from the front pair
    // alone, and front and rear both stay 0.
    double left = l[FrontLeft], right = l[FrontRight], front = 0, rear = 0;
    switch (BalancedChannels()) {
        case 4:
            left = (l[RearLeft] + l[FrontLeft]) / 2.0;
            right = (l[RearRight] + l[FrontRight]) / 2.0;
            front = (l[FrontLeft] + l[FrontRight]) / 2.0;
            rear = (l[RearLeft] + l[RearRight]) / 2.0;
            break;
        case 6:
            // The averages keep groups of different size comparable, here three front channels
            // against two rear ones. The subwoofer takes no part, as it has no side.
            left = (l[RearLeft] + l[FrontLeft]) / 2.0;
            right = (l[RearRight] + l[FrontRight]) / 2.0;
            front = (l[FrontLeft] + l[FrontRight] + l[Center]) / 3.0;
            rear = (l[RearLeft] + l[RearRight]) / 2.0;
            break;
        case 8:
            left = (l[RearLeft] + l[FrontLeft] + l[SideLeft]) / 3.0;
            right = (l[RearRight] + l[FrontRight] + l[SideRight]) / 3.0;
            front = (l[FrontLeft] + l[FrontRight] + l[Center]) / 3.0;
            rear = (l[RearLeft] + l[RearRight]) / 2.0;
            break;
        default:
            break;
    }
    const double rx = Lean(left, right), ry = Lean(front, rear);
    // Minus times -0.5 moves the marker right for a positive lean, by half the circle's width at a
    // lean of 1. In a circle 136 wide, a lean of 0.5 puts it 34 pixels right of the centre.
    m_marker.x = m_circleCentre.x - static_cast<int>(RectWidth(m_circle) * rx * -0.5);
    m_marker.y = m_circleCentre.y - static_cast<int>(RectHeight(m_circle) * ry * -0.5);
}

void CSpeakerSetup::ApplyBalance() {
    if (!HasDevice()) return;
    const std::optional<float> master = m_pApp->GetMasterLevel(Device());
    // Without a master level to scale by there is nothing to send.
    if (!master) return;
    const double mx = m_marker.x / static_cast<double>(kPageWidth);
    const double my = m_marker.y / static_cast<double>(kPageHeight);

    // A copy is needed, as the loop below overwrites m_balanceLevels before it compares the new
    // level with the last step's.
    std::array<float, kChannelCount> previous = m_balanceLevels;
    std::array<double, kChannelCount> weight{};
    double largest = 0;
    const int channels = BalancedChannels();
    for (int channel = 0; channel < channels; ++channel) {
        if (channel == Subwoofer) continue;
        const auto at = static_cast<size_t>(channel);
        const double dy = my - kPlaces[channel].y, dx = mx - kPlaces[channel].x;
        const double d2 = dy * dy + dx * dx;
        // At the circle's centre the weight is 1 for each speaker. It grows as the marker nears a
        // speaker: a listener distance of 0.04 over a marker distance of 0.01 gives 4, over 0.08
        // it gives 0.5.
        weight[at] = d2 > 0 ? m_listenerDistance[at] / d2 : 0;
        largest = std::max(largest, weight[at]);
    }
    for (int channel = 0; channel < channels; ++channel) {
        if (channel == Subwoofer) continue;
        const auto at = static_cast<size_t>(channel);
        // The heaviest channel gets the full master level and the others their share of it. With
        // weights 4 and 0.5 and a master of 0.8 the levels are 0.8 and 0.1, so balancing lowers
        // channels but lifts none above the master.
        const float level = largest > 0 ? static_cast<float>(weight[at] / largest * *master) : *master;
        m_balanceLevels[at] = level;
        // A jump is kept but not sent; the next step sends it, or the marker's drop.
        const bool jump = std::fabs(level - previous[at]) >= kLargestLevelStep;
        // Set or cleared at each step. Going from 0.5 to 0.7 holds the level back; a following
        // step to 0.72 differs by 0.02 from the stored 0.7, so it is sent and the mark goes.
        m_heldBack.set(at, jump);
        if (!jump) m_pApp->SetChannelLevel(Device(), channel, level);
    }
}

void CSpeakerSetup::DropMarker() {
    // The levels held back go now, so that the driver has the balance where the marker was let go.
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const auto at = static_cast<size_t>(channel);
        if (m_heldBack.test(at) && HasDevice())
            m_pApp->SetChannelLevel(Device(), channel, m_balanceLevels[at]);
    }
    // Cleared even without a device, so a later drop does not send levels left from this drag.
    m_heldBack.reset();
}

int CSpeakerSetup::SpeakerAt(POINT point) const {
    for (int channel = 0; channel < kChannelCount; ++channel) {
        RECT area = m_speakerRects[static_cast<size_t>(channel)];
        // Tested before the area grows, because an empty rectangle extended for the label would no
        // longer count as empty.
        if (IsRectEmpty(&area)) continue;
        area.top -= kLabelReach;
        area.right += kLabelReach;
        if (PtInRect(&area, point)) return channel;
    }
    return -1;
}

Answer CSpeakerSetup::OnLButtonDown(WPARAM, LPARAM lParam) {
    const POINT point = MessagePoint(lParam);
    // The circle is tried first, so it wins wherever a speaker's click area reaches into it.
    if (PtInRect(&m_circle, point)) {
        StartDrag();
    } else if (const int channel = SpeakerAt(point); channel >= 0) {
        EditSpeaker(channel);
    }
    return kNotHandled;
}

void CSpeakerSetup::EditSpeaker(int channel) {
    SpeakerInfo& speaker = m_pApp->m_speakers[static_cast<size_t>(channel)];
    DlgSetSpeaker popup(this);
    popup.IsSub = channel == Subwoofer;
    popup.IsFront = channel == FrontLeft || channel == FrontRight;
    popup.Cross = static_cast<int>(speaker.crossover);
    popup.Size = speaker.size;
    // The dialog's result is not examined; its fields carry the outcome. Size and crossover are
    // therefore applied however it closes, and take effect where they differ from the values put
    // in above.
    popup.DoModal();
    DebugLog(L" DlgSetSpeaker returned DoTest = %d, Cross = %d, Size = %d\n", popup.DoTest, popup.Cross,
             static_cast<int>(popup.Size));

    if (popup.DoTest) PlayChannel(channel);
    // Kept before the assignment, since speaker refers to the application's shared entry and would
    // otherwise already hold the new size in the comparison below.
    const DWORD before = speaker.size;
    speaker.size = popup.Size;
    if (const int partner = PartnerOf(channel); partner >= 0)
        m_pApp->m_speakers[static_cast<size_t>(partner)].size = popup.Size;
    if (channel == Subwoofer && popup.Cross != static_cast<int>(speaker.crossover))
        m_pApp->WriteLfeCrossover(Device(), static_cast<DWORD>(popup.Cross));
    if (popup.Size != before) {
        // Called once for the pair, after both entries have the new size.
        m_pApp->SetFullrangeSpeakerPairSize(Device(), channel);
        InvalidateParentArea();
    }
}

Answer CSpeakerSetup::OnMouseMove(WPARAM, LPARAM lParam) {
    if (!m_dragging) return kNotHandled;
    const POINT point = MessagePoint(lParam);
    // Limits each axis by itself, so the marker may reach the corners of the square outside the
    // circle. With a radius of 68 it moves at most 58 from the centre along each axis.
    POINT to = {std::clamp<LONG>(point.x, m_circle.left + kMarkerInset, m_circle.right - kMarkerInset),
                std::clamp<LONG>(point.y, m_circle.top + kMarkerInset, m_circle.bottom - kMarkerInset)};
    // Two speakers have no front and rear to balance, so the marker slides along the horizontal
    // line.
    if (m_speakerCount <= kMinSpeakers) to.y = (m_circle.top + m_circle.bottom) / 2;
    // The marker must move first, as ApplyBalance reads its position from m_marker.
    MoveMarker(to);
    ApplyBalance();
    return kNotHandled;
}

Answer CSpeakerSetup::OnRButtonDown(WPARAM, LPARAM lParam) {
    const POINT point = MessagePoint(lParam);
    if (PtInRect(&m_circle, point)) {
        MoveMarker(m_circleCentre);
        // All channels are set, the subwoofer included, which a drag leaves alone. The stored
        // levels change too, so the next drag measures its first step from the middle.
        m_balanceLevels.fill(kMiddleLevel);
        if (HasDevice()) m_pApp->SetChannelLevels(Device(), m_balanceLevels);
        return kNotHandled;
    }
    // Tests the bare picture without the label's reach, so a right click on a label plays nothing.
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const RECT& rect = m_speakerRects[static_cast<size_t>(channel)];
        if (!IsRectEmpty(&rect) && PtInRect(&rect, point)) PlayChannel(channel);
    }
    return kNotHandled;
}

void CSpeakerSetup::OnBalance() {
    SpeakerVolume levels(this);
    // These must be set before DoModal, because the dialog builds its rows and reads the levels
    // while it opens.
    levels.m_pApp = m_pApp;
    levels.m_nChannels = m_speakerCount;
    levels.m_rowChannels = LevelRows();
    levels.m_hDevice = HasDevice() ? Device() : 0;
    levels.DoModal();
    // The dialog sends its changes as they are made, so the marker is worked out again from the
    // driver's levels however it was closed.
    LayoutSpeakers();
    InvalidateParentArea();
}

void CSpeakerSetup::OnSelchangeConfig() {
    const std::optional<int> code = SelectedConfig();
    if (!code || !HasDevice()) return;
    m_pApp->SetSpeakerConfig(Device(), *code);
    m_pApp->SelectSchemaForSpeakers(*code);
    m_configCode = *code;
    // Runs after the new configuration is set, so that the groups, count and layout are read from
    // the device in its new state.
    OnSetActive();
    InvalidateParentArea();
}

LRESULT CSpeakerSetup::OnDeviceEvent() {
    OnSetActive();
    InvalidateParentArea();
    return 0;
}

double CSpeakerSetup::SecondsSinceStart() const {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - m_startCount) / static_cast<double>(m_frequency);
}

LRESULT CSpeakerSetup::OnControlChange(WPARAM endpoint, LPARAM block) {
    // Takes over the block before anything else, so that it is freed on each path, including when
    // the change is ignored.
    const TaskMemory owned(reinterpret_cast<void*>(block));
    const double now = SecondsSinceStart();
    const double elapsed = now - g_previousChange;
    // Stored for ignored changes too, so the gap is measured from the latest change, not from the
    // last one followed. Changes at 1.000, 1.005 and 1.012 seconds leave the last two ignored,
    // although the third comes 0.012 after the first.
    g_previousChange = now;
    // During a drag the mouse decides where the marker is, so changes reported by the driver do
    // not pull it away.
    if (!m_dragging && elapsed > kControlChangeGap) {
        DebugLog(L" CSpeakerSetup OnControlChange: 0x%x 0x%x %g\n", static_cast<unsigned>(endpoint),
                 static_cast<unsigned>(block), elapsed);
        FollowLevels();
    }
    return 0;
}

}  // namespace zelk
