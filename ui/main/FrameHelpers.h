// Window helpers that the frame uses: opacity, a region from a bitmap's non-key pixels, a bitmap file
// of any path length, and a copy of a window to the clipboard.
#pragma once

#include <windows.h>

#include <string>

#include "platform/Gdi.h"

namespace zelk {

// A layered window at this percent; 100 removes the layered style.
void SetWindowOpacity(HWND window, int percent);
// The region of the pixels that differ from the key colour; empty without a bitmap.
CRgn BitmapToRegion(const CBitmap& bitmap, COLORREF key);
// A BMP file as a DIB section at its own size; empty when it does not load.
CBitmap LoadBitmapFile(const std::wstring& path);
// The window's image, frame and children included, as a CF_BITMAP.
bool CopyWindowToClipboard(HWND window);

}  // namespace zelk
