#include "ui/controls/StaticLink.h"

#include <shellapi.h>

namespace zelk {

namespace {

// The shell reports success with a value above this.
constexpr INT_PTR kShellErrorLimit = 32;
// The static styles that draw text: left, centred, right.
constexpr DWORD kLastTextStyle = SS_RIGHT;

}  // namespace

CStaticLink::CStaticLink() {
    OnReflected(WM_CTLCOLORSTATIC, &CStaticLink::CtlColor);
    OnReflectedCommand(STN_CLICKED, &CStaticLink::OnClicked);
}

Answer CStaticLink::CtlColor(WPARAM dc, LPARAM) {
    // Without it the control reports no clicks.
    if (!(GetStyle() & SS_NOTIFY)) ModifyStyle(0, SS_NOTIFY);
    if ((GetStyle() & SS_TYPEMASK) > kLastTextStyle) return kNotHandled;

    if (!m_underlined) {
        LOGFONTW font{};
        GetObjectW(GetFont() ? GetFont() : GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
        font.lfUnderline = TRUE;
        m_underlined = CFont(font);
        // Some static controls select their own font after asking for colours: it becomes theirs.
        SetFont(m_underlined, false);
        Invalidate(true);
    }
    const auto hdc = reinterpret_cast<HDC>(dc);
    // The control puts its own font back once it has painted.
    SelectObject(hdc, m_underlined.Get());
    SetTextColor(hdc, m_visited ? m_visitedColor : m_unvisitedColor);
    SetBkMode(hdc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH));
}

void CStaticLink::OnClicked() {
    if (m_link.empty()) m_link = GetWindowText();
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", m_link.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > kShellErrorLimit) {
        m_visited = 1;
        Invalidate(true);
    } else {
        MessageBeep(0);
    }
}

}  // namespace zelk
