/*
 * Plays the user's mouse and list choices by sending window messages, and handles modal dialogs
 * from timers on the test's own thread. A click that opens a modal dialog does not return until
 * the dialog ends, so WhenModal has to be called before the click; its timer then fires inside the
 * dialog's message loop and runs the action there. ModalGuard uses a second timer to close a
 * dialog that no action has ended. Both keep their state in variables of this file, so there is
 * room for one waiting action and one guard at a time.
 */
#include "tests/pages/SetupFixture.h"

#include "core/driver/DriverIds.h"
#include "core/driver/Interfaces.h"
#include "platform/Com.h"
#include "platform/Dialog.h"

namespace zelk::test {

namespace {

constexpr UINT kModalCheckMs = 20;
constexpr UINT kModalLimitMs = 3000;

std::function<void(HWND)>& PendingAction() {
    static std::function<void(HWND)> action;
    return action;
}
// Not 0 while the timer looks for a dialog; WhenModal uses this to avoid starting a second one.
UINT_PTR g_modalTimer = 0;

// Returning TRUE continues the enumeration and FALSE ends it, so the first visible modal dialog
// wins. If there is none, the caller's handle stays null.
BOOL CALLBACK FindModal(HWND window, LPARAM found) {
    const auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(window));
    if (!dialog || !dialog->IsModal() || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void CALLBACK RunWhenModal(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindModal, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return;
    // The timer ends before the action runs. The action may pump messages, and another tick would
    // then come in the middle of it.
    KillTimer(nullptr, g_modalTimer);
    g_modalTimer = 0;
    // The action is taken out and the slot emptied first, so the action can itself call WhenModal
    // for the next dialog without losing it afterwards.
    const auto action = std::move(PendingAction());
    PendingAction() = nullptr;
    if (action) action(dialog);
}

UINT_PTR g_guardTimer = 0;
bool g_forced = false;

// The time runs from the guard's construction and repeats, not from the dialog's opening: one that
// opens 2.9 seconds after the guard can be closed 0.1 seconds later.
void CALLBACK CloseLeftOpen(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindModal, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return;
    g_forced = true;
    // Posted, not sent, so this callback returns before the dialog starts to close.
    PostMessageW(dialog, WM_CLOSE, 0, 0);
}

LPARAM PointParam(POINT at) {
    return MAKELPARAM(at.x, at.y);
}

}  // namespace

// Properties are written through put_ methods, so looking for "::Set" alone would miss them. The
// order of the calls is kept.
Calls Changes(const Calls& calls) {
    Calls changes;
    for (const auto& call : calls)
        if (call.find(L"::Set") != std::wstring::npos || call.find(L"::put_") != std::wstring::npos)
            changes.push_back(call);
    return changes;
}

// Compares only the beginning, so a closing space in the text matters: without it "0x1" also
// counts calls with "0x10".
size_t Matching(const Calls& calls, const std::wstring& start) {
    return static_cast<size_t>(std::count_if(
        calls.begin(), calls.end(), [&](const std::wstring& call) { return call.starts_with(start); }));
}

void VerifyJacks(std::initializer_list<DWORD> ports) {
    ComPtr<driver::IEventManager> events;
    if (FAILED(events.CreateInstance(driver::kEventManager.clsid))) return;
    for (const DWORD port : ports)
        events->SetJackVerify(port, 1);
}

// A second call before the dialog shows replaces the waiting action and keeps the running timer.
void WhenModal(std::function<void(HWND dialog)> action) {
    PendingAction() = std::move(action);
    if (!g_modalTimer) g_modalTimer = SetTimer(nullptr, 0, kModalCheckMs, RunWhenModal);
}

// Looks only at the top level of the tree, where the item data is the device's handle. An unknown
// handle leaves the selection as it is.
void SelectDevice(Panel& panel, DWORD handle) {
    CMainSheet* sheet = panel.Sheet();
    if (!sheet) return;
    auto& tree = sheet->Tree();
    for (HTREEITEM root = tree.GetChildItem(TVI_ROOT); root; root = tree.GetNextSiblingItem(root))
        if (static_cast<DWORD>(tree.GetItemData(root)) == handle) tree.SelectItem(root);
    panel.Pump(std::chrono::milliseconds(0));
}

ModalGuard::ModalGuard() {
    // Forgets what an earlier guard recorded, so that Forced speaks only of this one.
    g_forced = false;
    g_guardTimer = SetTimer(nullptr, 0, kModalLimitMs, CloseLeftOpen);
}

ModalGuard::~ModalGuard() {
    KillTimer(nullptr, g_guardTimer);
    g_guardTimer = 0;
}

bool ModalGuard::Forced() const {
    return g_forced;
}

void LeavePopUp(HWND popup) {
    // Only the message is sent, with the border as its hit-test code; the real pointer stays where
    // it is.
    SendMessageW(popup, WM_SETCURSOR, reinterpret_cast<WPARAM>(popup), MAKELPARAM(HTBORDER, WM_MOUSEMOVE));
}

void LeftClick(HWND window, POINT at) {
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(at));
    SendMessageW(window, WM_LBUTTONUP, 0, PointParam(at));
}

void RightClick(HWND window, POINT at) {
    SendMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, PointParam(at));
    SendMessageW(window, WM_RBUTTONUP, 0, PointParam(at));
}

// Multiplying before dividing keeps the whole-number steps even and makes the last one land
// exactly on the target: 40 pixels in 3 steps give 13, 26 and 40.
void Drag(HWND window, POINT from, POINT to, int steps) {
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(from));
    for (int step = 1; step <= steps; ++step) {
        const POINT at = {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
        SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, PointParam(at));
    }
    SendMessageW(window, WM_LBUTTONUP, 0, PointParam(to));
}

void SlideTo(HWND slider, int position) {
    // TBM_SETPOS does not notify the parent, so the two scroll messages follow by hand: the new
    // position, then the end of the movement.
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    const auto control = reinterpret_cast<LPARAM>(slider);
    SendMessageW(GetParent(slider), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), control);
    SendMessageW(GetParent(slider), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), control);
}

Calls ListItems(HWND combo) {
    Calls items;
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int item = 0; item < count; ++item) {
        // The length leaves out the closing null, which CB_GETLBTEXT writes onto the string's own
        // terminator.
        std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, item, 0)), L'\0');
        SendMessageW(combo, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()));
        items.push_back(text);
    }
    return items;
}

std::wstring Selected(HWND combo) {
    const auto items = ListItems(combo);
    const int selection = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    return selection >= 0 && selection < static_cast<int>(items.size())
               ? items[static_cast<size_t>(selection)]
               : std::wstring();
}

void ChooseText(HWND combo, const std::wstring& text) {
    const auto items = ListItems(combo);
    const auto at = std::find(items.begin(), items.end(), text);
    // A text that is not in the list gives -1, which clears the selection; the parent is still
    // told.
    const int index = at == items.end() ? -1 : static_cast<int>(at - items.begin());
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

}  // namespace zelk::test
