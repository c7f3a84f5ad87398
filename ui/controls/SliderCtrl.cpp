#include "ui/controls/SliderCtrl.h"

#include <gdiplus.h>

#include <algorithm>
#include <utility>

namespace zelk {

namespace {

constexpr int kRoundCorner = 3;
constexpr int kThumbInset = 2;
constexpr double kLighter = 1.5;

// What a key does to the position of a horizontal slider; a vertical one goes the other way.
struct KeyStep {
    UINT key;
    int sign;
    bool page;
};
constexpr KeyStep kKeySteps[] = {
    {VK_LEFT, -1, false}, {VK_RIGHT, +1, false}, {VK_UP, +1, false},
    {VK_DOWN, -1, false}, {VK_PRIOR, +1, true},  {VK_NEXT, -1, true},
};

COLORREF Lighter(COLORREF color) {
    const auto lift = [](BYTE value) {
        return static_cast<BYTE>(std::min(255, static_cast<int>(value * kLighter)));
    };
    return RGB(lift(GetRValue(color)), lift(GetGValue(color)), lift(GetBValue(color)));
}

// The rounded rectangle of a thumb as a GDI+ path; the corners are arcs of radius r.
void AddRoundRect(Gdiplus::GraphicsPath& path, int x, int y, int w, int h, int r) {
    const int d = 2 * r;
    path.AddArc(x, y, d, d, 180, 90);
    path.AddLine(x + r, y, x + w - d, y);
    path.AddArc(x + w - d, y, d, d, 270, 90);
    path.AddLine(x + w, y + d, x + w, y + h - d);
    path.AddArc(x + w - d, y + h - d, d, d, 0, 90);
    path.AddLine(x + w - d, y + h, x + d, y + h);
    path.AddArc(x, y + h - d, d, d, 90, 90);
    path.AddLine(x, y + h - d, x, y + d);
    path.CloseFigure();
}

}  // namespace

COLORREF DimColor(COLORREF color) {
    return RGB(GetRValue(color) >> 1, GetGValue(color) >> 1, GetBValue(color) >> 1);
}

CTSliderCtrl::CTSliderCtrl() {
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr);
    On(WM_PAINT, &CTSliderCtrl::OnPaint);
    On(WM_ERASEBKGND, [](WPARAM, LPARAM) -> Answer { return TRUE; });
    On(WM_LBUTTONDOWN, &CTSliderCtrl::OnLButtonDown);
    On(WM_LBUTTONUP, &CTSliderCtrl::OnLButtonUp);
    On(WM_MOUSEMOVE, &CTSliderCtrl::OnMouseMove);
    On(WM_RBUTTONDOWN, &CTSliderCtrl::OnRButtonDown);
    On(WM_KEYDOWN, &CTSliderCtrl::OnKeyDown);
}

CTSliderCtrl::~CTSliderCtrl() {
    // The window goes first: no paint may run once GDI+ is shut down.
    DestroyWindow();
    if (m_gdiplusToken) Gdiplus::GdiplusShutdown(m_gdiplusToken);
}

void CTSliderCtrl::SetPos(int position) const {
    Invalidate(true);
    CSliderCtrl::SetPos(position);
}

void CTSliderCtrl::NotifyParent() const {
    const HWND parent = GetParentHandle();
    if (!parent) return;
    ::SendMessageW(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0),
                   reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CTSliderCtrl::OnPaint() {
    const CPaintDC paint(*this);
    RefreshSkin();
    const RECT client = GetClientRect();
    const std::optional<COLORREF> fill =
        m_captureBackground ? std::nullopt : std::optional<COLORREF>(m_backgroundColor);
    m_background.Capture(*this, paint, fill);
    if (!m_background.Has()) return;
    const OffscreenSurface surface(paint.GetSafeHdc(), {RectWidth(client), RectHeight(client)});
    m_background.PaintOnto(surface.Dc());
    DrawChannel(surface.Dc());
    DrawThumb(surface.Dc());
    surface.CopyTo(paint.GetSafeHdc());
}

void CTSliderCtrl::DrawChannel(const CDC& dc) {
    const bool vertical = Vertical();
    RECT channel = GetChannelRect();
    // Windows reports a vertical channel lying down, Wine upright: the shape tells which it is.
    if (vertical && RectWidth(channel) > RectHeight(channel)) {
        std::swap(channel.left, channel.top);
        std::swap(channel.right, channel.bottom);
    }
    if (GetNumTics() == 0) m_drawMode = SliderMode::Sunken;
    const bool enabled = IsWindowEnabled();

    if (m_drawMode == SliderMode::TickLines) {
        DrawTickLines(dc, channel, vertical, enabled ? m_thumbColor : DimColor(m_thumbColor));
    } else if (m_drawMode == SliderMode::TwoColour) {
        DrawTwoColourChannel(dc, channel, vertical);
    } else if (enabled) {
        dc.DrawEdge(channel, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    } else {
        const COLORREF dim = DimColor(m_thumbColor);
        const CBrush brush(dim);
        const CPen pen(PS_SOLID, 1, dim);
        const auto selectedBrush = dc.Select(brush);
        const auto selectedPen = dc.Select(pen);
        dc.Rectangle(channel);
    }
    if (GetFocus() == GetSafeHwnd()) dc.DrawFocusRect(GetClientRect());
}

void CTSliderCtrl::DrawTickLines(const CDC& dc, const RECT& channel, bool vertical, COLORREF color) const {
    const CPen pen(PS_SOLID, 1, color);
    const auto selected = dc.Select(pen);
    const int minimum = GetRangeMin();
    const int maximum = GetRangeMax();
    const int start = vertical ? channel.top : channel.left;
    const int end = vertical ? channel.bottom : channel.right;
    const int across0 = vertical ? channel.left : channel.top;
    const int across1 = vertical ? channel.right : channel.bottom;
    const int overhang = (across1 - across0) / 2;
    // One tick is one line at the start; a channel shorter than the tick count still steps a pixel.
    const int intervals = GetNumTics() - 1;
    const int valueStep = intervals > 0 ? (maximum - minimum) / intervals : 0;
    const int pixelStep = intervals > 0 ? std::max(1, (end - start) / intervals) : end - start + 1;

    int value = minimum;
    for (int at = start; at <= end; at += pixelStep, value += valueStep) {
        const int extra = value == 0 ? overhang : 0;
        if (vertical) {
            dc.MoveTo(across0 - extra, at);
            dc.LineTo(across1 + extra, at);
        } else {
            dc.MoveTo(at, across0 - extra);
            dc.LineTo(at, across1 + extra);
        }
    }
}

void CTSliderCtrl::DrawTwoColourChannel(const CDC& dc, RECT channel, bool vertical) {
    if (m_channelColor1 == 0) m_channelColor1 = GetSysColor(COLOR_BTNFACE);
    if (m_channelColor2 == 0) m_channelColor2 = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (!vertical) return;
    const bool enabled = IsWindowEnabled();
    const RECT thumb = GetThumbRect();
    const int half = RectHeight(thumb) / 2;
    channel.left -= 1;
    channel.right += 1;
    const struct {
        COLORREF color;
        RECT part;
    } parts[] = {
        {m_channelColor1, {channel.left, channel.top, channel.right, thumb.top + half}},
        {m_channelColor2, {channel.left, thumb.bottom - half, channel.right, channel.bottom}},
    };
    for (const auto& [color, part] : parts) {
        const COLORREF shown = enabled ? color : DimColor(color);
        const CBrush brush(shown);
        const CPen pen(PS_SOLID, 1, shown);
        const auto selectedBrush = dc.Select(brush);
        const auto selectedPen = dc.Select(pen);
        dc.RoundRect(part, kRoundCorner, kRoundCorner);
    }
}

void CTSliderCtrl::DrawThumb(const CDC& dc) const {
    const RECT thumb = GetThumbRect();
    COLORREF color = m_pressed ? m_pressedThumbColor : m_thumbColor;
    if (color == 0) color = GetSysColor(m_pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE);
    if (color == 0) color = GetSysColor(COLOR_BTNFACE);
    const bool enabled = IsWindowEnabled();
    const COLORREF shown = enabled ? color : DimColor(color);
    const int radius = std::min(RectWidth(thumb), RectHeight(thumb)) / 2;

    if (m_alpha >= kOpaqueAlpha) {
        const CBrush brush(shown);
        const CPen pen(PS_SOLID, 1, shown);
        const auto selectedBrush = dc.Select(brush);
        const auto selectedPen = dc.Select(pen);
        dc.RoundRect(thumb, radius, radius);
        if (!enabled) return;
        RECT inner = thumb;
        InflateRect(&inner, -kThumbInset, -kThumbInset);
        const CBrush light(Lighter(color));
        const auto selectedLight = dc.Select(light);
        const int innerRadius = std::min(RectWidth(inner), RectHeight(inner)) / 2;
        dc.RoundRect(inner, innerRadius, innerRadius);
        return;
    }
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const auto alpha = static_cast<BYTE>(std::clamp(m_alpha, 0, kOpaqueAlpha));
    const Gdiplus::SolidBrush brush(
        Gdiplus::Color(alpha, GetRValue(shown), GetGValue(shown), GetBValue(shown)));
    Gdiplus::GraphicsPath path;
    AddRoundRect(path, thumb.left, thumb.top, RectWidth(thumb), RectHeight(thumb), radius);
    graphics.FillPath(&brush, &path);
}

Answer CTSliderCtrl::OnLButtonDown() {
    m_pressed = true;
    return kNotHandled;
}

Answer CTSliderCtrl::OnLButtonUp() {
    m_pressed = false;
    Invalidate(true);
    return kNotHandled;
}

Answer CTSliderCtrl::OnMouseMove() {
    if (m_pressed) Invalidate(true);
    return kNotHandled;
}

Answer CTSliderCtrl::OnRButtonDown() {
    if (m_rightClickReset) {
        SetPos(0);
        NotifyParent();
    }
    return kNotHandled;
}

Answer CTSliderCtrl::OnKeyDown(WPARAM key, LPARAM) {
    const auto step = std::find_if(std::begin(kKeySteps), std::end(kKeySteps),
                                   [key](const KeyStep& entry) { return entry.key == key; });
    if (step == std::end(kKeySteps)) return kNotHandled;
    const int amount = step->page ? GetPageSize() : 1;
    const int sign = Vertical() ? -step->sign : step->sign;
    SetPos(GetPos() + sign * amount);
    NotifyParent();
    return 0;
}

}  // namespace zelk
