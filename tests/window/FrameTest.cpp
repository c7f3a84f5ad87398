// The frame around the pages: the service's control-change blocks, the ways to the About box (system
// menu, logo, help without a help file, tray menu), the tray menu's shutdown and the F8 copy.
#include <gtest/gtest.h>
#include <objidl.h>

#include <set>

#include "core/driver/Service.h"
#include "res/pages/general.h"
#include "res/pages/speakers.h"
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

// A picture of the user's own in the system's bitmap format: grey, of any size.
constexpr COLORREF kGrey = RGB(0x80, 0x80, 0x80);
std::string GreyPicture(LONG width, LONG height) {
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD bytes = stride * static_cast<DWORD>(height);
    const BITMAPINFOHEADER info{sizeof info, width, height, 1, 24, BI_RGB, bytes, 0, 0, 0, 0};
    constexpr DWORD kOffset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    const BITMAPFILEHEADER header{0x4D42, kOffset + bytes, 0, 0, kOffset};
    std::string file(reinterpret_cast<const char*>(&header), sizeof header);
    file.append(reinterpret_cast<const char*>(&info), sizeof info);
    file.append(bytes, static_cast<char>(0x80));
    return file;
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
    test::TempFolder folder;
    const std::wstring picture = folder.Write(L"wall.bmp", GreyPicture(8, 8));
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

// The brand logo's room: below the tree, left of the levels pages, centred on (65, 400).
constexpr RECT kBrandLogoRoom{10, 310, 120, 490};

RECT RectInSheet(HWND sheet, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The visible windows of the sheet, other than the one given, that share some of its pixels.
std::vector<UINT> Overlapping(HWND sheet, HWND control) {
    std::vector<UINT> ids;
    const RECT place = RectInSheet(sheet, control);
    for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT common{};
        const RECT other = RectInSheet(sheet, child);
        if (child != control && IsWindowVisible(child) && IntersectRect(&common, &place, &other))
            ids.push_back(static_cast<UINT>(GetDlgCtrlID(child)));
    }
    return ids;
}

TEST(FrameTest, ABrandLogoOfAnySizeFitsItsRoomBelowTheTreeAndThePanelStillCloses) {
    const struct {
        const char* name;
        SIZE picture;
        SIZE shown;
        bool bySkin;  // named by the user's skin, else by the machine's stored value
    } cases[] = {
        {"a square far larger than its room", {2000, 2000}, {110, 110}, false},
        {"a wide one, by a skin", {2000, 100}, {110, 5}, true},
        {"a tall one", {60, 1500}, {7, 180}, false},
        {"one that fits, by a skin", {80, 40}, {80, 40}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const std::wstring logo = folder.Write(L"logo.bmp", GreyPicture(c.picture.cx, c.picture.cy));
        test::Panel panel;
        if (c.bySkin) {
            const std::wstring skin =
                folder.Write(L"skin.xml",
                             "<RIDUZARE><PANEL name=\"ZELKCPL\"><CONTROL><ID>0</ID><IM1>logo.bmp</IM1>"
                             "</CONTROL></PANEL></RIDUZARE>");
            panel.StoreText(Scope::User, Kind::Value, L"Config_Skin", skin);
        } else {
            panel.StoreText(Scope::Machine, Kind::Value, L"Config_OemLogo", logo);
        }
        ASSERT_TRUE(panel.Open());
        const HWND sheet = panel.Sheet()->GetSafeHwnd();
        const HWND button = panel.Sheet()->GetDlgItem(IDC_BRAND_LOGO);
        ASSERT_TRUE(IsWindowVisible(button));
        const RECT place = RectInSheet(sheet, button);
        EXPECT_EQ(place.right - place.left, c.shown.cx);
        EXPECT_EQ(place.bottom - place.top, c.shown.cy);
        // Centred on the room's centre: the sums of opposite edges agree, to a pixel of rounding.
        EXPECT_NEAR(place.left + place.right, kBrandLogoRoom.left + kBrandLogoRoom.right, 2);
        EXPECT_NEAR(place.top + place.bottom, kBrandLogoRoom.top + kBrandLogoRoom.bottom, 2);
        RECT inside{};
        IntersectRect(&inside, &place, &kBrandLogoRoom);
        EXPECT_TRUE(EqualRect(&inside, &place));
        EXPECT_EQ(Overlapping(sheet, button), std::vector<UINT>{});

        panel.Close();
        EXPECT_TRUE(panel.QuitPosted());
    }
}

// Alt+F4 as the system delivers it to the window with the focus: a system key, with Alt held.
constexpr LPARAM kAltHeld = LPARAM{1} << 29 | 1;

struct FocusPlace {
    const char* name;
    NavTab section;
    int page;  // a tree page to open first, or -1
    UINT id;   // the focused control: of the frame, else of a page shown
    bool droppedDown;
};

HWND Focus(test::Panel& panel, const FocusPlace& place) {
    if (place.page >= 0)
        panel.GoTo(place.section, place.page);
    else
        panel.ClickTab(place.section);
    HWND control = panel.Sheet()->GetDlgItem(place.id);
    if (!control) control = panel.Control(place.id);
    SetFocus(control);
    if (place.droppedDown) SendMessageW(control, CB_SHOWDROPDOWN, TRUE, 0);
    panel.Pump(0ms);
    return GetFocus();
}

TEST(FrameTest, AltF4ClosesThePanelWhereverTheFocusIs) {
    const FocusPlace places[] = {
        {"the tree", NavTab::Playback, -1, IDC_NAV_TREE, false},
        {"the set-up page's configuration list", NavTab::Playback, PageIndex::SpeakerSetup, IDC_CONFIG_LIST,
         false},
        {"the theme list", NavTab::Preferences, PageIndex::Custom, IDC_THEME_LIST, false},
        {"the theme list, open", NavTab::Preferences, PageIndex::Custom, IDC_THEME_LIST, true},
        {"a section tab", NavTab::Record, -1, IDC_TAB_RECORD, false},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        test::Panel panel;
        ASSERT_TRUE(panel.Open());
        const HWND focus = Focus(panel, place);
        ASSERT_NE(focus, nullptr);
        PostMessageW(focus, WM_SYSKEYDOWN, VK_F4, kAltHeld);
        EXPECT_TRUE(panel.PumpUntil([&] { return panel.QuitPosted(); }));
        EXPECT_EQ(panel.Sheet(), nullptr);
    }
}

// A dialog that the panel opens over itself: a thread timer notes it and closes it.
HWND g_owner = nullptr;
bool g_ownedSeen = false;

void CALLBACK CloseOwnedDialog(HWND, UINT, UINT_PTR, DWORD) {
    const HWND dialog = test::OwnedWindow(g_owner);
    if (!dialog) return;
    g_ownedSeen = true;
    PostMessageW(dialog, WM_CLOSE, 0, 0);
}

TEST(FrameTest, EnterPressesTheFocusedPushButtonAndNothingElse) {
    const struct {
        FocusPlace place;
        bool opensDialog;
        NavTab sectionAfter;
    } cases[] = {
        {{"a section tab", NavTab::Playback, -1, IDC_TAB_RECORD, false}, false, NavTab::Record},
        {{"a page's push button", NavTab::Playback, PageIndex::SpeakerSetup, IDC_SPEAKER_LEVELS, false},
         true,
         NavTab::Playback},
        {{"a check box", NavTab::Preferences, PageIndex::General, IDC_POWER_ENABLE, false},
         false,
         NavTab::Preferences},
        {{"the tree", NavTab::Preferences, -1, IDC_NAV_TREE, false}, false, NavTab::Preferences},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place.name);
        test::Panel panel;
        ASSERT_TRUE(panel.Open());
        const HWND focus = Focus(panel, c.place);
        ASSERT_NE(focus, nullptr);
        const LRESULT checked = SendMessageW(focus, BM_GETCHECK, 0, 0);
        g_owner = panel.Sheet()->GetSafeHwnd();
        g_ownedSeen = false;
        const UINT_PTR watch = SetTimer(nullptr, 0, 20, CloseOwnedDialog);
        panel.ClearCalls();

        PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 1);
        PostMessageW(focus, WM_KEYUP, VK_RETURN, 1);
        if (c.opensDialog)
            EXPECT_TRUE(panel.PumpUntil([] { return g_ownedSeen; }));
        else
            panel.Pump(0ms);
        KillTimer(nullptr, watch);
        ASSERT_NE(panel.Sheet(), nullptr);
        EXPECT_EQ(g_ownedSeen, c.opensDialog);
        EXPECT_EQ(panel.Sheet()->Section(), c.sectionAfter);
        if (!c.opensDialog && c.sectionAfter == c.place.section) {
            EXPECT_EQ(panel.Calls(), std::vector<std::wstring>{});
            EXPECT_EQ(SendMessageW(focus, BM_GETCHECK, 0, 0), checked);
        }
    }
}

// Real pointer input at a point of the screen, as the system queues it for the window under the pointer.
void Pointer(POINT screen, DWORD button = 0) {
    const int width = GetSystemMetrics(SM_CXSCREEN) - 1, height = GetSystemMetrics(SM_CYSCREEN) - 1;
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = screen.x * 65535 / width;
    input.mi.dy = screen.y * 65535 / height;
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | button;
    SendInput(1, &input, sizeof input);
}

RECT WindowRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// A drag that never ends would hold the test inside the system's move: after a while this lets the
// button go and presses Escape, which ends any drag, and records that it had to.
bool g_dragForced = false;
HWND g_dragged = nullptr;

void CALLBACK EndStuckDrag(HWND, UINT, UINT_PTR, DWORD) {
    g_dragForced = true;
    POINT at{};
    GetCursorPos(&at);
    Pointer(at, MOUSEEVENTF_LEFTUP);
    PostMessageW(g_dragged, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST(FrameTest, AJackQuestionDuringADragOfTheTitleStripEndsTheDrag) {
    constexpr DWORD kLineInPort = 0x1A;  // the blue rear jack, which asks what a microphone is
    test::Panel panel;
    panel.Store(Scope::Shared, Kind::Value, L"ShowEventDialog1a", 1);
    ASSERT_TRUE(panel.Open());
    const HWND sheet = panel.Sheet()->GetSafeHwnd();
    const RECT start = WindowRectOf(sheet);
    g_dragged = sheet;
    g_dragForced = false;
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 6000, EndStuckDrag);

    // Pressed on the title strip, clear of every button, and dragged a little.
    const POINT grip{start.left + 300, start.top + 20};
    Pointer(grip);
    Pointer(grip, MOUSEEVENTF_LEFTDOWN);
    Pointer({grip.x + 20, grip.y + 10});
    EXPECT_TRUE(panel.PumpUntil([&] {
        const RECT now = WindowRectOf(sheet);
        return now.left == start.left + 20 && now.top == start.top + 10;
    }));

    // With the button still held a microphone goes in: the question takes the pointer and is dismissed;
    // then the button is let go.
    panel.AnswerNextMenu(panel.Page(PageIndex::PortMap)->GetSafeHwnd(), test::kDismissMenu);
    panel.Sim().PlugJack(kLineInPort, L"mic");
    EXPECT_TRUE(panel.PumpUntil([&] { return panel.MenuAnswered(); }));
    Pointer({grip.x + 20, grip.y + 10}, MOUSEEVENTF_LEFTUP);
    panel.PumpUntil([] { return (GetKeyState(VK_LBUTTON) & 0x8000) == 0; });
    EXPECT_NE(GetCapture(), sheet);

    // The pointer comes over the window again with no button held: the window stays where it is.
    const RECT dropped = WindowRectOf(sheet);
    for (const POINT to :
         {POINT{dropped.left + 200, dropped.top + 200}, POINT{dropped.left + 260, dropped.top + 240}}) {
        Pointer(to);
        panel.PumpUntil([&] {
            POINT at{};
            GetCursorPos(&at);
            return at.x == to.x && at.y == to.y && HIWORD(GetQueueStatus(QS_MOUSE)) == 0;
        });
        panel.Pump(0ms);
    }
    const RECT after = WindowRectOf(sheet);
    EXPECT_TRUE(EqualRect(&after, &dropped));
    KillTimer(nullptr, watchdog);
    EXPECT_FALSE(g_dragForced);
}

}  // namespace
}  // namespace zelk
