/*
 * Carries out the control wrappers' longer operations by sending Windows messages to the control.
 * Items, texts and item data live in the control and are read back on request, so the wrappers
 * hold no copy that could go stale. Text given as a view is first copied into a string, since a
 * view need not end in the null that the messages expect. Buttons and combo boxes also turn
 * reflected owner-draw messages into calls of their virtual methods.
 */
#include "platform/Controls.h"

#include <cstring>

namespace zelk {

namespace {

// The result points into the string, so the caller must keep a named string alive until
// SendMessage returns.
LPARAM TextParameter(const std::wstring& text) {
    return reinterpret_cast<LPARAM>(text.c_str());
}

// The text of a list item, or empty when the index lies outside the list.
std::wstring ItemText(const CWnd& list, UINT lengthMessage, UINT textMessage, int index) {
    const LRESULT length = list.SendMessage(lengthMessage, static_cast<WPARAM>(index));
    // Both list classes answer a bad index with -1, which must be caught before the cast to
    // size_t.
    if (length < 0) return {};
    // The control also writes a terminating null: a text of 5 characters needs a buffer of 6 and
    // is then cut back to the 5 reported as copied.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        list.SendMessage(textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied < 0 ? 0 : static_cast<size_t>(copied));
    return text;
}

bool HasPushButtonStyle(HWND window) {
    wchar_t name[16] = {};
    if (!window || !GetClassNameW(window, name, static_cast<int>(std::size(name)))) return false;
    if (_wcsicmp(name, WC_BUTTONW) != 0) return false;
    // The button type is a value within these bits, not a set of flags. BS_OWNERDRAW takes the
    // place of BS_PUSHBUTTON there, so an owner-drawn button gives false here and its class has to
    // override CButton::IsPushButton.
    const auto type = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

}  // namespace

CButton::CButton() {
    OnReflected(WM_DRAWITEM, [this](WPARAM, LPARAM lParam) {
        // The virtual call is made when the message arrives, not during construction, so it
        // reaches the derived class's DrawItem.
        DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    });
}

bool CButton::IsPushButton() const {
    return HasPushButtonStyle(GetSafeHwnd());
}

bool IsPushButton(HWND window) {
    // A window without a CButton object behind it makes the cast yield null and is judged by its
    // style.
    if (const auto* button = dynamic_cast<const CButton*>(CWnd::FromHandle(window)))
        return button->IsPushButton();
    return HasPushButtonStyle(window);
}

void CSliderCtrl::SetRange(int minimum, int maximum, bool redraw) const {
    // The minimum is set without a redraw, so the slider is redrawn at most once, with both limits
    // in place.
    SendMessage(TBM_SETRANGEMIN, FALSE, minimum);
    SendMessage(TBM_SETRANGEMAX, redraw, maximum);
}

RECT CSliderCtrl::GetChannelRect() const {
    RECT rect{};
    SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

RECT CSliderCtrl::GetThumbRect() const {
    RECT rect{};
    SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

CComboBox::CComboBox() {
    OnReflected(WM_DRAWITEM, [this](WPARAM, LPARAM lParam) {
        DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    });
    OnReflected(WM_MEASUREITEM, [this](WPARAM, LPARAM lParam) {
        MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    });
}

int CComboBox::AddString(std::wstring_view text) const {
    const std::wstring item(text);
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, TextParameter(item)));
}

int CComboBox::InsertString(int index, std::wstring_view text) const {
    const std::wstring item(text);
    return static_cast<int>(SendMessage(CB_INSERTSTRING, Index(index), TextParameter(item)));
}

std::wstring CComboBox::GetLBText(int index) const {
    return ItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

int CListBox::AddString(std::wstring_view text) const {
    const std::wstring item(text);
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, TextParameter(item)));
}

std::wstring CListBox::GetText(int index) const {
    return ItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, index);
}

HTREEITEM CTreeCtrl::InsertItem(std::wstring_view text, HTREEITEM parent, HTREEITEM after,
                                LPARAM data) const {
    std::wstring label(text);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    // The structure wants a writable pointer, hence the non-const copy; the tree keeps its own
    // copy of the text.
    insert.item.pszText = label.data();
    insert.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT relation) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, relation, Item(item)));
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
    TVITEMW query{};
    query.mask = TVIF_STATE;
    query.hItem = item;
    query.stateMask = mask;
    SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
    // The tree may fill in state bits beyond those asked for, so they are masked off; a failed
    // query gives 0.
    return query.state & mask;
}

LPARAM CTreeCtrl::GetItemData(HTREEITEM item) const {
    TVITEMW query{};
    query.mask = TVIF_PARAM;
    query.hItem = item;
    SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
    // A failed query also gives 0, which cannot be told from a stored 0.
    return query.lParam;
}

bool CTreeCtrl::SetItemData(HTREEITEM item, LPARAM data) const {
    TVITEMW change{};
    change.mask = TVIF_PARAM;
    change.hItem = item;
    change.lParam = data;
    return SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change)) != 0;
}

std::wstring CTreeCtrl::GetItemText(HTREEITEM item) const {
    // Item texts of the panel are short; a longer one is cut at the buffer.
    constexpr int kTextLimit = 260;
    std::wstring text(kTextLimit, L'\0');
    TVITEMW query{};
    query.mask = TVIF_TEXT;
    query.hItem = item;
    query.pszText = text.data();
    query.cchTextMax = kTextLimit;
    if (!SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query))) return {};
    // The limit counts the terminating null, so at most 259 characters come back.
    text.resize(wcsnlen(text.c_str(), kTextLimit));
    return text;
}

std::optional<RECT> CTreeCtrl::GetItemRect(HTREEITEM item, bool textOnly) const {
    // The message takes the item in the rectangle it fills.
    RECT rect{};
    // The handle fills the first bytes of the rectangle, in a 64-bit build the 8 bytes of left and
    // top; the reply then overwrites them.
    std::memcpy(&rect, &item, sizeof item);  // NOLINT(bugprone-sizeof-expression): the handle itself goes in
    // The message fails for an item that is not visible, such as one under a collapsed parent, and
    // the rectangle would then still hold the handle.
    if (!SendMessage(TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&rect))) return std::nullopt;
    return rect;
}

}  // namespace zelk
