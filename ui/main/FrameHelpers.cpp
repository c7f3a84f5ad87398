/*
 * Converts a bitmap to a window region and reads a bitmap file; both functions hand back a wrapper
 * that is empty on failure, so a caller has to test it before use.
 */
#include "ui/main/FrameHelpers.h"

#include <algorithm>
#include <vector>

namespace zelk {

CRgn BitmapToRegion(const CBitmap& bitmap, COLORREF key) {
    CRgn region;
    const SIZE size = bitmap.GetSize();
    if (!bitmap || size.cx <= 0 || size.cy <= 0) return region;

    // The negative height asks for rows from the top down, so row y of the buffer is row y of the
    // region. At 32 bits a pixel the rows have no padding, which the indexing by width relies on.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    const CMemoryDC dc;
    if (!GetDIBits(dc.GetSafeHdc(), bitmap.Get(), 0, static_cast<UINT>(size.cy), pixels.data(), &info,
                   DIB_RGB_COLORS))
        return region;

    // Runs of kept pixels, one rectangle each, combined in one go.
    const DWORD keyPixel = (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
    std::vector<RECT> runs;
    for (int y = 0; y < size.cy; ++y) {
        const DWORD* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(size.cx);
        for (int x = 0; x < size.cx;) {
            while (x < size.cx && (row[x] & 0xFFFFFF) == keyPixel)
                ++x;
            const int start = x;
            while (x < size.cx && (row[x] & 0xFFFFFF) != keyPixel)
                ++x;
            // For a row of two key pixels, two others and a key pixel, start is 2 and x is 4,
            // giving one rectangle. Key pixels at the end of a row leave x equal to start and add
            // nothing.
            if (x > start) runs.push_back({start, y, x, y + 1});
        }
    }
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    *header = {
        sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(runs.size()), 0, {0, 0, size.cx, size.cy}};
    std::copy(runs.begin(), runs.end(), reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER)));
    region.Reset(
        ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data())));
    return region;
}

CBitmap LoadBitmapFile(const std::wstring& path) {
    if (path.empty()) return CBitmap();
    return CBitmap(static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                   LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE)));
}

}  // namespace zelk
