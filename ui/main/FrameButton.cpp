/*
 * Draws an owner-drawn button from a picture, or from a shaded rounded face when it has none, with
 * the caption and focus rectangle on top. The mouse handlers keep m_pointerOver current, and
 * DrawItem reads it to choose between the normal and the hover picture. Both pictures share one
 * transparent colour.
 */
#include "ui/main/FrameButton.h"

#include <utility>

namespace zelk {

namespace {

constexpr int kFaceCorner = 6;
constexpr COLORREF kFaceTop = 0xF4F4F4;
constexpr COLORREF kFaceBottom = 0xD2D2D2;
constexpr COLORREF kFaceEdge = 0x8C8C8C;

}  // namespace

// The erase message is answered without erasing, which avoids a flash of background before
// DrawItem paints.
CFrameButton::CFrameButton() {
    On(WM_MOUSEMOVE, &CFrameButton::OnMouseMove);
    On(WM_MOUSELEAVE, &CFrameButton::OnMouseLeave);
    On(WM_ERASEBKGND, [](WPARAM, LPARAM) -> Answer { return TRUE; });
}

bool CFrameButton::SetBitmaps(UINT id, COLORREF transparent) {
    CBitmap bitmap;
    const bool loaded = bitmap.LoadBitmap(id);
    // Handed on even when loading failed, so the old picture does not stay.
    SetBitmaps(std::move(bitmap), transparent);
    return loaded;
}

void CFrameButton::SetBitmaps(CBitmap bitmap, COLORREF transparent) {
    m_bitmap = std::move(bitmap);
    m_transparent = transparent;
    if (GetSafeHwnd()) Invalidate(false);
}

void CFrameButton::SetHoverBitmap(UINT id) {
    m_hover.Reset();
    m_hover.LoadBitmap(id);
}

void CFrameButton::SizeToContent(SIZE fallback) {
    const SIZE size = m_bitmap ? m_bitmap.GetSize() : fallback;
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFrameButton::OnMouseMove() {
    // Leave tracking ends with each WM_MOUSELEAVE, so it is requested once per entry, on the first
    // move.
    if (m_pointerOver) return;
    m_pointerOver = true;
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, GetSafeHwnd(), 0};
    TrackMouseEvent(&track);
    if (m_hover) Invalidate(false);
}

void CFrameButton::OnMouseLeave() {
    // Clearing the flag lets the next move request tracking again.
    m_pointerOver = false;
    if (m_hover) Invalidate(false);
}

void CFrameButton::DrawItem(DRAWITEMSTRUCT& item) {
    const CDC dc(item.hDC);
    const RECT& rect = item.rcItem;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const CBitmap& picture = m_pointerOver && m_hover ? m_hover : m_bitmap;
    if (picture) {
        const SIZE size = picture.GetSize();
        const CMemoryDC source(item.hDC);
        const auto selected = source.Select(picture);
        // Stretches the picture to the whole button; pixels of the transparent colour leave what
        // is beneath them.
        TransparentBlt(item.hDC, rect.left, rect.top, width, height, source.GetSafeHdc(), 0, 0, size.cx,
                       size.cy, m_transparent);
    } else {
        const CRgn face(rect, kFaceCorner, kFaceCorner);
        const int saved = dc.SaveDC();
        // The gradient fills a rectangle, so the clip cuts it to the rounded face. RestoreDC then
        // lifts the clip before the edge is drawn.
        SelectClipRgn(item.hDC, face);
        dc.GradientFill(rect, kFaceTop, kFaceBottom, true);
        dc.RestoreDC(saved);
        const CBrush edge(kFaceEdge);
        FrameRgn(item.hDC, face, edge, 1, 1);
    }
    const std::wstring caption = GetWindowText();
    if (!caption.empty()) {
        RECT text = rect;
        // While pressed, the caption moves one pixel right and down.
        if (item.itemState & ODS_SELECTED) OffsetRect(&text, 1, 1);
        const int mode = dc.SetBkMode(TRANSPARENT);
        const COLORREF previous = dc.SetTextColor(m_textColor);
        const auto font = dc.Select(static_cast<HGDIOBJ>(GetFont()));
        dc.DrawText(caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.SetTextColor(previous);
        dc.SetBkMode(mode);
    }
    // Windows sets ODS_NOFOCUSRECT while keyboard cues are hidden.
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focus = rect;
        InflateRect(&focus, -3, -3);
        dc.DrawFocusRect(focus);
    }
}

}  // namespace zelk
