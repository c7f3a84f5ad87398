#include "ui/controls/GroupBox.h"

#include <array>

namespace zelk {

namespace {

constexpr DWORD kNoCaptionExStyles = 0x40 | 0x80;
constexpr DWORD kAlignmentBits = 0x300;
constexpr int kCornerRadius = 7;
constexpr int kCornerBox = 2 * kCornerRadius;
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;

CFont DefaultFont() {
    LOGFONTW font{};
    font.lfHeight = 80;  // tenths of a point
    font.lfWeight = FW_NORMAL;
    font.lfOutPrecision = OUT_STROKE_PRECIS;
    font.lfClipPrecision = CLIP_STROKE_PRECIS;
    font.lfQuality = PROOF_QUALITY;
    const wchar_t face[] = L"MS Sans Serif";
    std::copy(std::begin(face), std::end(face), font.lfFaceName);
    return CFont::FromPoints(font);
}

CPen FramePen(COLORREF color, int width) {
    const LOGBRUSH brush{BS_SOLID, color, 0};
    return CPen(PS_GEOMETRIC | PS_ENDCAP_SQUARE, static_cast<DWORD>(width), brush);
}

void Line(const CDC& dc, std::initializer_list<POINT> points) {
    dc.Polyline(std::span<const POINT>(points.begin(), points.size()));
}

}  // namespace

CSxGroupBox::CSxGroupBox()
    : m_frameColor1(GetSysColor(COLOR_BTNSHADOW)),
      m_frameColor2(GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_disabledColor1(GetSysColor(COLOR_BTNSHADOW)),
      m_disabledColor2(GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_font(DefaultFont()) {
    On(WM_PAINT, &CSxGroupBox::OnPaint);
    // The box never fills its background; the parent repaints what lies behind it.
    const auto noBrush = [this](WPARAM, LPARAM) -> Answer {
        ::InvalidateRect(GetParentHandle(), nullptr, TRUE);
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    };
    OnReflected(WM_CTLCOLORSTATIC, noBrush);
    OnReflected(WM_CTLCOLORBTN, noBrush);
}

void CSxGroupBox::SetText(std::wstring_view text) {
    m_caption = text;
}

void CSxGroupBox::SetFont(const LOGFONTW* font) {
    m_font = font ? CFont(*font) : DefaultFont();
}

void CSxGroupBox::PreSubclassWindow() {
    ModifyStyle(0, BS_ICON);
    m_frameStyle = (GetStyle() & BS_FLAT) ? 0 : 1;
    m_noCaption = (GetExStyle() & kNoCaptionExStyles) != 0;
}

RECT CSxGroupBox::FrameRect() const {
    RECT frame = GetWindowRect();
    MapWindowPoints(nullptr, GetSafeHwnd(), reinterpret_cast<POINT*>(&frame), 2);
    InflateRect(&frame, -1, -1);
    const DWORD exStyle = GetExStyle();
    if (exStyle & WS_EX_DLGMODALFRAME) {
        InflateRect(&frame, -2 * GetSystemMetrics(SM_CXEDGE), -2 * GetSystemMetrics(SM_CYEDGE));
        frame.left -= 1;
    }
    if (exStyle & WS_EX_CLIENTEDGE) {
        InflateRect(&frame, -(GetSystemMetrics(SM_CXEDGE) + 1), -(GetSystemMetrics(SM_CYEDGE) + 1));
        frame.left -= 1;
        if (exStyle & WS_EX_DLGMODALFRAME) frame.right += 1;
    }
    if (exStyle & WS_EX_STATICEDGE) {
        InflateRect(&frame, -2 * GetSystemMetrics(SM_CXBORDER), -2 * GetSystemMetrics(SM_CYBORDER));
        frame.left -= 1;
    }
    return frame;
}

void CSxGroupBox::OnPaint() {
    const CPaintDC dc(*this);
    const int saved = dc.SaveDC();
    RefreshSkin();
    if (m_caption.empty()) m_caption = GetWindowText();

    switch (GetStyle() & kAlignmentBits) {
        case GroupAlign::Right:
            m_alignment = GroupAlign::Right;
            break;
        case GroupAlign::Centre:
            m_alignment = GroupAlign::Centre;
            break;
        default:
            m_alignment = GroupAlign::Left;
    }
    const RECT frame = FrameRect();
    const std::wstring text = m_caption.empty() ? std::wstring() : L" " + m_caption + L" ";

    // The line sits half a line of the DC's own font below the top; the caption is measured in ours.
    const int h0 = dc.GetTextExtent(text).cy;
    const auto font = dc.Select(m_font);
    const SIZE extent = dc.GetTextExtent(text);

    const LONG l = frame.left, t = frame.top, r = frame.right, b = frame.bottom;
    const LONG y = t - 1 + h0 / 2;
    LONG xs = l + m_indent;
    if (m_alignment == GroupAlign::Right) xs = r - m_indent - extent.cx;
    if (m_alignment == GroupAlign::Centre) xs = l + ((r - l) - extent.cx) / 2;
    const LONG xe = xs + extent.cx;

    const bool enabled = IsWindowEnabled();
    const COLORREF color1 = enabled ? m_frameColor1 : m_disabledColor1;
    const COLORREF color2 = enabled ? m_frameColor2 : m_disabledColor2;
    const CBrush brush1(color1);
    const CPen pen1 = FramePen(color1, m_lineWidth);
    const CPen pen2 = FramePen(color2, m_lineWidth);
    const LONG w = m_lineWidth;
    {
        // The second pen's guard nests inside the first's, so each puts back what it replaced.
        const auto selected = dc.Select(pen1);
        switch (m_frameStyle) {
            case GroupFrame::Single:
            case GroupFrame::Double:
                Line(dc, {{xs, y}, {l, y}, {l, b}, {r, b}, {r, y}, {xe, y}});
                if (m_frameStyle == GroupFrame::Double) {
                    const auto second = dc.Select(pen2);
                    Line(dc, {{xs, y - w},
                              {l - w, y - w},
                              {l - w, b + w},
                              {r + w, b + w},
                              {r + w, y - w},
                              {xe, y - w}});
                }
                break;
            case GroupFrame::Etched: {
                Line(dc, {{xs, y}, {l, y}, {l, b - w}, {r - w, b - w}, {r - w, y}, {xe, y}});
                const auto second = dc.Select(pen2);
                Line(dc, {{xs, y + w}, {l + w, y + w}, {l + w, b - 2 * w}});
                Line(dc, {{l + w, b}, {r, b}, {r, y + w}});
                Line(dc, {{r - 2 * w, y + w}, {xe, y + w}});
                break;
            }
            case GroupFrame::Filled: {
                const auto fill = dc.Select(brush1);
                dc.RoundRect({l, t, r, b}, kCornerRadius, kCornerRadius);
                break;
            }
            default: {
                constexpr LONG c = kCornerRadius, d = kCornerBox;
                Line(dc, {{xs, y}, {l + c, y}});
                dc.Arc({l, y, l + d, y + d}, {l + c, y}, {l, y + c});
                Line(dc, {{l, y + c}, {l, b - c}});
                dc.Arc({l, b - d, l + d, b}, {l, b - c}, {l + c, b});
                Line(dc, {{l + c, b}, {r - c, b}});
                dc.Arc({r - d, b - d, r, b}, {r - c, b}, {r, b - c});
                Line(dc, {{r, b - c}, {r, y + c}});
                dc.Arc({r - d, y, r, y + d}, {r, y + c}, {r - c, y});
                Line(dc, {{r - c, y}, {xe, y}});
            }
        }
    }

    dc.SetTextColor(m_textColor);
    dc.SetBkMode(TRANSPARENT);
    if (!text.empty() && !m_noCaption) {
        if (enabled) {
            RECT caption{xs, y - m_captionRaise, xe, y};
            dc.DrawText(text, caption, kCaptionFormat);
        } else {
            DrawStateW(dc.GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(text.c_str()),
                       static_cast<WPARAM>(text.size()), xs, y - extent.cy / 2, extent.cx, extent.cy,
                       DST_PREFIXTEXT | DSS_DISABLED);
        }
    }
    dc.RestoreDC(saved);
}

}  // namespace zelk
