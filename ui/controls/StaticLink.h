// A text label that is a hyperlink: drawn underlined in the link colour, it opens its link with the
// shell when clicked and from then on shows the visited colour.
#pragma once

#include <windows.h>

#include <string>

#include "platform/Controls.h"
#include "platform/Gdi.h"

namespace zelk {

class CStaticLink : public CStatic {
  public:
    CStaticLink();

    // Empty opens the control's own text.
    std::wstring m_link;
    COLORREF m_unvisitedColor = RGB(0, 0, 255);
    COLORREF m_visitedColor = RGB(128, 0, 128);
    int m_visited = 0;

  private:
    Answer CtlColor(WPARAM dc, LPARAM);
    void OnClicked();

    CFont m_underlined;
};

}  // namespace zelk
