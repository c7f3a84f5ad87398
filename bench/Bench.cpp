// One measured run of an applet, hosted in this process as the Control Panel hosts it:
//     zelkbench.exe APPLET.cpl
// prints one line of figures as NAME=VALUE words: launch to visible window, launch to the end of the
// fade-in, resident memory after visiting every page, the slowest and the median page switch (painted),
// the processor time of one spectrum frame, and the paints and driver calls of five idle seconds. A
// figure that does not apply to the applet is left out.
#include <windows.h>
#include <commctrl.h>
#include <cpl.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr UINT kStartWindow = 10;
constexpr UINT kTreeId = 1188;  // the panel's navigation tree
constexpr UINT kTabIds[] = {1176, 1180, 1181};
constexpr LPARAM kSpectrumPage = 11;  // the tree item data of the spectrum equalizer
constexpr auto kIdle = 5s;
constexpr auto kSpectrumRun = 5s;
constexpr auto kSpectrumPeriod = 40ms;
constexpr auto kSettle = 500ms;
constexpr auto kGiveUp = 20s;

using Applet = LONG(APIENTRY*)(HWND, UINT, LPARAM, LPARAM);

DWORD g_uiThread = 0;
int g_paints = 0;
std::vector<std::wstring> g_figures;

void Figure(const wchar_t* name, double value) {
    wchar_t text[64];
    swprintf(text, std::size(text), L"%ls=%.2f", name, value);
    g_figures.emplace_back(text);
}

double MillisecondsSince(FILETIME start) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](FILETIME time) {
        return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime;
    };
    return static_cast<double>(ticks(now) - ticks(start)) / 10000.0;
}

double ProcessorMilliseconds() {
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    const auto ticks = [](FILETIME time) {
        return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

// The process's working set as the system reports it.
double ResidentMebibytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

HWND VisibleWindow() {
    HWND found = nullptr;
    EnumThreadWindows(
        g_uiThread,
        [](HWND window, LPARAM out) {
            if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
            *reinterpret_cast<HWND*>(out) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

bool FadedIn(HWND window) {
    if (!(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED)) return true;
    BYTE alpha = 0;
    DWORD flags = 0;
    return GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && alpha == 255;
}

template <class Condition>
bool WaitFor(Condition condition) {
    const auto end = Clock::now() + kGiveUp;
    while (!condition()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

void Paint(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class Step>
double Timed(Step step) {
    const auto start = Clock::now();
    step();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The panel: every leaf of every section's tree; the baseline: every child dialog in turn.
void VisitEveryPage(HWND window, std::vector<double>& switches) {
    const HWND tree = GetDlgItem(window, kTreeId);
    if (!tree) {
        HWND shown = nullptr;
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            switches.push_back(Timed([&] {
                if (shown) ShowWindow(shown, SW_HIDE);
                ShowWindow(child, SW_SHOW);
                Paint(window);
            }));
            shown = child;
        }
        return;
    }
    for (const UINT tab : kTabIds) {
        SendMessageW(GetDlgItem(window, tab), BM_CLICK, 0, 0);
        Paint(window);
        for (auto root = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); root;
             root = reinterpret_cast<HTREEITEM>(
                 SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(root)))) {
            for (auto leaf = reinterpret_cast<HTREEITEM>(
                     SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
                 leaf; leaf = reinterpret_cast<HTREEITEM>(
                           SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(leaf)))) {
                switches.push_back(Timed([&] {
                    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(leaf));
                    Paint(window);
                }));
            }
        }
    }
}

// Selects the first leaf of the Playback section whose item data is the page; false when none is.
bool GoToPage(HWND window, LPARAM page, bool wanted) {
    const HWND tree = GetDlgItem(window, kTreeId);
    SendMessageW(GetDlgItem(window, kTabIds[0]), BM_CLICK, 0, 0);
    for (auto root = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); root;
         root = reinterpret_cast<HTREEITEM>(
             SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(root)))) {
        for (auto leaf = reinterpret_cast<HTREEITEM>(
                 SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
             leaf; leaf = reinterpret_cast<HTREEITEM>(
                       SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(leaf)))) {
            TVITEMW item{};
            item.mask = TVIF_PARAM | TVIF_HANDLE;
            item.hItem = leaf;
            SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
            if ((item.lParam == page) == wanted) {
                SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(leaf));
                Paint(window);
                return true;
            }
        }
    }
    return false;
}

LRESULT CALLBACK CountPaints(int code, WPARAM removed, LPARAM message) {
    if (code == HC_ACTION && removed == PM_REMOVE &&
        reinterpret_cast<const MSG*>(message)->message == WM_PAINT)
        ++g_paints;
    return CallNextHookEx(nullptr, code, removed, message);
}

// The simulated driver's call log, when the applet loaded the simulator into this process.
long DriverCalls(bool clear) {
    const HMODULE simulator = GetModuleHandleW(L"zelksim.dll");
    if (!simulator) return -1;
    if (clear) {
        if (const auto call = reinterpret_cast<void(WINAPI*)()>(GetProcAddress(simulator, "SimClearCallLog")))
            call();
        return 0;
    }
    const auto call = reinterpret_cast<BSTR(WINAPI*)()>(GetProcAddress(simulator, "SimCallLog"));
    if (!call) return -1;
    const BSTR log = call();
    const std::wstring text(log ? log : L"");
    SysFreeString(log);
    return text.empty() ? 0 : static_cast<long>(std::count(text.begin(), text.end(), L'\n')) + 1;
}

// No window, or one that never finishes appearing: the run ends without the other figures.
void GiveUp(HWND window) {
    if (window) PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    PostThreadMessageW(g_uiThread, WM_QUIT, 0, 0);
}

void Measure() {
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    HWND window = nullptr;
    if (!WaitFor([&] { return (window = VisibleWindow()) != nullptr; })) return GiveUp(nullptr);
    Figure(L"launch_ms", MillisecondsSince(created));
    if (!WaitFor([&] { return FadedIn(window); })) return GiveUp(window);
    Figure(L"faded_ms", MillisecondsSince(created));

    std::vector<double> switches;
    VisitEveryPage(window, switches);
    Figure(L"memory_mib", ResidentMebibytes());
    Figure(L"switch_ms", Median(switches));
    Figure(L"switch_max_ms", switches.empty() ? 0 : *std::max_element(switches.begin(), switches.end()));

    if (GetDlgItem(window, kTreeId)) {
        // Idle off the spectrum page first: its processor time is what the spectrum's is measured against.
        GoToPage(window, kSpectrumPage, false);
        std::this_thread::sleep_for(kSettle);
        const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, CountPaints, nullptr, g_uiThread);
        DriverCalls(true);
        g_paints = 0;
        const double idleStart = ProcessorMilliseconds();
        std::this_thread::sleep_for(kIdle);
        const double idle = ProcessorMilliseconds() - idleStart;
        Figure(L"idle_paints", g_paints);
        Figure(L"idle_calls", static_cast<double>(DriverCalls(false)));
        UnhookWindowsHookEx(hook);

        if (GoToPage(window, kSpectrumPage, true)) {
            std::this_thread::sleep_for(kSettle);
            const double start = ProcessorMilliseconds();
            std::this_thread::sleep_for(kSpectrumRun);
            const double frames = static_cast<double>(kSpectrumRun / kSpectrumPeriod);
            Figure(L"frame_ms", std::max(0.0, ProcessorMilliseconds() - start - idle) / frames);
        }
    }
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        fwprintf(stderr, L"usage: zelkbench APPLET.cpl\n");
        return 2;
    }
    const HMODULE module = LoadLibraryW(argv[1]);
    const auto applet = module ? reinterpret_cast<Applet>(GetProcAddress(module, "CPlApplet")) : nullptr;
    if (!applet) {
        fwprintf(stderr, L"zelkbench: %ls is no applet\n", argv[1]);
        return 1;
    }
    g_uiThread = GetCurrentThreadId();
    applet(nullptr, CPL_INIT, 0, 0);
    applet(nullptr, CPL_GETCOUNT, 0, 0);
    NEWCPLINFOW info{};
    info.dwSize = sizeof info;
    applet(nullptr, CPL_NEWINQUIRE, 0, reinterpret_cast<LPARAM>(&info));
    std::thread watcher(Measure);
    if (!applet(nullptr, kStartWindow, 0, 0)) applet(nullptr, CPL_DBLCLK, 0, 0);
    watcher.join();
    applet(nullptr, CPL_STOP, 0, 0);
    applet(nullptr, CPL_EXIT, 0, 0);
    for (const auto& figure : g_figures)
        wprintf(L"%ls ", figure.c_str());
    wprintf(L"\n");
    return g_figures.empty() ? 1 : 0;
}
