/*
 * Keeps the pixels behind a control in a memory bitmap, so that later paints can start from them.
 * Capture collects visible corners over as many paints as it takes, then fills the bitmap;
 * PaintOnto blits it out and Drop frees it. Has, which asks for the memory DC, decides which of
 * these does anything.
 */
#include "platform/kits/ParentBackground.h"

#include <algorithm>

namespace zelk {

namespace {

// Whether the shape of the control's top-level window leaves this client point out: such a corner can
// never be seen, so a control in a rounded window corner would otherwise never take its copy.
bool OutsideWindowShape(const CWnd& control, POINT point) {
    const HWND top = GetAncestor(control.GetSafeHwnd(), GA_ROOT);
    const GdiRegion shape(CreateRectRgn(0, 0, 0, 0));
    // GetWindowRgn also returns ERROR for a window without a region, and such a window leaves no
    // point out.
    if (!top || !shape || GetWindowRgn(top, shape.Get()) == ERROR) return false;
    RECT window{};
    if (!ClientToScreen(control.GetSafeHwnd(), &point) || !GetWindowRect(top, &window)) return false;
    // A window region counts from the window's own top-left: with the window at (100, 50), screen
    // point (102, 51) is tested as (2, 1).
    return !PtInRegion(shape.Get(), point.x - window.left, point.y - window.top);
}

}  // namespace

void CParentBackground::Capture(const CWnd& control, const CDC& paintDC, std::optional<COLORREF> fill) {
    if (Has()) return;
    const RECT client = control.GetClientRect();
    const POINT corners[] = {{client.left, client.top},
                             {client.left, client.bottom - 1},
                             {client.right - 1, client.top},
                             {client.right - 1, client.bottom - 1}};
    for (size_t corner = 0; corner < m_cornerSeen.size(); ++corner) {
        if (!m_cornerSeen[corner])
            m_cornerSeen[corner] = paintDC.PtVisible(corners[corner].x, corners[corner].y) ||
                                   OutsideWindowShape(control, corners[corner]);
    }
    if (!std::all_of(m_cornerSeen.begin(), m_cornerSeen.end(), [](bool seen) { return seen; })) return;

    const CClientDC parent(control.GetParentHandle());
    const RECT place = control.GetRectInParent();
    m_size = {client.right - client.left, client.bottom - client.top};
    m_dc.Reset(CreateCompatibleDC(parent.GetSafeHdc()));
    // After a failure Has stays false, so the next paint tries again.
    if (!m_dc || !m_bitmap.CreateCompatibleBitmap(parent.GetSafeHdc(), m_size.cx, m_size.cy)) return Drop();
    m_previous = SelectGuard(m_dc, m_bitmap.Get());
    if (fill) {
        CDC(m_dc).FillSolidRect({0, 0, m_size.cx, m_size.cy}, *fill);
    } else {
        ::BitBlt(m_dc, 0, 0, m_size.cx, m_size.cy, parent.GetSafeHdc(), place.left, place.top, SRCCOPY);
    }
    // This paint may be clipped to a part of the control; a full repaint draws all of it from the
    // copy.
    control.Invalidate(true);
}

void CParentBackground::PaintOnto(const CDC& dc) const {
    if (Has()) dc.BitBlt(0, 0, m_size.cx, m_size.cy, m_dc, 0, 0, SRCCOPY);
}

void CParentBackground::Drop() {
    // A bitmap cannot be deleted while a DC holds it, so the old one goes back first.
    m_previous.Restore();
    m_bitmap.Reset();
    m_dc.Reset();
}

OffscreenSurface::OffscreenSurface(HDC compatibleWith, SIZE size) : m_size(size), m_dc(compatibleWith) {
    m_bitmap.CreateCompatibleBitmap(compatibleWith, size.cx, size.cy);
    m_selected = m_dc.Select(m_bitmap);
}

}  // namespace zelk
