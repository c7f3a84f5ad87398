// The tooltip kit: one tooltip window over a part of its owner, whose tip can be replaced, wrapped at a
// maximum width.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <string_view>

#include "platform/ToolTip.h"

namespace zelk {

class COXToolTipCtrl : public CToolTipCtrl {
  public:
    bool Create(CWnd* owner) {
        m_owner = owner ? owner->GetSafeHwnd() : nullptr;
        return CToolTipCtrl::Create(owner, TTS_ALWAYSTIP | TTS_NOPREFIX);
    }
    void SetMaxTipWidth(int width) const { SendMessage(TTM_SETMAXTIPWIDTH, 0, width); }
    // The one tip of this tooltip over the rectangle of the owner, in its client coordinates.
    void AddTool(std::wstring_view text, const RECT& rect) const {
        std::wstring tip(text);
        TTTOOLINFOW tool = Tool();
        tool.uFlags = 0;
        tool.rect = rect;
        tool.lpszText = tip.data();
        SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    void RemoveTool() const {
        TTTOOLINFOW tool = Tool();
        SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // The tip's text, empty while there is none.
    std::wstring GetToolText() const {
        wchar_t text[256] = {};
        TTTOOLINFOW tool = Tool();
        tool.lpszText = text;
        SendMessage(TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
        return text;
    }

  private:
    TTTOOLINFOW Tool() const {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = m_owner;
        tool.uId = 1;
        return tool;
    }

    HWND m_owner = nullptr;
};

}  // namespace zelk
