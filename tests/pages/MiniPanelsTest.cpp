// The mini-panel pages: the devices and presets they offer and select, what they store and where, and
// Launch.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/driver/Service.h"
#include "res/pages/minipanels.h"
#include "tests/support/Panel.h"
#include "tests/support/Paths.h"

namespace zelk {
namespace {

using driver::Kind;
using driver::Scope;

// Endpoint handles. The device lists carry them as item data, and the mini-panels store them as
// the chosen device.
constexpr DWORD kSpeakers = 0x10001;
constexpr DWORD kHeadphones = 0x10002;
constexpr DWORD kMicrophone = 0x20001;
// In the order of the buttons: the list at index 3 belongs to Config_Button4. PresetSelections
// returns its numbers in this order.
constexpr UINT kPresetLists[] = {IDC_MINIPANEL_PRESET1, IDC_MINIPANEL_PRESET2, IDC_MINIPANEL_PRESET3,
                                 IDC_MINIPANEL_PRESET4, IDC_MINIPANEL_PRESET5};

// Returns the item data in list order, so a comparison checks both which endpoints are offered and
// how they are sorted. An empty list gives an empty vector.
std::vector<DWORD> ListData(HWND list) {
    std::vector<DWORD> data;
    const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        data.push_back(static_cast<DWORD>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    return data;
}

// Gives the index from 0, or CB_ERR, which is -1, when nothing is selected.
int Selection(HWND list) {
    return static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
}

// Without a selection the index is -1 and the list answers CB_ERR, which becomes 0xFFFFFFFF here
// and equals none of the handles above.
DWORD SelectedData(HWND list) {
    return static_cast<DWORD>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(Selection(list)), 0));
}

// Panels count from 1 but page indexes are offsets from MiniPanel1, so the page MiniPanel1 + 2
// keeps its values under Minipanels\Minipanel3.
std::wstring SubKey(int panel) {
    return L"Minipanels\\Minipanel" + std::to_wstring(panel);
}

std::vector<int> PresetSelections(test::Panel& panel) {
    std::vector<int> selections;
    for (const UINT list : kPresetLists)
        selections.push_back(Selection(panel.Control(list)));
    return selections;
}

// Picks each call with "::Set" in it, whichever component it went to, so an empty result covers
// storing and driver setters alike.
std::vector<std::wstring> StoringCalls(test::Panel& panel) {
    std::vector<std::wstring> calls;
    for (const auto& call : panel.Calls())
        if (call.find(L"::Set") != std::wstring::npos) calls.push_back(call);
    return calls;
}

// Follows one panel from its defaults through a device change, a preset change and a cleared list
// to a restart. The steps build on each other: the final selections are the defaults with only the
// fourth changed, from 9 to 12.
TEST(MiniPanelPages, TheMusicPanelStartsAtTheDefaultsAndStoresEachChoice) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    panel.ClearCalls();
    ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::MiniPanel1));
    const HWND playback = panel.Control(IDC_MINIPANEL_PLAYBACK);
    // Only the playback endpoints, in the endpoint list's order.
    EXPECT_EQ(ListData(playback), (std::vector<DWORD>{kSpeakers, kHeadphones, 0x10003, 0x10004}));
    EXPECT_EQ(SelectedData(playback), kSpeakers);
    EXPECT_EQ(PresetSelections(panel), (std::vector<int>{2, 18, 0, 9, 6}));
    EXPECT_TRUE(StoringCalls(panel).empty());

    const std::wstring key = SubKey(1);
    panel.Choose(IDC_MINIPANEL_PLAYBACK, 1);
    // Item 1 was chosen, but the endpoint's handle is stored and not the index. The presets
    // differ: choosing item 12 stores 12.
    EXPECT_EQ(panel.Stored(Scope::User, Kind::Value, L"Config_Render", key.c_str()), kHeadphones);
    // The second default is index 18, which needs at least 19 items. Choosing another device must
    // leave the lists long enough for it.
    EXPECT_GT(SendMessageW(panel.Control(IDC_MINIPANEL_PRESET1), CB_GETCOUNT, 0, 0), 18);
    EXPECT_EQ(PresetSelections(panel), (std::vector<int>{2, 18, 0, 9, 6}));

    panel.Choose(IDC_MINIPANEL_PRESET4, 12);
    EXPECT_EQ(panel.Stored(Scope::User, Kind::Value, L"Config_Button4", key.c_str()), 12);
    // A list left without a selection stores nothing.
    panel.ClearCalls();
    // The parent hears of a change although the selection is -1; that must not reach the store as
    // a preset number.
    panel.Choose(IDC_MINIPANEL_PRESET2, -1);
    EXPECT_TRUE(StoringCalls(panel).empty());

    ASSERT_TRUE(panel.Reopen());
    ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::MiniPanel1));
    EXPECT_EQ(SelectedData(panel.Control(IDC_MINIPANEL_PLAYBACK)), kHeadphones);
    EXPECT_EQ(PresetSelections(panel), (std::vector<int>{2, 18, 0, 12, 6}));
}

TEST(MiniPanelPages, AStoredPresetBeyondTheListSelectsNothing) {
    test::Panel panel;
    // Stored before the panel opens, so the page meets 40 as an old choice. Only the second list
    // loses its selection; the other four keep their defaults.
    panel.Store(Scope::User, Kind::Value, L"Config_Button2", 40, SubKey(1).c_str());
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::MiniPanel1));
    EXPECT_EQ(PresetSelections(panel), (std::vector<int>{2, -1, 0, 9, 6}));
}

TEST(MiniPanelPages, WithoutTheEqualizerThePresetListsStayEmpty) {
    test::Panel panel;
    // The component has to be gone before the panel opens. The playback list does not depend on it
    // and still selects the speakers.
    panel.Sim().RemoveComponent(L"EQCtrl");
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::MiniPanel1));
    EXPECT_EQ(SelectedData(panel.Control(IDC_MINIPANEL_PLAYBACK)), kSpeakers);
    for (const UINT list : kPresetLists)
        EXPECT_EQ(SendMessageW(panel.Control(list), CB_GETCOUNT, 0, 0), 0);
}

// One row per device panel: its page, the names under which it stores the two handles, and whether
// its lists are disabled.
struct DevicePage {
    int page;
    const wchar_t* playbackValue;
    const wchar_t* recordingValue;
    bool locked;
};

// The value names differ between panels: the third uses Config_Render and Config_Capture, the
// others Config_SelRender and Config_SelCapture. Each has its own subkey and gets a fresh panel,
// so no row can pass on the choices of another.
TEST(MiniPanelPages, EachDevicePanelKeepsItsOwnTwoChoices) {
    const DevicePage pages[] = {
        {PageIndex::MiniPanel1 + 1, L"Config_SelRender", L"Config_SelCapture", true},
        {PageIndex::MiniPanel1 + 2, L"Config_Render", L"Config_Capture", false},
        {PageIndex::MiniPanel1 + 3, L"Config_SelRender", L"Config_SelCapture", false},
        {PageIndex::MiniPanel1 + 4, L"Config_SelRender", L"Config_SelCapture", false},
    };
    for (const DevicePage& row : pages) {
        // Turns the page index back into the number that counts from 1: MiniPanel1 + 1 is panel 2.
        const int number = row.page - PageIndex::MiniPanel1 + 1;
        SCOPED_TRACE(number);
        const std::wstring key = SubKey(number);
        test::Panel panel;
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Preferences, row.page));
        const HWND playback = panel.Control(IDC_MINIPANEL_PLAYBACK);
        const HWND recording = panel.Control(IDC_MINIPANEL_RECORDING);
        EXPECT_EQ(SelectedData(playback), kSpeakers);
        // The line input and the digital input are no microphones.
        EXPECT_EQ(ListData(recording), std::vector<DWORD>{kMicrophone});
        EXPECT_EQ(SelectedData(recording), kMicrophone);
        // IsWindowEnabled promises only a nonzero value for an enabled window, so it is compared
        // with FALSE before it meets the bool.
        EXPECT_EQ(IsWindowEnabled(playback) == FALSE, row.locked);
        EXPECT_EQ(IsWindowEnabled(recording) == FALSE, row.locked);

        // This runs for the locked panel too: its lists are disabled, yet a choice that reaches
        // the page is stored all the same.
        panel.Choose(IDC_MINIPANEL_PLAYBACK, 1);
        // The only item is selected already; choosing it again must still store its handle.
        panel.Choose(IDC_MINIPANEL_RECORDING, 0);
        EXPECT_EQ(panel.Stored(Scope::User, Kind::Value, row.playbackValue, key.c_str()), kHeadphones);
        EXPECT_EQ(panel.Stored(Scope::User, Kind::Value, row.recordingValue, key.c_str()), kMicrophone);
        ASSERT_TRUE(panel.Reopen());
        ASSERT_TRUE(panel.GoTo(NavTab::Preferences, row.page));
        EXPECT_EQ(SelectedData(panel.Control(IDC_MINIPANEL_PLAYBACK)), kHeadphones);
    }
}

TEST(MiniPanelPages, LaunchStartsTheProgramAndRestsAMoment) {
    test::Panel panel;
    // The path goes into the machine's scope, unlike the user's choices, and under the subkey of
    // panel 3, which is the page opened below.
    panel.StoreText(Scope::Machine, Kind::Value, L"InstallPath", test::BinFile(L"zelkplug.exe"),
                    SubKey(3).c_str());
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::MiniPanel1 + 2));
    const HWND launch = panel.Control(IDC_MINIPANEL_LAUNCH);
    panel.Click(IDC_MINIPANEL_LAUNCH);
    // The button is hidden and disabled by the time the click returns, so a second click cannot
    // start the program again at once.
    EXPECT_FALSE(IsWindowVisible(launch));
    EXPECT_FALSE(IsWindowEnabled(launch));
    // Nobody clicks in between: the button has to come back by itself while messages are pumped,
    // both visible and enabled.
    EXPECT_TRUE(panel.PumpUntil([&] { return IsWindowVisible(launch) && IsWindowEnabled(launch); }));
}

TEST(MiniPanelPages, OnlyPanelsWhoseProgramExistsAreOffered) {
    test::Panel panel;
    panel.StoreText(Scope::Machine, Kind::Value, L"InstallPath", L"C:\\no\\such\\program.exe",
                    SubKey(4).c_str());
    ASSERT_TRUE(panel.Open());
    // Panel 3, whose path this test leaves alone, can still be reached; only panel 4, with the
    // missing program, is refused.
    EXPECT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::MiniPanel1 + 2));
    EXPECT_FALSE(panel.GoTo(NavTab::Preferences, PageIndex::MiniPanel1 + 3));
}

}  // namespace
}  // namespace zelk
