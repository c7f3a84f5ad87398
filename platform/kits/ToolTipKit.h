// The tooltip kit: one tooltip window over a dialog that holds a tip for each of its controls, or one
// tip over a rectangle of its owner, whose text can be replaced. The owner relays its messages to it,
// so a tip shows when the pointer rests on its place.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/ToolTip.h"

namespace zelk {

class COXToolTipCtrl : public CToolTipCtrl {
  public:
    bool Create(CWnd* owner);
    // Tips wider than this wrap.
    void SetMaxWidth(int width) const { SendMessage(TTM_SETMAXTIPWIDTH, 0, width); }
    // A control keeps one tip: adding again replaces its text.
    void AddControlTip(HWND control, std::wstring_view text) const;
    void RemoveControlTips(HWND control) const;
    void RelayMessage(const MSG& message) const {
        if (GetSafeHwnd()) RelayEvent(message);
    }
    // The control's tip, empty when it has none.
    std::wstring ControlTip(HWND control) const;

    // The one tip over a rectangle of the owner, in its client coordinates.
    void AddTool(std::wstring_view text, const RECT& rect) const;
    void RemoveTool() const;
    // That tip's text, empty while there is none.
    std::wstring GetToolText() const;

  private:
    TTTOOLINFOW ToolOf(HWND control) const;
    TTTOOLINFOW AreaTool() const;
    std::wstring TextOf(TTTOOLINFOW tool) const;

    HWND m_owner = nullptr;
};

}  // namespace zelk
