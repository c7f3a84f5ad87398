#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Paths.h"
#include "tests/core/FakeStorage.h"
#include "tests/core/TempFolder.h"

namespace zelk {
namespace {

using test::FakeEvents;
using test::FakeStorage;
using test::Hold;
using Writes = std::vector<std::wstring>;

constexpr DWORD kMachine = 8, kUser = 1, kShared = 0, kWord = 4, kValue = 8;

// The panel as the start-up leaves it, on a storage kept in the test.
class ConfigTest : public testing::Test {
  protected:
    ConfigTest() {
        Hold(app.m_components.m_spStorage, storage);
        app.m_life.started = true;
    }

    // Two layouts of two jacks each.
    void AddLayouts() {
        CMapInfo layout;
        layout.jackCount = 2;
        layout.jacks[0].portId = 0x1F;
        layout.jacks[0].verified = true;
        layout.jacks[1].portId = 0x20;
        app.m_jacks.layouts = {layout, layout};
        app.m_jacks.layouts[1].jacks[1].verified = true;
    }

    FakeStorage storage;
    FakeEvents events;
    CZelkCPLApp app;
};

// What SaveConfig writes after the jack flags, with the presets in the members.
Writes UserValues(const std::wstring& opacity = L"1 8 Config_Opacity = 100") {
    Writes writes;
    if (!opacity.empty()) writes.push_back(opacity);
    Writes rest = {L"1 8 Config_Theme = 0",
                   L"1 8 Config_Background = ",
                   L"1 8 Config_TextColor = 16777215",
                   L"1 8 Config_SliderColor = 16762905",
                   L"1 8 Config_Graphics = 1",
                   L"1 8 Config_NavTop = 0",
                   L"1 8 Config_NavPlayback = 0",
                   L"1 8 Config_NavRecord = 0",
                   L"1 8 Config_NavPref = 0",
                   L"1 8 Config_NavSubPlayback = 26",
                   L"1 8 Config_NavSubRecord = 26",
                   L"1 8 Config_NavSubPref = 26"};
    writes.insert(writes.end(), rest.begin(), rest.end());
    return writes;
}

Writes Joined(Writes front, const Writes& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

TEST_F(ConfigTest, SaveWritesTheCurrentLayoutsFlagsThenTheUserValues) {
    AddLayouts();
    app.m_jacks.current = 1;
    app.SaveConfig();
    EXPECT_EQ(storage.writes,
              Joined({L"0 8 Config = 1", L"0 4 JackVerify1f = 1", L"0 4 JackVerify20 = 1"}, UserValues()));
}

TEST_F(ConfigTest, SaveBeforeTheStartUpWritesNothing) {
    AddLayouts();
    app.m_life.started = false;
    app.SaveConfig();
    EXPECT_EQ(storage.writes, Writes{});
}

TEST_F(ConfigTest, ALayoutIndexOutsideTheLayoutsWritesNoJackFlags) {
    AddLayouts();
    for (const int index : {-1, 2, 7}) {
        storage.writes.clear();
        app.m_jacks.current = index;
        app.SaveConfig();
        EXPECT_EQ(storage.writes,
                  Joined({L"0 8 Config = " + std::to_wstring(static_cast<DWORD>(index))}, UserValues()))
            << index;
    }
}

TEST_F(ConfigTest, TheEventManagerTakesTheJackFlags) {
    AddLayouts();
    Hold(app.m_components.m_spEventManager, events);
    app.SaveConfig();
    EXPECT_EQ(events.calls, (Writes{L"SetJackVerify 31 1", L"SetJackVerify 32 0"}));
    EXPECT_EQ(storage.writes, Joined({L"0 8 Config = 0"}, UserValues()));

    events.calls.clear();
    events.verified = {{0x20, 1}};
    app.ReadJackVerify();
    EXPECT_EQ(events.calls,
              (Writes{L"GetJackVerify 31", L"GetJackVerify 32", L"GetJackVerify 31", L"GetJackVerify 32"}));
    for (const CMapInfo& layout : app.m_jacks.layouts) {
        EXPECT_FALSE(layout.jacks[0].verified);
        EXPECT_TRUE(layout.jacks[1].verified);
    }
    app.m_components.m_spEventManager.Reset();
}

TEST_F(ConfigTest, WithoutTheEventManagerTheFlagsComeFromStorage) {
    AddLayouts();
    storage.Put(kShared, kWord, L"JackVerify20", 5);
    storage.Put(kShared, kValue, L"JackVerify1f", 1);  // another kind: not the jack's flag
    app.ReadJackVerify();
    for (const CMapInfo& layout : app.m_jacks.layouts) {
        EXPECT_FALSE(layout.jacks[0].verified);
        EXPECT_TRUE(layout.jacks[1].verified);
    }
    EXPECT_EQ(storage.writes, Writes{});
}

TEST_F(ConfigTest, WhileFadingTheOpacityIsNotStored) {
    storage.Put(kUser, kValue, L"Config_Opacity", 80);
    app.ReadConfig();
    app.m_config.Config_Opacity = 35;  // a passing fade value
    app.m_life.fading = true;
    app.SaveConfig();
    EXPECT_EQ(storage.writes, Joined({L"0 8 Config = 0"}, UserValues(L"")));
    EXPECT_EQ((storage.integers[{kUser, kValue, L"", L"Config_Opacity"}]), 80u);
}

TEST_F(ConfigTest, AUserThemeAboveFourRunsAsReadAndIsStoredAsFour) {
    storage.Put(kMachine, kValue, L"Config_Theme", 1);
    storage.Put(kUser, kValue, L"Config_Theme", 9);
    app.ReadConfig();
    EXPECT_EQ(app.m_config.Config_Theme, 9);
    app.SaveConfig();
    EXPECT_EQ(app.m_config.Config_Theme, Theme::User);
    EXPECT_EQ((storage.integers[{kUser, kValue, L"", L"Config_Theme"}]), 4u);
}

TEST_F(ConfigTest, ReadsMachineValuesThenLetsTheUserValuesReplaceThem) {
    storage.Put(kMachine, kWord, L"DefDebug", 2);
    storage.Put(kMachine, kValue, L"DefDebug", 3);  // another kind
    storage.Put(kMachine, kValue, L"Config_Adv", 0x1);
    storage.Put(kMachine, kValue, L"Config_Opacity", 90);
    storage.Put(kMachine, kValue, L"Config_TextColor", 0x123456);
    storage.Put(kMachine, kValue, L"Config_JackPanelColor", 0x010101);
    storage.Put(kUser, kValue, L"Config_SliderColor", 0x654321);
    storage.Put(kUser, kValue, L"Config_NavSubRecord", 4);
    storage.Put(kShared, kValue, L"Config", 7);
    storage.Put(kMachine, L"Config_RecordOff", L"rec-off.png");
    app.ReadConfig();

    EXPECT_EQ(app.m_config.DefDebug, 2);
    EXPECT_EQ(app.m_config.Config_Adv, 0x1);
    EXPECT_EQ(app.m_config.Config_Opacity, 90);
    EXPECT_EQ(app.m_config.Config_NavSubRecord, 4);
    EXPECT_EQ(app.m_jacks.current, 7);
    const CThemeSettings& theme = app.m_theme;
    EXPECT_EQ(theme.m_machine.values.textColor, 0x123456u);
    EXPECT_EQ(theme.m_machine.values.jackPanelColor, 0x010101u);
    EXPECT_EQ(theme.m_machine.images.recordOff, L"rec-off.png");
    EXPECT_EQ(theme.m_user.values.textColor, 0x123456u);  // copied from the machine level
    EXPECT_EQ(theme.m_user.values.sliderColor, 0x654321u);
    EXPECT_EQ(theme.m_user.values.jackPanelColor, 0x505050u);  // the user level holds no such value
    EXPECT_EQ(storage.writes, Writes{});
}

TEST_F(ConfigTest, StoredValuesOutsideTheirRangeKeepThePreset) {
    storage.Put(kUser, kValue, L"Config_Opacity", 250);
    storage.Put(kUser, kValue, L"Config_NavTop", 3);
    storage.Put(kUser, kValue, L"Config_NavSubPref", 0xFFFFFFFF);
    app.ReadConfig();
    EXPECT_EQ(app.m_config.Config_Opacity, 100);
    EXPECT_EQ(app.m_config.Config_NavTop, 0);
    EXPECT_EQ(app.m_config.Config_NavSubPref, 26);
}

TEST_F(ConfigTest, AnEmptyUserBackgroundKeepsTheInstallationPath) {
    storage.Put(kMachine, L"InstallPath", L"C:\\Zelk\\");
    storage.Put(kUser, L"Config_Background", L"");
    app.ReadConfig();
    EXPECT_EQ(app.m_config.InstallPath, L"C:\\Zelk\\");
    EXPECT_EQ(app.m_theme.m_machine.images.background, L"C:\\Zelk\\");
    EXPECT_EQ(app.m_theme.m_user.images.background, L"C:\\Zelk\\");

    storage.Put(kUser, L"Config_Background", L"D:\\mine.png");
    app.ReadConfig();
    EXPECT_EQ(app.m_theme.m_user.images.background, L"D:\\mine.png");
    app.SaveConfig();
    EXPECT_EQ((storage.strings[{kUser, kValue, L"", L"Config_Background"}]), L"D:\\mine.png");
}

TEST_F(ConfigTest, MachineAndUserSkinsFillTheirLevels) {
    test::TempFolder folder;
    folder.Write(L"machine.xml", R"(<RIDUZARE><PANEL name="ZELKCPL">
        <CONTROL name="Brand"><ID>0</ID><IM1>logo.png</IM1></CONTROL>
        <CONTROL><ID>8</ID><C1>0000ff</C1></CONTROL>
        <CONTROL><ID>2</ID><IM1>min.png</IM1></CONTROL></PANEL></RIDUZARE>)");
    const std::wstring user = folder.Write(L"user.xml", R"(<RIDUZARE><PANEL name="ZELKCPL">
        <CONTROL name="Mine"><ID>0</ID><IM1>mine.png</IM1></CONTROL>
        <CONTROL><ID>11</ID><C1>00ff00</C1></CONTROL></PANEL></RIDUZARE>)");
    storage.Put(kMachine, L"InstallPath", folder.Path());
    storage.Put(kMachine, L"Config_Skin", L"machine.xml");  // found inside the installation folder
    storage.Put(kMachine, L"Config_OemName", L"Oem");
    storage.Put(kUser, L"Config_Skin", user);
    app.ReadConfig();

    const CThemeSettings& theme = app.m_theme;
    EXPECT_EQ(theme.m_machine.values.textColor, 0x0000FFu);
    EXPECT_EQ(theme.m_machine.images.minimise, folder.Path() + L"min.png");
    EXPECT_EQ(theme.m_user.values.textColor, 0x0000FFu);
    EXPECT_EQ(theme.m_user.values.sliderColor, 0x00FF00u);
    EXPECT_EQ(theme.m_machine.values.sliderColor, 0xFFC819u);
    EXPECT_EQ(app.m_config.Config_Skin, user);
    EXPECT_EQ(app.m_config.Config_OemName, L"Mine");
    EXPECT_EQ(app.m_config.Config_OemLogo, folder.Path() + L"mine.png");
}

TEST_F(ConfigTest, AStoredMiniPanelPathWinsEvenWhenItNamesNoFile) {
    const std::wstring host = PathDirectoryOf(HostExecutablePath());
    test::TempFolder folder;
    const std::wstring stored = folder.Write(L"panel3.exe", "MZ");
    std::vector<std::wstring> defaults;
    for (const int n : {1, 2}) {
        defaults.push_back(host + L"ZELK64mp" + std::to_wstring(n) + L".exe");
        CloseHandle(
            CreateFileW(defaults.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }
    storage.Put(kMachine, L"InstallPath", folder.Path() + L"missing.exe", L"Minipanels\\Minipanel2");
    storage.Put(kMachine, L"InstallPath", stored, L"Minipanels\\Minipanel3");
    app.FindMiniPanels();
    for (const auto& file : defaults)
        DeleteFileW(file.c_str());

    EXPECT_EQ(app.m_miniPanels, (std::vector<std::wstring>{defaults[0], L"", stored, L"", L""}));
}

TEST(ConfigWithoutStorage, KeepsEveryPreset) {
    CZelkCPLApp app;
    app.m_components.m_spStorage.Reset();
    app.m_life.started = true;
    app.ReadConfig();
    const Configuration presets;
    EXPECT_EQ(app.m_config.Config_Adv, presets.Config_Adv);
    EXPECT_EQ(app.m_config.Config_Opacity, presets.Config_Opacity);
    EXPECT_EQ(app.m_config.Config_NavSubPref, presets.Config_NavSubPref);
    EXPECT_EQ(app.m_miniPanels.size(), static_cast<size_t>(kMiniPanelCount));
    app.SaveConfig();  // every write is skipped with its log line
}

}  // namespace
}  // namespace zelk
