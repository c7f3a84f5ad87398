// Drawing helpers of the pages: plain primitives, the pictures of the jack map, and text and font
// helpers. Each draws on a DC given by pointer and leaves it as it found it (every pen, brush and font
// it selects is selected back and deleted, the raster operation restored); a null DC draws nothing.
// The two measuring helpers are the exception: they leave their font selected.
#pragma once

#include <windows.h>

#include <string_view>

#include "platform/Gdi.h"

namespace zelk {

// Primitives.
void DrawGrayLine(const CDC* dc, int x1, int y1, int x2, int y2);
// Four corner brackets with 4-pixel arms and a 2-pixel pen.
void DrawCornerMarks(const CDC* dc, const RECT& rect, BYTE red, BYTE green, BYTE blue);
void FillRectRGB(const CDC* dc, const RECT& rect, BYTE red, BYTE green, BYTE blue);
// An inverting circle: drawing it twice at one place restores the pixels under it.
void DrawCircleMarker(const CDC* dc, const RECT& rect);
void DrawCircleMarkerAt(const CDC* dc, POINT centre);
void DrawWhiteFrame(const CDC* dc, const RECT& rect);
// A red cross outlined in black over the rectangle's diagonals.
void DrawCrossMark(const CDC* dc, const RECT& rect);

// Jack-map pictures. These two change the rectangle they are given, as their callers expect: the label
// moves it down to centre the text, the socket shrinks it to its face.
void DrawCenteredLabel(const CDC* dc, std::wstring_view text, RECT& rect, std::wstring_view face);
void DrawJackIcon(const CDC* dc, RECT& rect);
// A socket ring of the colour, anti-aliased; near-white is drawn a little darker to stay visible.
void DrawRing(const CDC* dc, const RECT& rect, int red, int green, int blue);
// Where a cable leaves a jack for one edge of the target rectangle.
enum class CableDirection { Left = 0, Right = 1, Up = 2, Down = 3 };
void DrawJackDirection(const CDC* dc, const RECT& jack, const RECT& target, CableDirection direction,
                       bool question);

// Text and fonts.
void DrawTextCentered(const CDC* dc, std::wstring_view text, const RECT& rect, const CFont* font,
                      COLORREF color);
// The height of one line of the font; the font stays selected.
int GetFontHeight(const CDC* dc, const CFont* font);
// The width of the text on one line; the font stays selected.
int GetTextWidth(const CDC* dc, const CFont* font, std::wstring_view text);
// A font whose description is empty but for these fields; the height is in logical units.
void CreateFontSimple(CFont& font, int height, std::wstring_view face, int weight, BYTE quality);

}  // namespace zelk
