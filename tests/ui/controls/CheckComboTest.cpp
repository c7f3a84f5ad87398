/*
 * Tests the combo box with a check box per item, and the one that widens its list, in a real host
 * window. The fixture creates a combo with three items, and its helpers open the list, find points
 * on an item and click there. Tests then compare the tick states and the notifications that the
 * host collected in its notes. Those notes pile up, so tests clear them once the set-up steps are
 * done.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "tests/platform/PaintedHost.h"
#include "ui/controls/CheckComboBox.h"
#include "ui/controls/MyComboBox.h"

namespace zelk {
namespace {

using testing::Calls;
using testing::PaintedHost;
using testing::PointParam;

// With an owner-drawn combo, CBS_HASSTRINGS makes the control keep the item texts itself; without
// it, AddString would store only the pointer.
constexpr DWORD kComboStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;

class CheckCombo : public testing::WindowTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(combo.Create(kComboStyle, {10, 10, 210, 210}, &host, PaintedHost::kControlId));
        for (const wchar_t* item : {L"Speakers", L"Headphones", L"Line out"})
            combo.AddString(item);
    }
    // One number per item, 1 for ticked, so that a failed comparison prints the whole row.
    std::vector<int> States() const {
        std::vector<int> states;
        for (int i = 0; i < combo.GetCount(); ++i)
            states.push_back(combo.GetCheck(i) ? 1 : 0);
        return states;
    }
    // Opens the list and lets it paint, which subclasses it.
    HWND Open() {
        combo.SendMessage(CB_SHOWDROPDOWN, TRUE);
        host.Update();
        COMBOBOXINFO info{};
        // GetComboBoxInfo fails unless the size is set first.
        info.cbSize = sizeof info;
        GetComboBoxInfo(combo.GetSafeHwnd(), &info);
        return info.hwndList;
    }
    // The middle of an item of the open list, in the list's check box or on its text.
    POINT ItemPoint(HWND list, int index, bool onBox) const {
        RECT item{};
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        // 4 pixels from the left edge falls in the box; 20 from the right edge falls on the text
        // side.
        return {onBox ? item.left + 4 : item.right - 20, (item.top + item.bottom) / 2};
    }
    // The messages go straight to the window, without moving the real pointer; pumping afterwards
    // runs whatever the click posted.
    void Click(HWND window, POINT point) const {
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(point.x, point.y));
        SendMessageW(window, WM_LBUTTONUP, 0, PointParam(point.x, point.y));
        testing::PumpPending();
    }

    // Members are destroyed in reverse order, so the combo goes before the host that is its
    // parent.
    PaintedHost host;
    CCheckComboBox combo;
};

TEST_F(CheckCombo, StatesFollowTheItems) {
    // SetCheck returns the state the item had before, here unticked.
    EXPECT_FALSE(combo.SetCheck(1, true));
    EXPECT_EQ(States(), (std::vector<int>{0, 1, 0}));
    // The tick belongs to the item, not the index: with item 0 gone, the ticked item moves from 1
    // to 0.
    combo.DeleteString(0);
    EXPECT_EQ(States(), (std::vector<int>{1, 0}));
    // The new item arrives unticked at 1 and pushes the last one to 2.
    combo.InsertString(1, L"Digital");
    EXPECT_EQ(States(), (std::vector<int>{1, 0, 0}));
    combo.ResetContent();
    // Once the combo is empty, even index 0 is out of range.
    EXPECT_THROW(combo.GetCheck(0), std::out_of_range);
    EXPECT_THROW(combo.SetCheck(-1, true), std::out_of_range);
}

TEST_F(CheckCombo, SettingTheStateAnItemHasRepaintsNothing) {
    // Painting left over from creation must be finished first, or the update region would not be
    // empty for that reason alone.
    host.Settle();
    EXPECT_FALSE(combo.SetCheck(2, false));
    EXPECT_FALSE(GetUpdateRect(combo.GetSafeHwnd(), nullptr, FALSE));
    EXPECT_FALSE(combo.SetCheck(2, true));
    EXPECT_TRUE(GetUpdateRect(combo.GetSafeHwnd(), nullptr, FALSE));
    EXPECT_TRUE(combo.SetCheck(2, true));
}

TEST_F(CheckCombo, InTheOpenListTheBoxTicksAndTheTextChooses) {
    struct Case {
        bool onBox;
        Calls notes;
        std::vector<int> states;
        bool staysOpen;
    };
    // A tick on the box changes the state and keeps the list open; a click on the text changes no
    // state and closes it.
    const Case cases[] = {
        {true, {L"selchange", L"check changed"}, {0, 1, 0}, true},
        // The list's own choice, then the combo's.
        {false, {L"selchange", L"selchange"}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // Undoes the tick that the first case leaves on item 1, since the second expects all three
        // clear.
        combo.SetCheck(1, false);
        const HWND list = Open();
        ASSERT_TRUE(CWnd::FromHandle(list)) << "the list is subclassed at its first colour request";
        host.notes.clear();
        Click(list, ItemPoint(list, 1, c.onBox));
        EXPECT_EQ(host.notes, c.notes) << (c.onBox ? "box" : "text");
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(combo.GetDroppedState(), c.staysOpen);
        if (!c.onBox) {
            EXPECT_EQ(combo.GetCurSel(), 1);
        }
        combo.SendMessage(CB_SHOWDROPDOWN, FALSE);
    }
}

TEST_F(CheckCombo, WithTheListOpenTheArrowsMoveTheHighlightTheSpaceTicksAndTheBoxToggles) {
    // Key presses reach the combo only while its window is in front and it has the focus.
    SetForegroundWindow(host.GetSafeHwnd());
    combo.SetFocus();
    combo.SetCurSel(0);
    testing::PressKey(VK_F4);
    ASSERT_TRUE(combo.GetDroppedState()) << "F4 opens the list";
    host.Update();
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(combo.GetSafeHwnd(), &info);
    const HWND list = info.hwndList;
    host.notes.clear();

    // From item 0 the highlight goes to 1, to 2 and back to 1.
    testing::PressKey(VK_DOWN);
    testing::PressKey(VK_DOWN);
    testing::PressKey(VK_UP);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1) << "the arrows move the highlight";
    EXPECT_EQ(States(), (std::vector<int>{0, 0, 0})) << "and tick nothing";
    EXPECT_EQ(std::count(host.notes.begin(), host.notes.end(), L"check changed"), 0);

    testing::PressKey(VK_SPACE);
    EXPECT_EQ(States(), (std::vector<int>{0, 1, 0})) << "the space bar ticks the highlighted item";
    EXPECT_TRUE(combo.GetDroppedState());

    // A ticked box clicked once is unticked, and the list stays open.
    testing::ClickIn(list, ItemPoint(list, 1, true));
    EXPECT_EQ(States(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(combo.GetDroppedState());
    testing::ClickIn(list, ItemPoint(list, 2, true));
    EXPECT_EQ(States(), (std::vector<int>{0, 0, 1}));
    // One for the space bar, one for unticking item 1 and one for ticking item 2.
    EXPECT_EQ(std::count(host.notes.begin(), host.notes.end(), L"check changed"), 3);
    testing::PressKey(VK_ESCAPE);
    EXPECT_FALSE(combo.GetDroppedState());
    // The pointer is shared by every test of the prefix.
    testing::PointerAt({400, 290});
}

TEST_F(CheckCombo, ClicksAndSpacesWithNothingUnderThemDoNothing) {
    const HWND list = Open();
    // Room below the last item.
    SetWindowPos(list, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT last{};
    SendMessageW(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&last));
    RECT client{};
    GetClientRect(list, &client);
    // The click lands 5 pixels below the last item, so a margin of 10 keeps it inside the list.
    ASSERT_GT(client.bottom, last.bottom + 10) << "the list has room below its last item";
    host.notes.clear();
    Click(list, {last.left + 4, last.bottom + 5});
    // -1 removes the highlight, which leaves the space bar no item to act on.
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageW(list, WM_CHAR, L' ', 1);
    EXPECT_EQ(host.notes, Calls{});
    EXPECT_EQ(States(), (std::vector<int>{0, 0, 0}));

    // The space bar in the open list ticks the highlighted item, once however long it is held.
    SendMessageW(list, LB_SETCURSEL, 2, 0);
    SendMessageW(list, WM_CHAR, L' ', 1);
    // Bit 30 of lParam says the key was already down, as in auto-repeat, so this second character
    // must not untick the item.
    SendMessageW(list, WM_CHAR, L' ', 1 | (1 << 30));
    EXPECT_EQ(States(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(host.notes, Calls{L"check changed"});
}

TEST_F(CheckCombo, TheClosedFieldTicksTheSelectedItemByBoxOrSpace) {
    combo.SetCurSel(0);
    const RECT field = combo.GetClientRect();
    const LPARAM box = PointParam(4, (field.top + field.bottom) / 2);
    combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, box);
    EXPECT_EQ(States(), (std::vector<int>{1, 0, 0}));
    // The second press of a quick pair arrives as a double-click message instead of a button-down.
    // It must toggle as well, or fast clicking would lose every other tick.
    combo.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, box);
    EXPECT_EQ(States(), (std::vector<int>{0, 0, 0}));
    combo.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    combo.SendMessage(WM_CHAR, L' ', 1);
    combo.SendMessage(WM_CHAR, L' ', 1 | (1 << 30));
    EXPECT_EQ(States(), (std::vector<int>{1, 0, 0}));
    EXPECT_FALSE(combo.GetDroppedState()) << "the space bar does not open the list";
    // The button-down, the double click and the first space character make one change each; the
    // key-down and the repeated character add none.
    EXPECT_EQ(host.notes, (Calls{L"check changed", L"check changed", L"check changed"}));

    // 40 pixels in from the right edge is meant to hit the text, clear of the box on the left and
    // the drop-down button.
    combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                      PointParam(field.right - 40, (field.top + field.bottom) / 2));
    testing::PumpPending();
    EXPECT_TRUE(combo.GetDroppedState()) << "a click on the text opens the list";
    combo.SendMessage(CB_SHOWDROPDOWN, FALSE);
}

TEST_F(CheckCombo, AnEmptyComboIgnoresTheSpaceBarAndAFilledOneSelectsItsFirstItem) {
    combo.ResetContent();
    combo.SendMessage(WM_CHAR, L' ', 1);
    // The selection is read only after the host has settled, here and after the item is added
    // below.
    host.Settle();
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(host.notes, Calls{});
    combo.AddString(L"Speakers");
    host.Settle();
    EXPECT_EQ(combo.GetCurSel(), 0);
}

TEST_F(CheckCombo, AWideningComboOpensItsListToItsLongestEntry) {
    CMyComboBox wide;
    // The combo is just 50 pixels wide, far narrower than its longest entry, so the list has to
    // grow beyond it. That entry stands in the middle, so measuring only the first or last would
    // not pass.
    ASSERT_TRUE(
        wide.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, {10, 100, 60, 300}, &host, 7));
    wide.SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    const wchar_t* longest = L"Rear speakers and the centre channel";
    for (const wchar_t* item : {L"Front", longest, L"Side"})
        wide.AddString(item);
    wide.SendMessage(CB_SHOWDROPDOWN, TRUE);
    testing::PumpPending();

    const CClientDC dc(wide.GetSafeHwnd());
    // Text must be measured in the combo's own font, because a fresh device context starts with
    // another one.
    const auto font = dc.Select(wide.GetFont());
    // The longest text, the scroll bar and one digit's width as a margin: a text of 180, a bar of
    // 17 and a digit of 6 would give 203.
    const LONG expected =
        dc.GetTextExtent(longest).cx + GetSystemMetrics(SM_CXVSCROLL) + dc.GetTextExtent(L"0").cx;
    EXPECT_EQ(wide.SendMessage(CB_GETDROPPEDWIDTH), expected);
    wide.SendMessage(CB_SHOWDROPDOWN, FALSE);
}

}  // namespace
}  // namespace zelk
