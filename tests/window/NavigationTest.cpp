// The navigation: the tree a machine's devices give, switching sections, and opening where the user
// left off.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/driver/Service.h"
#include "res/pages/theme.h"
#include "tests/core/TempFolder.h"
#include "tests/support/Panel.h"
#include "ui/theme/ThemeSettings.h"

namespace zelk {
namespace {

using driver::Kind;
using driver::Scope;

// The roots of the tree with the pages of their leaves.
std::vector<std::pair<std::wstring, std::vector<int>>> TreeOf(CMainSheet& sheet) {
    auto& tree = sheet.Tree();
    std::vector<std::pair<std::wstring, std::vector<int>>> roots;
    for (HTREEITEM root = tree.GetChildItem(TVI_ROOT); root; root = tree.GetNextSiblingItem(root)) {
        std::vector<int> pages;
        for (HTREEITEM leaf = tree.GetChildItem(root); leaf; leaf = tree.GetNextSiblingItem(leaf))
            pages.push_back(static_cast<int>(tree.GetItemData(leaf)));
        roots.emplace_back(tree.GetItemText(root), pages);
    }
    return roots;
}

std::vector<int> ShownPages(CMainSheet& sheet) {
    std::vector<int> shown;
    for (int i = 0; i < kPageCount; ++i)
        if (sheet.Entry(i).page && sheet.Entry(i).page->IsWindowVisible()) shown.push_back(i);
    return shown;
}

TEST(NavigationTest, EachSectionShowsItsPagesBesideTheTree) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    CMainSheet& sheet = *panel.Sheet();
    namespace P = PageIndex;
    EXPECT_EQ(ShownPages(sheet), (std::vector<int>{P::PortMap, P::PlaybackLevels, P::SpeakerSettings}));

    panel.ClickTab(NavTab::Record);
    ASSERT_FALSE(TreeOf(sheet).empty());
    EXPECT_EQ(ShownPages(sheet).size(), 3u);
    EXPECT_TRUE(sheet.Entry(P::RecordLevels).active);
    EXPECT_FALSE(sheet.Entry(P::PlaybackLevels).active);

    panel.ClickTab(NavTab::Preferences);
    EXPECT_EQ(ShownPages(sheet), std::vector<int>{P::Custom});
    EXPECT_EQ(panel.App().m_config.Config_NavTop, static_cast<int>(NavTab::Preferences));
}

// The crowded machine has no inputs: its Recording tab shows an empty tree and no page of a device,
// whichever page was open before, and going back opens that page again.
TEST(NavigationTest, ASectionWithoutADeviceShowsNoDevicesPage) {
    namespace P = PageIndex;
    for (const auto& [section, page] :
         {std::pair{NavTab::Playback, P::SpeakerSettings}, std::pair{NavTab::Preferences, P::General}}) {
        SCOPED_TRACE(static_cast<int>(section));
        test::Panel panel(L"crowded");
        ASSERT_TRUE(panel.Open());
        CMainSheet& sheet = *panel.Sheet();
        ASSERT_TRUE(panel.GoTo(section, page));
        panel.ClickTab(NavTab::Record);
        EXPECT_TRUE(TreeOf(sheet).empty());
        EXPECT_EQ(ShownPages(sheet), (std::vector<int>{P::PortMap, P::RecordLevels}));
        EXPECT_FALSE(sheet.Entry(page).active);

        panel.ClickTab(section);
        EXPECT_TRUE(sheet.Entry(page).active);
        EXPECT_TRUE(sheet.Entry(page).page->IsWindowVisible());
    }
}

// Where the keys stand in the tree: the selected row's text and its device's, and whether the page shown
// belongs to that device, as the leaf's own page or, on the device's row, one of its leaves' pages.
struct TreeStop {
    std::wstring row, device;
    bool showsItsPage;
    bool operator==(const TreeStop&) const = default;
};

void PrintTo(const TreeStop& stop, std::ostream* out) {
    *out << testing::PrintToString(stop.row) << " of " << testing::PrintToString(stop.device)
         << (stop.showsItsPage ? "" : " without its page");
}

TreeStop StopOf(test::Panel& panel) {
    CMainSheet& sheet = *panel.Sheet();
    VividTree& tree = sheet.Tree();
    const HTREEITEM row = tree.GetSelectedItem();
    const HTREEITEM parent = tree.GetParentItem(row);
    const HTREEITEM device = parent ? parent : row;
    bool shows = panel.App().m_currentEndpoint == static_cast<DWORD>(tree.GetItemData(device));
    if (parent) {
        shows = shows && sheet.Entry(static_cast<int>(tree.GetItemData(row))).page->IsWindowVisible();
    } else {
        bool leafShown = false;
        for (HTREEITEM leaf = tree.GetChildItem(row); leaf; leaf = tree.GetNextSiblingItem(leaf))
            leafShown =
                leafShown || sheet.Entry(static_cast<int>(tree.GetItemData(leaf))).page->IsWindowVisible();
        shows = shows && leafShown;
    }
    return {tree.GetItemText(row), tree.GetItemText(device), shows};
}

// The tree's arrows, pressed as a user does with the focus in the tree: Down from the first row and Up
// from the last each pass every row, the one the other way round from the other, with each device's page
// shown; Left goes from a page to its device's row and stays there.
TEST(NavigationTest, TheArrowsWalkEveryRowBothWaysAndLeftGoesToTheDevice) {
    for (const NavTab section : {NavTab::Playback, NavTab::Record, NavTab::Preferences}) {
        SCOPED_TRACE(static_cast<int>(section));
        test::Panel panel;
        ASSERT_TRUE(panel.Open());
        panel.ClickTab(section);
        CMainSheet& sheet = *panel.Sheet();
        VividTree& tree = sheet.Tree();
        SetForegroundWindow(sheet.GetSafeHwnd());
        SetFocus(tree.GetSafeHwnd());
        const auto press = [&](WPARAM key) {
            tree.PostMessage(WM_KEYDOWN, key, 0);
            panel.Pump(std::chrono::milliseconds(0));
            return StopOf(panel);
        };

        // Every row, each device followed by its pages.
        std::vector<TreeStop> rows;
        for (HTREEITEM root = tree.GetChildItem(TVI_ROOT); root; root = tree.GetNextSiblingItem(root)) {
            const std::wstring device = tree.GetItemText(root);
            rows.push_back({device, device, true});
            for (HTREEITEM leaf = tree.GetChildItem(root); leaf; leaf = tree.GetNextSiblingItem(leaf))
                rows.push_back({tree.GetItemText(leaf), device, true});
        }
        std::vector<TreeStop> down{press(VK_HOME)};
        while (down.size() < rows.size())
            down.push_back(press(VK_DOWN));
        EXPECT_EQ(down, rows);
        EXPECT_EQ(press(VK_DOWN), rows.back()) << "Down stops at the last row";
        std::vector<TreeStop> up{rows.back()};
        while (up.size() < rows.size())
            up.push_back(press(VK_UP));
        EXPECT_EQ(up, std::vector<TreeStop>(rows.rbegin(), rows.rend()));

        // From the last leaf of the first device, Left goes to the device's row and stays there.
        press(VK_HOME);
        while (tree.GetNextSiblingItem(tree.GetSelectedItem()) || !tree.GetParentItem(tree.GetSelectedItem()))
            press(VK_DOWN);
        const TreeStop leaf = StopOf(panel);
        const TreeStop deviceRow{leaf.device, leaf.device, true};
        const int page = static_cast<int>(tree.GetItemData(tree.GetSelectedItem()));
        EXPECT_EQ(press(VK_LEFT), deviceRow);
        EXPECT_EQ(press(VK_LEFT), deviceRow);
        EXPECT_TRUE(tree.GetItemState(tree.GetSelectedItem(), TVIS_EXPANDED) & TVIS_EXPANDED);
        // The section comes back with the page that the device's row showed.
        panel.ClickTab(section == NavTab::Record ? NavTab::Playback : NavTab::Record);
        panel.ClickTab(section);
        EXPECT_TRUE(sheet.Entry(page).active);
    }
}

TEST(NavigationTest, ASpeakerGetsItsLeavesAndOnlyTheSpectrumEqualizer) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    const auto roots = TreeOf(*panel.Sheet());
    ASSERT_FALSE(roots.empty());
    namespace P = PageIndex;
    // The desktop's speakers come first; they have both equalizers and the surround component.
    EXPECT_EQ(roots.front().second,
              (std::vector<int>{P::SpeakerSettings, P::SpeakerSetup, P::EqualizerFFT, P::SpeakerDolby}));
}

TEST(NavigationTest, MerelyOpeningAndNavigatingChangesNoSetting) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    panel.ClearCalls();
    panel.ClickTab(NavTab::Record);
    panel.ClickTab(NavTab::Preferences);
    panel.ClickTab(NavTab::Playback);
    for (const auto& call : panel.Calls())
        EXPECT_EQ(call.find(L"::Set"), std::wstring::npos) << call.size();
}

TEST(NavigationTest, TheNextStartOpensWhereTheUserLeftOff) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, PageIndex::SpeakerSetup));
    panel.ClickTab(NavTab::Record);
    const DWORD recordEndpoint = panel.App().m_currentEndpoint;
    panel.Exit();
    EXPECT_EQ(panel.Stored(Scope::User, Kind::Value, L"Config_NavTop"), 1);
    EXPECT_EQ(panel.Stored(Scope::User, Kind::Value, L"Config_NavSubPlayback"), PageIndex::SpeakerSetup);

    ASSERT_TRUE(panel.Open());
    CMainSheet& sheet = *panel.Sheet();
    EXPECT_EQ(sheet.Section(), NavTab::Record);
    EXPECT_EQ(panel.App().m_currentEndpoint, recordEndpoint);
    panel.ClickTab(NavTab::Playback);
    EXPECT_TRUE(sheet.Entry(PageIndex::SpeakerSetup).active);
}

// In each section the user leaves one root for a page of another and closes the window there: the next
// start shows that page, not the first page of the root that the section was entered on.
TEST(NavigationTest, ThePageShownAtClosingComesBackInEverySection) {
    namespace P = PageIndex;
    const struct {
        NavTab section;
        int before;   // a page under the root that the section is entered on
        int closing;  // a page under another root
    } cases[] = {{NavTab::Playback, P::SpeakerSettings, P::SpdifOut},
                 {NavTab::Record, P::Microphone, P::LineIn},
                 {NavTab::Preferences, P::MiniPanel1, P::General}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.section));
        test::Panel panel;
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(c.section, c.before));
        panel.ClickTab(c.section);  // the section's root is stored as it is when a tab is pressed
        ASSERT_TRUE(panel.GoTo(c.section, c.closing));
        panel.Exit();

        ASSERT_TRUE(panel.Open());
        EXPECT_EQ(panel.Sheet()->Section(), c.section);
        EXPECT_TRUE(panel.Sheet()->Entry(c.closing).active);
    }
}

// The theme list is open on Preferences when a plug switches the window to Playback: the list goes with
// its page.
TEST(NavigationTest, ASectionSwitchClosesTheListsOfThePagesItHides) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::Custom));
    const HWND list = panel.Control(IDC_THEME_LIST);
    SetForegroundWindow(panel.Sheet()->GetSafeHwnd());
    SetFocus(list);
    PostMessageW(list, WM_KEYDOWN, VK_F4, 0);
    ASSERT_TRUE(panel.PumpUntil([&] { return SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ASSERT_TRUE(GetComboBoxInfo(list, &parts));
    ASSERT_TRUE(IsWindowVisible(parts.hwndList));

    constexpr DWORD kLineInPort = 0x1A;
    panel.Sim().PlugJack(kLineInPort, L"mic");
    ASSERT_TRUE(panel.PumpUntil([&] { return panel.Sheet()->Section() == NavTab::Playback; }));
    EXPECT_FALSE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_FALSE(IsWindowVisible(parts.hwndList));
}

TEST(NavigationTest, AJackEventInPreferencesReturnsToPlayback) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    panel.ClickTab(NavTab::Preferences);
    const HWND window = panel.Sheet()->GetSafeHwnd();
    constexpr LPARAM kLowPort = 1, kPort = 2;
    SendMessageW(window, driver::WM_JACK_EVENT, 0, kLowPort);
    EXPECT_EQ(panel.Sheet()->Section(), NavTab::Preferences);
    SendMessageW(window, driver::WM_JACK_EVENT, 0, kPort);
    EXPECT_EQ(panel.Sheet()->Section(), NavTab::Playback);
    EXPECT_EQ(panel.App().m_config.Config_NavTop, 0);
}

// Two rows of the window's pixels as painted, across its middle and just above its bottom edge.
std::vector<COLORREF> PaintedRows(HWND window) {
    UpdateWindow(window);
    const CClientDC dc(window);
    RECT client{};
    GetClientRect(window, &client);
    std::vector<COLORREF> pixels;
    for (const LONG y : {client.bottom / 2, client.bottom - 2})
        for (LONG x = 0; x < client.right; ++x)
            pixels.push_back(GetPixel(dc.GetSafeHdc(), x, y));
    return pixels;
}

TEST(NavigationTest, ATabThatIsLeftShowsItsUnchosenPictureAgain) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    const HWND record = panel.Sheet()->GetDlgItem(IDC_TAB_RECORD);
    const auto unchosen = PaintedRows(record);
    panel.ClickTab(NavTab::Record);
    EXPECT_NE(PaintedRows(record), unchosen);
    // The user goes on in the tree, so the tab has lost the focus before the next tab is chosen.
    SetFocus(panel.Sheet()->Tree().GetSafeHwnd());
    EXPECT_NE(PaintedRows(record), unchosen);
    panel.ClickTab(NavTab::Preferences);
    EXPECT_EQ(PaintedRows(record), unchosen);
}

using test::ScreenPixel;

TEST(VividTreeTest, DrawsTheExpandedRootFrameAndTheSelectedLeafsArrow) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    VividTree& tree = panel.Sheet()->Tree();
    tree.UpdateWindow();
    const HTREEITEM root = tree.GetChildItem(TVI_ROOT);
    const HTREEITEM leaf = tree.GetSelectedItem();
    ASSERT_TRUE(root && leaf && tree.GetParentItem(leaf) == root);
    const auto rootText = tree.GetItemRect(root, true), leafText = tree.GetItemRect(leaf, true);
    ASSERT_TRUE(rootText && leafText);

    // Past the text, at the row's right end: the outer ring, then the inner face.
    const RECT client = tree.GetClientRect();
    const LONG rootMiddle = (rootText->top + rootText->bottom) / 2;
    EXPECT_EQ(ScreenPixel(tree.GetSafeHwnd(), {client.right - 2, rootMiddle}), tree.m_frame[1]);
    EXPECT_EQ(ScreenPixel(tree.GetSafeHwnd(), {client.right - 5, rootMiddle}), tree.m_frame[0]);

    // The arrow fills the square at the row's right end, 3 pixels in, in black.
    const LONG side = (leafText->bottom - 1) - (leafText->top + 1);
    const LONG middle = (leafText->top + leafText->bottom) / 2;
    EXPECT_EQ(ScreenPixel(tree.GetSafeHwnd(), {client.right - side + 5, middle}), RGB(0, 0, 0));
}

// What the main window paints as its background at a point of its client area.
COLORREF WindowBackground(HWND window, POINT at) {
    const CClientDC screen(window);
    const CMemoryDC memory(screen.GetSafeHdc());
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(screen.GetSafeHdc(), kMainWidth, kMainHeight);
    const auto selected = memory.Select(canvas);
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), 0);
    return GetPixel(memory.GetSafeHdc(), at.x, at.y);
}

void TurnWheel(int notches) {
    INPUT turn{};
    turn.type = INPUT_MOUSE;
    turn.mi.dwFlags = MOUSEEVENTF_WHEEL;
    turn.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA);
    for (int i = 0; i < notches; ++i)
        SendInput(1, &turn, sizeof turn);
}

// A tree taller than its box: the wheel over it, wherever the focus is, and the arrow keys take the
// rows past the box's end, and every row stands on the window's background afterwards.
TEST(VividTreeTest, ATallTreeScrollsByWheelAndKeysAndKeepsItsBackground) {
    test::Panel panel(L"crowded");
    ASSERT_TRUE(panel.Open());
    CMainSheet& sheet = *panel.Sheet();
    VividTree& tree = sheet.Tree();
    HTREEITEM last = tree.GetChildItem(TVI_ROOT);
    while (const HTREEITEM next = tree.GetNextSiblingItem(last))
        last = next;
    const RECT client = tree.GetClientRect();
    const auto inView = [&](HTREEITEM item) {
        const auto text = tree.GetItemRect(item, true);
        return text && text->top >= client.top && text->bottom <= client.bottom;
    };
    ASSERT_FALSE(inView(last)) << "the last root is out of sight at first";

    SetForegroundWindow(sheet.GetSafeHwnd());
    SetFocus(sheet.GetDlgItem(IDC_TAB_PLAYBACK));
    const RECT box = tree.GetWindowRect();
    SetCursorPos((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    TurnWheel(12);
    EXPECT_TRUE(panel.PumpUntil([&] { return inView(last); })) << "the wheel reaches the last root";

    // Back to the top, then down by keys from the first device to the last but one.
    tree.SendMessage(TVM_SELECTITEM, TVGN_FIRSTVISIBLE,
                     reinterpret_cast<LPARAM>(tree.GetChildItem(TVI_ROOT)));
    tree.SelectItem(tree.GetChildItem(tree.GetChildItem(TVI_ROOT)));
    panel.Pump(std::chrono::milliseconds(0));
    for (int key = 0; key < 40 && tree.GetNextItem(nullptr, TVGN_FIRSTVISIBLE) == tree.GetChildItem(TVI_ROOT);
         ++key) {
        tree.PostMessage(WM_KEYDOWN, VK_DOWN, 0);
        panel.Pump(std::chrono::milliseconds(0));
    }
    ASSERT_NE(tree.GetNextItem(nullptr, TVGN_FIRSTVISIBLE), tree.GetChildItem(TVI_ROOT));
    tree.UpdateWindow();

    // Left of each leaf's text, where nothing of the row is drawn, the tree shows what is behind it.
    const POINT origin{box.left, box.top};
    POINT inSheet = origin;
    ScreenToClient(sheet.GetSafeHwnd(), &inSheet);
    int leaves = 0;
    for (HTREEITEM item = tree.GetNextItem(nullptr, TVGN_FIRSTVISIBLE); item;
         item = tree.GetNextItem(item, TVGN_NEXTVISIBLE)) {
        const auto text = tree.GetItemRect(item, true);
        if (!inView(item) || tree.GetChildItem(item) || !tree.GetParentItem(item)) continue;
        ++leaves;
        const POINT at{2, (text->top + text->bottom) / 2};
        EXPECT_EQ(ScreenPixel(tree.GetSafeHwnd(), at),
                  WindowBackground(sheet.GetSafeHwnd(), {inSheet.x + at.x, inSheet.y + at.y}))
            << tree.GetItemText(item).size() << " at " << at.y;
    }
    EXPECT_GT(leaves, 0);
}

// A picture of the user's own whose every row differs from the next: 4 pixels wide, 250 high.
std::string RowGradientPicture() {
    constexpr LONG kWidth = 4, kHeight = 250;
    constexpr DWORD kRowBytes = kWidth * 3, kBytes = kRowBytes * kHeight;
    const BITMAPINFOHEADER info{sizeof info, kWidth, kHeight, 1, 24, BI_RGB, kBytes, 0, 0, 0, 0};
    constexpr DWORD kOffset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    const BITMAPFILEHEADER header{0x4D42, kOffset + kBytes, 0, 0, kOffset};
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    for (LONG row = 0; row < kHeight; ++row)
        for (LONG x = 0; x < kWidth; ++x)
            bytes += {static_cast<char>(row), static_cast<char>(255 - row), static_cast<char>(0x80)};
    return bytes;
}

// The rows of the tree's left edge, outside the roots' frames, that do not show what the window paints
// behind them.
std::vector<LONG> RowsOffTheBackground(CMainSheet& sheet) {
    VividTree& tree = sheet.Tree();
    tree.UpdateWindow();
    POINT origin{0, 0};
    MapWindowPoints(tree.GetSafeHwnd(), sheet.GetSafeHwnd(), &origin, 1);
    std::vector<RECT> roots;
    for (HTREEITEM root = tree.GetChildItem(TVI_ROOT); root; root = tree.GetNextSiblingItem(root))
        if (const auto row = tree.GetItemRect(root, false)) roots.push_back(*row);
    constexpr LONG kEdge = 2;
    std::vector<LONG> off;
    const RECT client = tree.GetClientRect();
    for (LONG y = client.top; y < client.bottom; ++y) {
        if (std::ranges::any_of(roots, [&](const RECT& row) { return y >= row.top && y < row.bottom; }))
            continue;
        if (ScreenPixel(tree.GetSafeHwnd(), {kEdge, y}) !=
            WindowBackground(sheet.GetSafeHwnd(), {origin.x + kEdge, origin.y + y}))
            off.push_back(y);
    }
    return off;
}

// Leaving a root for another moves the rows below them; the tree then shows the picture behind it at
// its own place, not a block of it from further down.
TEST(VividTreeTest, RowsThatComeAndGoLeaveThePictureBehindTheTreeInPlace) {
    test::TempFolder folder;
    const std::wstring picture = folder.Write(L"rows.bmp", RowGradientPicture());
    test::Panel panel;
    panel.Store(Scope::User, Kind::Value, L"Config_Theme", Theme::User);
    panel.StoreText(Scope::User, Kind::Value, L"Config_Background", picture);
    ASSERT_TRUE(panel.Open());
    CMainSheet& sheet = *panel.Sheet();
    ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::General));
    EXPECT_EQ(RowsOffTheBackground(sheet), std::vector<LONG>{});

    VividTree& tree = sheet.Tree();
    const HTREEITEM miniPanels = tree.GetNextSiblingItem(tree.GetChildItem(TVI_ROOT));
    ASSERT_NE(miniPanels, nullptr);
    tree.SelectItem(miniPanels);
    panel.Pump(std::chrono::milliseconds(0));
    ASSERT_TRUE(sheet.Entry(PageIndex::MiniPanel1).active);
    EXPECT_EQ(RowsOffTheBackground(sheet), std::vector<LONG>{});
}

// The selected leaf's arrow stands clear of its text: the columns just left of it show only the window
// behind the tree, for every leaf of every section.
// The tree takes a Tab stop, and its selection shows with or without the focus: the selected row's
// focus mark tells which.
TEST(VividTreeTest, TheSelectedRowShowsWhetherTheTreeHasTheFocus) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    VividTree& tree = panel.Sheet()->Tree();
    const HWND tab = panel.Sheet()->GetDlgItem(IDC_TAB_RECORD);
    const auto text = tree.GetItemRect(tree.GetSelectedItem(), true);
    ASSERT_TRUE(text);
    const auto row = [&] {
        panel.Pump(std::chrono::milliseconds(0));
        tree.UpdateWindow();
        std::vector<COLORREF> pixels;
        for (LONG y = text->top; y < text->bottom; ++y)
            for (LONG x = 0; x < tree.GetClientRect().right; ++x)
                pixels.push_back(ScreenPixel(tree.GetSafeHwnd(), {x, y}));
        return pixels;
    };
    SetFocus(tab);
    const auto unfocused = row();
    SetFocus(tree.GetSafeHwnd());
    EXPECT_NE(row(), unfocused);
    SetFocus(tab);
    EXPECT_EQ(row(), unfocused);
}

TEST(VividTreeTest, EveryLeafsTextKeepsClearOfTheSelectionArrow) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    CMainSheet& sheet = *panel.Sheet();
    VividTree& tree = sheet.Tree();
    POINT origin{0, 0};
    MapWindowPoints(tree.GetSafeHwnd(), sheet.GetSafeHwnd(), &origin, 1);
    constexpr LONG kArrowInset = 3, kClearColumns = 5;
    int leaves = 0;
    for (const NavTab section : {NavTab::Playback, NavTab::Record, NavTab::Preferences}) {
        panel.ClickTab(section);
        for (HTREEITEM root = tree.GetChildItem(TVI_ROOT); root; root = tree.GetNextSiblingItem(root)) {
            for (HTREEITEM leaf = tree.GetChildItem(root); leaf; leaf = tree.GetNextSiblingItem(leaf)) {
                tree.SelectItem(leaf);
                panel.Pump(std::chrono::milliseconds(0));
                tree.UpdateWindow();
                const auto text = tree.GetItemRect(leaf, true);
                ASSERT_TRUE(text);
                ++leaves;
                const LONG top = text->top + 1, bottom = text->bottom - 1;
                const LONG arrowLeft = tree.GetClientRect().right - (bottom - top) + kArrowInset;
                for (LONG x = arrowLeft - kClearColumns; x < arrowLeft; ++x)
                    for (LONG y = top; y < bottom; ++y)
                        ASSERT_EQ(ScreenPixel(tree.GetSafeHwnd(), {x, y}),
                                  WindowBackground(sheet.GetSafeHwnd(), {origin.x + x, origin.y + y}))
                            << tree.GetItemText(leaf).size() << " letters, at " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(leaves, 10);
}

}  // namespace
}  // namespace zelk
