#include "platform/kits/ParentBackground.h"

#include "platform/Window.h"

namespace zelk {

bool ParentBackground::Update(const CWnd& control, HDC paintDc, std::optional<COLORREF> fill) {
    if (Has()) return true;
    const RECT client = control.GetClientRect();
    const POINT corners[] = {{client.left, client.top},
                             {client.left, client.bottom - 1},
                             {client.right - 1, client.top},
                             {client.right - 1, client.bottom - 1}};
    bool all = true;
    for (size_t i = 0; i < m_cornerSeen.size(); ++i) {
        if (!m_cornerSeen[i]) m_cornerSeen[i] = PtVisible(paintDc, corners[i].x, corners[i].y) != FALSE;
        all = all && m_cornerSeen[i];
    }
    if (!all) return false;
    Capture(control, fill);
    return Has();
}

void ParentBackground::Capture(const CWnd& control, std::optional<COLORREF> fill) {
    const RECT client = control.GetClientRect();
    m_size = {client.right - client.left, client.bottom - client.top};
    const HWND parent = control.GetParentHandle();
    const CClientDC parentDc(parent);
    m_dc.Reset(CreateCompatibleDC(parentDc.GetSafeHdc()));
    m_bitmap.Reset(::CreateCompatibleBitmap(parentDc.GetSafeHdc(), m_size.cx, m_size.cy));
    if (!m_dc || !m_bitmap) return Drop();
    m_selected = SelectGuard(m_dc, m_bitmap);
    if (fill) {
        CDC(m_dc).FillSolidRect({0, 0, m_size.cx, m_size.cy}, *fill);
    } else {
        const RECT place = control.GetRectInParent();
        BitBlt(m_dc, 0, 0, m_size.cx, m_size.cy, parentDc.GetSafeHdc(), place.left, place.top, SRCCOPY);
    }
    control.Invalidate(true);
}

void ParentBackground::DrawTo(HDC dc) const {
    if (Has()) BitBlt(dc, 0, 0, m_size.cx, m_size.cy, m_dc, 0, 0, SRCCOPY);
}

void ParentBackground::Drop() {
    m_selected.Restore();
    m_bitmap.Reset();
    m_dc.Reset();
}

OffscreenSurface::OffscreenSurface(HDC compatibleWith, SIZE size) : m_size(size), m_dc(compatibleWith) {
    m_bitmap.CreateCompatibleBitmap(compatibleWith, size.cx, size.cy);
    m_selected = m_dc.Select(m_bitmap);
}

}  // namespace zelk
