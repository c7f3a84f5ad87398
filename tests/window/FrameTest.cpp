// The frame around the pages: the service's control-change blocks, the ways to the About box (system
// menu, logo, help without a help file, tray menu), the tray menu's shutdown and the F8 copy.
#include <gtest/gtest.h>
#include <objidl.h>

#include <set>

#include "core/driver/Service.h"
#include "res/pages/theme.h"
#include "tests/core/TempFolder.h"
#include "tests/support/Panel.h"

namespace zelk {
namespace {

using namespace std::chrono_literals;
using driver::Kind;
using driver::Scope;

// Watches the task allocator: which blocks are handed out while it is registered and which come back.
class AllocationSpy : public IMallocSpy {
  public:
    AllocationSpy() { m_registered = SUCCEEDED(CoRegisterMallocSpy(this)); }
    ~AllocationSpy() {
        if (m_registered) CoRevokeMallocSpy();
    }
    bool Registered() const { return m_registered; }
    const std::set<void*>& Outstanding() const { return m_outstanding; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid != IID_IUnknown && iid != IID_IMallocSpy) return *out = nullptr, E_NOINTERFACE;
        *out = static_cast<IMallocSpy*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override { return size; }
    void* STDMETHODCALLTYPE PostAlloc(void* block) override {
        if (block) m_outstanding.insert(block);
        return block;
    }
    void* STDMETHODCALLTYPE PreFree(void* block, BOOL) override {
        m_outstanding.erase(block);
        return block;
    }
    void STDMETHODCALLTYPE PostFree(BOOL) override {}
    SIZE_T STDMETHODCALLTYPE PreRealloc(void* block, SIZE_T size, void** out, BOOL) override {
        *out = block;
        return size;
    }
    void* STDMETHODCALLTYPE PostRealloc(void* block, BOOL) override { return block; }
    void* STDMETHODCALLTYPE PreGetSize(void* block, BOOL) override { return block; }
    SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL) override { return size; }
    void* STDMETHODCALLTYPE PreDidAlloc(void* block, BOOL) override { return block; }
    int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int actual) override { return actual; }
    void STDMETHODCALLTYPE PreHeapMinimize() override {}
    void STDMETHODCALLTYPE PostHeapMinimize() override {}

  private:
    bool m_registered = false;
    std::set<void*> m_outstanding;
};

TEST(FrameTest, EveryWindowThatGetsAControlChangeFreesItsBlock) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    std::vector<HWND> receivers{panel.Sheet()->GetSafeHwnd()};
    for (int index = 0; index < kPageCount; ++index)
        if (const CVekdialog* page = panel.Page(index)) receivers.push_back(page->GetSafeHwnd());
    ASSERT_EQ(receivers.size(), static_cast<size_t>(kPageCount) + 1);

    AllocationSpy spy;
    ASSERT_TRUE(spy.Registered());
    for (const HWND window : receivers) {
        void* block = CoTaskMemAlloc(16);
        ASSERT_TRUE(PostMessageW(window, driver::WM_CONTROL_CHANGE, 0, reinterpret_cast<LPARAM>(block)));
    }
    ASSERT_EQ(spy.Outstanding().size(), receivers.size());
    EXPECT_TRUE(panel.PumpUntil([&] { return spy.Outstanding().empty(); }))
        << spy.Outstanding().size() << " blocks left";
}

// The About box is modal: a thread timer notes that it opened and closes it.
bool g_aboutSeen = false;
RECT g_aboutPlace{};  // where it showed, on the screen

BOOL CALLBACK CloseIfAbout(HWND window, LPARAM) {
    if (!IsWindowVisible(window) || !GetDlgItem(window, IDC_ABOUT_NAME)) return TRUE;
    g_aboutSeen = true;
    GetWindowRect(window, &g_aboutPlace);
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

void CALLBACK CloseAboutBox(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), CloseIfAbout, 0);
}

bool AboutBoxShown() {
    bool shown = false;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            if (IsWindowVisible(window) && GetDlgItem(window, IDC_ABOUT_NAME))
                *reinterpret_cast<bool*>(found) = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

// Keys for a pop-up menu of the thread, posted once the menu is up.
std::vector<WPARAM> g_menuKeys;
HWND g_menuOwner = nullptr;

void CALLBACK PressMenuKeys(HWND, UINT, UINT_PTR, DWORD) {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    if (!menu || !IsWindowVisible(menu) || g_menuKeys.empty()) return;
    for (const WPARAM key : g_menuKeys)
        PostMessageW(g_menuOwner, WM_KEYDOWN, key, 0);
    g_menuKeys.clear();
}

class Helpers {
  public:
    Helpers()
        : m_about(SetTimer(nullptr, 0, 20, CloseAboutBox)), m_keys(SetTimer(nullptr, 0, 20, PressMenuKeys)) {
        g_aboutSeen = false;
    }
    ~Helpers() {
        KillTimer(nullptr, m_about);
        KillTimer(nullptr, m_keys);
    }

  private:
    UINT_PTR m_about;
    UINT_PTR m_keys;
};

const UINT kTrayNotify = RegisterWindowMessageW(L"WM_ICONNOTIFY");
constexpr WPARAM kTrayIcon = 100;

struct AboutWay {
    const char* name;
    void (*open)(test::Panel&);
};

const AboutWay kAboutWays[] = {
    {"system menu", [](test::Panel& panel) { panel.Sheet()->PostMessage(WM_SYSCOMMAND, IDM_ABOUT); }},
    {"logo",
     [](test::Panel& panel) { PostMessageW(panel.Sheet()->GetDlgItem(IDC_LOGO_BUTTON), BM_CLICK, 0, 0); }},
    // The prefix holds no help file, so help shows the About box instead.
    {"help",
     [](test::Panel& panel) { PostMessageW(panel.Sheet()->GetDlgItem(IDC_HELP_BUTTON), BM_CLICK, 0, 0); }},
    // A real key, which the system turns into a help request for the window with the focus.
    {"F1",
     [](test::Panel& panel) {
         SetForegroundWindow(panel.Sheet()->GetSafeHwnd());
         INPUT keys[2] = {};
         keys[0].type = keys[1].type = INPUT_KEYBOARD;
         keys[0].ki.wVk = keys[1].ki.wVk = VK_F1;
         keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
         SendInput(2, keys, sizeof(INPUT));
     }},
    {"tray menu",
     [](test::Panel& panel) {
         g_menuOwner = panel.Sheet()->GetSafeHwnd();
         g_menuKeys = {VK_UP, VK_RETURN};  // the last item
         panel.Sheet()->PostMessage(kTrayNotify, kTrayIcon, WM_RBUTTONDOWN);
     }},
};

POINT CentreOf(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

TEST(FrameTest, EachWayToTheAboutBoxOpensItOverThePanel) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    RECT sheet{};
    GetWindowRect(panel.Sheet()->GetSafeHwnd(), &sheet);
    for (const auto& way : kAboutWays) {
        const Helpers helpers;
        way.open(panel);
        EXPECT_TRUE(panel.PumpUntil([] { return g_aboutSeen; })) << way.name;
        EXPECT_NEAR(CentreOf(g_aboutPlace).x, CentreOf(sheet).x, 1) << way.name;
        EXPECT_NEAR(CentreOf(g_aboutPlace).y, CentreOf(sheet).y, 1) << way.name;
        EXPECT_TRUE(panel.PumpUntil([] { return !AboutBoxShown(); })) << way.name;
    }
    EXPECT_NE(panel.Sheet(), nullptr);
}

// Whether the window has a shape of its own that leaves out its top-left corner, as the built-in
// background's transparent corners do.
bool CornerCut(HWND window) {
    const CRgn shape(RECT{});
    if (GetWindowRgn(window, shape.Get()) == ERROR) return false;
    return !PtInRegion(shape.Get(), 0, 0) && PtInRegion(shape.Get(), kMainWidth / 2, kMainHeight / 2);
}

// A picture of the user's own: 8 by 8 pixels of grey in the system's bitmap format.
constexpr COLORREF kGrey = RGB(0x80, 0x80, 0x80);
void WritePicture(const std::wstring& path) {
    constexpr LONG kSide = 8;
    constexpr DWORD kBytes = kSide * kSide * 3;
    const BITMAPINFOHEADER info{sizeof info, kSide, kSide, 1, 24, BI_RGB, kBytes, 0, 0, 0, 0};
    constexpr DWORD kOffset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    const BITMAPFILEHEADER header{0x4D42, kOffset + kBytes, 0, 0, kOffset};
    const std::vector<BYTE> pixels(kBytes, 0x80);
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, &header, sizeof header, &written, nullptr);
    WriteFile(file, &info, sizeof info, &written, nullptr);
    WriteFile(file, pixels.data(), kBytes, &written, nullptr);
    CloseHandle(file);
}

// The theme chosen on the custom theme page, as a user picks it from the list.
void ChooseTheme(test::Panel& panel, int theme) {
    ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::Custom));
    const HWND list = panel.Control(IDC_THEME_LIST);
    const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int item = 0; item < count; ++item)
        if (SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(item), 0) == theme)
            return panel.Choose(IDC_THEME_LIST, item);
    FAIL() << "theme " << theme << " is not offered";
}

TEST(FrameTest, TheBuiltInBackgroundGivesTheWindowItsShapeWhicheverThemeShowsIt) {
    const test::TempFolder folder;
    const std::wstring picture = folder.Path() + L"wall.bmp";
    WritePicture(picture);
    const struct {
        const char* name;
        const wchar_t* background;  // the user's picture, or none
        bool shapedAtStart;
    } cases[] = {{"custom theme without a picture", nullptr, true},
                 {"custom theme with a picture of the user's own", picture.c_str(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Panel panel;
        panel.Store(Scope::User, Kind::Value, L"Config_Theme", Theme::User);
        if (c.background) panel.StoreText(Scope::User, Kind::Value, L"Config_Background", c.background);
        ASSERT_TRUE(panel.Open());
        const HWND window = panel.Sheet()->GetSafeHwnd();
        EXPECT_EQ(CornerCut(window), c.shapedAtStart);
        if (!c.shapedAtStart) {
            // The unshaped window's corner shows the picture, not the title strip's keyed corner.
            EXPECT_TRUE(panel.PumpUntil([&] { return test::ScreenPixel(window, {0, 0}) == kGrey; }));
        }

        ChooseTheme(panel, Theme::Graphite);
        EXPECT_TRUE(CornerCut(window)) << "after choosing a built-in theme";
    }
}

TEST(FrameTest, TheSystemMenuOffersAboutButNeitherMaximiseNorSize) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    const HMENU system = GetSystemMenu(panel.Sheet()->GetSafeHwnd(), FALSE);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(GetMenuState(system, SC_MAXIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuState(system, SC_SIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
    wchar_t about[128] = {};
    GetMenuStringW(system, IDM_ABOUT, about, static_cast<int>(std::size(about)), MF_BYCOMMAND);
    EXPECT_STREQ(about, L"About ZELK Audio Control Panel...");
}

TEST(FrameTest, TheTrayMenuShutsThePanelDown) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    const Helpers helpers;
    g_menuOwner = panel.Sheet()->GetSafeHwnd();
    g_menuKeys = {VK_DOWN, VK_DOWN, VK_RETURN};  // Restore, then Shutdown
    panel.Sheet()->PostMessage(kTrayNotify, kTrayIcon, WM_RBUTTONDOWN);
    EXPECT_TRUE(panel.PumpUntil([&] { return panel.Sheet() == nullptr; }));
    EXPECT_TRUE(panel.PumpUntil([&] { return panel.QuitPosted(); }));
}

TEST(FrameTest, F8PutsThePictureOfTheWholeWindowOnTheClipboard) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    const HWND window = panel.Sheet()->GetSafeHwnd();
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    CloseClipboard();

    PostMessageW(panel.Sheet()->GetDlgItem(IDC_NAV_TREE), WM_KEYDOWN, VK_F8, 0);
    ASSERT_TRUE(panel.PumpUntil([] { return IsClipboardFormatAvailable(CF_BITMAP) != FALSE; }));
    ASSERT_TRUE(OpenClipboard(window));
    BITMAP picture{};
    const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    const bool described = bitmap && GetObjectW(bitmap, sizeof picture, &picture);
    CloseClipboard();
    ASSERT_TRUE(described);
    EXPECT_EQ(picture.bmWidth, kMainWidth);
    EXPECT_EQ(picture.bmHeight, kMainHeight);
}

}  // namespace
}  // namespace zelk
