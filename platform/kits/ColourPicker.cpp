#include "platform/kits/ColourPicker.h"

#include <commdlg.h>

#include "platform/Gdi.h"

namespace zelk {

namespace {

constexpr int kSwatchInset = 4;
constexpr int kFocusInset = 2;

// The dialog, sized and filled by now, opens over the panel and whole on the screen, wherever the button
// stands.
UINT_PTR CALLBACK PlaceDialog(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return 0;
    CentreOverOwner(dialog);
    return TRUE;
}

}  // namespace

CXColourPicker::CXColourPicker() {
    m_custom.fill(RGB(255, 255, 255));
    OnReflectedCommand(BN_CLICKED, &CXColourPicker::OnClicked);
}

void CXColourPicker::PreSubclassWindow() {
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

void CXColourPicker::SetColour(COLORREF colour) {
    m_colour = colour;
    if (GetSafeHwnd()) Invalidate(false);
}

void CXColourPicker::Pick(COLORREF colour) {
    SetColour(colour);
    if (const HWND parent = GetParentHandle())
        ::SendMessageW(parent, kColourPicked, colour, static_cast<LPARAM>(GetDlgCtrlID()));
}

Answer CXColourPicker::OnClicked() {
    CHOOSECOLORW choice{};
    choice.lStructSize = sizeof choice;
    // Owned by the top-level window, which it keeps from input while it is open.
    choice.hwndOwner = GetAncestor(GetSafeHwnd(), GA_ROOT);
    choice.rgbResult = m_colour;
    choice.lpCustColors = m_custom.data();
    choice.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
    choice.lpfnHook = PlaceDialog;
    if (ChooseColorW(&choice)) Pick(choice.rgbResult);
    // The parent hears of a pick only, never of the click that opened the dialog.
    return LRESULT{0};
}

void CXColourPicker::DrawItem(DRAWITEMSTRUCT& item) {
    const RECT face = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    RECT edge = face;
    DrawFrameControl(item.hDC, &edge, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));

    RECT swatch = face;
    InflateRect(&swatch, -kSwatchInset, -kSwatchInset);
    if (pressed) OffsetRect(&swatch, 1, 1);
    const COLORREF shown = disabled ? GetSysColor(COLOR_BTNFACE) : m_colour;
    const CBrush fill(shown);
    FillRect(item.hDC, &swatch, fill.Get());
    FrameRect(item.hDC, &swatch, static_cast<HBRUSH>(GetStockObject(disabled ? GRAY_BRUSH : BLACK_BRUSH)));
    if (item.itemState & ODS_FOCUS) {
        RECT focus = face;
        InflateRect(&focus, -kFocusInset, -kFocusInset);
        DrawFocusRect(item.hDC, &focus);
    }
}

void ExchangeColour(CDataExchange& dx, UINT id, CXColourPicker& picker, COLORREF& value) {
    dx.Control(id, picker);
    if (!picker.GetSafeHwnd()) return;
    if (dx.Saving())
        value = picker.GetColour();
    else if (picker.GetColour() != value)
        picker.SetColour(value);
}

}  // namespace zelk
