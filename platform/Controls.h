// The standard controls as thin windows: each offers the operations of its control class that the panel
// uses. A group box is a CButton. Owner-drawn buttons and combo boxes paint in their DrawItem, which
// answers the reflected WM_DRAWITEM, so their parent never sees it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/Window.h"

namespace zelk {

class CButton : public CWnd {
  public:
    CButton();
    bool Create(std::wstring_view text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_BUTTONW, text, style, rect, parent, id);
    }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int state) const { SendMessage(BM_SETCHECK, static_cast<WPARAM>(state)); }
    void SetButtonStyle(UINT style, bool redraw = true) const { SendMessage(BM_SETSTYLE, style, redraw); }
    // Whether Enter presses it: a push button by its style. Owner-drawn ones answer for themselves.
    virtual bool IsPushButton() const;

  protected:
    virtual void DrawItem(DRAWITEMSTRUCT&) {}
};

// Whether the window is a push button: a button object says so itself, another window of the button class
// by its style.
bool IsPushButton(HWND window);

class CStatic : public CWnd {
  public:
    // Labels made in code carry this id.
    static constexpr UINT kNoId = 0xFFFF;

    bool Create(std::wstring_view text, DWORD style, const RECT& rect, CWnd* parent, UINT id = kNoId) {
        return CWnd::Create(WC_STATICW, text, style, rect, parent, id);
    }
};

class CSliderCtrl : public CWnd {
  public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(TRACKBAR_CLASSW, L"", style, rect, parent, id);
    }
    int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
    void SetPos(int position) const { SendMessage(TBM_SETPOS, TRUE, position); }
    void SetRange(int minimum, int maximum, bool redraw = false) const;
    int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
    void SetTicFreq(int frequency) const { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }
    int GetNumTics() const { return static_cast<int>(SendMessage(TBM_GETNUMTICS)); }
    void SetPageSize(int size) const { SendMessage(TBM_SETPAGESIZE, 0, size); }
    int GetPageSize() const { return static_cast<int>(SendMessage(TBM_GETPAGESIZE)); }
    void SetLineSize(int size) const { SendMessage(TBM_SETLINESIZE, 0, size); }
    RECT GetChannelRect() const;
    RECT GetThumbRect() const;
};

class CComboBox : public CWnd {
  public:
    CComboBox();
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_COMBOBOXW, L"", style, rect, parent, id);
    }
    // The index of the new item, or CB_ERR.
    int AddString(std::wstring_view text) const;
    int InsertString(int index, std::wstring_view text) const;
    int DeleteString(int index) const { return static_cast<int>(SendMessage(CB_DELETESTRING, Index(index))); }
    void ResetContent() const { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) const { return static_cast<int>(SendMessage(CB_SETCURSEL, Index(index))); }
    DWORD_PTR GetItemData(int index) const {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, Index(index)));
    }
    void SetItemData(int index, DWORD_PTR data) const {
        SendMessage(CB_SETITEMDATA, Index(index), static_cast<LPARAM>(data));
    }
    // The text of an item; empty for an index outside the list.
    std::wstring GetLBText(int index) const;
    bool GetDroppedState() const { return SendMessage(CB_GETDROPPEDSTATE) != 0; }
    void SetDroppedWidth(int width) const { SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width)); }

  protected:
    virtual void DrawItem(DRAWITEMSTRUCT&) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT&) {}

  private:
    static WPARAM Index(int index) { return static_cast<WPARAM>(index); }
};

class CListBox : public CWnd {
  public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_LISTBOXW, L"", style, rect, parent, id);
    }
    int AddString(std::wstring_view text) const;
    void ResetContent() const { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    void SetCurSel(int index) const { SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)); }
    DWORD_PTR GetItemData(int index) const {
        return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    void SetItemData(int index, DWORD_PTR data) const {
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
    }
    // The text of an item; empty for an index outside the list.
    std::wstring GetText(int index) const;
};

class CTreeCtrl : public CWnd {
  public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_TREEVIEWW, L"", style, rect, parent, id);
    }
    HTREEITEM InsertItem(std::wstring_view text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST,
                         LPARAM data = 0) const;
    void DeleteAllItems() const { SendMessage(TVM_DELETEITEM, 0, Item(TVI_ROOT)); }
    bool SelectItem(HTREEITEM item) const { return SendMessage(TVM_SELECTITEM, TVGN_CARET, Item(item)) != 0; }
    bool Expand(HTREEITEM item, UINT action) const {
        return SendMessage(TVM_EXPAND, action, Item(item)) != 0;
    }
    // TVGN_CARET, TVGN_CHILD, TVGN_NEXT, TVGN_PARENT, TVGN_FIRSTVISIBLE, TVGN_NEXTVISIBLE...
    HTREEITEM GetNextItem(HTREEITEM item, UINT relation) const;
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    LPARAM GetItemData(HTREEITEM item) const;
    bool SetItemData(HTREEITEM item, LPARAM data) const;
    std::wstring GetItemText(HTREEITEM item) const;
    // The item's rectangle, of its text alone or of its whole row; none for an item out of view.
    std::optional<RECT> GetItemRect(HTREEITEM item, bool textOnly) const;

  private:
    static LPARAM Item(HTREEITEM item) { return reinterpret_cast<LPARAM>(item); }
};

}  // namespace zelk
