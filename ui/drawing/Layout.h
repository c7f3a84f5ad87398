// Dialog layout and window helpers. Pages hide the controls that the device lacks and close the gaps:
// a group is a list of control ids of one dialog whose first entry is the group's frame and whose
// others are the controls inside it, from top to bottom. Rectangles are relative to the dialog's window
// rectangle, which for the borderless pages is their client area. A control counts as visible when its
// style has WS_VISIBLE. Beside them: closing the lists that a window opened, window opacity, a region
// from a bitmap, a window's image on the clipboard, the system's major version and an image file as a
// bitmap.
#pragma once

#include <windows.h>

#include <span>
#include <string_view>

#include "platform/Owner.h"
#include "platform/Version.h"

namespace zelk {

// The control's rectangle relative to the dialog; false, with the rectangle left as it was, when the
// dialog has no such control.
bool GetCtrlRect(HWND dialog, UINT id, RECT& out);
// Closes the gaps left by hidden controls and ends the frame 8 pixels below the lowest visible one.
void CollapseControlGroup(HWND dialog, std::span<const UINT> ids);
// Collapses the group and places it at (x, y), or at the top of the next column when it would reach
// below the limit; y moves below it. Returns the height taken, gap included.
int FlowControlGroup(HWND dialog, std::span<const UINT> ids, int gap, int bottomLimit, int& x, int& y);
// Moves the whole group so that its frame's top-left lands at (x, y). Returns the last control's
// rectangle from before the move (the frame's when the group is empty).
RECT MoveControlGroup(HWND dialog, std::span<const UINT> ids, int x, int y);
// Lines up the visible controls in rows from y down: a control left of the row's right end starts a new
// row 10 pixels below the last, one beside it lands 2 pixels lower. Returns the last visible control's
// rectangle from before its move.
RECT ArrangeVisibleControls(HWND dialog, std::span<const UINT> ids, int y);

// Closes every drop-down list that is open among the window's descendants: a list must not outlive the
// window that it was opened on.
void CloseOpenLists(HWND window);
// 100 or more makes the window opaque and no longer layered; less makes it layered at that opacity.
bool SetWindowOpacity(HWND window, int percent);
// The bitmap's pixels that are not exactly magenta; none for no bitmap or when GDI refuses a step.
GdiRegion BitmapToRegion(HBITMAP bitmap);
// The whole window, frame included, on the clipboard as CF_BITMAP.
void CopyWindowToClipboard(HWND window);
// An image file in any format that GDI+ reads, on opaque white; none when it cannot be loaded.
GdiBitmap LoadBitmapFile(std::wstring_view path);
// The largest size of the picture's proportions that the box holds; a picture that fits keeps its size.
SIZE FitInside(SIZE picture, SIZE box);
// A copy of the bitmap that fits the box (FitInside). Its pixels of the transparent colour are that colour
// exactly, with a hard edge, so that it is keyed as the original was. None when GDI refuses a step.
GdiBitmap FitBitmap(HBITMAP bitmap, SIZE box, COLORREF transparent);

}  // namespace zelk
