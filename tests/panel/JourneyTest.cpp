// A person's way through the built applet under the system's own Control Panel host, with real pointer
// and key input: open on a section named on the command line, visit every page, change settings, plug
// a jack, close, open again and find the settings kept; a second launch brings the first window back.
// Nothing on any page may read as a raw text key.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/driver/Interfaces.h"
#include "core/driver/Service.h"
#include "platform/Com.h"
#include "res/UiIds.h"
#include "tests/support/Paths.h"
#include "tests/support/Simulator.h"

namespace zelk {
namespace {

using namespace std::chrono_literals;

constexpr wchar_t kTitle[] = L"Zelk Audio Manager";
constexpr DWORD kPluggingMs = 20000;
constexpr driver::PortId kLineInPort = 0x1a;  // the desktop's blue rear jack
constexpr DWORD kMicrophoneType = 0xa;
constexpr auto kPatience = 20s;

template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = kPatience) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// One run of the Control Panel host with the applet; ended when the test is done with it.
class Host {
  public:
    explicit Host(const std::wstring& tail = L"") {
        // The host takes the applet's path and its tail as one word, unquoted.
        wchar_t applet[MAX_PATH] = {};
        GetFullPathNameW(test::BinFile(L"zelkcpl.cpl").c_str(), MAX_PATH, applet, nullptr);
        std::wstring command = std::wstring(L"control.exe ") + applet;
        if (!tail.empty()) command += L",," + tail;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &process)) {
            m_process.Reset(process.hProcess);
            CloseHandle(process.hThread);
        }
    }
    ~Host() {
        if (m_process && WaitForSingleObject(m_process, 5000) == WAIT_TIMEOUT) TerminateProcess(m_process, 1);
    }
    bool Started() const { return static_cast<bool>(m_process); }
    bool Ended(std::chrono::milliseconds limit = kPatience) const {
        return m_process &&
               WaitForSingleObject(m_process, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
    }

  private:
    KernelHandle m_process;
};

HWND PanelWindow() {
    return FindWindowW(L"#32770", kTitle);
}

// The window once it has faded in fully.
HWND AwaitPanel() {
    HWND window = nullptr;
    WaitFor([&] {
        window = PanelWindow();
        return window && IsWindowVisible(window) && !(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    });
    return window;
}

// Real input, as the system queues it for the window under the pointer.
void ClickAt(POINT screen) {
    const int width = GetSystemMetrics(SM_CXSCREEN) - 1, height = GetSystemMetrics(SM_CYSCREEN) - 1;
    INPUT inputs[3] = {};
    for (auto& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = screen.x * 65535 / width;
        input.mi.dy = screen.y * 65535 / height;
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, inputs, sizeof(INPUT));
}

void Click(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

// The window of the panel's thread that has the keyboard focus.
HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

void Press(WORD key) {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = key;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// Texts of the panel's process that a person sees: window texts of visible controls, list entries
// and the tree's items, read across the process boundary.
class Reader {
  public:
    explicit Reader(HWND window) {
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        m_process.Reset(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id));
        if (m_process)
            m_remote =
                VirtualAllocEx(m_process, nullptr, kRemoteSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~Reader() {
        if (m_remote) VirtualFreeEx(m_process, m_remote, 0, MEM_RELEASE);
    }

    std::optional<std::wstring> TreeItemText(HWND tree, HTREEITEM item) const {
        if (!m_remote) return std::nullopt;
        auto* remoteText = static_cast<BYTE*>(m_remote) + sizeof(TVITEMW);
        TVITEMW query{};
        query.mask = TVIF_TEXT | TVIF_HANDLE;
        query.hItem = item;
        query.pszText = reinterpret_cast<wchar_t*>(remoteText);
        query.cchTextMax = kTextChars;
        if (!WriteProcessMemory(m_process, m_remote, &query, sizeof query, nullptr)) return std::nullopt;
        if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(m_remote))) return std::nullopt;
        wchar_t text[kTextChars] = {};
        if (!ReadProcessMemory(m_process, remoteText, text, sizeof text - sizeof(wchar_t), nullptr))
            return std::nullopt;
        return std::wstring(text);
    }

    // The item's row in screen coordinates.
    std::optional<RECT> ItemRect(HWND tree, HTREEITEM item) const {
        if (!m_remote) return std::nullopt;
        // The tree reads the item from where it writes the row.
        if (!WriteProcessMemory(m_process, m_remote, &item, sizeof(HTREEITEM), nullptr)) return std::nullopt;
        RECT rect{};
        if (!SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(m_remote)))
            return std::nullopt;
        if (!ReadProcessMemory(m_process, m_remote, &rect, sizeof rect, nullptr)) return std::nullopt;
        MapWindowPoints(tree, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

  private:
    static constexpr int kTextChars = 256;
    static constexpr SIZE_T kRemoteSize = sizeof(TVITEMW) + kTextChars * sizeof(wchar_t);
    KernelHandle m_process;
    void* m_remote = nullptr;
};

std::wstring WindowTextOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

// Every text of a visible control of the window that still reads as a text key.
std::vector<std::wstring> RawKeys(HWND window) {
    std::vector<std::wstring> found;
    const auto check = [&](const std::wstring& text) {
        if (text.find(L"IDS_") != std::wstring::npos) found.push_back(text);
    };
    std::vector<HWND> controls;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            if (IsWindowVisible(child)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    for (const HWND control : controls) {
        check(WindowTextOf(control));
        wchar_t name[32] = {};
        GetClassNameW(control, name, static_cast<int>(std::size(name)));
        if (std::wstring(name) == WC_COMBOBOXW) {
            const auto count = SendMessageW(control, CB_GETCOUNT, 0, 0);
            for (LRESULT entry = 0; entry < count; ++entry) {
                wchar_t text[512] = {};
                if (SendMessageW(control, CB_GETLBTEXTLEN, entry, 0) < static_cast<LRESULT>(std::size(text)))
                    SendMessageW(control, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(text));
                check(text);
            }
        }
    }
    return found;
}

// The texts of the tree's rows that show, or of its roots only.
enum class Rows { Shown, Roots };
std::vector<std::wstring> TreeTexts(HWND window, Rows rows) {
    const HWND tree = GetDlgItem(window, IDC_NAV_TREE);
    const Reader reader(window);
    const WPARAM next = rows == Rows::Shown ? TVGN_NEXTVISIBLE : TVGN_NEXT;
    std::vector<std::wstring> texts;
    for (auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); item;
         item = reinterpret_cast<HTREEITEM>(
             SendMessageW(tree, TVM_GETNEXTITEM, next, reinterpret_cast<LPARAM>(item))))
        texts.push_back(reader.TreeItemText(tree, item).value_or(L"?"));
    return texts;
}

HTREEITEM TreeItem(HWND tree, WPARAM which, HTREEITEM from = nullptr) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(from)));
}

// A click on a section's tab, awaited until the tree shows other rows than before: each click of the
// journey goes to another section.
bool ChooseSection(HWND window, UINT tab) {
    const std::vector<std::wstring> before = TreeTexts(window, Rows::Roots);
    Click(GetDlgItem(window, tab));
    return WaitFor([&] { return TreeTexts(window, Rows::Roots) != before; });
}

// A click on the tree's chosen row, which gives the tree the keys, and Home, which chooses the top row:
// the first root, or the first page of the first device, which opens as its row is chosen.
bool GoToTopOfTree(HWND window) {
    const HWND tree = GetDlgItem(window, IDC_NAV_TREE);
    const auto row = Reader(window).ItemRect(tree, TreeItem(tree, TVGN_CARET));
    if (!row) return false;
    ClickAt({(row->left + row->right) / 2, (row->top + row->bottom) / 2});
    if (!WaitFor([&] { return FocusOf(window) == tree; })) return false;
    Press(VK_HOME);
    return WaitFor([&] {
        const HTREEITEM caret = TreeItem(tree, TVGN_CARET),
                        above = TreeItem(tree, TVGN_PREVIOUSVISIBLE, caret);
        return caret && (!above ||
                         (above == TreeItem(tree, TVGN_ROOT) && TreeItem(tree, TVGN_PARENT, caret) == above));
    });
}

// What the tool of ./dev plug does from outside: a device into a jack of the running machine.
bool PlugFromOutside(const wchar_t* jack, const wchar_t* device) {
    std::wstring command = L"\"" + test::BinFile(L"zelkplug.exe") + L"\" " + jack + L" " + device;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    const KernelHandle owned(process.hProcess);
    CloseHandle(process.hThread);
    DWORD code = 1;
    return WaitForSingleObject(owned, kPluggingMs) == WAIT_OBJECT_0 && GetExitCodeProcess(owned, &code) &&
           code == 0;
}

HWND OpenMenu() {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
}

// The device type that the machine's port has now, as the panel left it.
DWORD PortDeviceType(driver::PortId port) {
    const ComApartment apartment;
    ComPtr<driver::IPortConfig> ports;
    DWORD type = 0, status = 0;
    if (FAILED(ports.CreateInstance(driver::kPortConfig.clsid))) return 0;
    ports->GetPortDeviceType(0, port, &type, 0, &status);
    return type;
}

// A value stored as the service keeps it, for the panel's next start.
void Store(driver::Scope scope, driver::Kind kind, const wchar_t* name, DWORD value) {
    const ComApartment apartment;
    ComPtr<driver::IStorageCtrl> storage;
    if (FAILED(storage.CreateInstance(driver::kRegCtrl.clsid))) return;
    const Bstr valueName = MakeBstr(name);
    storage->SetStorageInteger(static_cast<DWORD>(scope), static_cast<DWORD>(kind), nullptr, valueName,
                               value);
}

// The stored value, read as the service keeps it once the panel has gone.
long Stored(driver::Scope scope, driver::Kind kind, const wchar_t* name) {
    const ComApartment apartment;
    ComPtr<driver::IStorageCtrl> storage;
    if (FAILED(storage.CreateInstance(driver::kRegCtrl.clsid))) return -1;
    DWORD value = 0;
    const Bstr valueName = MakeBstr(name);
    if (FAILED(storage->GetStorageInteger(static_cast<DWORD>(scope), static_cast<DWORD>(kind), nullptr,
                                          valueName, &value)))
        return -1;
    return static_cast<long>(value);
}

constexpr UINT kTabs[] = {IDC_TAB_PLAYBACK, IDC_TAB_RECORD, IDC_TAB_PREFERENCES};
constexpr int kTreeWalkLimit = 40;  // more steps than any tree has rows

TEST(Journey, APersonGoesThroughEveryPageAndFindsTheSettingsKept) {
    test::Simulator sim;
    ASSERT_EQ(sim.ResetMachine(), S_OK);
    // The line-in jack asks what was plugged into it.
    Store(driver::Scope::Shared, driver::Kind::Value, L"ShowEventDialog1a", 1);
    std::vector<std::wstring> recordTree;
    {
        const Host host(L"PAGE=RECORDING");
        ASSERT_TRUE(host.Started());
        const HWND window = AwaitPanel();
        ASSERT_NE(window, nullptr);
        SetForegroundWindow(window);
        const std::vector<std::wstring> opened = TreeTexts(window, Rows::Roots);

        // Every section, and every row of its tree walked down with the arrow key.
        const HWND tree = GetDlgItem(window, IDC_NAV_TREE);
        for (const UINT tab : kTabs) {
            ASSERT_TRUE(ChooseSection(window, tab));
            if (tab == IDC_TAB_RECORD) recordTree = TreeTexts(window, Rows::Roots);
            ASSERT_TRUE(GoToTopOfTree(window));
            for (int step = 0; step < kTreeWalkLimit; ++step) {
                for (const auto& raw : RawKeys(window))
                    ADD_FAILURE() << "a raw key on screen: " << testing::PrintToString(raw);
                const HTREEITEM row = TreeItem(tree, TVGN_CARET);
                if (!TreeItem(tree, TVGN_NEXTVISIBLE, row)) break;
                // The next row, or the first page of a device row, which opens as it is chosen.
                Press(VK_DOWN);
                ASSERT_TRUE(WaitFor([&] { return TreeItem(tree, TVGN_CARET) != row; }));
            }
            for (const auto& text : TreeTexts(window, Rows::Shown))
                EXPECT_EQ(text.find(L"IDS_"), std::wstring::npos) << testing::PrintToString(text);
        }

        EXPECT_EQ(opened, recordTree) << "the command line chose the section";

        // A microphone into the line-in jack: the jack map asks by itself, and the person picks the
        // microphone, the menu's second entry. The jack map is on screen, as it is outside the
        // Preferences section, where the question would otherwise depend on which event comes first.
        ASSERT_TRUE(ChooseSection(window, IDC_TAB_PLAYBACK));
        ASSERT_TRUE(PlugFromOutside(L"rear-blue", L"mic"));
        ASSERT_TRUE(WaitFor([] { return OpenMenu() != nullptr; }));
        Press(VK_DOWN);
        Press(VK_DOWN);
        Press(VK_RETURN);
        EXPECT_TRUE(WaitFor([] { return OpenMenu() == nullptr; }));
        // The last section chosen is the one to come back to.
        ASSERT_TRUE(ChooseSection(window, IDC_TAB_RECORD));

        // A second launch brings the minimised window back and ends by itself.
        Click(GetDlgItem(window, IDC_MINIMISE_BUTTON));
        EXPECT_TRUE(WaitFor([&] { return IsIconic(window) != FALSE; }));
        {
            const Host second;
            EXPECT_TRUE(second.Ended());
        }
        EXPECT_TRUE(WaitFor([&] { return !IsIconic(window) && IsWindowVisible(window); }));

        Click(GetDlgItem(window, IDC_CLOSE_BUTTON));
        EXPECT_TRUE(host.Ended());
    }
    // The simulator of this process reads what the panel's stored.
    ASSERT_EQ(sim.ChooseMachine(L"desktop"), S_OK);
    EXPECT_EQ(Stored(driver::Scope::User, driver::Kind::Value, L"Config_NavTop"), 1);
    EXPECT_EQ(PortDeviceType(kLineInPort), kMicrophoneType) << "the jack was re-tasked for the microphone";

    const Host again;
    const HWND window = AwaitPanel();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(recordTree.empty());
    EXPECT_EQ(TreeTexts(window, Rows::Roots), recordTree)
        << "the panel opens in the section where it was left";
    Click(GetDlgItem(window, IDC_CLOSE_BUTTON));
    EXPECT_TRUE(again.Ended());
}

}  // namespace
}  // namespace zelk
