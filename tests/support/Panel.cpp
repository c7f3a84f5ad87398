/*
 * Drives the panel from inside its own process and thread: a Panel resets the simulator's machine,
 * runs the application object, sends its controls the messages that a user's input would cause,
 * and pumps the queue so that they take effect. Message boxes and menus run loops of their own and
 * would hold up a test, so two thread timers close or answer them. What the timers find is kept in
 * function statics, which the Panel constructor clears. Open has to come before anything that
 * needs the sheet, and Sheet() is null again once the window has gone.
 */
#include "tests/support/Panel.h"

#include <commctrl.h>

#include <algorithm>
#include <set>

#include <utility>

#include "platform/Com.h"
#include "platform/kits/NewMenu.h"

namespace zelk::test {

namespace {

constexpr UINT kBoxCheckMs = 20;
constexpr int kMessageBoxTextId = 0xFFFF;

// Static because the timer callback gets no pointer to a Panel. The texts gather here until
// TakeMessageBoxes moves them out.
std::vector<std::wstring>& ClosedBoxes() {
    static std::vector<std::wstring> texts;
    return texts;
}

// A visible dialog-class window with a control of id 0xFFFF counts as a message box. The answer is
// TRUE on every path, so one tick goes through all the thread's windows and nested boxes are
// closed together.
BOOL CALLBACK CloseIfMessageBox(HWND window, LPARAM) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    const HWND text = GetDlgItem(window, kMessageBoxTextId);
    if (std::wstring(name) != L"#32770" || !text || !IsWindowVisible(window)) return TRUE;
    // The panel's own dialogs may have labels with the message box text's id.
    if (CWnd::FromHandle(window)) return TRUE;
    ClosedBoxes().push_back(WindowText(text));
    // Posted rather than sent, so the box ends from its own loop after this callback has returned.
    // The text has to be read before that, while the window still exists.
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

// Runs on the thread's timer, also inside a message box's own loop.
void CALLBACK CloseMessageBoxes(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), CloseIfMessageBox, 0);
}

// The menu answer that waits for the next menu, and the menus read.
struct MenuAnswer {
    HWND owner = nullptr;
    int position = kDismissMenu;
    // Set by AnswerNextMenu and cleared when AnswerMenu takes up a menu, so one request serves one
    // menu.
    bool pending = false;
    std::function<void()> whileOpen;
    std::vector<MenuSeen> seen;
};
MenuAnswer& Answer() {
    static MenuAnswer answer;
    return answer;
}

// Stores the first visible menu window through the LPARAM and stops the enumeration. The caller's
// handle stays null if there is none.
BOOL CALLBACK FindMenuWindow(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    if (std::wstring(name) != L"#32768" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// Takes texts and ids from the CNewMenuItem records, with one entry for each position so that both
// lists can be indexed by menu position. Separators, and items without a record, get id 0: an item
// 5, a separator and an item 7 give the ids 5, 0, 7. AnswerMenu relies on that zero when it counts
// key presses.
MenuSeen ReadMenu(HMENU menu) {
    MenuSeen seen;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        const CNewMenuItem* item = CNewMenu::ItemOf(menu, static_cast<UINT>(position));
        seen.texts.push_back(item ? item->text : std::wstring());
        seen.ids.push_back(item && !item->separator ? item->id : 0);
    }
    // Asked by position, not by id; the call's failure value, which means no default item, becomes
    // -1.
    const UINT chosen = GetMenuDefaultItem(menu, TRUE, 0);
    seen.defaultItem = chosen == static_cast<UINT>(-1) ? -1 : static_cast<int>(chosen);
    return seen;
}

// Runs on the thread's timer, which the menu's own loop dispatches.
// A menu that nobody asked to answer, such as the jack map's question when a machine starts with a
// device in the wrong jack, is dismissed once it has stood a few ticks, so that no test waits on it.
void CALLBACK AnswerMenu(HWND, UINT, UINT_PTR, DWORD) {
    // Three ticks of 20 ms leave an unasked menu open for about 60 ms. The count is static because
    // it runs across timer calls, and it starts again whenever no menu is open or an answer is
    // waiting.
    constexpr int kUnaskedTicks = 3;
    static int unasked = 0;
    MenuAnswer& answer = Answer();
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindMenuWindow, reinterpret_cast<LPARAM>(&window));
    const auto menu = window ? reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)) : nullptr;
    if (!menu || answer.pending) unasked = 0;
    if (menu && !answer.pending && ++unasked >= kUnaskedTicks) {
        unasked = 0;
        // The menu loop takes its keys from this thread's queue, so a menu without an owner window
        // can still be dismissed by a thread message.
        if (const HWND owner = GetWindow(window, GW_OWNER))
            PostMessageW(owner, WM_KEYDOWN, VK_ESCAPE, 0);
        else
            PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
    }
    if (!answer.pending || !menu) return;
    // Cleared before whileOpen runs; cleared afterwards, it would wipe out a request that
    // whileOpen makes for the next menu.
    answer.pending = false;
    answer.seen.push_back(ReadMenu(menu));
    // Copied out first, because whileOpen may call AnswerNextMenu, which overwrites owner and
    // position, or TakeMenus, which empties the list.
    const HWND owner = answer.owner;
    const int position = answer.position;
    const MenuSeen seen = answer.seen.back();
    // It may ask for the next answer.
    if (const auto whileOpen = std::exchange(answer.whileOpen, {})) whileOpen();
    if (position == kLeaveMenuOpen) return;
    if (position == kDismissMenu) {
        PostMessageW(owner, WM_KEYDOWN, VK_ESCAPE, 0);
    } else {
        // Down from no selection lands on the first item and skips separators.
        for (int item = 0; item <= position && item < static_cast<int>(seen.ids.size()); ++item)
            if (seen.ids[static_cast<size_t>(item)]) PostMessageW(owner, WM_KEYDOWN, VK_DOWN, 0);
        // With ids 5, 0, 7 and position 2, Down has been posted for items 0 and 2 but not for the
        // separator, so Return takes the third item. A position past the end stops at the last
        // item.
        PostMessageW(owner, WM_KEYDOWN, VK_RETURN, 0);
    }
}

// Indexed by the value of NavTab, so the order here must follow the order of that enumeration.
const UINT kTabIds[] = {IDC_TAB_PLAYBACK, IDC_TAB_RECORD, IDC_TAB_PREFERENCES};

}  // namespace

// The machine is reset before the application object is built, so the object never meets the
// previous test's machine. The timers only fire while messages are dispatched, so clearing the
// statics after starting them loses nothing.
Panel::Panel(const std::wstring& machine) {
    m_simulator.ResetMachine(machine);
    m_app = std::make_unique<CZelkCPLApp>();
    m_boxTimer = SetTimer(nullptr, 0, kBoxCheckMs, CloseMessageBoxes);
    m_menuTimer = SetTimer(nullptr, 0, kBoxCheckMs, AnswerMenu);
    ClosedBoxes().clear();
    Answer() = MenuAnswer{};
}

// The window closes first, then OnExit runs, then the object is destroyed. The timers go last, so
// that a box or menu opened during the shutdown is still dealt with.
Panel::~Panel() {
    if (Sheet()) Close();
    if (m_app) m_app->OnExit();
    m_app.reset();
    KillTimer(nullptr, m_boxTimer);
    KillTimer(nullptr, m_menuTimer);
}

// Null when there is no application object, no main window, or a main window of another type.
CMainSheet* Panel::Sheet() const {
    return m_app ? dynamic_cast<CMainSheet*>(m_app->GetMainWnd()) : nullptr;
}

// False if InitInstance refuses or if fading is still set when PumpUntil reaches its limit. m_quit
// is cleared here because Pump only ever sets it.
bool Panel::Open() {
    m_quit = false;
    if (!m_app->InitInstance(nullptr)) return false;
    return PumpUntil([this] { return !m_app->m_life.fading; });
}

// Goes through the close button, so the panel runs its own closing steps, and then pumps until the
// sheet is no longer the main window.
void Panel::Close() {
    if (CMainSheet* sheet = Sheet()) SendMessageW(sheet->GetDlgItem(IDC_CLOSE_BUTTON), BM_CLICK, 0, 0);
    PumpUntil([this] { return Sheet() == nullptr; });
    Pump(0ms);  // the quit message that ends the loop
}

// Leaves a new application object that has not been opened. The old one is destroyed before the
// new one is made, so the two never exist together. The simulator is not reset, so Reopen starts
// on the machine as the last run left it.
void Panel::Exit() {
    if (Sheet()) Close();
    m_app->OnExit();
    m_app.reset();
    m_app = std::make_unique<CZelkCPLApp>();
}

bool Panel::Reopen() {
    Exit();
    return Open();
}

void Panel::ClickTab(NavTab section) {
    if (CMainSheet* sheet = Sheet())
        SendMessageW(sheet->GetDlgItem(kTabIds[static_cast<int>(section)]), BM_CLICK, 0, 0);
}

// Selects the leaf whose item data is the page index and tells whether that page became active.
// The same page can stand under several devices, so the siblings of the selected leaf are searched
// first and the other roots only after that, in tree order. This keeps a test on the device it has
// already chosen.
bool Panel::GoTo(NavTab section, int page) {
    CMainSheet* sheet = Sheet();
    if (!sheet) return false;
    if (sheet->Section() != section) ClickTab(section);
    auto& tree = sheet->Tree();
    const auto find = [&](HTREEITEM root) -> HTREEITEM {
        for (HTREEITEM leaf = tree.GetChildItem(root); leaf; leaf = tree.GetNextSiblingItem(leaf))
            if (tree.GetItemData(leaf) == page) return leaf;
        return nullptr;
    };
    const HTREEITEM selected = tree.GetSelectedItem();
    HTREEITEM leaf = selected ? find(tree.GetParentItem(selected)) : nullptr;
    for (HTREEITEM root = tree.GetChildItem(TVI_ROOT); !leaf && root; root = tree.GetNextSiblingItem(root))
        leaf = find(root);
    if (!leaf) return false;
    // A leaf of another device is reached through its device, as a user opens it.
    const HTREEITEM root = tree.GetParentItem(leaf);
    if (selected && root && tree.GetParentItem(selected) != root && selected != root) {
        tree.SelectItem(root);
        Pump(0ms);
    }
    tree.SelectItem(leaf);
    Pump(0ms);
    return sheet->Entry(page).active != FALSE;
}

CVekdialog* Panel::Page(int index) const {
    const CMainSheet* sheet = Sheet();
    return sheet ? sheet->Entry(index).page : nullptr;
}

// Looks only at active pages, in index order, so if two of them use the same id, the one with the
// lower index wins. Null means no sheet or no active page with that control.
HWND Panel::Control(UINT id) const {
    const CMainSheet* sheet = Sheet();
    if (!sheet) return nullptr;
    for (int index = 0; index < kPageCount; ++index) {
        const auto& entry = sheet->Entry(index);
        if (entry.active && entry.page)
            if (const HWND control = entry.page->GetDlgItem(id)) return control;
    }
    return nullptr;
}

void Panel::Click(UINT id) {
    SendMessageW(Control(id), BM_CLICK, 0, 0);
    Pump(0ms);
}

// TBM_SETPOS moves the thumb without telling the parent, so the scroll messages that end a drag
// are sent by hand. The slider's style decides between the vertical and the horizontal message.
void Panel::Slide(UINT id, int position) {
    const HWND slider = Control(id);
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    const UINT scroll = (GetWindowLongPtrW(slider, GWL_STYLE) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    SendMessageW(GetParent(slider), scroll, MAKEWPARAM(TB_THUMBPOSITION, position),
                 reinterpret_cast<LPARAM>(slider));
    SendMessageW(GetParent(slider), scroll, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
    Pump(0ms);
}

// CB_SETCURSEL sends no notification, so the parent gets CBN_SELCHANGE separately; without it the
// page would not learn of the choice.
void Panel::Choose(UINT id, int index) {
    const HWND combo = Control(id);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    Pump(0ms);
}

namespace {

// Closes what operating a page may open: dialogs of the thread other than the main window, and menus.
class DialogCloser {
  public:
    // A timer callback carries no object pointer, so the main window is kept in a static, and only
    // one closer can be in use at a time.
    explicit DialogCloser(HWND mainWindow) : m_timer(SetTimer(nullptr, 0, kBoxCheckMs, Close)) {
        s_mainWindow = mainWindow;
    }
    ~DialogCloser() { KillTimer(nullptr, m_timer); }
    DialogCloser(const DialogCloser&) = delete;
    DialogCloser& operator=(const DialogCloser&) = delete;

  private:
    // Unlike CloseIfMessageBox, this also closes the panel's own dialogs; only the main window is
    // spared. It keeps enumerating, so stacked dialogs all get the key.
    static BOOL CALLBACK CloseDialog(HWND window, LPARAM) {
        wchar_t name[16] = {};
        GetClassNameW(window, name, static_cast<int>(std::size(name)));
        if (window == s_mainWindow || !IsWindowVisible(window)) return TRUE;
        // Escape, as a person would: a dialog whose button 2 is not Cancel still closes on it.
        if (std::wstring(name) == L"#32770") PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
        if (std::wstring(name) == L"#32768") PostMessageW(s_mainWindow, WM_KEYDOWN, VK_ESCAPE, 0);
        return TRUE;
    }
    static void CALLBACK Close(HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(GetCurrentThreadId(), CloseDialog, 0);
        // Menus belong to no thread's window list.
        if (const HWND menu = FindWindowW(L"#32768", nullptr); menu && IsWindowVisible(menu))
            PostMessageW(s_mainWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    }

    static inline HWND s_mainWindow = nullptr;
    UINT_PTR m_timer;
};

std::wstring ClassOf(HWND window) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

constexpr int kMaxChoices = 12;  // entries tried in one list
constexpr int kClickGrid = 3;    // clicks across and down a page

}  // namespace

// Lists a section's leaves before selecting the first, so the walk does not depend on what atLeaf
// leaves selected. Sheet() is asked again before each step, because atLeaf may close the window;
// the walk then ends quietly.
void Panel::EachLeaf(const std::function<void()>& atLeaf) {
    for (const NavTab section : {NavTab::Playback, NavTab::Record, NavTab::Preferences}) {
        if (!Sheet()) return;
        ClickTab(section);
        Pump(0ms);
        if (!Sheet()) return;
        auto& tree = Sheet()->Tree();
        std::vector<HTREEITEM> leaves;
        for (HTREEITEM root = tree.GetChildItem(TVI_ROOT); root; root = tree.GetNextSiblingItem(root))
            for (HTREEITEM leaf = tree.GetChildItem(root); leaf; leaf = tree.GetNextSiblingItem(leaf))
                leaves.push_back(leaf);
        for (const HTREEITEM leaf : leaves) {
            if (!Sheet()) return;
            Sheet()->Tree().SelectItem(leaf);
            Pump(0ms);
            atLeaf();
        }
    }
}

void Panel::VisitEveryPage() {
    EachLeaf([] {});
}

// The closer lives through the whole walk, since a click can open a modal dialog that would
// otherwise keep SendMessageW from returning.
void Panel::OperateEveryPage() {
    if (!Sheet()) return;
    const DialogCloser closer(Sheet()->GetSafeHwnd());
    // A page shown again for the same endpoint has nothing new to offer.
    std::set<std::pair<int, DWORD>> operated;
    EachLeaf([&] {
        for (int index = 0; index < kPageCount && Sheet(); ++index) {
            const CVekdialog* page = Page(index);
            if (!page || !page->IsWindowVisible()) continue;
            // emplace reports false for a pair already in the set: page 4 is operated once for
            // endpoint 1 and once more for endpoint 2, but not again on a return to endpoint 1.
            if (operated.emplace(index, m_app->m_currentEndpoint).second) Operate(page->GetSafeHwnd());
        }
    });
}

// Collects the visible, enabled children first, because operating one may create, hide or destroy
// others. Each handle is checked again before use, and the whole visit stops if one has gone.
void Panel::Operate(HWND page) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && IsWindowEnabled(child)) controls.push_back(child);
    for (const HWND control : controls) {
        if (!Sheet() || !IsWindow(control)) return;
        const std::wstring name = ClassOf(control);
        const UINT id = static_cast<UINT>(GetDlgCtrlID(control));
        if (name == L"Button") {
            // Group boxes have the Button class too, but are only frames, so they get no click.
            const auto type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
            if (type != BS_GROUPBOX) SendMessageW(control, BM_CLICK, 0, 0);
        } else if (name == TRACKBAR_CLASSW) {
            const auto low = static_cast<int>(SendMessageW(control, TBM_GETRANGEMIN, 0, 0));
            const auto high = static_cast<int>(SendMessageW(control, TBM_GETRANGEMAX, 0, 0));
            // Both ends, then the middle: a range of 0 to 100 is set to 0, 100 and 50, which
            // leaves the slider at 50.
            for (const int position : {low, high, (low + high) / 2}) {
                if (!Sheet() || !IsWindow(control)) return;
                SendMessageW(control, TBM_SETPOS, TRUE, position);
                const UINT scroll =
                    (GetWindowLongPtrW(control, GWL_STYLE) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
                // Sent straight to the page, which is the parent of every control in the list.
                SendMessageW(page, scroll, MAKEWPARAM(TB_THUMBPOSITION, position),
                             reinterpret_cast<LPARAM>(control));
                SendMessageW(page, scroll, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(control));
            }
        } else if (name == WC_COMBOBOXW) {
            const auto count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
            // A list of 30 entries is tried from 0 to 11. An empty list, or an error count of -1,
            // runs no pass.
            for (int entry = 0; entry < std::min(count, kMaxChoices); ++entry) {
                if (!Sheet() || !IsWindow(control)) return;
                SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
                SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(control));
            }
        }
        Pump(0ms);
    }
    // Owner-drawn pages answer the pointer themselves: press and release across the page, both buttons.
    RECT client{};
    GetClientRect(page, &client);
    for (int row = 0; row < kClickGrid; ++row) {
        for (int column = 0; column < kClickGrid; ++column) {
            if (!Sheet() || !IsWindow(page)) return;
            // The middle of each grid cell: across a page 300 wide, the columns fall at 50, 150
            // and 250, so no click lands on the page's edge.
            const LPARAM at = MAKELPARAM(client.right * (2 * column + 1) / (2 * kClickGrid),
                                         client.bottom * (2 * row + 1) / (2 * kClickGrid));
            SendMessageW(page, WM_MOUSEMOVE, 0, at);
            SendMessageW(page, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageW(page, WM_LBUTTONUP, 0, at);
            SendMessageW(page, WM_RBUTTONDOWN, MK_RBUTTON, at);
            SendMessageW(page, WM_RBUTTONUP, 0, at);
            Pump(0ms);
        }
    }
}

// Empties the queue at least once, even for 0 ms, and then goes on until the duration is over. The
// count covers this call only.
PumpCount Panel::Pump(std::chrono::milliseconds duration) {
    PumpCount count;
    const auto end = std::chrono::steady_clock::now() + duration;
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A quit message is noted but does not stop the loop, so messages still in the queue
            // are handled too. count.quit tells of this call, while m_quit stays set until the
            // next Open.
            if (message.message == WM_QUIT) {
                count.quit = m_quit = true;
                continue;
            }
            // Counts the paint messages taken from the queue here; those sent directly to a
            // window, or handled in a modal loop, do not pass this line.
            if (message.message == WM_PAINT || message.message == WM_NCPAINT) ++count.paints;
            // True means that a window has already consumed the message, such as a dialog key, so
            // it must not be dispatched a second time.
            if (!CWnd::WalkPreTranslateTree(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        // Sleeps until a new message arrives or the remaining time is over, which avoids spinning.
        // The queue has just been emptied, so nothing old is left waiting.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
    } while (true);
    return count;
}

// Tests the condition before the first pump, so one that already holds costs no time and handles
// no messages. It is tested once more after the last pump, before the limit can give false.
bool Panel::PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        Pump(5ms);
    }
    return true;
}

// There is one slot: a second call before a menu has opened replaces the first. The keys are
// posted to owner, and whileOpen runs once, inside the timer callback, after the menu has been
// read and before any key is posted.
void Panel::AnswerNextMenu(HWND owner, int position, std::function<void()> whileOpen) {
    MenuAnswer& answer = Answer();
    answer.owner = owner;
    answer.position = position;
    answer.whileOpen = std::move(whileOpen);
    answer.pending = true;
}

// Also true when no answer was ever asked for, so it means something only after AnswerNextMenu.
bool Panel::MenuAnswered() const {
    return !Answer().pending;
}

// A moved-from vector has no guaranteed content, so it is cleared explicitly before the timer adds
// to it again.
std::vector<MenuSeen> Panel::TakeMenus() {
    auto seen = std::move(Answer().seen);
    Answer().seen.clear();
    return seen;
}

std::vector<std::wstring> Panel::TakeMessageBoxes() {
    auto texts = std::move(ClosedBoxes());
    ClosedBoxes().clear();
    return texts;
}

// Reads through the driver's storage object rather than from the application object's own state. A
// storage object that cannot be created and a value that cannot be read both give -1. Without a
// subKey, an empty Bstr is passed.
long Panel::Stored(driver::Scope scope, driver::Kind kind, const wchar_t* name, const wchar_t* subKey) {
    ComPtr<driver::IStorageCtrl> storage;
    if (FAILED(storage.CreateInstance(driver::kRegCtrl.clsid))) return -1;
    DWORD value = 0;
    const Bstr valueName = MakeBstr(name);
    const Bstr key = subKey ? MakeBstr(subKey) : Bstr();
    if (FAILED(storage->GetStorageInteger(static_cast<DWORD>(scope), static_cast<DWORD>(kind), key.Get(),
                                          valueName, &value)))
        return -1;
    return static_cast<long>(value);
}

// Reports nothing on failure; a test that depends on the value can read it back with Stored.
void Panel::Store(driver::Scope scope, driver::Kind kind, const wchar_t* name, DWORD value,
                  const wchar_t* subKey) {
    ComPtr<driver::IStorageCtrl> storage;
    if (FAILED(storage.CreateInstance(driver::kRegCtrl.clsid))) return;
    const Bstr valueName = MakeBstr(name);
    const Bstr key = subKey ? MakeBstr(subKey) : Bstr();
    storage->SetStorageInteger(static_cast<DWORD>(scope), static_cast<DWORD>(kind), key.Get(), valueName,
                               value);
}

void Panel::StoreText(driver::Scope scope, driver::Kind kind, const wchar_t* name, const std::wstring& value,
                      const wchar_t* subKey) {
    ComPtr<driver::IStorageCtrl> storage;
    if (FAILED(storage.CreateInstance(driver::kRegCtrl.clsid))) return;
    const Bstr valueName = MakeBstr(name);
    const Bstr key = subKey ? MakeBstr(subKey) : Bstr();
    const Bstr text = MakeBstr(value);
    storage->SetStorageString(static_cast<DWORD>(scope), static_cast<DWORD>(kind), key.Get(), valueName,
                              text);
}

namespace {

// The tooltip windows of this thread, one after the other, until the visit answers true.
void FindToolTipWindow(const std::function<bool(HWND)>& visit) {
    // A callback cannot capture, so visit travels as a pointer in the LPARAM; it stays valid
    // because the enumeration ends before this function returns. The answer is turned round, since
    // FALSE is what stops the enumeration.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM out) {
            wchar_t name[32] = {};
            GetClassNameW(window, name, static_cast<int>(std::size(name)));
            if (_wcsicmp(name, TOOLTIPS_CLASSW) != 0) return TRUE;
            return (*reinterpret_cast<const std::function<bool(HWND)>*>(out))(window) ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&visit));
}

}  // namespace

// A tool is known by its owner window and id together, so each tooltip window is asked for that
// pair and the first that has it supplies the text. The result is empty if none does.
std::wstring ToolTipText(HWND owner, UINT_PTR id) {
    std::wstring found;
    FindToolTipWindow([&](HWND window) {
        wchar_t text[256] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = owner;
        tool.uId = id;
        tool.lpszText = text;
        if (!SendMessageW(window, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return false;
        // The first message may have changed the structure's text pointer, so it is aimed at the
        // local buffer again.
        tool.lpszText = text;
        SendMessageW(window, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
        found = text;
        return true;
    });
    return found;
}

bool ToolTipShown() {
    bool shown = false;
    FindToolTipWindow([&](HWND window) {
        shown = IsWindowVisible(window) != FALSE;
        return shown;
    });
    return shown;
}

// Reads the screen itself, so a window lying over this one shows up in the result. The point is
// passed by value, and the conversion leaves the caller's copy alone.
COLORREF ScreenPixel(HWND window, POINT at) {
    ClientToScreen(window, &at);
    const HDC screen = GetDC(nullptr);
    const COLORREF pixel = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return pixel;
}

// Coordinates are those of the client area, with the right and bottom edges left out, so an empty
// rectangle gives false. Both loops stop at the first match.
bool ScreenHasColor(HWND window, const RECT& rect, COLORREF color) {
    const HDC dc = GetDC(window);
    bool found = false;
    for (int y = rect.top; y < rect.bottom && !found; ++y)
        for (int x = rect.left; x < rect.right && !found; ++x)
            found = GetPixel(dc, x, y) == color;
    ReleaseDC(window, dc);
    return found;
}

// Finds the first visible window of this thread whose direct owner is the given one, or null.
// Search carries the question in and the answer out through the callback's single LPARAM.
HWND OwnedWindow(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) {
            auto& search = *reinterpret_cast<Search*>(data);
            if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) != search.owner) return TRUE;
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace zelk::test
