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
};

}  // namespace zelk
