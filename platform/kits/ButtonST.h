// The button kit: a push button that draws itself, with a picture (a bitmap with a transparent colour,
// or an icon) for the pointer over it and one for the pointer away, a caption over the picture, three
// caption colours, and a copy of its parent's background to draw over. A button made with the
// BS_CHECKBOX or BS_AUTOCHECKBOX style keeps a check state of its own, toggles it before its parent
// hears BN_CLICKED, and shows the "over" picture while checked. Tooltips are a kit of their own.
#pragma once

#include <windows.h>

#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/Owner.h"
#include "platform/kits/ParentBackground.h"

namespace zelk {

class CButtonST : public CButton {
  public:
    // The caption colours: pointer over the button, pointer away, button focused.
    enum class TextColor { In, Out, Focus };

    CButtonST();

    // The paint hook: the first thing that the button's drawing does. Skinned buttons take their
    // colours and drop their background copy here.
    virtual void RefreshSkin() {}

    // Pictures from bitmap resources of this module, each drawn without its transparent colour; an
    // id of 0 leaves that picture out. False when the first one does not load.
    bool SetBitmaps(UINT in, COLORREF inTransparent, UINT out = 0, COLORREF outTransparent = 0);
    // Pictures from bitmaps that the button takes over.
    void SetBitmaps(GdiBitmap in, COLORREF inTransparent, GdiBitmap out = {}, COLORREF outTransparent = 0);
    // Icons that the button takes over, drawn at their own size.
    void SetIcon(IconHandle in, IconHandle out = {});
    // Resizes the window to its first picture.
    void SizeToContent() const;

    // Defaults: opaque, border and pointer reaction on, no focus rectangle, captions in the system
    // button text colour. Each change shows at the next paint.
    void DrawTransparent(bool transparent) { m_transparent = transparent; }
    void DrawBorder(bool border) { m_border = border; }
    void SetTrackPointer(bool track) { m_trackPointer = track; }
    void DrawFocusRectangle(bool focus) { m_focusRect = focus; }
    void SetTextColor(TextColor which, COLORREF color);

    bool IsCheckBox() const { return m_checkBox; }
    bool IsPushButton() const override { return !m_checkBox; }
    bool IsPointerOver() const { return m_over; }
    // Lets the copy of the parent's background go, so that the next paint copies it again: for whoever
    // changes the window's background.
    void DropBackground() { m_background.Drop(); }

  protected:
    void PreSubclassWindow() override;
    void DrawItem(DRAWITEMSTRUCT& item) override;
    // The face under the picture of an opaque button.
    virtual void DrawFace(const CDC& dc, const RECT& rect, UINT itemState);

  private:
    struct Picture {
        GdiBitmap bitmap;
        IconHandle icon;
        COLORREF transparent = 0;
        SIZE size{};
        explicit operator bool() const { return bitmap || icon; }
    };

    const Picture& CurrentPicture() const;
    void DrawPicture(const CDC& dc, const RECT& rect, const Picture& picture, bool shifted,
                     bool disabled) const;
    void DrawCaption(const CDC& dc, RECT rect, UINT itemState) const;

    Answer OnClicked();
    Answer OnMouseMove();
    void OnMouseLeave();
    Answer OnGetCheck();
    Answer OnSetCheck(WPARAM state, LPARAM);

    Picture m_in;
    Picture m_out;
    COLORREF m_textIn;
    COLORREF m_textOut;
    COLORREF m_textFocus;
    bool m_transparent = false;
    bool m_border = true;
    bool m_trackPointer = true;
    bool m_focusRect = false;
    bool m_checkBox = false;
    bool m_checked = false;
    bool m_over = false;
    CParentBackground m_background;
};

// The kit's button that draws an opaque face with the system's visual styles when they are on.
class CXPStyleButtonST : public CButtonST {
  public:
    // Off: the face is always the kit's own.
    void UseVisualStyles(bool use) { m_visualStyles = use; }

  protected:
    void DrawFace(const CDC& dc, const RECT& rect, UINT itemState) override;

  private:
    bool m_visualStyles = true;
};

}  // namespace zelk
