// A control's one-time copy of the pixels of its parent behind it, so that a control that paints
// itself completely can look transparent over a skinned background. The copy is taken at the first
// paint in which all four client corners have been seen visible, and kept until it is dropped; whoever
// changes the parent's background drops it, and the next paint takes a new one.
#pragma once

#include <windows.h>

#include <array>
#include <optional>

#include "platform/Gdi.h"
#include "platform/Owner.h"

namespace zelk {

class CWnd;

class ParentBackground {
  public:
    // Called at the start of a paint with the DC being painted: notes which corners it shows and,
    // once all four have been seen, copies the parent's pixels (or fills the copy with the colour)
    // and invalidates the control. True while a copy exists.
    bool Update(const CWnd& control, HDC paintDc, std::optional<COLORREF> fill = std::nullopt);
    bool Has() const { return static_cast<bool>(m_dc); }
    HDC Dc() const { return m_dc; }
    // Copies the copy to the DC at (0, 0).
    void DrawTo(HDC dc) const;
    // Lets the copy go; the corners stay seen, so the next paint copies again.
    void Drop();

  private:
    void Capture(const CWnd& control, std::optional<COLORREF> fill);

    std::array<bool, 4> m_cornerSeen{};
    SIZE m_size{};
    MemoryDC m_dc;
    GdiBitmap m_bitmap;
    SelectGuard m_selected;  // declared last, so the bitmap is selected out before it is deleted
};

// An off-screen bitmap of a client size: a paint draws into it and copies it to the screen once.
class OffscreenSurface {
  public:
    OffscreenSurface(HDC compatibleWith, SIZE size);
    const CDC& Dc() const { return m_dc; }
    void CopyTo(HDC dc) const { BitBlt(dc, 0, 0, m_size.cx, m_size.cy, m_dc.GetSafeHdc(), 0, 0, SRCCOPY); }

  private:
    SIZE m_size;
    CMemoryDC m_dc;
    CBitmap m_bitmap;
    SelectGuard m_selected;
};

}  // namespace zelk
