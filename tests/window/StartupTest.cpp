// The start-up's early ends, the driver going away, and the window's quiet once it has faded in.
#include <gtest/gtest.h>

#include <algorithm>

#include "applet/Startup.h"
#include "core/driver/Service.h"
#include "tests/support/Panel.h"

namespace zelk {
namespace {

using driver::Kind;
using driver::Scope;

constexpr wchar_t kNoDriverText[] =
    L"No Zelk audio device was found. Check that the audio driver is installed.";
constexpr wchar_t kComText[] =
    L"A part of the audio driver could not be started. Reinstall the driver, then try again.";
// Both values differ from zero and from each other, and 80 also differs from the opacity of 100
// that a panel with nothing stored reports, so a reset or swapped setting shows up.
constexpr DWORD kStoredTheme = 2;
constexpr DWORD kStoredOpacity = 80;

// Recorded calls read component, two colons, method. Passing 0 to rfind accepts a match only at
// the very start, and the colons keep a longer component name with the same beginning from
// counting.
bool Created(const std::vector<std::wstring>& calls, const std::wstring& component) {
    return std::ranges::any_of(
        calls, [&](const std::wstring& call) { return call.rfind(component + L"::", 0) == 0; });
}

// A stored user value, to see that an early end keeps the user's settings.
void StoreUserTheme(test::Panel& panel) {
    panel.Store(Scope::User, Kind::Value, L"Config_Theme", kStoredTheme);
    panel.Store(Scope::User, Kind::Value, L"Config_Opacity", kStoredOpacity);
}
// Meant to run after Exit, so that anything written on the way out is covered as well.
void ExpectUserThemeKept(test::Panel& panel) {
    EXPECT_EQ(panel.Stored(Scope::User, Kind::Value, L"Config_Theme"), static_cast<long>(kStoredTheme));
    EXPECT_EQ(panel.Stored(Scope::User, Kind::Value, L"Config_Opacity"), static_cast<long>(kStoredOpacity));
}

TEST(StartupTest, AnotherInstanceIsBroughtForwardAndNothingElseStarts) {
    test::Panel panel;
    StoreUserTheme(panel);
    // A bare window of the system dialog class, with the panel's title, plays the instance that is
    // already running. It must exist before Open looks for one.
    const HWND other = CreateWindowExW(0, L"#32770", L"Zelk Audio Manager", WS_POPUP, 0, 0, 10, 10, nullptr,
                                       nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    // Drops what the setup recorded, so that the check on DeviceCtrl below sees only calls made by
    // Open.
    panel.ClearCalls();
    EXPECT_FALSE(panel.Open());
    EXPECT_EQ(panel.Sheet(), nullptr);
    EXPECT_TRUE(panel.TakeMessageBoxes().empty());
    EXPECT_FALSE(Created(panel.Calls(), L"DeviceCtrl"));
    // The window must go before the test ends, or a later test in the same process could find it
    // and stop early too.
    DestroyWindow(other);
    panel.Exit();
    ExpectUserThemeKept(panel);
}

// Each row sets exactly one of removed and failed; the null one is skipped both when the fault is
// made and when it is undone.
struct EarlyEnd {
    const char* name;
    const wchar_t* removed;  // a component that is missing
    const wchar_t* failed;   // or a method that fails
    const wchar_t* message;
};
// The driver counts as absent when the vendor query fails, not when DeviceCtrl itself is missing:
// that case opens a window without devices and has its own test below.
constexpr EarlyEnd kEarlyEnds[] = {
    {"NoDriver", nullptr, L"DeviceCtrl::GetDeviceVendorId", kNoDriverText},
    {"NoPortConfig", L"PortConfig", nullptr, kComText},
    {"NoEventManager", L"EventManager", nullptr, kComText},
};

class EarlyEndTest : public testing::TestWithParam<EarlyEnd> {};

TEST_P(EarlyEndTest, ShowsItsMessageEndsCleanlyAndKeepsTheSettings) {
    const EarlyEnd& end = GetParam();
    test::Panel panel;
    StoreUserTheme(panel);
    // The fault has to be in place before Open, which is where the start-up meets it.
    if (end.removed) panel.Sim().RemoveComponent(end.removed);
    if (end.failed) panel.Sim().FailMethod(end.failed, E_FAIL);

    EXPECT_FALSE(panel.Open());
    // Comparing whole vectors demands exactly one message box, so a second one after the right
    // text fails as well.
    EXPECT_EQ(panel.TakeMessageBoxes(), std::vector<std::wstring>{end.message});
    // No window object outlives an early end, whether or not it was made.
    EXPECT_EQ(panel.App().GetMainWnd(), nullptr);
    EXPECT_EQ(panel.App().m_mainWindow, nullptr);
    panel.Exit();
    ExpectUserThemeKept(panel);
    // Puts the component or method back, since the second Open below must succeed on the same
    // panel.
    if (end.removed) panel.Sim().RemoveComponent(end.removed, false);
    if (end.failed) panel.Sim().FailMethod(end.failed, S_OK);

    // A second opening within the same load starts clean and opens the window.
    EXPECT_TRUE(panel.Open());
    EXPECT_NE(panel.Sheet(), nullptr);
}

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ends, EarlyEndTest, testing::ValuesIn(kEarlyEnds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartupTest, TheDriverVanishingClosesTheWindowWithItsMessage) {
    test::Panel panel;
    StoreUserTheme(panel);
    ASSERT_TRUE(panel.Open());
    // The method starts failing only once the window is up; the device event that follows makes
    // the panel notice.
    panel.Sim().FailMethod(L"DeviceCtrl::GetDeviceVendorId", E_FAIL);
    panel.Sim().PostServiceMessage(driver::WM_DEVICE_EVENT, 1, 0);
    // The event is posted, so nothing happens until messages are pumped. ASSERT stops here if the
    // window stays, as the checks below would mean nothing.
    ASSERT_TRUE(panel.PumpUntil([&] { return panel.Sheet() == nullptr; }));
    EXPECT_EQ(panel.TakeMessageBoxes(), std::vector<std::wstring>{kNoDriverText});
    EXPECT_TRUE(panel.QuitPosted());
    panel.Exit();
    ExpectUserThemeKept(panel);
}

TEST(StartupTest, AWindowThatNobodyTouchesPaintsNothingOnceFadedIn) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    panel.Pump(std::chrono::milliseconds(300));  // the last fade step's repaint
    const auto quiet = panel.Pump(std::chrono::milliseconds(700));
    EXPECT_EQ(quiet.paints, 0);
    EXPECT_EQ(panel.Sheet()->FadeTimer(), static_cast<int>(kFadeTimer));
    EXPECT_EQ(panel.App().m_config.Config_Opacity, 100);
}

TEST(StartupTest, WithoutTheDeviceComponentThePanelOpensWithNoDevices) {
    test::Panel panel;
    // Unlike a failing vendor query, a missing component is no early end: the window opens and the
    // endpoint count stays 0.
    panel.Sim().RemoveComponent(L"DeviceCtrl");
    EXPECT_TRUE(panel.Open());
    EXPECT_NE(panel.Sheet(), nullptr);
    EXPECT_EQ(panel.App().m_endpointCount, 0);
}

TEST(StartupTest, TheInputMonitorIsMadeOnlyWhenTheMachineEnablesIt) {
    for (const DWORD enabled : {DWORD{0}, DWORD{1}}) {
        // A new panel for each pass, so that the second start reads its own stored value and not
        // the state left by the first.
        test::Panel panel;
        panel.Store(Scope::Machine, Kind::Monitor, L"VIM_Enabled", enabled);
        ASSERT_TRUE(panel.Open());
        EXPECT_EQ(panel.App().HasInputMonitor(), enabled != 0) << enabled;
    }
}

// Valid indexes run from 0 to 3: 4 is the first one past the end and falls back to 0, while 3 is
// the last one and must be kept. The -1 is stored as the DWORD 0xFFFFFFFF, so it covers both a
// negative and a huge reading.
TEST(StartupTest, AStoredLayoutIndexOutsideTheLayoutsStartsAtTheFirst) {
    // The desktop stores four layouts.
    const struct {
        int stored;
        int current;
    } cases[] = {{4, 0}, {-1, 0}, {3, 3}};
    for (const auto& c : cases) {
        test::Panel panel;
        panel.Store(Scope::Shared, Kind::Value, L"Config", static_cast<DWORD>(c.stored));
        ASSERT_TRUE(panel.Open());
        EXPECT_EQ(panel.App().m_jacks.current, c.current) << c.stored;
    }
}

// The key must be in capitals but its value may be in any case, and the pair must end the line: a
// trailing word gives no section. PORTMAP leads to the Playback section.
TEST(StartupTest, TheCommandLineTailChoosesTheSection) {
    const struct {
        const wchar_t* line;
        std::optional<NavTab> section;
    } cases[] = {
        {L"control.exe x.cpl,,PAGE=RECORDING", NavTab::Record},
        {L"control.exe x.cpl,,PAGE=recording", NavTab::Record},
        {L"PAGE=PORTMAP", NavTab::Playback},
        {L"x PAGE=PREFERENCES", NavTab::Preferences},
        {L"x PAGE=RECORDING more", std::nullopt},
        {L"x page=RECORDING", std::nullopt},
        {L"control.exe", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SectionOfCommandLine(c.line), c.section) << testing::PrintToString(c.line);
}

}  // namespace
}  // namespace zelk
