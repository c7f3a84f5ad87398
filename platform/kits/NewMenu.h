// The icon menu kit: a pop-up menu whose items it draws itself, each with a 32 by 32 picture beside its
// text and the default item in bold. The owner window passes its WM_MEASUREITEM and WM_DRAWITEM of menus
// to MeasureItem and DrawItem; chosen commands reach the owner as WM_COMMAND.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Owner.h"

namespace zelk {

class CWnd;

// What an item of the kit's menus shows; a separator has no text and no picture.
struct CNewMenuItem {
    UINT id = 0;
    std::wstring text;
    CBitmap icon;  // a magenta-keyed bitmap resource, or none
    bool separator = false;
};

class CNewMenu {
  public:
    static constexpr int kIconSize = 32;

    CNewMenu();
    ~CNewMenu();
    CNewMenu(const CNewMenu&) = delete;
    CNewMenu& operator=(const CNewMenu&) = delete;

    // The picture is a bitmap resource of this module; 0 shows none.
    void AppendItem(UINT id, std::wstring text, UINT bitmapId = 0);
    void AppendSeparator();
    // The item at the position is drawn in bold and chosen by a double click.
    void SetDefaultItem(UINT position) const;
    // Returns when the menu closes; the command, if any, is posted to the owner.
    void TrackPopupMenu(UINT flags, POINT screen, const CWnd& owner) const;

    // For the owner's messages; false for an item that no menu of the kit made.
    static bool MeasureItem(MEASUREITEMSTRUCT& item);
    static bool DrawItem(const DRAWITEMSTRUCT& item);
    // The record of the item at a position of a menu that the kit made; null for any other.
    static const CNewMenuItem* ItemOf(HMENU menu, UINT position);

  private:
    void Append(std::unique_ptr<CNewMenuItem> item, UINT type);
    // The item of this menu that the data names; null for anything else.
    const CNewMenuItem* Find(ULONG_PTR data) const;
    static const CNewMenu* Of(HMENU menu);

    MenuHandle m_menu;
    std::vector<std::unique_ptr<CNewMenuItem>> m_items;
};

}  // namespace zelk
