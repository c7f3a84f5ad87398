/*
 * Keeps a tick for each combo box item in m_checks, one byte per item, in step with the strings
 * the system control holds, and draws the items with their tick boxes. Messages that add or delete
 * a string go to the default handling first, and the ticks follow its result. Clicks and the space
 * bar end in Toggle, which flips the tick and tells the parent. The closed field handles its own
 * input; for the open list, the system's list window is subclassed through m_list, which calls
 * back into the combo.
 */
#include "ui/controls/CheckComboBox.h"

#include <stdexcept>
#include <string>

#include "platform/Gdi.h"

namespace zelk {

namespace {

constexpr int kCheckPadding = 6;
// Room above and below the text: the box is as tall as the item less a pixel each side, and the system
// draws the tick whole only in a box a little taller than the text.
constexpr int kItemPadding = 4;
constexpr LPARAM kRepeatBit = 1 << 30;  // of a character's key flags: the key was already down
constexpr int kSelectionField = -1;     // the item index of the selection field

}  // namespace

CCheckComboBox::CCheckComboBox() : m_list(*this) {
    On(WM_CHAR, &CCheckComboBox::OnChar);
    On(WM_KEYDOWN, &CCheckComboBox::OnKeyDown);
    On(WM_LBUTTONDOWN, &CCheckComboBox::OnLButtonDown);
    // With double clicks enabled, the second of two quick presses arrives as this message, so
    // without it every other fast click on the box would be lost.
    On(WM_LBUTTONDBLCLK, &CCheckComboBox::OnLButtonDown);
    On(CB_ADDSTRING, &CCheckComboBox::OnAddString);
    On(CB_INSERTSTRING, &CCheckComboBox::OnAddString);
    On(CB_DELETESTRING, &CCheckComboBox::OnDeleteString);
    On(CB_RESETCONTENT, &CCheckComboBox::OnResetContent);
    On(WM_CTLCOLORLISTBOX, &CCheckComboBox::OnCtlColorListBox);
}

bool CCheckComboBox::GetCheck(int index) const {
    if (!ValidIndex(index)) throw std::out_of_range("check combo item");
    return m_checks[static_cast<size_t>(index)] != 0;
}

// Returns the state before the call and repaints only on a change. It does not notify the parent,
// so ticks set from code raise no kCheckChanged; Toggle adds that for user input.
bool CCheckComboBox::SetCheck(int index, bool check) {
    if (!ValidIndex(index)) throw std::out_of_range("check combo item");
    BYTE& state = m_checks[static_cast<size_t>(index)];
    const bool previous = state != 0;
    state = check ? 1 : 0;
    if (previous != check) Invalidate(false);
    return previous;
}

void CCheckComboBox::Toggle(int index) {
    SetCheck(index, !GetCheck(index));
    NotifyCheckChanged();
}

// The message is sent, not posted, so the parent has dealt with it before Toggle returns, and
// GetCheck already gives it the new state.
void CCheckComboBox::NotifyCheckChanged() const {
    const HWND parent = GetParentHandle();
    if (!parent) return;
    ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kCheckChanged),
                   reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

// The width depends on the font selected into dc, so the click handlers select the control's font
// first. Drawing and hit tests share this sum to keep the clickable area on the painted box: a
// height of 16 with no leading gives 22.
int CCheckComboBox::CheckWidth(HDC dc) {
    const TEXTMETRICW metrics = CDC(dc).GetTextMetrics();
    return metrics.tmHeight + metrics.tmExternalLeading + kCheckPadding;
}

// The default handling runs first because only its result tells where the string landed, as in a
// sorted list. Errors are negative and add no tick. A string landing at 1 turns ticks {1, 1} into
// {1, 0, 1}.
Answer CCheckComboBox::OnAddString(WPARAM, LPARAM) {
    const LRESULT index = Default();
    if (index >= 0 && static_cast<size_t>(index) <= m_checks.size())
        m_checks.insert(m_checks.begin() + index, 0);
    return index;
}

// The tick goes only if the string did, and later ticks move down with their items: deleting item
// 0 turns {1, 0, 1} into {0, 1}.
Answer CCheckComboBox::OnDeleteString(WPARAM index, LPARAM) {
    const LRESULT result = Default();
    if (result != CB_ERR && index < m_checks.size())
        m_checks.erase(m_checks.begin() + static_cast<ptrdiff_t>(index));
    return result;
}

Answer CCheckComboBox::OnResetContent() {
    m_checks.clear();
    return Default();
}

// The list window asks its combo box for colours before it paints, which gives the first chance to
// learn its handle. It is subclassed once; the colours themselves are left to the default
// handling.
Answer CCheckComboBox::OnCtlColorListBox(WPARAM, LPARAM list) {
    const HWND window = reinterpret_cast<HWND>(list);
    if (!m_list.GetSafeHwnd() && window && window != GetSafeHwnd()) m_list.SubclassWindow(window);
    return kNotHandled;
}

Answer CCheckComboBox::OnChar(WPARAM character, LPARAM flags) {
    if (character != L' ') return kNotHandled;
    // A held space bar ticks once, not on every repeat.
    if (flags & kRepeatBit) return 0;
    // The open list does not have the focus: the combo box hears its keys and ticks its highlight.
    if (GetDroppedState()) {
        if (m_list.GetSafeHwnd()) m_list.ToggleHighlighted();
        return 0;
    }
    const int selected = GetCurSel();
    if (ValidIndex(selected)) Toggle(selected);
    return 0;
}

// The character message is made from the key press before this handler sees it, so swallowing the
// key here still lets OnChar do the ticking.
Answer CCheckComboBox::OnKeyDown(WPARAM key, LPARAM) {
    // The space bar ticks; it must not open the list.
    if (key == VK_SPACE) return 0;
    return kNotHandled;
}

// Acts only on a closed box with a selected item, and only on its tick area. Any other press goes
// to the default handling, which opens or closes the list.
Answer CCheckComboBox::OnLButtonDown(WPARAM, LPARAM lParam) {
    const int selected = GetCurSel();
    if (GetDroppedState() || !ValidIndex(selected)) return kNotHandled;
    const CClientDC dc(GetSafeHwnd());
    const auto font = dc.Select(GetFont());
    RECT box = GetClientRect();
    box.left = 0;
    box.right = CheckWidth(dc.GetSafeHdc());
    if (!PtInRect(&box, MessagePoint(lParam))) return kNotHandled;
    // The press is not passed on, so the focus that the default handling would take has to be set
    // here.
    if (GetFocus() != GetSafeHwnd()) SetFocus();
    Toggle(selected);
    return 0;
}

void CCheckComboBox::MeasureItem(MEASUREITEMSTRUCT& item) {
    const CClientDC dc(GetSafeHwnd());
    if (!dc.GetSafeHdc()) return;
    const auto font = dc.Select(GetFont());
    const TEXTMETRICW metrics = dc.GetTextMetrics();
    item.itemHeight = static_cast<UINT>(metrics.tmHeight + metrics.tmExternalLeading + kItemPadding);
    if (!m_itemHeightSet) {
        // Set before the message goes out, so that a further measure request cannot send it again.
        m_itemHeightSet = true;
        SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(kSelectionField), item.itemHeight);
    }
}

void CCheckComboBox::DrawItem(DRAWITEMSTRUCT& item) {
    const int index = static_cast<int>(item.itemID);
    // An item number of -1 means the field has no selection. If there are items, the first is
    // selected; an empty combo box goes on and gets a blank field.
    if (index == kSelectionField && GetCount() > 0) {
        // The selection change draws the field again.
        SetCurSel(0);
        return;
    }
    const CDC dc(item.hDC);
    RECT text = item.rcItem;
    const bool enabled = IsWindowEnabled();
    std::wstring label;
    if (ValidIndex(index)) {
        label = GetLBText(index);
        RECT box = item.rcItem;
        // Starts at 0 like the hit test in OnLButtonDown; the two must stay the same.
        box.left = 0;
        box.right = CheckWidth(item.hDC);
        box.top += 1;
        box.bottom -= 1;
        text.left = box.right;
        dc.SetBkColor(GetSysColor(COLOR_WINDOW));
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        UINT state = DFCS_BUTTONCHECK;
        if (m_checks[static_cast<size_t>(index)]) state |= DFCS_CHECKED;
        if (!enabled) state |= DFCS_INACTIVE;
        dc.DrawFrameControl(box, DFC_BUTTON, state);
    }
    COLORREF background = GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    COLORREF foreground = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    // A selected item shows its text in the highlight colour rather than on a highlight bar.
    if (item.itemState & ODS_SELECTED) {
        background = GetSysColor(COLOR_HIGHLIGHTTEXT);
        foreground = GetSysColor(COLOR_HIGHLIGHT);
    }
    dc.FillSolidRect(text, background);
    dc.SetBkColor(background);
    dc.SetTextColor(foreground);
    // The leading space keeps the label off the tick box, and DT_NOPREFIX shows an ampersand as it
    // is.
    dc.DrawText(L" " + label, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if ((item.itemState & ODS_FOCUS) && (item.itemState & ODS_SELECTED)) dc.DrawFocusRect(text);
}

CCheckComboBox::CheckList::CheckList(CCheckComboBox& combo) : m_combo(combo) {
    On(WM_CHAR, &CheckList::OnChar);
    On(WM_LBUTTONUP, &CheckList::OnLButtonUp);
    On(WM_LBUTTONDOWN, &CheckList::OnLButtonDown);
    On(WM_LBUTTONDBLCLK, &CheckList::OnLButtonDown);
}

Answer CCheckComboBox::CheckList::OnChar(WPARAM character, LPARAM flags) {
    if (character != L' ' || (flags & kRepeatBit)) return kNotHandled;
    ToggleHighlighted();
    return 0;
}

void CCheckComboBox::CheckList::ToggleHighlighted() {
    const int index = static_cast<int>(SendMessage(LB_GETCURSEL));
    // Nothing highlighted, nothing to tick.
    if (!m_combo.ValidIndex(index)) return;
    // SetCheck repaints the combo box but not this list, so the row is marked here. Marking only
    // queues the paint, which then finds the new tick.
    RECT rect{};
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)) != LB_ERR)
        InvalidateRect(rect, false);
    m_combo.Toggle(index);
}

// The system list closes when the button is released. Swallowing the release keeps it open while
// boxes are ticked; a press on an item's text lets one release through.
Answer CCheckComboBox::CheckList::OnLButtonUp() {
    if (!m_passButtonUp) return 0;
    m_passButtonUp = false;
    return kNotHandled;
}

Answer CCheckComboBox::CheckList::OnLButtonDown(WPARAM, LPARAM lParam) {
    const POINT point = MessagePoint(lParam);
    const RECT client = GetClientRect();
    // The open list captures the mouse, so presses outside it arrive here too and go on to the
    // default handling, which closes the list.
    if (!PtInRect(&client, point)) return kNotHandled;
    const int itemHeight = static_cast<int>(SendMessage(LB_GETITEMHEIGHT));
    if (itemHeight <= 0) return kNotHandled;
    // Rows are of equal height: with row 3 on top, a height of 20 and y at 45, the result is 3 + 2
    // = 5.
    const int index = static_cast<int>(SendMessage(LB_GETTOPINDEX)) + point.y / itemHeight;
    // Below the last item there is nothing to select or tick.
    if (!m_combo.ValidIndex(index)) return 0;
    RECT rect{};
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)) == LB_ERR ||
        !PtInRect(&rect, point))
        return kNotHandled;
    // The parent hears CBN_SELCHANGE for box and text presses alike, before the list's default
    // handling of the press.
    InvalidateRect(rect, false);
    ::SendMessageW(m_combo.GetParentHandle(), WM_COMMAND, MAKEWPARAM(m_combo.GetDlgCtrlID(), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(m_combo.GetSafeHwnd()));
    const CClientDC dc(GetSafeHwnd());
    const auto font = dc.Select(GetFont());
    RECT box = rect;
    box.right = box.left + CheckWidth(dc.GetSafeHdc());
    if (PtInRect(&box, point)) {
        m_combo.Toggle(index);
    } else {
        m_passButtonUp = true;
    }
    return kNotHandled;
}

}  // namespace zelk
