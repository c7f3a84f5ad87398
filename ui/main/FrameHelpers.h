// Window helpers that the frame uses: a region from a bitmap's non-key pixels and a bitmap file of any
// path length; opacity and the copy of a window to the clipboard are the layout helpers'.
#pragma once

#include <windows.h>

#include <string>

#include "platform/Gdi.h"
#include "ui/drawing/Layout.h"

namespace zelk {

// The region of the pixels that differ from the key colour; empty without a bitmap.
CRgn BitmapToRegion(const CBitmap& bitmap, COLORREF key);
// A BMP file as a DIB section at its own size; empty when it does not load.
CBitmap LoadBitmapFile(const std::wstring& path);

}  // namespace zelk
