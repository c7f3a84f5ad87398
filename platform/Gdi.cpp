#include "platform/Gdi.h"

#include <string>

#include "platform/WinApp.h"
#include "platform/Window.h"

namespace zelk {

namespace {

// The points of a typographic inch, in the tenths that point heights come in.
constexpr int kTenthPointsPerInch = 720;

COLOR16 Channel(BYTE value) {
    return static_cast<COLOR16>(value << 8);
}

TRIVERTEX Vertex(LONG x, LONG y, COLORREF color) {
    return {x, y, Channel(GetRValue(color)), Channel(GetGValue(color)), Channel(GetBValue(color)), 0};
}

}  // namespace

CFont CFont::FromPoints(LOGFONTW font, HDC dc) {
    const CClientDC screen(nullptr);
    const HDC measure = dc ? dc : screen.GetSafeHdc();
    font.lfHeight = -MulDiv(font.lfHeight, GetDeviceCaps(measure, LOGPIXELSY), kTenthPointsPerInch);
    return CFont(font);
}

LOGFONTW CFont::GetLogFont() const {
    LOGFONTW font{};
    GetObjectW(Get(), sizeof font, &font);
    return font;
}

bool CBitmap::LoadBitmap(UINT id) {
    Reset(static_cast<HBITMAP>(LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                          LR_CREATEDIBSECTION | LR_DEFAULTSIZE)));
    return static_cast<bool>(*this);
}

bool CBitmap::CreateCompatibleBitmap(HDC dc, int width, int height) {
    Reset(::CreateCompatibleBitmap(dc, width, height));
    return static_cast<bool>(*this);
}

SIZE CBitmap::GetSize() const {
    BITMAP info{};
    if (!*this || !GetObjectW(Get(), sizeof info, &info)) return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color) const {
    const COLORREF previous = ::SetBkColor(m_hDC, color);
    ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

void CDC::GradientFill(const RECT& rect, COLORREF from, COLORREF to, bool vertical) const {
    TRIVERTEX corners[] = {Vertex(rect.left, rect.top, from), Vertex(rect.right, rect.bottom, to)};
    GRADIENT_RECT span{0, 1};
    ::GradientFill(m_hDC, corners, 2, &span, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

RECT CDC::GetClipBox() const {
    RECT rect{};
    ::GetClipBox(m_hDC, &rect);
    return rect;
}

int CDC::DrawText(std::wstring_view text, RECT& rect, UINT format) const {
    std::wstring copy(text);
    return ::DrawTextW(m_hDC, copy.data(), static_cast<int>(copy.size()), &rect, format);
}

SIZE CDC::GetTextExtent(std::wstring_view text) const {
    SIZE size{};
    GetTextExtentPoint32W(m_hDC, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

TEXTMETRICW CDC::GetTextMetrics() const {
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(m_hDC, &metrics);
    return metrics;
}

CPaintDC::CPaintDC(const CWnd& window) : m_window(window.GetSafeHwnd()) {
    m_hDC = BeginPaint(m_window, &m_paint);
}

CPaintDC::~CPaintDC() {
    EndPaint(m_window, &m_paint);
}

}  // namespace zelk
