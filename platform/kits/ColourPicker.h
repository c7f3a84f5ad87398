// The colour-picker kit: a small button that shows its colour as a swatch and, when clicked, opens the
// system's colour dialog at that colour. When the user picks one, the button takes it and tells its
// parent with kColourPicked. Owners move the colour in and out with ExchangeColour in their data
// exchange.
#pragma once

#include <windows.h>

#include <array>

#include "platform/Controls.h"
#include "platform/Dialog.h"

namespace zelk {

// Sent to the parent when the user has picked a colour: wParam the colour, lParam the picker's id.
inline constexpr UINT kColourPicked = WM_USER + 1001;

class CXColourPicker : public CButton {
  public:
    CXColourPicker();

    COLORREF GetColour() const { return m_colour; }
    // Shows at the next paint; the parent is not told.
    void SetColour(COLORREF colour);
    // What a pick in the dialog does: the button takes the colour, redraws and tells its parent.
    void Pick(COLORREF colour);
    bool IsPushButton() const override { return true; }

  protected:
    void PreSubclassWindow() override;
    void DrawItem(DRAWITEMSTRUCT& item) override;

  private:
    Answer OnClicked();

    COLORREF m_colour = 0;
    // The dialog's sixteen custom colours, kept for the button's life.
    std::array<COLORREF, 16> m_custom{};
};

// Loading sets the picker's colour from the value; saving copies the picker's colour into it.
void ExchangeColour(CDataExchange& dx, UINT id, CXColourPicker& picker, COLORREF& value);

}  // namespace zelk
