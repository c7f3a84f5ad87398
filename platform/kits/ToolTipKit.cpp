/*
 * Stores tips and sends them to a tooltip window that is made late. Adding, replacing or removing
 * a tip changes the stored copy first and the window only if it exists. RelayMessage makes the
 * window at the first mouse move over a tip's place, and MakeWindow then sends it everything
 * stored so far. Create must come first, since without an owner no tip is taken and no window
 * made.
 */
#include "platform/kits/ToolTipKit.h"

#include <windowsx.h>

#include <algorithm>

namespace zelk {

namespace {

// The id of the one tip over a rectangle.
constexpr UINT_PTR kAreaTool = 1;

}  // namespace

void COXToolTipCtrl::Create(CWnd* owner) {
    m_owner = owner;
}

HWND COXToolTipCtrl::Owner() const {
    return m_owner ? m_owner->GetSafeHwnd() : nullptr;
}

COXToolTipCtrl::ControlTipText* COXToolTipCtrl::FindControlTip(HWND control) const {
    // The pointer returned goes into the vector, so it holds only until a tip is added or removed.
    const auto held = std::find_if(m_controlTips.begin(), m_controlTips.end(),
                                   [&](const ControlTipText& tip) { return tip.control == control; });
    return held != m_controlTips.end() ? &*held : nullptr;
}

void COXToolTipCtrl::SetMaxWidth(int width) {
    m_maxWidth = width;
    if (GetSafeHwnd()) SendMessage(TTM_SETMAXTIPWIDTH, 0, width);
}

void COXToolTipCtrl::AddControlTip(HWND control, std::wstring_view text) const {
    if (!Owner() || !control) return;
    ControlTipText* held = FindControlTip(control);
    // Noted before the tip is stored, because the window must be told to add an unknown tool but
    // to update a known one.
    const bool replace = held != nullptr;
    ControlTipText& tip = replace ? *held : m_controlTips.emplace_back(ControlTipText{control, {}});
    tip.text = text;
    if (GetSafeHwnd()) SendControlTip(tip, replace);
}

void COXToolTipCtrl::RemoveControlTips(HWND control) const {
    if (!control) return;
    std::erase_if(m_controlTips, [&](const ControlTipText& tip) { return tip.control == control; });
    if (!GetSafeHwnd()) return;
    TTTOOLINFOW tool = ToolOf(control);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::wstring COXToolTipCtrl::ControlTip(HWND control) const {
    const ControlTipText* held = control ? FindControlTip(control) : nullptr;
    return held ? held->text : std::wstring();
}

void COXToolTipCtrl::AddTool(std::wstring_view text, const RECT& rect) const {
    if (!Owner()) return;
    m_areaTip = AreaTip{std::wstring(text), rect};
    if (GetSafeHwnd()) SendAreaTip(*m_areaTip);
}

void COXToolTipCtrl::RemoveTool() const {
    m_areaTip.reset();
    if (!GetSafeHwnd()) return;
    TTTOOLINFOW tool = AreaTool();
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::wstring COXToolTipCtrl::GetToolText() const {
    return m_areaTip ? m_areaTip->text : std::wstring();
}

void COXToolTipCtrl::RelayMessage(const MSG& message) {
    // A pointer that reaches a tip's place moves there first.
    if (!GetSafeHwnd() && !(message.message == WM_MOUSEMOVE && Reaches(message) && MakeWindow())) return;
    // The move that made the window is relayed too, so the tip's delay starts with it.
    RelayEvent(message);
}

void COXToolTipCtrl::Enable(bool enabled) const {
    if (!GetSafeHwnd()) return;
    if (!enabled) {
        // A pointer that has left every tip also stops one that is still waiting to show.
        const MSG away{Owner(), WM_MOUSEMOVE, 0, MAKELPARAM(-1, -1), 0, {-1, -1}};
        RelayEvent(away);
    }
    Activate(enabled);
}

bool COXToolTipCtrl::Reaches(const MSG& message) const {
    // A control may have child windows that get the mouse in its place, such as the edit field of
    // a combo box; they count as the control.
    for (const ControlTipText& tip : m_controlTips)
        if (message.hwnd == tip.control || ::IsChild(tip.control, message.hwnd)) return true;
    if (!m_areaTip || message.hwnd != Owner()) return false;
    const POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    return PtInRect(&m_areaTip->rect, at) != FALSE;
}

bool COXToolTipCtrl::MakeWindow() {
    if (!Owner() || !CToolTipCtrl::Create(m_owner, TTS_ALWAYSTIP | TTS_NOPREFIX)) return false;
    // A new window knows none of the settings made before it, so the width and the tips are sent
    // now.
    if (m_maxWidth) SendMessage(TTM_SETMAXTIPWIDTH, 0, *m_maxWidth);
    Activate(true);
    for (const ControlTipText& tip : m_controlTips)
        SendControlTip(tip, false);
    if (m_areaTip) SendAreaTip(*m_areaTip);
    return true;
}

void COXToolTipCtrl::SendControlTip(const ControlTipText& tip, bool replace) const {
    // The tool structure wants a writable, null-terminated string; this local copy lives until
    // SendMessage returns.
    std::wstring text = tip.text;
    TTTOOLINFOW tool = ToolOf(tip.control);
    tool.lpszText = text.data();
    SendMessage(replace ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void COXToolTipCtrl::SendAreaTip(const AreaTip& tip) const {
    std::wstring text = tip.text;
    TTTOOLINFOW tool = AreaTool();
    tool.rect = tip.rect;
    tool.lpszText = text.data();
    SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

TTTOOLINFOW COXToolTipCtrl::ToolOf(HWND control) const {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tool is the control's window itself, and the tooltip subclasses it to see its mouse
    // messages. The area tool has neither flag and depends on relayed messages.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

TTTOOLINFOW COXToolTipCtrl::AreaTool() const {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = Owner();
    tool.uId = kAreaTool;
    return tool;
}

}  // namespace zelk
