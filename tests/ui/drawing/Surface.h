// A 32-bit memory surface to draw on and read back, and GDI+ for the tests that need it.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "platform/Gdi.h"

namespace zelk::test {

class Surface {
  public:
    Surface(int width, int height, COLORREF fill) : m_dc(nullptr) {
        BITMAPINFO info{};
        // The negative height puts row 0 at the top, as in the DC's own coordinates. 32 bits per
        // pixel keep colours exact, so At can be compared for equality.
        info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        m_bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_selected = m_dc.Select(m_bitmap);
        m_dc.FillSolidRect({0, 0, width, height}, fill);
    }
    const CDC& dc() const { return m_dc; }
    const CDC* operator->() const { return &m_dc; }
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }

  private:
    // The order matters: members are destroyed from the last up, so the guard goes before the
    // bitmap and the bitmap before the DC.
    CMemoryDC m_dc;
    CBitmap m_bitmap;
    SelectGuard m_selected;
};

// Create it ahead of anything that uses GDI+, so that its shutdown comes last.
class GdiPlus {
  public:
    GdiPlus() {
        const Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    }
    ~GdiPlus() { Gdiplus::GdiplusShutdown(m_token); }

  private:
    ULONG_PTR m_token = 0;
};

}  // namespace zelk::test
