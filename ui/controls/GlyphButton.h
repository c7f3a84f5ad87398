// The owner-drawn check box and radio button: a glyph for the state and a label beside it, drawn over
// the skinned background. The state lives in the object, not in the button window: owners set and read
// the checked member, and read it after BN_CLICKED, which reaches the parent once the control has
// updated itself. A radio button unchecks the rest of its dialog group by posting them
// WM_RADIO_UNCHECK.
#pragma once

#include <windows.h>

#include "platform/Controls.h"
#include "platform/ToolTip.h"
#include "platform/kits/ParentBackground.h"
#include "ui/drawing/BitmapEx.h"

namespace zelk {

// Posted to the other items of a radio button's group: wParam the new state (always 0), lParam 0.
inline constexpr UINT WM_RADIO_UNCHECK = WM_USER + 4999;

// What the check box and the radio button share: glyphs, label, colours, hover and focus.
class CGlyphButton : public CButton {
  public:
    // Text and hover colours; a hover colour of 0 keeps the one before. The disabled colour follows
    // the text colour, and the label no longer uses the system colours. Shows at the next paint.
    void SetTextColor(COLORREF normal, COLORREF hover);

    CBitmapEx m_checkedGlyph;
    CBitmapEx m_uncheckedGlyph;
    BOOL m_checked = FALSE;
    // TRUE draws the glyph with the glyph colour left out (0: the glyph's top-left pixel colour).
    BOOL m_transparentGlyph = FALSE;
    COLORREF m_glyphColor = kMagenta;
    // Owners may add a tool and activate it; it stays inactive until then.
    CToolTipCtrl m_tooltip;

  protected:
    CGlyphButton();

    void DrawItem(DRAWITEMSTRUCT& item) override;
    // Called first in every paint, before any colour is read; the skinned controls take the theme here.
    virtual void RefreshSkin() {}
    void PreSubclassWindow() override;
    bool PreTranslateMessage(MSG& message) override;

    BOOL m_hover = FALSE;
    COLORREF m_textColor = 0xFFFFFF;
    COLORREF m_hoverColor = 0xFFFFFF;
    COLORREF m_disabledColor = 0x808080;
    BOOL m_customColors = FALSE;
    // The pixels behind the button; a theme that changes the background drops them.
    CParentBackground m_background;

  private:
    void OnPaint();
    void OnSetFocus();
    void OnKillFocus();
    void OnMouseMove(WPARAM keys, LPARAM point);
    void OnCaptureChanged();
    // Paints the glyph of the state; returns its size, none for a glyph that did not load.
    SIZE DrawGlyph(HDC dc);

    bool m_inPaint = false;
};

// A check box: each click toggles it.
class CCheck : public CGlyphButton {
  public:
    CCheck();

  private:
    Answer OnClicked();
};

// A radio button: a click checks it and unchecks the rest of its group.
class CTRadioButton : public CGlyphButton {
  public:
    CTRadioButton();
    // Checks the button whatever the argument, and unchecks the rest of its group.
    void SetCheck(int);
    // With post, posts WM_RADIO_UNCHECK to every other item of the button's dialog group.
    void UncheckGroup(BOOL post) const;

  private:
    Answer OnClicked();
    LRESULT OnRadioUncheck(WPARAM state, LPARAM);
};

}  // namespace zelk
