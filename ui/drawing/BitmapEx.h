// A bitmap that draws itself with one colour left out, through a monochrome mask built at its first
// transparent draw. The glyphs of the check box and radio button, and the speaker pictures, are drawn
// with it.
#pragma once

#include <windows.h>

#include "platform/Gdi.h"

namespace zelk {

inline constexpr COLORREF kMagenta = 0xFF00FF;

class CBitmapEx : public CBitmap {
  public:
    CBitmapEx() = default;
    explicit CBitmapEx(HBITMAP bitmap) : CBitmap(bitmap) {}

    // The cached size, read first while it is not known. Drawing works from the cached size, so a caller
    // reads these before it draws.
    int GetWidth();
    int GetHeight();
    // Reads and caches the size; true when both sides are positive.
    bool UpdateSize();

    // Draws with the top-left at (x, y), leaving out the transparent colour; false, drawing nothing,
    // while the cached size is not positive. The mask is built at the first call and then kept, so
    // later calls do not look at the colour.
    bool DrawTransparent(HDC dc, int x, int y, COLORREF transparent);
    // Builds the mask: 1 where the image has the transparent colour. Passing the stored colour (magenta
    // at first) keeps it; any other colour takes the image's top-left pixel as the transparent colour.
    bool CreateMask(HDC dc, COLORREF transparent);

  private:
    int m_width = 0;
    int m_height = 0;
    CBitmap m_mask;
    COLORREF m_transparent = kMagenta;
};

}  // namespace zelk
