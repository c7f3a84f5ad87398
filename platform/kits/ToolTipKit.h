// The tooltip kit: one tooltip window over a dialog that holds a tip for each of its controls. The
// dialog relays its messages to it, so a tip shows when the pointer rests on its control.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/ToolTip.h"

namespace zelk {

class COXToolTipCtrl : public CToolTipCtrl {
  public:
    bool Create(CWnd* parent);
    void SetMaxWidth(int width) const { SendMessage(TTM_SETMAXTIPWIDTH, 0, width); }
    // A control keeps one tip: adding again replaces its text.
    void AddControlTip(HWND control, std::wstring_view text) const;
    void RemoveControlTips(HWND control) const;
    void RelayMessage(const MSG& message) const {
        if (GetSafeHwnd()) RelayEvent(message);
    }
    // The control's tip, empty when it has none.
    std::wstring ControlTip(HWND control) const;

  private:
    TTTOOLINFOW ToolOf(HWND control) const;
};

}  // namespace zelk
