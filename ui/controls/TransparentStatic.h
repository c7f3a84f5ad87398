// The transparent text label of the pages: it draws its text over a copy of its parent's pixels and
// never fills its rectangle with a colour of its own. The text it draws is its own, kept apart from the
// window text: SetWindowText changes what is drawn, not what GetWindowText returns.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/Controls.h"
#include "platform/kits/ParentBackground.h"

namespace zelk {

class CTransparentStatic : public CStatic {
  public:
    CTransparentStatic();

    bool Create(std::wstring_view text, DWORD style, const RECT& rect, CWnd* parent, UINT id = kNoId);
    // Sets the text colour and the disabled colour derived from it; until then the text is drawn in
    // the DC's default colour. Shows at the next paint.
    void SetTextColor(COLORREF color);
    // What the label shows: the text last set, which the window's own text does not follow.
    const std::wstring& Text() const { return m_text; }

  protected:
    // Called first in every paint, before any colour is read; the skinned label takes the theme here.
    virtual void RefreshSkin() {}

    CParentBackground m_background;

  private:
    void OnPaint();
    LRESULT OnSetText(WPARAM, LPARAM lParam);

    COLORREF m_textColor = 0xFFFFFF;
    COLORREF m_disabledColor = 0x808080;
    bool m_customColors = false;
    bool m_enabled = true;
    std::wstring m_text;
};

}  // namespace zelk
