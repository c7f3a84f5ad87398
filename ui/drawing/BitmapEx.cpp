#include "ui/drawing/BitmapEx.h"

namespace zelk {

namespace {
constexpr COLORREF kWhite = 0xFFFFFF;
}

int CBitmapEx::GetWidth() {
    if (m_width == 0 || m_height == 0) UpdateSize();
    return m_width;
}

int CBitmapEx::GetHeight() {
    if (m_width == 0 || m_height == 0) UpdateSize();
    return m_height;
}

bool CBitmapEx::UpdateSize() {
    const SIZE size = GetSize();
    m_width = size.cx;
    m_height = size.cy;
    return m_width > 0 && m_height > 0;
}

bool CBitmapEx::CreateMask(HDC dc, COLORREF transparent) {
    m_mask.Reset();
    if (m_width < 1 || m_height < 1) return false;
    const CMemoryDC maskDC(dc);
    const CMemoryDC imageDC(dc);
    m_mask.Reset(CreateBitmap(m_width, m_height, 1, 1, nullptr));
    const auto selectedMask = maskDC.Select(m_mask);
    const auto selectedImage = imageDC.Select(*this);
    if (transparent != m_transparent) m_transparent = imageDC.GetPixel(0, 0);
    const COLORREF background = imageDC.SetBkColor(m_transparent);
    maskDC.BitBlt(0, 0, m_width, m_height, imageDC.GetSafeHdc(), 0, 0, SRCCOPY);
    imageDC.SetBkColor(background);
    return true;
}

bool CBitmapEx::DrawTransparent(HDC dc, int x, int y, COLORREF transparent) {
    if (m_width < 1 || m_height < 1) return false;
    if (!m_mask && !CreateMask(dc, transparent)) return false;

    const CDC target(dc);
    const CMemoryDC workDC(dc);
    const CMemoryDC imageDC(dc);
    const CMemoryDC maskDC(dc);
    const CBitmap work(CreateBitmap(m_width, m_height, static_cast<UINT>(target.GetDeviceCaps(PLANES)),
                                    static_cast<UINT>(target.GetDeviceCaps(BITSPIXEL)), nullptr));
    const auto selectedWork = workDC.Select(work);
    const auto selectedImage = imageDC.Select(*this);
    const auto selectedMask = maskDC.Select(m_mask);
    workDC.BitBlt(0, 0, m_width, m_height, dc, x, y, SRCCOPY);
    workDC.SetBkColor(kWhite);
    workDC.BitBlt(0, 0, m_width, m_height, imageDC.GetSafeHdc(), 0, 0, SRCINVERT);
    workDC.BitBlt(0, 0, m_width, m_height, maskDC.GetSafeHdc(), 0, 0, SRCAND);
    workDC.BitBlt(0, 0, m_width, m_height, imageDC.GetSafeHdc(), 0, 0, SRCINVERT);
    target.BitBlt(x, y, m_width, m_height, workDC.GetSafeHdc(), 0, 0, SRCCOPY);
    return true;
}

}  // namespace zelk
