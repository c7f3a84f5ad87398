// The tooltip kit: one tooltip over a dialog that holds a tip for each of its controls, or one tip over
// a rectangle of its owner, whose text can be replaced. The owner relays its messages to it, so a tip
// shows when the pointer rests on its place. The kit keeps the tips itself and makes its window only when
// the pointer first reaches one of them: a page full of tips costs no window until then.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ToolTip.h"

namespace zelk {

class COXToolTipCtrl : public CToolTipCtrl {
  public:
    void Create(CWnd* owner);
    // Tips wider than this wrap.
    void SetMaxWidth(int width);
    // A control keeps one tip: adding again replaces its text.
    void AddControlTip(HWND control, std::wstring_view text) const;
    void RemoveControlTips(HWND control) const;
    void RelayMessage(const MSG& message);
    // Off: the tip that shows goes and none shows until it is on again; for an owner that opens a menu
    // over its tips.
    void Enable(bool enabled) const;
    // The control's tip, empty when it has none.
    std::wstring ControlTip(HWND control) const;

    // The one tip over a rectangle of the owner, in its client coordinates.
    void AddTool(std::wstring_view text, const RECT& rect) const;
    void RemoveTool() const;
    // That tip's text, empty while there is none.
    std::wstring GetToolText() const;

  private:
    struct ControlTipText {
        HWND control;
        std::wstring text;
    };
    struct AreaTip {
        std::wstring text;
        RECT rect;
    };

    HWND Owner() const;
    ControlTipText* FindControlTip(HWND control) const;
    // Whether the pointer's move is over one of the tips' places.
    bool Reaches(const MSG& message) const;
    bool MakeWindow();
    void SendControlTip(const ControlTipText& tip, bool replace) const;
    void SendAreaTip(const AreaTip& tip) const;
    TTTOOLINFOW ToolOf(HWND control) const;
    TTTOOLINFOW AreaTool() const;

    CWnd* m_owner = nullptr;
    std::optional<int> m_maxWidth;
    // The tips, kept here whether or not the window exists yet; they change while the owner draws.
    mutable std::vector<ControlTipText> m_controlTips;
    mutable std::optional<AreaTip> m_areaTip;
};

}  // namespace zelk
