#include "ui/drawing/Draw.h"

#include <gdiplus.h>

#include <algorithm>
#include <array>
#include <string>

namespace zelk {

namespace {

constexpr COLORREF kGray = 0x808080;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kMarkerColor = 0x009696;
constexpr COLORREF kSocketFace = RGB(200, 200, 200);
constexpr COLORREF kSocketShadow = 0x646464;
constexpr COLORREF kCableColor = 0x808040;
constexpr COLORREF kCableHighlight = 0xC0C060;

constexpr int kCornerArm = 4;
constexpr int kCornerPenWidth = 2;
constexpr int kMarkerRadius = 10;
constexpr int kCrossOutlineWidth = 10;
constexpr int kCrossWidth = 6;

constexpr int kLabelHeight = 20;
constexpr int kLabelWeight = FW_BOLD;
constexpr int kQuestionSize = 20;
constexpr wchar_t kQuestionMark[] = L"?";
constexpr wchar_t kQuestionFace[] = L"Arial";

constexpr int kSocketGrid = 10;
constexpr BYTE kRingNearWhite = 250;  // above this in every channel the ring is drawn in kRingWhite
constexpr BYTE kRingWhite = 240;
constexpr int kRingBorderDivisor = 15;
constexpr BYTE kRingGlossAlpha = 0xBE;
constexpr BYTE kRingHole = 75;

constexpr UINT kCenteredFormat = DT_CENTER | DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX;
constexpr UINT kMeasureFormat = DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX;
constexpr RECT kMeasureBox = {0, 0, 50, 50};
constexpr wchar_t kLineSample[] = L"Wg";

// Saves the whole state of a DC and puts it back when it goes: modes, colours and selections. Declare
// the objects that are selected before it, so that they are deleted once they are no longer selected.
class SavedDC {
  public:
    explicit SavedDC(const CDC& dc) : m_dc(dc), m_saved(dc.SaveDC()) {}
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;
    ~SavedDC() { m_dc.RestoreDC(m_saved); }

  private:
    const CDC& m_dc;
    int m_saved;
};

bool IsEmpty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

LOGFONTW SimpleFont(int height, std::wstring_view face, int weight, BYTE quality) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfQuality = quality;
    face.copy(font.lfFaceName, std::size(font.lfFaceName) - 1);
    return font;
}

void Diagonals(const CDC& dc, const RECT& rect) {
    dc.MoveTo(rect.left, rect.top);
    dc.LineTo(rect.right, rect.bottom);
    dc.MoveTo(rect.left, rect.bottom);
    dc.LineTo(rect.right, rect.top);
}

// A point of the socket symbol's 10 by 10 grid over a rectangle.
class SocketGrid {
  public:
    explicit SocketGrid(const RECT& rect)
        : m_x0(rect.left),
          m_y0(rect.top),
          m_dx(static_cast<float>(rect.right - rect.left) / kSocketGrid),
          m_dy(static_cast<float>(rect.bottom - rect.top) / kSocketGrid) {}
    POINT operator()(int a, int b) const {
        return {static_cast<LONG>(static_cast<float>(m_x0) + static_cast<float>(a) * m_dx),
                static_cast<LONG>(static_cast<float>(m_y0) + static_cast<float>(b) * m_dy)};
    }
    float dx() const { return m_dx; }
    float dy() const { return m_dy; }

  private:
    LONG m_x0, m_y0;
    float m_dx, m_dy;
};

// The points of grid cells.
template <size_t N>
std::array<POINT, N> OnGrid(const SocketGrid& grid, const std::array<POINT, N>& cells) {
    std::array<POINT, N> points;
    std::transform(cells.begin(), cells.end(), points.begin(),
                   [&](POINT cell) { return grid(cell.x, cell.y); });
    return points;
}

Gdiplus::Color Opaque(int red, int green, int blue) {
    return Gdiplus::Color(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue));
}

// A GDI+ surface on the DC, anti-aliased.
class SmoothGraphics : public Gdiplus::Graphics {
  public:
    explicit SmoothGraphics(HDC dc) : Gdiplus::Graphics(dc) {
        SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    }
};

}  // namespace

void DrawGrayLine(const CDC* dc, int x1, int y1, int x2, int y2) {
    if (!dc) return;
    const CPen pen(PS_SOLID, 1, kGray);
    const SavedDC saved(*dc);
    const auto selected = dc->Select(pen);
    dc->SetROP2(R2_COPYPEN);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

void DrawCornerMarks(const CDC* dc, const RECT& r, BYTE red, BYTE green, BYTE blue) {
    if (!dc) return;
    const CPen pen(PS_SOLID, kCornerPenWidth, RGB(red, green, blue));
    const SavedDC saved(*dc);
    const auto selected = dc->Select(pen);
    dc->SetROP2(R2_COPYPEN);
    constexpr int a = kCornerArm;
    const POINT corners[4][3] = {
        {{r.left, r.top + a}, {r.left, r.top}, {r.left + a, r.top}},
        {{r.right - a, r.top}, {r.right, r.top}, {r.right, r.top + a}},
        {{r.right, r.bottom - a}, {r.right, r.bottom}, {r.right - a, r.bottom}},
        {{r.left + a, r.bottom}, {r.left, r.bottom}, {r.left, r.bottom - a}},
    };
    for (const auto& corner : corners)
        dc->Polyline(corner);
}

void FillRectRGB(const CDC* dc, const RECT& rect, BYTE red, BYTE green, BYTE blue) {
    if (!dc) return;
    const CPen pen(PS_SOLID, 1, RGB(red, green, blue));
    const CBrush brush(RGB(red, green, blue));
    const SavedDC saved(*dc);
    const auto selectedPen = dc->Select(pen);
    const auto selectedBrush = dc->Select(brush);
    dc->Rectangle(rect);
}

void DrawCircleMarker(const CDC* dc, const RECT& rect) {
    if (!dc) return;
    const CPen pen(PS_SOLID, 1, kMarkerColor);
    const CBrush brush(kMarkerColor);
    const SavedDC saved(*dc);
    const auto selectedPen = dc->Select(pen);
    const auto selectedBrush = dc->Select(brush);
    dc->SetROP2(R2_NOTXORPEN);
    dc->Ellipse(rect);
    const POINT corner{rect.right, rect.bottom};
    dc->Arc(rect, corner, corner);
}

void DrawCircleMarkerAt(const CDC* dc, POINT centre) {
    DrawCircleMarker(dc, {centre.x - kMarkerRadius, centre.y - kMarkerRadius, centre.x + kMarkerRadius,
                          centre.y + kMarkerRadius});
}

void DrawWhiteFrame(const CDC* dc, const RECT& r) {
    if (!dc) return;
    const CPen pen(PS_SOLID, 1, kWhite);
    const SavedDC saved(*dc);
    const auto selected = dc->Select(pen);
    dc->SetROP2(R2_COPYPEN);
    const POINT outline[] = {
        {r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
    dc->Polyline(outline);
}

void DrawCrossMark(const CDC* dc, const RECT& rect) {
    if (!dc) return;
    const CPen outline(PS_SOLID, kCrossOutlineWidth, kBlack);
    const CPen cross(PS_SOLID, kCrossWidth, kRed);
    const SavedDC saved(*dc);
    dc->SetROP2(R2_COPYPEN);
    {
        const auto selected = dc->Select(outline);
        Diagonals(*dc, rect);
    }
    const auto selected = dc->Select(cross);
    Diagonals(*dc, rect);
}

void DrawCenteredLabel(const CDC* dc, std::wstring_view text, RECT& rect, std::wstring_view face) {
    if (!dc || IsEmpty(rect)) return;
    const CFont font(SimpleFont(kLabelHeight, face, kLabelWeight, DEFAULT_QUALITY));
    const SavedDC saved(*dc);
    const auto selected = dc->Select(font);
    dc->SetBkMode(TRANSPARENT);
    RECT measured = rect;
    dc->DrawText(text, measured, kMeasureFormat);
    OffsetRect(&rect, 0, ((rect.bottom - rect.top) - (measured.bottom - measured.top)) / 2);
    dc->SetTextColor(kYellow);
    dc->DrawText(text, rect, kCenteredFormat);
}

void DrawJackIcon(const CDC* dc, RECT& rect) {
    if (!dc) return;
    const SocketGrid grid(rect);
    const int lineWidth = std::max(static_cast<int>(grid.dx() * 0.5f), 1);
    FillRectRGB(dc, rect, 0, 0, 0);
    InflateRect(&rect, -static_cast<int>(grid.dx()), -static_cast<int>(grid.dy()));
    FillRectRGB(dc, rect, GetRValue(kSocketFace), GetGValue(kSocketFace), GetBValue(kSocketFace));

    const CPen contacts(PS_SOLID, lineWidth, kBlack);
    const CPen thin(PS_SOLID, 1, kBlack);
    const CBrush black(kBlack);
    const CPen shadow(PS_SOLID, lineWidth, kSocketShadow);
    const CPen light(PS_SOLID, lineWidth, kWhite);
    const SavedDC saved(*dc);
    {
        const auto selected = dc->Select(contacts);
        dc->Polyline(OnGrid<8>(grid, {{{2, 6}, {3, 6}, {3, 3}, {5, 3}, {5, 6}, {7, 6}, {7, 3}, {8, 3}}}));
    }
    {
        const auto selectedPen = dc->Select(thin);
        const auto selectedBrush = dc->Select(black);
        dc->Polygon(OnGrid<3>(grid, {{{1, 7}, {1, 9}, {3, 9}}}));
        dc->Polygon(OnGrid<3>(grid, {{{7, 9}, {9, 9}, {9, 7}}}));
    }
    {
        const auto selected = dc->Select(shadow);
        dc->Polyline(OnGrid<3>(grid, {{{1, 7}, {1, 1}, {9, 1}}}));
    }
    const auto selected = dc->Select(light);
    dc->Polyline(OnGrid<4>(grid, {{{9, 1}, {9, 7}, {7, 9}, {3, 9}}}));
}

void DrawRing(const CDC* dc, const RECT& rect, int red, int green, int blue) {
    if (!dc) return;
    if (red > kRingNearWhite && green > kRingNearWhite && blue > kRingNearWhite)
        red = green = blue = kRingWhite;
    const int x = rect.left, y = rect.top, w = rect.right - rect.left, h = rect.bottom - rect.top;
    const int b = std::max(w / kRingBorderDivisor, 1);
    const int q = w / 4;
    const int half = b < 2 ? 1 : b / 2;

    SmoothGraphics graphics(dc->GetSafeHdc());
    const Gdiplus::SolidBrush face(Opaque(red, green, blue));
    graphics.FillEllipse(&face, x + b, y + b, w - 2 * b, h - 2 * b);
    const Gdiplus::Pen gloss(Gdiplus::Color(kRingGlossAlpha, 255, 255, 255), static_cast<Gdiplus::REAL>(b));
    graphics.DrawArc(&gloss, x + b + half, y + b + half, w - 2 * b - 2 * half, h - 2 * b - 2 * half, 180.0f,
                     90.0f);
    graphics.DrawArc(&gloss, x + q, y + q, w - 2 * q, h - 2 * q, 0.0f, 90.0f);
    const Gdiplus::SolidBrush hole(Opaque(kRingHole, kRingHole, kRingHole));
    graphics.FillEllipse(&hole, x + b + q, y + b + q, w - 2 * b - 2 * q, h - 2 * b - 2 * q);
}

void DrawJackDirection(const CDC* dc, const RECT& jack, const RECT& target, CableDirection direction,
                       bool question) {
    if (!dc) return;
    const int q = (jack.bottom - jack.top) / 4;
    const int e = q / 4;
    const int r = q / 2;
    const POINT centre{(jack.left + jack.right) / 2, (jack.top + jack.bottom) / 2};
    {
        SmoothGraphics graphics(dc->GetSafeHdc());
        const Gdiplus::SolidBrush white(Opaque(255, 255, 255));
        graphics.FillEllipse(&white, centre.x - r - 2, centre.y - r - 2, 2 * r + 4, 2 * r + 4);
    }

    POINT bend{}, end{}, from{}, to{};
    switch (direction) {
        case CableDirection::Right:
            bend = {(jack.right + centre.x) / 2, (jack.top + centre.y) / 2};
            end = {target.right, bend.y};
            from = {bend.x, bend.y - e};
            to = {target.right - e, bend.y - e};
            break;
        case CableDirection::Up:
            bend = {(jack.left + centre.x) / 2, (jack.top + centre.y) / 2};
            end = {bend.x, target.top};
            from = {bend.x - e, bend.y};
            to = {bend.x - e, target.top + e};
            break;
        case CableDirection::Down:
            bend = {(jack.right + centre.x) / 2, (jack.bottom + centre.y) / 2};
            end = {bend.x, target.bottom};
            from = {bend.x - e, bend.y};
            to = {bend.x - e, target.bottom - e};
            break;
        default:
            bend = {(jack.left + centre.x) / 2, (jack.top + centre.y) / 2};
            end = {target.left, bend.y};
            from = {bend.x, bend.y - e};
            to = {target.left + e, bend.y - e};
            break;
    }

    const LOGBRUSH cable{BS_SOLID, kCableColor, 0};
    const CPen rounded(PS_GEOMETRIC | PS_ENDCAP_ROUND, static_cast<DWORD>(q), cable);
    const CPen flat(PS_GEOMETRIC | PS_ENDCAP_FLAT, static_cast<DWORD>(q), cable);
    const CPen highlight(PS_SOLID, e, kCableHighlight);
    {
        const SavedDC saved(*dc);
        dc->SetROP2(R2_COPYPEN);
        {
            const auto selected = dc->Select(rounded);
            dc->MoveTo(centre.x, centre.y);
            dc->LineTo(bend.x, bend.y);
        }
        {
            const auto selected = dc->Select(flat);
            dc->LineTo(end.x, end.y);
        }
        const auto selected = dc->Select(highlight);
        dc->MoveTo(from.x, from.y);
        dc->LineTo(to.x, to.y);
    }
    if (question) {
        const POINT middle{(bend.x + end.x) / 2, (bend.y + end.y) / 2};
        RECT square{middle.x - kQuestionSize / 2, middle.y - kQuestionSize / 2, middle.x + kQuestionSize / 2,
                    middle.y + kQuestionSize / 2};
        DrawCenteredLabel(dc, kQuestionMark, square, kQuestionFace);
    }
}

void DrawTextCentered(const CDC* dc, std::wstring_view text, const RECT& rect, const CFont* font,
                      COLORREF color) {
    if (!dc || IsEmpty(rect)) return;
    const SavedDC saved(*dc);
    const auto selected = font ? dc->Select(*font) : SelectGuard();
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(color);
    RECT area = rect;
    dc->DrawText(text, area, kCenteredFormat);
}

int GetFontHeight(const CDC* dc, const CFont* font) {
    if (!dc) return 0;
    if (font) SelectObject(dc->GetSafeHdc(), font->Get());
    RECT box = kMeasureBox;
    dc->DrawText(kLineSample, box, kMeasureFormat);
    return box.bottom - box.top;
}

int GetTextWidth(const CDC* dc, const CFont* font, std::wstring_view text) {
    if (!dc) return 0;
    if (font) SelectObject(dc->GetSafeHdc(), font->Get());
    RECT box = kMeasureBox;
    dc->DrawText(text, box, DT_CALCRECT | DT_NOPREFIX);
    return box.right - box.left;
}

void CreateFontSimple(CFont& font, int height, std::wstring_view face, int weight, BYTE quality) {
    font = CFont(SimpleFont(height, face, weight, quality));
}

}  // namespace zelk
