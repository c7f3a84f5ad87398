#include "platform/kits/ToolTipKit.h"

#include <array>

namespace zelk {

namespace {

// Long enough for every tip of the pages.
constexpr size_t kTipCapacity = 1024;

// The id of the one tip over a rectangle.
constexpr UINT_PTR kAreaTool = 1;

}  // namespace

bool COXToolTipCtrl::Create(CWnd* owner) {
    m_owner = owner ? owner->GetSafeHwnd() : nullptr;
    if (!CToolTipCtrl::Create(owner, TTS_ALWAYSTIP | TTS_NOPREFIX)) return false;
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
    return TextOf(ToolOf(control));
}

TTTOOLINFOW COXToolTipCtrl::AreaTool() const {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = m_owner;
    tool.uId = kAreaTool;
    return tool;
}

void COXToolTipCtrl::AddTool(std::wstring_view text, const RECT& rect) const {
    if (!GetSafeHwnd()) return;
    std::wstring tip(text);
    TTTOOLINFOW tool = AreaTool();
    tool.rect = rect;
    tool.lpszText = tip.data();
    SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void COXToolTipCtrl::RemoveTool() const {
    if (!GetSafeHwnd()) return;
    TTTOOLINFOW tool = AreaTool();
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::wstring COXToolTipCtrl::GetToolText() const {
    return GetSafeHwnd() ? TextOf(AreaTool()) : std::wstring();
}

std::wstring COXToolTipCtrl::TextOf(TTTOOLINFOW tool) const {
    std::array<wchar_t, kTipCapacity> text{};
    tool.lpszText = text.data();
    if (!SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return {};
    tool.lpszText = text.data();
    SendMessage(TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    return text.data();
}

}  // namespace zelk
