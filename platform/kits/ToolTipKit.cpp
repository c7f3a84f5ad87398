#include "platform/kits/ToolTipKit.h"

#include <array>

namespace zelk {

namespace {

// Long enough for every tip of the pages.
constexpr size_t kTipCapacity = 1024;

}  // namespace

bool COXToolTipCtrl::Create(CWnd* parent) {
    if (!CToolTipCtrl::Create(parent, TTS_ALWAYSTIP)) return false;
    Activate(true);
    return true;
}

TTTOOLINFOW COXToolTipCtrl::ToolOf(HWND control) const {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

void COXToolTipCtrl::AddControlTip(HWND control, std::wstring_view text) const {
    if (!GetSafeHwnd() || !control) return;
    std::wstring tip(text);
    TTTOOLINFOW tool = ToolOf(control);
    tool.lpszText = tip.data();
    if (SendMessage(TTM_GETTOOLCOUNT) > 0 && !ControlTip(control).empty())
        SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    else
        SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void COXToolTipCtrl::RemoveControlTips(HWND control) const {
    if (!GetSafeHwnd() || !control) return;
    TTTOOLINFOW tool = ToolOf(control);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::wstring COXToolTipCtrl::ControlTip(HWND control) const {
    if (!GetSafeHwnd() || !control) return {};
    std::array<wchar_t, kTipCapacity> text{};
    TTTOOLINFOW tool = ToolOf(control);
    tool.lpszText = text.data();
    if (!SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return {};
    tool.lpszText = text.data();
    SendMessage(TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    return text.data();
}

}  // namespace zelk
