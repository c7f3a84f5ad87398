// The copy of the parent's pixels behind a control that draws over its parent. The copy is taken once,
// at the first paint in which all four client corners have been seen visible (a corner that the
// window's own shape leaves out counts as seen), and every later paint starts from it. Whoever changes
// the window's background drops the copies; each control then takes a new one at its next paint.
#pragma once

#include <windows.h>

#include <array>
#include <optional>

#include "platform/Gdi.h"
#include "platform/Window.h"

namespace zelk {

class CParentBackground {
  public:
    // At the start of a paint: notes which corners the paint DC sees, and once all four have been seen
    // copies the parent's pixels (or, given a colour, fills the copy with it) and invalidates the
    // control. Nothing while a copy exists.
    void Capture(const CWnd& control, const CDC& paintDC, std::optional<COLORREF> fill = std::nullopt);
    bool Has() const { return static_cast<bool>(m_dc); }
    // Copies the copy to the DC at (0, 0); nothing without one.
    void PaintOnto(const CDC& dc) const;
    // Lets the copy go; the corners stay seen, so the next paint takes a new one.
    void Drop();

  private:
    std::array<bool, 4> m_cornerSeen{};  // top-left, bottom-left, top-right, bottom-right
    SIZE m_size{};
    MemoryDC m_dc;
    CBitmap m_bitmap;
    SelectGuard m_previous;  // the bitmap that the memory DC held before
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
