// CCheckComboBox: a drop-down list whose items each carry a check box. The user ticks items in the
// open list, or with the list closed ticks the selected item by clicking its box in the selection field
// or pressing the space bar. Each change reaches the parent as WM_COMMAND with notification code 0.
// The window comes from a template as CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/Controls.h"

namespace zelk {

// The notification code of a changed check state.
inline constexpr UINT kCheckChanged = 0;

class CCheckComboBox : public CComboBox {
  public:
    CCheckComboBox();
    // The list belongs to the combo box: it is let go here and destroyed with the combo box.
    ~CCheckComboBox() override { m_list.UnsubclassWindow(); }

    // Throw std::out_of_range for an index outside the items.
    bool GetCheck(int index) const;
    // Returns the previous state; repaints only when the state changes.
    bool SetCheck(int index, bool check);

  protected:
    void DrawItem(DRAWITEMSTRUCT& item) override;
    void MeasureItem(MEASUREITEMSTRUCT& item) override;

  private:
    // The drop-down list, subclassed at its first colour request: a click on an item's box ticks it
    // and keeps the list open, a click on its text selects it and closes the list.
    class CheckList : public CWnd {
      public:
        explicit CheckList(CCheckComboBox& combo);
        // Ticks or unticks the highlighted item, if there is one.
        void ToggleHighlighted();

      private:
        Answer OnChar(WPARAM character, LPARAM flags);
        Answer OnLButtonUp();
        Answer OnLButtonDown(WPARAM, LPARAM point);

        CCheckComboBox& m_combo;
        bool m_passButtonUp = false;  // the next button-up selects and closes
    };

    Answer OnChar(WPARAM character, LPARAM flags);
    Answer OnKeyDown(WPARAM key, LPARAM);
    Answer OnLButtonDown(WPARAM, LPARAM point);
    Answer OnAddString(WPARAM, LPARAM);
    Answer OnDeleteString(WPARAM index, LPARAM);
    Answer OnResetContent();
    Answer OnCtlColorListBox(WPARAM, LPARAM list);

    // Toggles the item and tells the parent.
    void Toggle(int index);
    void NotifyCheckChanged() const;
    // The width of the check box at the left of an item, for the font of this DC.
    static int CheckWidth(HDC dc);
    bool ValidIndex(int index) const { return index >= 0 && static_cast<size_t>(index) < m_checks.size(); }

    std::vector<BYTE> m_checks;
    CheckList m_list;
    bool m_itemHeightSet = false;
};

}  // namespace zelk
