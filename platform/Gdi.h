// Drawing: device contexts, and pens, brushes, fonts, bitmaps and regions as owners that delete their
// object. Selecting an object into a DC returns a guard that selects the previous one back, so that a
// drawing function leaves the DC as it found it:
//
//     const CPen pen(PS_SOLID, 1, kWhite);
//     const auto selected = dc->Select(pen);
//     dc->Polyline(OutlineOf(frame));
//
// Declare the object before its guard: the guard goes first, and the object is no longer selected when
// it is deleted.
#pragma once

#include <windows.h>

#include <span>
#include <string_view>
#include <utility>

#include "platform/Owner.h"

namespace zelk {

class CWnd;

inline int RectWidth(const RECT& rect) {
    return rect.right - rect.left;
}
inline int RectHeight(const RECT& rect) {
    return rect.bottom - rect.top;
}

class CPen : public GdiPen {
  public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) : GdiPen(CreatePen(style, width, color)) {}
    // A geometric pen: PS_GEOMETRIC with its end-cap and join styles, drawn with the brush.
    CPen(DWORD style, DWORD width, const LOGBRUSH& brush)
        : GdiPen(ExtCreatePen(style, width, &brush, 0, nullptr)) {}
};

class CBrush : public GdiBrush {
  public:
    CBrush() = default;
    explicit CBrush(COLORREF color) : GdiBrush(CreateSolidBrush(color)) {}
};

class CFont : public GdiFont {
  public:
    CFont() = default;
    // The height of the description is in logical units.
    explicit CFont(const LOGFONTW& font) : GdiFont(CreateFontIndirectW(&font)) {}
    // The height of the description is in tenths of a point, converted for a DC in the text mapping
    // mode (the screen when null).
    static CFont FromPoints(LOGFONTW font, HDC dc = nullptr);
    LOGFONTW GetLogFont() const;
};

class CBitmap : public GdiBitmap {
  public:
    CBitmap() = default;
    explicit CBitmap(HBITMAP bitmap) : GdiBitmap(bitmap) {}
    explicit CBitmap(GdiBitmap&& bitmap) : GdiBitmap(std::move(bitmap)) {}
    // A bitmap resource of this module as a DIB section at its own size; false when there is none.
    bool LoadBitmap(UINT id);
    bool CreateCompatibleBitmap(HDC dc, int width, int height);
    // {0, 0} without a bitmap.
    SIZE GetSize() const;
};

class CRgn : public GdiRegion {
  public:
    CRgn() = default;
    explicit CRgn(GdiRegion&& region) : GdiRegion(std::move(region)) {}
    explicit CRgn(const RECT& rect) : GdiRegion(CreateRectRgnIndirect(&rect)) {}
    CRgn(const RECT& rect, int ellipseWidth, int ellipseHeight)
        : GdiRegion(CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, ellipseWidth,
                                       ellipseHeight)) {}
};

// Selects the previous object back into the DC when it goes.
class [[nodiscard]] SelectGuard {
  public:
    SelectGuard() = default;
    SelectGuard(HDC dc, HGDIOBJ object)
        : m_dc(dc), m_previous(dc && object ? SelectObject(dc, object) : nullptr) {}
    SelectGuard(SelectGuard&& other) noexcept
        : m_dc(std::exchange(other.m_dc, nullptr)), m_previous(std::exchange(other.m_previous, nullptr)) {}
    SelectGuard& operator=(SelectGuard&& other) noexcept {
        if (this != &other) {
            Restore();
            m_dc = std::exchange(other.m_dc, nullptr);
            m_previous = std::exchange(other.m_previous, nullptr);
        }
        return *this;
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;
    ~SelectGuard() { Restore(); }

    // Selects the previous object back now.
    void Restore() {
        if (m_dc && m_previous) SelectObject(m_dc, m_previous);
        m_dc = nullptr;
        m_previous = nullptr;
    }

  private:
    HDC m_dc = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// A device context that this object does not own (a drawing record's, for example); the DCs below own
// theirs. The operations draw with what is selected.
class CDC {
  public:
    explicit CDC(HDC dc = nullptr) : m_hDC(dc) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }

    SelectGuard Select(HGDIOBJ object) const { return SelectGuard(m_hDC, object); }
    template <class H, auto Close, auto None>
    SelectGuard Select(const Owner<H, Close, None>& object) const {
        return Select(static_cast<HGDIOBJ>(object.Get()));
    }

    // Each setter returns the previous value.
    COLORREF SetTextColor(COLORREF color) const { return ::SetTextColor(m_hDC, color); }
    COLORREF SetBkColor(COLORREF color) const { return ::SetBkColor(m_hDC, color); }
    int SetBkMode(int mode) const { return ::SetBkMode(m_hDC, mode); }
    int SetROP2(int mode) const { return ::SetROP2(m_hDC, mode); }
    int SaveDC() const { return ::SaveDC(m_hDC); }
    bool RestoreDC(int saved) const { return ::RestoreDC(m_hDC, saved) != FALSE; }

    void MoveTo(int x, int y) const { MoveToEx(m_hDC, x, y, nullptr); }
    void LineTo(int x, int y) const { ::LineTo(m_hDC, x, y); }
    void Polyline(std::span<const POINT> points) const {
        ::Polyline(m_hDC, points.data(), static_cast<int>(points.size()));
    }
    void Polygon(std::span<const POINT> points) const {
        ::Polygon(m_hDC, points.data(), static_cast<int>(points.size()));
    }
    void Rectangle(const RECT& rect) const {
        ::Rectangle(m_hDC, rect.left, rect.top, rect.right, rect.bottom);
    }
    void RoundRect(const RECT& rect, int ellipseWidth, int ellipseHeight) const {
        ::RoundRect(m_hDC, rect.left, rect.top, rect.right, rect.bottom, ellipseWidth, ellipseHeight);
    }
    void Ellipse(const RECT& rect) const { ::Ellipse(m_hDC, rect.left, rect.top, rect.right, rect.bottom); }
    void Arc(const RECT& box, POINT start, POINT end) const {
        ::Arc(m_hDC, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
    }
    void FillRect(const RECT& rect, HBRUSH brush) const { ::FillRect(m_hDC, &rect, brush); }
    void FillSolidRect(const RECT& rect, COLORREF color) const;
    // A gradient from one colour to the other, top to bottom or left to right.
    void GradientFill(const RECT& rect, COLORREF from, COLORREF to, bool vertical) const;
    void BitBlt(int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) const {
        ::BitBlt(m_hDC, x, y, width, height, source, sourceX, sourceY, rop);
    }
    void DrawEdge(RECT& rect, UINT edge, UINT flags) const { ::DrawEdge(m_hDC, &rect, edge, flags); }
    void DrawFocusRect(const RECT& rect) const { ::DrawFocusRect(m_hDC, &rect); }
    void DrawFrameControl(RECT& rect, UINT type, UINT state) const {
        ::DrawFrameControl(m_hDC, &rect, type, state);
    }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    bool PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y) != FALSE; }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    RECT GetClipBox() const;

    // With DT_CALCRECT the rectangle is fitted to the text. Returns the text's height.
    int DrawText(std::wstring_view text, RECT& rect, UINT format) const;
    SIZE GetTextExtent(std::wstring_view text) const;
    TEXTMETRICW GetTextMetrics() const;

  protected:
    HDC m_hDC;
};

// The DC of a WM_PAINT: begins painting on construction and ends it when it goes.
class CPaintDC : public CDC {
  public:
    explicit CPaintDC(const CWnd& window);
    ~CPaintDC();
    const PAINTSTRUCT& Paint() const { return m_paint; }

  private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
};

// The client area's DC, or with the whole flag the whole window's, frame included.
class CClientDC : public CDC {
  public:
    explicit CClientDC(HWND window, bool whole = false)
        : CDC(whole ? GetWindowDC(window) : GetDC(window)), m_window(window) {}
    ~CClientDC() { ReleaseDC(m_window, m_hDC); }

  private:
    HWND m_window;
};

// A memory DC compatible with the given one (the screen when null), deleted when it goes.
class CMemoryDC : public CDC {
  public:
    explicit CMemoryDC(HDC compatibleWith = nullptr)
        : CDC(CreateCompatibleDC(compatibleWith)), m_owner(m_hDC) {}

  private:
    MemoryDC m_owner;
};

}  // namespace zelk
