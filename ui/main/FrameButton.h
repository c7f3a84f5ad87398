// The frame's picture buttons (caption buttons, section tabs, logos): an owner-drawn push button that
// shows a bitmap with one transparent colour and a centred caption. Without a bitmap it draws a plain
// light face of the size it was given, so that a missing picture costs looks, never the window.
#pragma once

#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "ui/drawing/BitmapEx.h"

namespace zelk {

class CFrameButton : public CButton {
  public:
    CFrameButton();

    // From a resource of this module; false, and the plain face, when there is none.
    bool SetBitmaps(UINT id, COLORREF transparent = kMagenta);
    // A picture loaded elsewhere; the button takes it over.
    void SetBitmaps(CBitmap bitmap, COLORREF transparent = kMagenta);
    // The picture shown while the pointer is over the button; none keeps the normal one.
    void SetHoverBitmap(UINT id);
    // Fits the button to its picture; without one it keeps the given fallback size.
    void SizeToContent(SIZE fallback);
    void SetTextColor(COLORREF color) { m_textColor = color; }
    bool HasBitmap() const { return static_cast<bool>(m_bitmap); }

  protected:
    void DrawItem(DRAWITEMSTRUCT& item) override;

  private:
    void OnMouseMove();
    void OnMouseLeave();

    CBitmap m_bitmap;
    CBitmap m_hover;
    COLORREF m_transparent = kMagenta;
    COLORREF m_textColor = 0;
    bool m_pointerOver = false;
};

}  // namespace zelk
