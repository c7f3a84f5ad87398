// The fixture for tests of the window and its pages: opens the panel on a simulated machine as the host
// does, goes to a page, clicks, slides or chooses there, and lets the test read the driver's calls.
// Message boxes never block: each is closed as soon as it appears and its text is kept.
//
//     test::Panel panel(L"laptop");
//     ASSERT_TRUE(panel.Open());
//     panel.GoTo(NavTab::Playback, PageIndex::SpeakerSettings);
//     panel.ClearCalls();
//     panel.Click(IDC_SOME_CHECK);
//     EXPECT_EQ(panel.Calls(), (std::vector<std::wstring>{L"DeviceCtrl::SetControlsEx ..."}));
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/driver/Service.h"
#include "tests/support/Simulator.h"
#include "window/MainSheet.h"

namespace zelk::test {

using namespace std::chrono_literals;

// What the fixture's own message pump saw while it ran.
// What a pop-up menu showed while it was open: its items in order (a separator has an empty text and
// id 0) and the position of its default item, -1 for none.
struct MenuSeen {
    std::vector<std::wstring> texts;
    std::vector<UINT> ids;
    int defaultItem = -1;
};
inline constexpr int kDismissMenu = -1;
inline constexpr int kLeaveMenuOpen = -2;

struct PumpCount {
    int paints = 0;  // WM_PAINT and WM_NCPAINT of any window of the thread
    bool quit = false;
};

class Panel {
  public:
    // Resets the machine; the storage starts as its file describes it.
    explicit Panel(const std::wstring& machine = L"desktop");
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    Simulator& Sim() { return m_simulator; }
    CZelkCPLApp& App() { return *m_app; }
    // The main window while it exists, else null.
    CMainSheet* Sheet() const;

    // Runs the start-up; true when the window opened, which then has finished its fade-in.
    bool Open();
    // Closes the window with its close button and runs the message loop to its end.
    void Close();
    // The host's CPL_EXIT: the shutdown saves the configuration. A new application object follows,
    // as when the host loads the library again.
    void Exit();
    // Exit, then a fresh load and opening.
    bool Reopen();

    // Navigation and input, through the real windows.
    void ClickTab(NavTab section);
    // The tab, then the leaf with this page under the current root, or else under the first root that
    // has one, which is selected first.
    bool GoTo(NavTab section, int page);
    CVekdialog* Page(int index) const;
    // A control of the current tree page.
    HWND Control(UINT id) const;
    void Click(UINT id);
    void Slide(UINT id, int position);
    void Choose(UINT id, int index);

    // Every section and every leaf of its tree, each page of the moment operated as someone trying
    // everything would: every enabled button clicked, every slider taken to both ends and the middle,
    // every list entry chosen, clicks across the page. Dialogs and menus that this opens are closed
    // again. Stops early when the window goes.
    void OperateEveryPage();
    // The same without operating: each leaf selected once.
    void VisitEveryPage();

    // Runs the thread's messages for a while, or until the condition holds.
    PumpCount Pump(std::chrono::milliseconds duration);
    bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 5s);

    // The next pop-up menu that opens is read, then its item at this position is chosen with the keys
    // a user would press (kDismissMenu closes it with Esc, kLeaveMenuOpen presses nothing). The keys go
    // to the menu's owner. What happens while the menu is open runs after it is read, inside its loop.
    void AnswerNextMenu(HWND owner, int position, std::function<void()> whileOpen = {});
    // Whether the answer has been given since AnswerNextMenu.
    bool MenuAnswered() const;
    // The menus read since the last call, in the order they opened.
    std::vector<MenuSeen> TakeMenus();

    // Whether the message loop's quit message has come since the window opened.
    bool QuitPosted() const { return m_quit; }

    std::vector<std::wstring> Calls() { return m_simulator.Calls(); }
    void ClearCalls() { m_simulator.ClearCalls(); }
    // The texts of the message boxes closed since the last call.
    std::vector<std::wstring> TakeMessageBoxes();

    // A value in the storage, as the service keeps it; -1 when it cannot be read.
    long Stored(driver::Scope scope, driver::Kind kind, const wchar_t* name, const wchar_t* subKey = nullptr);
    void Store(driver::Scope scope, driver::Kind kind, const wchar_t* name, DWORD value,
               const wchar_t* subKey = nullptr);
    void StoreText(driver::Scope scope, driver::Kind kind, const wchar_t* name, const std::wstring& value,
                   const wchar_t* subKey = nullptr);

  private:
    void EachLeaf(const std::function<void()>& atLeaf);
    void Operate(HWND page);

    Simulator m_simulator;
    std::unique_ptr<CZelkCPLApp> m_app;
    UINT_PTR m_boxTimer = 0;
    UINT_PTR m_menuTimer = 0;
    bool m_quit = false;
};

// The text of the tool that the owner window and id name, in whichever tooltip window of this thread
// holds it; empty while none does.
std::wstring ToolTipText(HWND owner, UINT_PTR id);
// Whether a tooltip window of this thread shows.
bool ToolTipShown();

// The colour that the screen shows at a point of a window's client area, whatever stands over it.
COLORREF ScreenPixel(HWND window, POINT at);
// Whether any pixel of the rectangle of a window's client area shows the colour.
bool ScreenHasColor(HWND window, const RECT& rect, COLORREF color);

// A visible window of this thread that the window owns, such as a dialog over it; null while none shows.
HWND OwnedWindow(HWND owner);

}  // namespace zelk::test
