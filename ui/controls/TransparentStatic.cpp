#include "ui/controls/TransparentStatic.h"

#include "ui/controls/Colors.h"

namespace zelk {

namespace {

struct StyleFormat {
    DWORD style;  // any of these bits
    UINT format;
};
constexpr StyleFormat kStyleFormats[] = {
    {SS_RIGHT, DT_RIGHT},
    {SS_CENTER, DT_CENTER},
    {SS_CENTERIMAGE, DT_SINGLELINE | DT_VCENTER},
    {SS_NOPREFIX, DT_NOPREFIX},
    {SS_ENDELLIPSIS | SS_PATHELLIPSIS, DT_WORD_ELLIPSIS},
    {SS_ENDELLIPSIS, DT_END_ELLIPSIS},
    {SS_PATHELLIPSIS, DT_PATH_ELLIPSIS},
};
// Styles that keep the text on its lines: one-line centring, the ellipses, and the two bits that the
// simple and no-word-wrap kinds share.
constexpr DWORD kSimpleKindBits = 0xC;
constexpr DWORD kNoWrapStyles = SS_CENTERIMAGE | SS_WORDELLIPSIS | kSimpleKindBits;

UINT FormatOf(DWORD style) {
    UINT format = 0;
    for (const StyleFormat& row : kStyleFormats) {
        if (style & row.style) format |= row.format;
    }
    if (!(style & kNoWrapStyles)) format |= DT_WORDBREAK;
    return format;
}

}  // namespace

CTransparentStatic::CTransparentStatic() {
    On(WM_PAINT, &CTransparentStatic::OnPaint);
    On(WM_ERASEBKGND, [](WPARAM, LPARAM) -> Answer { return TRUE; });
    On(WM_ENABLE, [this](WPARAM wParam, LPARAM) -> Answer {
        m_enabled = wParam != 0;
        return 0;
    });
    On(WM_SETTEXT, &CTransparentStatic::OnSetText);
}

bool CTransparentStatic::Create(std::wstring_view text, DWORD style, const RECT& rect, CWnd* parent,
                                UINT id) {
    m_text = text;
    return CStatic::Create(text, style, rect, parent, id);
}

void CTransparentStatic::SetTextColor(COLORREF color) {
    m_textColor = color;
    m_disabledColor = DisabledColorOf(color);
    m_customColors = true;
}

LRESULT CTransparentStatic::OnSetText(WPARAM, LPARAM lParam) {
    const auto* text = reinterpret_cast<const wchar_t*>(lParam);
    m_text = text ? text : L"";
    Invalidate(true);
    return TRUE;
}

void CTransparentStatic::OnPaint() {
    const CPaintDC dc(*this);
    RECT client = GetClientRect();
    const std::wstring text = m_text;
    const auto font = dc.Select(GetFont());
    const UINT format = FormatOf(GetStyle());

    dc.SetBkMode(TRANSPARENT);
    RefreshSkin();
    if (m_customColors) dc.SetTextColor(m_enabled ? m_textColor : m_disabledColor);
    m_background.Capture(*this, dc);
    if (!m_background.Has()) return;
    m_background.PaintOnto(dc);
    dc.DrawText(text, client, format);
}

}  // namespace zelk
