// A tooltip window: tools are added to it, and the messages of the windows it serves are relayed to it
// so that it sees the pointer rest.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <string_view>

#include "platform/Window.h"

namespace zelk {

class CToolTipCtrl : public CWnd {
  public:
    bool Create(CWnd* parent, DWORD style = 0) {
        return CWnd::Create(TOOLTIPS_CLASSW, L"", WS_POPUP | style, RECT{}, parent, 0);
    }
    void Activate(bool active) const { SendMessage(TTM_ACTIVATE, active); }
    void RelayEvent(const MSG& message) const {
        SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
    }
    // A tool that covers the whole window and shows the text.
    bool AddTool(const CWnd& window, std::wstring_view text) const {
        std::wstring tip(text);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window.GetSafeHwnd();
        tool.uId = reinterpret_cast<UINT_PTR>(window.GetSafeHwnd());
        tool.lpszText = tip.data();
        return SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
    }
    // A tool of the window's own id that covers the rectangle of its client area.
    bool AddTool(const CWnd& window, std::wstring_view text, const RECT& rect, UINT_PTR id) const {
        std::wstring tip(text);
        TTTOOLINFOW tool = ToolOf(window, id);
        tool.uFlags = TTF_SUBCLASS;
        tool.rect = rect;
        tool.lpszText = tip.data();
        return SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
    }
    void UpdateTipText(const CWnd& window, std::wstring_view text, UINT_PTR id) const {
        std::wstring tip(text);
        TTTOOLINFOW tool = ToolOf(window, id);
        tool.lpszText = tip.data();
        SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }

  private:
    static TTTOOLINFOW ToolOf(const CWnd& window, UINT_PTR id) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window.GetSafeHwnd();
        tool.uId = id;
        return tool;
    }
};

}  // namespace zelk
