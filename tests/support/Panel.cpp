#include "tests/support/Panel.h"

#include <commctrl.h>

#include "platform/Com.h"

namespace zelk::test {

namespace {

constexpr UINT kBoxCheckMs = 20;
constexpr int kMessageBoxTextId = 0xFFFF;

std::vector<std::wstring>& ClosedBoxes() {
    static std::vector<std::wstring> texts;
    return texts;
}

BOOL CALLBACK CloseIfMessageBox(HWND window, LPARAM) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    const HWND text = GetDlgItem(window, kMessageBoxTextId);
    if (std::wstring(name) != L"#32770" || !text || !IsWindowVisible(window)) return TRUE;
    ClosedBoxes().push_back(WindowText(text));
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

// Runs on the thread's timer, also inside a message box's own loop.
void CALLBACK CloseMessageBoxes(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), CloseIfMessageBox, 0);
}

const UINT kTabIds[] = {IDC_TAB_PLAYBACK, IDC_TAB_RECORD, IDC_TAB_PREFERENCES};

}  // namespace

Panel::Panel(const std::wstring& machine) {
    m_simulator.ResetMachine(machine);
    m_app = std::make_unique<CZelkCPLApp>();
    m_boxTimer = SetTimer(nullptr, 0, kBoxCheckMs, CloseMessageBoxes);
    ClosedBoxes().clear();
}

Panel::~Panel() {
    if (Sheet()) Close();
    if (m_app) m_app->OnExit();
    m_app.reset();
    KillTimer(nullptr, m_boxTimer);
}

CMainSheet* Panel::Sheet() const {
    return m_app ? dynamic_cast<CMainSheet*>(m_app->GetMainWnd()) : nullptr;
}

bool Panel::Open() {
    m_quit = false;
    if (!m_app->InitInstance(nullptr)) return false;
    return PumpUntil([this] { return !m_app->m_life.fading; });
}

void Panel::Close() {
    if (CMainSheet* sheet = Sheet()) SendMessageW(sheet->GetDlgItem(IDC_CLOSE_BUTTON), BM_CLICK, 0, 0);
    PumpUntil([this] { return Sheet() == nullptr; });
    Pump(0ms);  // the quit message that ends the loop
}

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
    // As a user does: the leaf's device first, which makes it the current endpoint.
    const HTREEITEM root = tree.GetParentItem(leaf);
    if (root && (!selected || tree.GetParentItem(selected) != root)) tree.SelectItem(root);
    tree.SelectItem(leaf);
    Pump(0ms);
    return sheet->Entry(page).active != FALSE;
}

CVekdialog* Panel::Page(int index) const {
    const CMainSheet* sheet = Sheet();
    return sheet ? sheet->Entry(index).page : nullptr;
}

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

void Panel::Slide(UINT id, int position) {
    const HWND slider = Control(id);
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    const UINT scroll = (GetWindowLongPtrW(slider, GWL_STYLE) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    SendMessageW(GetParent(slider), scroll, MAKEWPARAM(TB_THUMBPOSITION, position),
                 reinterpret_cast<LPARAM>(slider));
    SendMessageW(GetParent(slider), scroll, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
    Pump(0ms);
}

void Panel::Choose(UINT id, int index) {
    const HWND combo = Control(id);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    Pump(0ms);
}

PumpCount Panel::Pump(std::chrono::milliseconds duration) {
    PumpCount count;
    const auto end = std::chrono::steady_clock::now() + duration;
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                count.quit = m_quit = true;
                continue;
            }
            if (message.message == WM_PAINT || message.message == WM_NCPAINT) ++count.paints;
            if (!CWnd::WalkPreTranslateTree(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
    } while (true);
    return count;
}

bool Panel::PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        Pump(5ms);
    }
    return true;
}

std::vector<std::wstring> Panel::TakeMessageBoxes() {
    auto texts = std::move(ClosedBoxes());
    ClosedBoxes().clear();
    return texts;
}

long Panel::Stored(driver::Scope scope, driver::Kind kind, const wchar_t* name) {
    ComPtr<driver::IStorageCtrl> storage;
    if (FAILED(storage.CreateInstance(driver::kRegCtrl.clsid))) return -1;
    DWORD value = 0;
    const Bstr valueName = MakeBstr(name);
    if (FAILED(storage->GetStorageInteger(static_cast<DWORD>(scope), static_cast<DWORD>(kind), nullptr,
                                          valueName, &value)))
        return -1;
    return static_cast<long>(value);
}

void Panel::Store(driver::Scope scope, driver::Kind kind, const wchar_t* name, DWORD value) {
    ComPtr<driver::IStorageCtrl> storage;
    if (FAILED(storage.CreateInstance(driver::kRegCtrl.clsid))) return;
    const Bstr valueName = MakeBstr(name);
    storage->SetStorageInteger(static_cast<DWORD>(scope), static_cast<DWORD>(kind), nullptr, valueName,
                               value);
}

}  // namespace zelk::test
