// The jack map's set-up, activation and drawing.
#include "pages/jackmap/PortMap.h"

#include <gdiplus.h>

#include <optional>

#include "core/Localize.h"
#include "core/Log.h"
#include "core/Storage.h"
#include "platform/WinApp.h"
#include "res/pages/jackmap.h"
#include "ui/drawing/Draw.h"
#include "ui/drawing/Layout.h"

// Last: its macros would rename the class layer's members.
#include <windowsx.h>

namespace zelk {

namespace {

constexpr int kTooltipWidth = 250;
// The page is laid out from this size in code: OnInitDialog moves the frame control to it and
// derives the page, title and list rectangles from it.
constexpr SIZE kFrameSize{150, 425};
constexpr int kPageMargin = 10;
constexpr int kTitleInset = 10;
constexpr int kTitleHeight = 28;
constexpr int kListInset = 10;
constexpr int kListFromBottom = 30;
constexpr int kListHeight = 20;
// The drop-down part of the configuration list, below its 20-pixel field.
constexpr int kListDropHeight = 120;
constexpr int kListLabelHeight = 24;
constexpr int kFrameTopOffset = 5;  // panels start this far below the frame's top edge

constexpr int kLabelFontHeight = 12;
constexpr int kTitleFontHeight = 14;
constexpr int kBoldWeight = 700;
constexpr BYTE kNonAntialiased = NONANTIALIASED_QUALITY;

constexpr int kPanelTitleGap = 5;
constexpr int kPanelTitleHeight = 12;
constexpr int kPanelTitleOverhang = 70;
constexpr int kPanelCorner = 7;

constexpr int kIndicatorNear = 5;
constexpr int kIndicatorFar = 10;
constexpr int kLabelDistance = 5;
constexpr int kLabelDistanceWithIndicators = 14;
constexpr int kSideLabelWidth = 140;
constexpr int kLabelOverhang = 70;
constexpr int kLabelClipInset = 5;

constexpr int kQuestionSize = 20;
// HoverAt's hit area and the corner marks both grow by this amount, so the marks sit just outside
// the jack and still count as part of it.
constexpr int kHoverGrow = 2;
// A page point that lies over no jack.
constexpr POINT kNowhere = {-1000, -1000};
constexpr COLORREF kHoverColor = RGB(248, 179, 48);
// An optical jack takes this slot in the picture arrays whatever its colour code, so the slot is
// shared with jacks whose colour code is 10.
constexpr int kOpticalImage = 10;
constexpr int kOpticalConnection = 5;

struct Rgb {
    BYTE red, green, blue;
};

// The ring colour of each jack colour code; codes without a row are drawn black.
constexpr Rgb kRingColors[kCodeCount] = {
    {0, 0, 0},     {0, 0, 0},     {128, 128, 128}, {15, 250, 250},  {135, 250, 135}, {255, 0, 0},
    {255, 128, 0}, {255, 255, 0}, {255, 0, 255},   {255, 130, 200}, {0, 0, 0},       {0, 0, 0},
    {0, 0, 0},     {0, 0, 0},     {255, 255, 255}, {0, 0, 0},
};

// Indicator boxes: a speaker's by the channel pair it carries, a microphone's in pink.
struct SpeakerIndicator {
    BYTE sequence;
    Rgb color;
};
constexpr SpeakerIndicator kSpeakerIndicators[] = {
    {sequence::Front, {135, 250, 135}},
    {sequence::Center, {255, 128, 0}},
    {sequence::Rear, {0, 0, 0}},
    {sequence::Side, {128, 128, 128}},
};
constexpr Rgb kMicIndicator{255, 130, 200};

// The impedance ranges, in ohms, that show a plugged device as the expected one.
struct ImpedanceRange {
    int device;
    int low;
    int high;  // exclusive
};
constexpr int kNoLimit = 0x7FFFFFFF;
// The ranges adjoin without overlapping because the upper bound is exclusive: 1000 ohms fits a
// microphone and not headphones, 999 the reverse. A device without a row here is not judged by
// impedance at all.
constexpr ImpedanceRange kExpectedImpedance[] = {
    {device::Speaker, 10000, kNoLimit},
    {device::LineIn, 3000, 10000},
    {device::Mic, 1000, 3000},
    {device::Headphone, 0, 1000},
};

Rgb RgbOf(COLORREF color) {
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

bool IsDigital(int code) {
    return code == device::SpdifOut || code == device::DigitalOut || code == device::SpdifIn ||
           code == device::DigitalIn;
}

// A negative amount shrinks the rectangle, which is how the insets are made: {0, 0, 150, 425} by
// -10 gives {10, 10, 140, 415}.
RECT Grown(RECT rect, int by) {
    InflateRect(&rect, by, by);
    return rect;
}

// Rectangles that do not meet give an all-zero result, which UnionRect later ignores.
RECT Clipped(const RECT& rect, const RECT& clip) {
    RECT out{};
    IntersectRect(&out, &rect, &clip);
    return out;
}

}  // namespace

// The checks run from strongest to weakest. The user's verification outranks any measurement, so a
// verified jack is Expected even at a mismatched impedance. Without it, a Speaker jack measuring
// 500 ohms is Unexpected, since its row starts at 10000, while a LineOut jack has no row and falls
// through to Expected.
JackDrawState JackDrawStateOf(const JackInfo& jack) {
    if (!jack.plugged) return JackDrawState::Empty;
    if (jack.verified) return JackDrawState::Expected;
    if (jack.deviceType == device::Empty || jack.deviceType == device::Other)
        return JackDrawState::Unexpected;
    for (const ImpedanceRange& range : kExpectedImpedance) {
        if (range.device != jack.deviceType) continue;
        const bool inside = jack.impedance >= range.low && jack.impedance < range.high;
        return inside ? JackDrawState::Expected : JackDrawState::Unexpected;
    }
    return JackDrawState::Expected;
}

CPortMap::CPortMap() : CVekdialog(kTemplate) {
    // Answering TRUE reports the background as dealt with, so it is not cleared before WM_PAINT
    // and the painting covers what is already there.
    On(WM_ERASEBKGND, [](WPARAM, LPARAM) -> Answer { return TRUE; });
    On(WM_PAINT, &CPortMap::OnPaint);
    On(WM_DESTROY, &CPortMap::OnDestroy);
    On(WM_MOUSEMOVE, &CPortMap::OnMouseMove);
    On(WM_MOUSELEAVE, &CPortMap::OnMouseLeave);
    // The button, timer, service event, menu command and owner-draw handlers are added here;
    // without this call jacks would be drawn but could not be clicked.
    RouteMenu();
}

CPortMap::~CPortMap() = default;

POINT CPortMap::PagePoint(LPARAM point) {
    // These macros keep the sign, so a point left of or above the page stays negative; taking the
    // plain low word would turn -1 into 65535.
    return {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
}

void CPortMap::DoDataExchange(CDataExchange& dx) {
    dx.Control(IDC_JACK_FRAME, m_frame);
    dx.Control(IDC_JACK_TITLE, m_title);
    dx.Control(IDC_LAYOUT_LABEL, m_configLabel);
    dx.Control(IDC_LAYOUT_LIST, m_layoutList);
}

int CPortMap::Portmap() const {
    return m_pApp->m_config.Config_Portmap;
}

bool CPortMap::OnInitDialog() {
    // The base class goes first, because the lines below already use the child controls that
    // DoDataExchange ties to members.
    CVekdialog::OnInitDialog();
    // Each jack slot has its own tooltip control, so DrawJack can replace one jack's tip without
    // touching the others.
    for (COXToolTipCtrl& tip : m_tooltips) {
        tip.Create(this);
        tip.SetMaxWidth(kTooltipWidth);
    }
    m_title.SetWindowText(LocalizeCString(L"IDS_JACK_BOX"));
    m_configLabel.SetWindowText(LocalizeCString(L"IDS_CONFIG_BOX"));
    CreateFontSimple(m_labelFont, kLabelFontHeight, L"Arial", 0, kNonAntialiased);
    CreateFontSimple(m_titleFont, kTitleFontHeight, L"Arial", kBoldWeight, kNonAntialiased);

    const RECT frame{0, 0, kFrameSize.cx, kFrameSize.cy};
    m_frame.MoveWindow(frame);
    m_frame.SetWindowText(L"");
    // Growing gives {-10, -10, 160, 435}. Only right and bottom are used, as width and height, so
    // the margin appears to the right of the frame and below it.
    const RECT page = Grown(frame, kPageMargin);
    SetWindowPos(nullptr, 0, 0, page.right, page.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    m_title.SetFont(m_titleFont);
    const RECT inner = Grown(frame, -kTitleInset);
    m_title.MoveWindow({inner.left, inner.top, inner.right, inner.top + kTitleHeight});

    // With no stored value the member stays 0: the jack menu then has no pop-up switch, and
    // PopupUnverified does not ask for a per-port setting.
    if (const auto stored = m_pApp->ReadStoredInteger(Scope::Machine, Kind::Value, nullptr, L"PerPortEvents"))
        m_perPortEvents = static_cast<int>(*stored);

    // Entries are added in the order of the layouts, because OnSelchangeLayout uses the list index
    // directly as the layout index. Sorting or skipping entries would select the wrong layout.
    for (const CMapInfo& layout : m_pApp->m_jacks.layouts)
        m_layoutList.AddString(LocalizeCString(layout.nameKey));
    m_layoutList.SetCurSel(m_pApp->m_jacks.current);

    if (m_pApp->m_jacks.layouts.size() >= 2 && (Portmap() & portmap::LayoutList)) {
        // For the 425-pixel frame this gives x 10, y 395 and width 130. The label takes the 24
        // pixels above, from 371 to 395. A combo box's height includes its drop-down part, so the
        // list's rectangle reaches past the frame while its closed field ends at 415.
        const int x = frame.left + kListInset;
        const int y = frame.bottom - kListFromBottom;
        const int width = RectWidth(frame) - 2 * kListInset;
        m_layoutList.MoveWindow({x, y, x + width, y + kListHeight + kListDropHeight});
        m_configLabel.SetFont(m_labelFont);
        m_configLabel.MoveWindow({x, y - kListLabelHeight, x + width, y});
    } else {
        m_configLabel.ShowWindow(SW_HIDE);
        m_layoutList.ShowWindow(SW_HIDE);
    }

    // From here -1 means that no timer runs, that no jack is framed and that no port is known. The
    // pending flag makes the first timer tick ask about jacks that were plugged in before the page
    // existed; with port -1 PopupUnverified skips its search by port and looks at all jacks of the
    // layout.
    m_timer = -1;
    m_hoverJack = -1;
    m_eventPort = static_cast<DWORD>(-1);
    m_menuOpen = false;
    m_skipNextPopup = false;
    m_popupPending = true;

    m_pApp->RegisterServiceWindow(GetSafeHwnd(), L" CPortMap");
    // On failure m_timer stays -1, which OnSetActive takes as its cue to try again. OnTimer
    // compares the message's id with this member, so it has to hold the timer's own id.
    if (SetTimer(kTimer, kTimerMs))
        m_timer = static_cast<int>(kTimer);
    else
        DebugLog(L" Could not start timer");
    m_pApp->UpdatePorts(m_pApp->m_config.CheckMask, false);
    return TRUE;
}

BOOL CPortMap::OnSetActive() {
    m_pApp->RegisterServiceWindow(GetSafeHwnd(), L" CPortMap:OnSetActive", true);
    // OnInitDialog may have started the timer already, so one is set only when none is running.
    if (m_timer < 0 && SetTimer(kTimer, kTimerMs)) m_timer = static_cast<int>(kTimer);
    // PopupUnverified raises no menu while this is false, so events that arrive while the page is
    // inactive update the jacks without a menu opening.
    m_active = true;
    return TRUE;
}

BOOL CPortMap::OnKillActive() {
    if (m_timer >= 0) {
        // A pending pop-up is not dropped here: only OnTimer clears that flag, so the question
        // comes up once the page is active and the timer runs again.
        KillTimer(kTimer);
        m_timer = -1;
    }
    m_active = false;
    return TRUE;
}

void CPortMap::OnDestroy() {
    Default();
    if (m_timer >= 0) {
        KillTimer(kTimer);
        m_timer = -1;
    }
    // The pictures go with the window and do not wait for the destructor, because GDI+ objects
    // have to be released before GDI+ is shut down.
    for (auto* pictures : {&m_pluggedPictures, &m_unpluggedPictures})
        for (CGdiPlusBitmapOnDemand& picture : *pictures)
            picture.Reset();
}

bool CPortMap::PreTranslateMessage(MSG& message) {
    // A tooltip control sees the mouse only through relayed messages. This comes before the base
    // call, which may consume the message.
    for (COXToolTipCtrl& tip : m_tooltips)
        tip.RelayMessage(message);
    return CVekdialog::PreTranslateMessage(message);
}

RECT CPortMap::FrameRect() const {
    RECT frame{};
    GetCtrlRect(GetSafeHwnd(), IDC_JACK_FRAME, frame);
    return frame;
}

// Layout panels are measured from the frame's top-left corner, plus a strip of 5 pixels. The
// returned frame loses the same strip, so titles clipped to it stay below the edge. With the frame
// at {0, 0, 150, 425}, a panel at top 40 comes back at 45 and the frame's top is 5.
void CPortMap::PanelToDialog(RECT& rect, RECT& frame) const {
    frame = FrameRect();
    OffsetRect(&rect, frame.left, frame.top + kFrameTopOffset);
    frame.top += kFrameTopOffset;
}

// Three offsets add up: the jack within its panel, the panel within the frame and the frame within
// the page. The panel is a copy, so the layout is not changed. Since OnPaint moves the layout's
// panels, hit tests and the hover frame follow the positions it settled on.
RECT CPortMap::JackPageRect(int jack) const {
    const CMapInfo* layout = m_pApp ? m_pApp->CurrentLayout() : nullptr;
    if (!layout || jack < 0 || jack >= layout->jackCount) return {};
    const JackInfo& info = layout->jacks[static_cast<size_t>(jack)];
    RECT panel = layout->panels[static_cast<size_t>(info.location)];
    RECT frame{};
    PanelToDialog(panel, frame);
    RECT rect = info.rect;
    OffsetRect(&rect, panel.left, panel.top);
    return rect;
}

std::wstring CPortMap::JackTip(int jack) const {
    if (jack < 0 || jack >= kMaxJacks) return {};
    return m_tooltips[static_cast<size_t>(jack)].GetToolText();
}

// Unconnected jacks are left out because OnPaint does not draw them; a panel holding nothing else
// counts as empty and is dropped from the page.
int CPortMap::CountPanelJacks(int location) const {
    const CMapInfo* layout = m_pApp->CurrentLayout();
    if (!layout) return 0;
    int count = 0;
    for (const JackInfo& jack : layout->Jacks())
        if (jack.location == location && jack.connectivity != connectivity::Unconnected) ++count;
    return count;
}

void CPortMap::OnPaint() {
    // This has to be created before the early return: it validates the paint region, and without
    // that Windows would keep sending WM_PAINT.
    const CPaintDC dc(*this);
    // Without a layout the page is its frame and title alone.
    CMapInfo* layout = m_pApp->CurrentLayout();
    if (!layout) return;

    const RECT frame = FrameRect();
    // The measuring, spreading and drawing passes share this test, so the total height, the count
    // and the panels drawn refer to the same set.
    const auto takesPart = [&](int location) {
        return m_pApp->m_jacks.locations[static_cast<size_t>(location)] &&
               !IsRectEmpty(&layout->panels[static_cast<size_t>(location)]) && CountPanelJacks(location) > 0;
    };

    int total = 0, count = 0;
    for (int location = 0; location < kLocationCount; ++location) {
        if (!takesPart(location)) continue;
        RECT out{};
        // This pass only measures. The height includes the title above the panel, which the
        // spreading has to leave room for.
        DrawPanel(dc, location, false, out);
        total += RectHeight(out);
        ++count;
    }
    // Panels are spread evenly down the frame; they only ever move down, so a second paint moves none.
    if (count > 0 && total > 0) {
        // Two panels 100 and 150 high, each with a title reaching 17 pixels above it, total 284,
        // so the gap is (425 - 284) / 3 = 47. A first panel at top 20 moves down 27 and ends at
        // 147; a second at top 160 has only 13 pixels of space and moves down 34 to 194.
        const int gap = (RectHeight(frame) - total) / (count + 1);
        int previousBottom = 0;
        for (int location = 0; location < kLocationCount; ++location) {
            if (!takesPart(location)) continue;
            RECT& panel = layout->panels[static_cast<size_t>(location)];
            const int space = panel.top - previousBottom;
            if (space < gap) OffsetRect(&panel, 0, gap - space);
            previousBottom = panel.bottom;
        }
    }
    // Panels are drawn only after the spreading has fixed their positions, and before the jacks,
    // which would otherwise be painted over.
    for (int location = 0; location < kLocationCount; ++location) {
        if (!takesPart(location)) continue;
        RECT out{};
        DrawPanel(dc, location, true, out);
    }
    for (int jack = 0; jack < layout->jackCount; ++jack)
        if (layout->jacks[static_cast<size_t>(jack)].connectivity != connectivity::Unconnected)
            DrawJack(dc, jack);
    // The panel was drawn over the frame of the jack under the pointer.
    if (m_hoverJack >= 0 && m_hoverJack < layout->jackCount) DrawHoverFrame(dc);
}

void CPortMap::DrawHoverFrame(const CDC& dc) {
    // HoverAt erases at this remembered rectangle and does not compute it again, as a moved panel
    // or a new layout would give another place. The caller must have set m_hoverJack to a jack of
    // the current layout.
    m_hoverRect = Grown(JackPageRect(m_hoverJack), kHoverGrow);
    const Rgb hover = RgbOf(kHoverColor);
    DrawCornerMarks(&dc, m_hoverRect, hover.red, hover.green, hover.blue);
}

// The same code measures and draws, so the two cannot disagree: out receives the panel joined with
// its title in page coordinates, and nothing is painted when draw is false. A current layout must
// exist, since it is dereferenced unchecked.
void CPortMap::DrawPanel(const CDC& dc, int location, bool draw, RECT& out) {
    const CMapInfo& layout = *m_pApp->CurrentLayout();
    // A label above a jack lies between the panel and its title, so the title has to move up by
    // that jack's height.
    const JackInfo* above = nullptr;
    for (const JackInfo& jack : layout.Jacks())
        if (jack.location == location && jack.labelSide == label::Above) above = &jack;

    RECT frame{};
    out = layout.panels[static_cast<size_t>(location)];
    PanelToDialog(out, frame);
    const RECT panel = out;

    const std::wstring title = m_pApp->GetPanelLocationName(location);
    const ThemeValues& theme = m_pApp->m_theme.m_active.values;
    if (!title.empty()) {
        // With the panel's top at 100 the title spans 83 to 95; a 20-pixel-high jack labelled
        // above lifts it to 63 to 75. It reaches 70 pixels past both sides so that a name wider
        // than the panel stays centred, then is cut to the frame.
        RECT titleRect{panel.left - kPanelTitleOverhang, 0, panel.right + kPanelTitleOverhang,
                       panel.top - kPanelTitleGap};
        if (above) titleRect.bottom -= RectHeight(above->rect);
        titleRect.top = titleRect.bottom - kPanelTitleHeight;
        const RECT clipped = Clipped(titleRect, frame);
        UnionRect(&out, &out, &clipped);
        if (draw) DrawTextCentered(&dc, title, clipped, &m_labelFont, theme.textColor);
    }
    if (draw) {
        const CPen pen(PS_SOLID, 1, theme.jackPanelColor);
        const CBrush brush(theme.jackPanelColor);
        // The two results are kept until the block ends. Locals are destroyed in reverse order, so
        // they go before the pen and brush, which must not be deleted while still selected.
        const auto selectedPen = dc.Select(pen);
        const auto selectedBrush = dc.Select(brush);
        dc.RoundRect(panel, kPanelCorner, kPanelCorner);
    }
}

// Besides painting, this refreshes the jack's tooltip and label window and can change the jack's
// record, so it is more than a drawing call. The number must be valid in the current layout.
void CPortMap::DrawJack(const CDC& dc, int number) {
    CMapInfo& layout = *m_pApp->CurrentLayout();
    JackInfo& jack = layout.jacks[static_cast<size_t>(number)];
    std::wstring name = m_pApp->GetJackDeviceName(jack.deviceType, jack.sequence);
    std::wstring shortName = m_pApp->GetJackShortName(jack.deviceType, jack.sequence);
    RECT panel = layout.panels[static_cast<size_t>(jack.location)];
    RECT frame{};
    PanelToDialog(panel, frame);
    RECT rect = jack.rect;
    OffsetRect(&rect, panel.left, panel.top);

    const bool optical = IsDigital(jack.deviceType) && jack.connectionType == kOpticalConnection;

    const COXToolTipCtrl& tip = m_tooltips[static_cast<size_t>(number)];
    // The tool is registered anew at each paint because the panel may have moved or the device
    // changed; removing the old one first keeps a single tool per control.
    tip.RemoveTool();
    tip.AddTool(name, rect);

    const JackDrawState state = JackDrawStateOf(jack);
    // An empty jack that expects nothing in particular is shown as its first choice.
    if (!jack.plugged && jack.deviceType == device::Empty) {
        // This writes to the layout's own record, so later paints and the default item of the jack
        // menu see the first choice too.
        jack.deviceType = jack.devices[0].code;
        name = m_pApp->GetJackDeviceName(jack.deviceType, jack.sequence);
        shortName = m_pApp->GetJackShortName(jack.deviceType, jack.sequence);
    }

    const COLORREF panelColor = m_pApp->m_theme.m_active.values.jackPanelColor;
    DrawJackImage(dc, rect, panel, jack.color, optical, state, panelColor, jack.labelSide);

    const bool indicators = (Portmap() & portmap::Indicators) != 0;
    if (indicators) {
        std::optional<Rgb> color;
        if (jack.deviceType == device::Speaker) {
            // A speaker whose sequence has no row in the table keeps the panel's own colour for
            // its box. Devices other than speakers and microphones leave the optional empty and
            // get no box.
            color = RgbOf(panelColor);
            for (const SpeakerIndicator& indicator : kSpeakerIndicators)
                if (indicator.sequence == jack.sequence) color = indicator.color;
        } else if (jack.deviceType == device::Mic) {
            color = kMicIndicator;
        }
        if (color) {
            // The box is a 5-pixel strip outside the panel, on the side where the label goes: with
            // panel.right at 100 it runs from 105 to 110.
            const RECT box = [&]() -> RECT {
                switch (jack.labelSide) {
                    case label::Left:
                        return {panel.left - kIndicatorFar, rect.top, panel.left - kIndicatorNear,
                                rect.bottom};
                    case label::Right:
                        return {panel.right + kIndicatorNear, rect.top, panel.right + kIndicatorFar,
                                rect.bottom};
                    case label::Above:
                        return {rect.left, panel.top - kIndicatorFar, rect.right, panel.top - kIndicatorNear};
                    default:
                        return {rect.left, panel.bottom + kIndicatorNear, rect.right,
                                panel.bottom + kIndicatorFar};
                }
            }();
            FillRectRGB(&dc, box, color->red, color->green, color->blue);
            DrawWhiteFrame(&dc, box);
        }
    }

    // The larger distance clears the indicator strip, which ends 10 pixels from the panel. With
    // panel.right at 100 a right-hand label starts at 114, or at 105 when indicators are off.
    const int d = indicators ? kLabelDistanceWithIndicators : kLabelDistance;
    const int h = RectHeight(rect);
    struct Placed {
        RECT rect;
        DWORD style;
    };
    // Side labels share the jack's height and are centred on it vertically. One above may be 70
    // pixels wider on both sides, while one below is only as wide as the jack and goes without
    // SS_CENTERIMAGE, the style that holds a static control to one line.
    const Placed placed = [&]() -> Placed {
        switch (jack.labelSide) {
            case label::Left:
                return {{panel.left - d - kSideLabelWidth, rect.top, panel.left - d, rect.bottom},
                        SS_RIGHT | SS_CENTERIMAGE};
            case label::Right:
                return {{panel.right + d, rect.top, panel.right + d + kSideLabelWidth, rect.bottom},
                        SS_LEFT | SS_CENTERIMAGE};
            case label::Above:
                return {{rect.left - kLabelOverhang, panel.top - d - h, rect.right + kLabelOverhang,
                         panel.top - d},
                        SS_CENTER | SS_CENTERIMAGE};
            default:
                return {{rect.left, panel.bottom + d, rect.right, panel.bottom + d + h}, SS_CENTER};
        }
    }();
    // The frame is read again because PanelToDialog has already lowered the local copy. For {0, 0,
    // 150, 425} the clip becomes {5, 10, 145, 420}, so a 140-pixel side label is cut to what fits.
    RECT clip = Grown(FrameRect(), -kLabelClipInset);
    clip.top += kLabelClipInset;
    SetJackLabel(placed.style, number, Clipped(placed.rect, clip), shortName);
}

void CPortMap::DrawJackImage(const CDC& dc, const RECT& jackRect, const RECT& panelRect, int color,
                             bool optical, JackDrawState state, COLORREF, int labelSide) {
    // The code indexes the ring table and the picture arrays below, so a value outside the range
    // falls back to code 0.
    const int code = IsCode(static_cast<DWORD>(color)) ? color : 0;
    if (Portmap() & portmap::DrawnJacks) {
        if (optical) {
            RECT face = jackRect;
            DrawJackIcon(&dc, face);
        } else {
            const Rgb ring = kRingColors[code];
            DrawRing(&dc, jackRect, ring.red, ring.green, ring.blue);
        }
        if (state != JackDrawState::Empty)
            DrawJackDirection(&dc, jackRect, panelRect, static_cast<CableDirection>(labelSide),
                              state == JackDrawState::Unexpected);
        return;
    }

    const size_t index = static_cast<size_t>(optical ? kOpticalImage : code);
    const bool plugged = state != JackDrawState::Empty;
    // Index 0 is the plugged picture and 1 the unplugged one, the same order as the ids in
    // ResourcePicture.
    const std::wstring& file = m_pApp->m_theme.m_active.jackImages[index][plugged ? 0 : 1];
    // A theme file is read at each paint and freed when this function returns. The raw pointer
    // below only borrows, either from here or from the page's stored pictures, so it must not be
    // deleted.
    const std::unique_ptr<Gdiplus::Image> loaded = file.empty() ? nullptr : LoadImageFile(file);
    // A named file that cannot be read draws nothing: the resource picture is no fall-back for it.
    Gdiplus::Image* image = file.empty() ? ResourcePicture(index, plugged) : loaded.get();
    if (image) {
        Gdiplus::Graphics graphics(dc.GetSafeHdc());
        graphics.DrawImage(image, static_cast<INT>(jackRect.left), static_cast<INT>(jackRect.top),
                           static_cast<INT>(RectWidth(jackRect)), static_cast<INT>(RectHeight(jackRect)));
    }
    if (state == JackDrawState::Unexpected) {
        const int cx = (jackRect.left + jackRect.right) / 2;
        const int cy = (jackRect.top + jackRect.bottom) / 2;
        // The square is centred on the jack whatever the jack's size: a jack spanning 40 to 64 has
        // its centre at 52, so the square runs from 42 to 62.
        RECT square{cx - kQuestionSize / 2, cy - kQuestionSize / 2, cx + kQuestionSize / 2,
                    cy + kQuestionSize / 2};
        DrawCenteredLabel(&dc, L"?", square, L"Arial");
    }
}

Gdiplus::Image* CPortMap::ResourcePicture(size_t code, bool plugged) {
    const auto ids = JackResourceIds(static_cast<int>(code));
    return (plugged ? m_pluggedPictures : m_unpluggedPictures)[code].Get(ids[plugged ? 0 : 1],
                                                                         ModuleInstance());
}

std::unique_ptr<Gdiplus::Image> CPortMap::LoadImageFile(const std::wstring& path) {
    if (path.empty()) return nullptr;
    // The path goes to the image reader whole, whatever its length.
    auto image = std::make_unique<Gdiplus::Bitmap>(path.c_str());
    // The GDI+ constructor reports failure only through its status, so a missing or unreadable
    // file still yields an object that has to be rejected here.
    if (image->GetLastStatus() != Gdiplus::Ok) return nullptr;
    return image;
}

void CPortMap::SetJackLabel(DWORD style, int jack, const RECT& rect, const std::wstring& text) {
    auto& labelWindow = m_labels[static_cast<size_t>(jack)];
    if (labelWindow) {
        labelWindow->SetWindowText(text);
        return;
    }
    labelWindow = std::make_unique<CVekstatic>();
    // Label ids count up from IDC_JACK_LABEL_FIRST, so jack 3 gets that id plus 3; other controls
    // must stay out of the kMaxJacks ids from there.
    labelWindow->Create(text, WS_CHILD | WS_VISIBLE | style, rect, this,
                        static_cast<UINT>(IDC_JACK_LABEL_FIRST + jack));
    labelWindow->SetFont(m_labelFont);
}

void CPortMap::OnMouseMove(WPARAM, LPARAM point) {
    HoverAt(PagePoint(point));
    Default();
}

void CPortMap::OnMouseLeave() {
    // Windows drops the tracking request once it has sent this message, so the flag is cleared to
    // let HoverAt ask again on the next hover.
    m_leaveTracked = false;
    HoverAt(kNowhere);
}

POINT CPortMap::PointerOnPage() const {
    POINT pointer{};
    // WindowFromPoint expects screen coordinates, so the test precedes the conversion. It names
    // the topmost window, so a pointer over another window or a child such as a label counts as
    // being off the page.
    if (!GetCursorPos(&pointer) || ::WindowFromPoint(pointer) != GetSafeHwnd()) return kNowhere;
    ::ScreenToClient(GetSafeHwnd(), &pointer);
    return pointer;
}

void CPortMap::HoverAt(POINT point) {
    const CMapInfo* layout = m_pApp->CurrentLayout();
    if (!layout) return;
    int hit = -1;
    for (int jack = 0; jack < layout->jackCount && hit < 0; ++jack) {
        const RECT grown = Grown(JackPageRect(jack), kHoverGrow);
        if (PtInRect(&grown, point)) hit = jack;
    }
    // Movement within one jack, or between places without a jack, ends here, so the marks are
    // redrawn only when the hover jack changes.
    if (hit == m_hoverJack) return;

    const CClientDC dc(GetSafeHwnd());
    const Rgb panel = RgbOf(m_pApp->m_theme.m_active.values.jackPanelColor);
    // The old marks are erased by redrawing them in the panel's colour. This must come before
    // DrawHoverFrame, which overwrites m_hoverRect and also reads the new m_hoverJack set in
    // between.
    if (m_hoverJack >= 0) DrawCornerMarks(&dc, m_hoverRect, panel.red, panel.green, panel.blue);
    m_hoverJack = hit;
    if (hit < 0) return;
    DrawHoverFrame(dc);
    // The page hears no movement once the pointer is elsewhere: its leaving takes the frame away.
    if (!m_leaveTracked) {
        TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, GetSafeHwnd(), 0};
        // If the request fails the flag stays false, and the next jack hovered tries again.
        m_leaveTracked = TrackMouseEvent(&leave) != FALSE;
    }
}

}  // namespace zelk
