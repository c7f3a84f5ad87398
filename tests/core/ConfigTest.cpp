// The configuration's way between the service's storage and the application object, on the bare stereo
// machine, whose storage holds nothing until a test puts it there.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Paths.h"
#include "core/Storage.h"
#include "core/driver/DriverIds.h"
#include "tests/core/TempFolder.h"
#include "tests/support/AppComponents.h"
#include "tests/support/Simulator.h"

namespace zelk {
namespace {

using Calls = std::vector<std::wstring>;

constexpr wchar_t kBareMachine[] = L"stereo";
// The ports appear in lower-case hex without a prefix in the stored names, so 0x1A is looked up as
// JackVerify1a.
constexpr driver::PortId kMicPort = 0x18, kLinePort = 0x1A;

// Values as the service holds them, reached through a storage object of the test's own.
class StoredValues {
  public:
    // Needs COM on this thread, which is why the fixture declares this object after the
    // application object.
    StoredValues() { m_storage.CreateInstance(driver::kRegCtrl.clsid); }

    void Put(Scope scope, Kind kind, const wchar_t* name, DWORD value) {
        SetStorageInteger(m_storage.Get(), scope, kind, nullptr, name, value);
    }
    // Strings go in under Kind::Value. The sub-key reaches values below the scope's root, such as
    // Minipanels\Minipanel2.
    void Put(Scope scope, const wchar_t* name, const std::wstring& value, const wchar_t* subKey = nullptr) {
        SetStorageString(m_storage.Get(), scope, Kind::Value, subKey, name, value);
    }
    // A failed read gives nullopt, so it cannot be mistaken for a stored 0.
    std::optional<DWORD> Integer(Scope scope, const wchar_t* name) {
        DWORD value = 0;
        if (FAILED(GetStorageInteger(m_storage.Get(), scope, Kind::Value, nullptr, name, &value)))
            return std::nullopt;
        return value;
    }
    std::optional<std::wstring> Text(Scope scope, const wchar_t* name) {
        std::wstring value;
        if (FAILED(GetStorageString(m_storage.Get(), scope, Kind::Value, nullptr, name, &value)))
            return std::nullopt;
        return value;
    }

  private:
    ComPtr<driver::IStorageCtrl> m_storage;
};

// The panel as the start-up leaves it, with the storage that its constructor created.
class ConfigTest : public testing::Test {
  protected:
    // The members are built before this body runs, so the application object has already created
    // its storage when the machine is reset. SaveConfig does nothing until the started flag is
    // set, hence the flag here.
    ConfigTest() {
        sim.ResetMachine(kBareMachine);
        app.m_life.started = true;
    }
    ~ConfigTest() override {
        // The components go while COM is still up for them.
        test::ComponentsOf(app) = Components{};
        sim.ResetMachine();
    }

    // A failed ASSERT in SetUp skips the test's body, so no test runs against a missing simulator
    // or storage.
    void SetUp() override {
        ASSERT_TRUE(sim.Loaded());
        ASSERT_TRUE(test::ComponentsOf(app).m_spStorage);
    }

    // Two layouts of the same two jacks; the first has only the microphone's verified.
    void AddLayouts() {
        // Layout 0 ends up with the flags {true, false} and layout 1 with {true, true}. The line
        // jack is therefore the one that shows which layout a save took its flags from.
        CMapInfo layout;
        layout.jackCount = 2;
        layout.jacks[0].portId = kMicPort;
        layout.jacks[0].verified = true;
        layout.jacks[1].portId = kLinePort;
        app.m_jacks.layouts = {layout, layout};
        app.m_jacks.layouts[1].jacks[1].verified = true;
    }

    // The storage calls that wrote something.
    Calls Writes() {
        // Reads and EventManager calls lack this prefix and are left out.
        Calls writes;
        for (const std::wstring& call : sim.Calls())
            if (call.starts_with(L"RegCtrl::Set")) writes.push_back(call);
        return writes;
    }

    // The order matters. The application object brings COM up for the thread, and members go in
    // reverse, so the test's storage is released before the application object takes COM down
    // again.
    test::Simulator sim;
    CZelkCPLApp app;
    StoredValues stored;
};

// What SaveConfig writes after the jack flags, with the presets in the members.
Calls UserValues(bool withOpacity = true) {
    // The lists are compared element by element, so the order of the writes counts as well as
    // their values. In each call the first number is the scope (0x0 shared, 0x1 user) and the
    // second the kind (0x4 word, 0x8 value). Opacity 0x64 is the preset 100. Only a save during a
    // fade leaves it out.
    Calls calls;
    if (withOpacity) calls.push_back(LR"(RegCtrl::SetStorageInteger 0x1 0x8 null "Config_Opacity" 0x64)");
    const Calls rest = {
        LR"(RegCtrl::SetStorageInteger 0x1 0x8 null "Config_Theme" 0x0)",
        LR"(RegCtrl::SetStorageString 0x1 0x8 null "Config_Background" "")",
        LR"(RegCtrl::SetStorageInteger 0x1 0x8 null "Config_TextColor" 0xffffff)",
        LR"(RegCtrl::SetStorageInteger 0x1 0x8 null "Config_SliderColor" 0xffc819)",
        LR"(RegCtrl::SetStorageInteger 0x1 0x8 null "Config_Graphics" 0x1)",
        LR"(RegCtrl::SetStorageInteger 0x1 0x8 null "Config_NavTop" 0x0)",
        LR"(RegCtrl::SetStorageInteger 0x1 0x8 null "Config_NavPlayback" 0x0)",
        LR"(RegCtrl::SetStorageInteger 0x1 0x8 null "Config_NavRecord" 0x0)",
        LR"(RegCtrl::SetStorageInteger 0x1 0x8 null "Config_NavPref" 0x0)",
        LR"(RegCtrl::SetStorageInteger 0x1 0x8 null "Config_NavSubPlayback" 0x1a)",
        LR"(RegCtrl::SetStorageInteger 0x1 0x8 null "Config_NavSubRecord" 0x1a)",
        LR"(RegCtrl::SetStorageInteger 0x1 0x8 null "Config_NavSubPref" 0x1a)",
    };
    calls.insert(calls.end(), rest.begin(), rest.end());
    return calls;
}

// Takes the front list by value so that callers can pass a braced list, which is then extended and
// returned.
Calls Joined(Calls front, const Calls& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

// Layout 1 is current, so the line jack is written as 0x1. Flags taken from layout 0 would give
// 0x0 for it.
TEST_F(ConfigTest, SaveWritesTheCurrentLayoutsFlagsThenTheUserValues) {
    AddLayouts();
    app.m_jacks.current = 1;
    app.SaveConfig();
    EXPECT_EQ(sim.Calls(), Joined({LR"(RegCtrl::SetStorageInteger 0x0 0x8 null "Config" 0x1)",
                                   LR"(RegCtrl::SetStorageInteger 0x0 0x4 null "JackVerify18" 0x1)",
                                   LR"(RegCtrl::SetStorageInteger 0x0 0x4 null "JackVerify1a" 0x1)"},
                                  UserValues()));
}

// Layouts are present, so nothing but the cleared started flag can be holding the writes back.
TEST_F(ConfigTest, SaveBeforeTheStartUpWritesNothing) {
    AddLayouts();
    app.m_life.started = false;
    app.SaveConfig();
    EXPECT_EQ(sim.Calls(), Calls{});
}

// Only the jack flags are skipped. The index itself is still stored, with -1 becoming 0xffffffff
// as a DWORD, and the user values follow as usual. Index 2 is the first one past the two layouts.
TEST_F(ConfigTest, ALayoutIndexOutsideTheLayoutsWritesNoJackFlags) {
    AddLayouts();
    const struct {
        int index;
        const wchar_t* stored;
    } cases[] = {{-1, L"0xffffffff"}, {2, L"0x2"}, {7, L"0x7"}};
    for (const auto& c : cases) {
        sim.ClearCalls();
        app.m_jacks.current = c.index;
        app.SaveConfig();
        EXPECT_EQ(sim.Calls(),
                  Joined({LR"(RegCtrl::SetStorageInteger 0x0 0x8 null "Config" )" + std::wstring(c.stored)},
                         UserValues()))
            << c.index;
    }
}

// With an event manager present the flags go to it instead of to storage, while the layout index
// and the user values are still stored. Layout 0 is current here, which gives 1 for the microphone
// and 0 for the line jack.
TEST_F(ConfigTest, TheEventManagerTakesTheJackFlags) {
    AddLayouts();
    auto& events = test::ComponentsOf(app).m_spEventManager;
    // The fixture leaves this component empty, so a test that wants it creates it through the
    // reference into the application object.
    ASSERT_EQ(events.CreateInstance(driver::kEventManager.clsid), S_OK);
    app.SaveConfig();
    EXPECT_EQ(sim.Calls(),
              Joined({LR"(RegCtrl::SetStorageInteger 0x0 0x8 null "Config" 0x0)",
                      L"EventManager::SetJackVerify 0x18 0x1", L"EventManager::SetJackVerify 0x1a 0x0"},
                     UserValues()));

    // The service changes its mind about both jacks.
    events->SetJackVerify(kMicPort, 0);
    events->SetJackVerify(kLinePort, 1);
    sim.ClearCalls();
    // Each jack of each layout is asked for separately, so two layouts of two jacks make four
    // calls. The answers replace the flags in both layouts, not just in the current one.
    app.ReadJackVerify();
    EXPECT_EQ(sim.Calls(), (Calls{L"EventManager::GetJackVerify 0x18", L"EventManager::GetJackVerify 0x1a",
                                  L"EventManager::GetJackVerify 0x18", L"EventManager::GetJackVerify 0x1a"}));
    for (const CMapInfo& layout : app.m_jacks.layouts) {
        EXPECT_FALSE(layout.jacks[0].verified);
        EXPECT_TRUE(layout.jacks[1].verified);
    }
}

// A jack without a stored flag becomes unverified: the microphone starts as true in both layouts
// and must end as false.
TEST_F(ConfigTest, WithoutTheEventManagerTheFlagsComeFromStorage) {
    AddLayouts();
    // Any non-zero number counts as verified, so 5 reads as true.
    stored.Put(Scope::Shared, Kind::Word, L"JackVerify1a", 5);
    stored.Put(Scope::Shared, Kind::Value, L"JackVerify18", 1);  // another kind: not the jack's flag
    // The test's own storage object is recorded in the same call list, so its writes are cleared
    // before the calls under test.
    sim.ClearCalls();
    app.ReadJackVerify();
    EXPECT_EQ(sim.Calls(), (Calls{LR"(RegCtrl::GetStorageInteger 0x0 0x4 null "JackVerify18")",
                                  LR"(RegCtrl::GetStorageInteger 0x0 0x4 null "JackVerify1a")",
                                  LR"(RegCtrl::GetStorageInteger 0x0 0x4 null "JackVerify18")",
                                  LR"(RegCtrl::GetStorageInteger 0x0 0x4 null "JackVerify1a")"}));
    for (const CMapInfo& layout : app.m_jacks.layouts) {
        EXPECT_FALSE(layout.jacks[0].verified);
        EXPECT_TRUE(layout.jacks[1].verified);
    }
}

// A fade moves the opacity through passing values, and a save in the middle must not make one of
// them permanent. The member holds 35 at the time of the save, yet storage keeps the user's 80.
TEST_F(ConfigTest, WhileFadingTheOpacityIsNotStored) {
    stored.Put(Scope::User, Kind::Value, L"Config_Opacity", 80);
    app.ReadConfig();
    app.m_config.Config_Opacity = 35;  // a passing fade value
    app.m_life.fading = true;
    sim.ClearCalls();
    app.SaveConfig();
    // No layouts were added, so the layout index is the only write ahead of the user values.
    EXPECT_EQ(sim.Calls(),
              Joined({LR"(RegCtrl::SetStorageInteger 0x0 0x8 null "Config" 0x0)"}, UserValues(false)));
    EXPECT_EQ(stored.Integer(Scope::User, L"Config_Opacity"), 80u);
}

// The limit applies to the stored copy only. Theme 9 is read unchanged and stays in the member
// through the save, while storage receives 4. The machine's theme 1 is there to show that the
// user's value replaces it.
TEST_F(ConfigTest, AUserThemeAboveFourRunsAsReadAndIsStoredAsFour) {
    stored.Put(Scope::Machine, Kind::Value, L"Config_Theme", 1);
    stored.Put(Scope::User, Kind::Value, L"Config_Theme", 9);
    app.ReadConfig();
    EXPECT_EQ(app.m_config.Config_Theme, 9);
    app.SaveConfig();
    EXPECT_EQ(app.m_config.Config_Theme, 9) << "a save while the panel runs keeps the running theme";
    EXPECT_EQ(stored.Integer(Scope::User, L"Config_Theme"), 4u);
}

TEST_F(ConfigTest, ReadsMachineValuesThenLetsTheUserValuesReplaceThem) {
    // DefDebug is read as a word, so this 2 must win over the 3 stored under the same name as
    // another kind.
    stored.Put(Scope::Machine, Kind::Word, L"DefDebug", 2);
    stored.Put(Scope::Machine, Kind::Value, L"DefDebug", 3);  // another kind
    stored.Put(Scope::Machine, Kind::Value, L"Config_Adv", 0x1);
    stored.Put(Scope::Machine, Kind::Value, L"Config_Opacity", 90);
    stored.Put(Scope::Machine, Kind::Value, L"Config_TextColor", 0x123456);
    stored.Put(Scope::Machine, Kind::Value, L"Config_JackPanelColor", 0x010101);
    stored.Put(Scope::User, Kind::Value, L"Config_SliderColor", 0x654321);
    stored.Put(Scope::User, Kind::Value, L"Config_NavSubRecord", 4);
    stored.Put(Scope::Shared, Kind::Value, L"Config", 7);
    stored.Put(Scope::Machine, L"Config_RecordOff", L"rec-off.png");
    sim.ClearCalls();
    app.ReadConfig();

    EXPECT_EQ(app.m_config.DefDebug, 2);
    EXPECT_EQ(app.m_config.Config_Adv, 0x1);
    EXPECT_EQ(app.m_config.Config_Opacity, 90);
    EXPECT_EQ(app.m_config.Config_NavSubRecord, 4);
    // The index is taken as read, although no layouts are loaded and 7 points at none. SaveConfig
    // is where an index outside the layouts is handled.
    EXPECT_EQ(app.m_jacks.current, 7);
    const CThemeSettings& theme = app.m_theme;
    EXPECT_EQ(theme.m_machine.values.textColor, 0x123456u);
    EXPECT_EQ(theme.m_machine.values.jackPanelColor, 0x010101u);
    EXPECT_EQ(theme.m_machine.images.recordOff, L"rec-off.png");
    // The user level starts from the machine level's colours and then takes its own stored ones.
    // The jack panel colour is the exception: the machine's 0x010101 is not carried over and the
    // user level keeps its preset.
    EXPECT_EQ(theme.m_user.values.textColor, 0x123456u);  // copied from the machine level
    EXPECT_EQ(theme.m_user.values.sliderColor, 0x654321u);
    EXPECT_EQ(theme.m_user.values.jackPanelColor, 0x505050u);  // the user level holds no such value
    // Reading the configuration must not write any of it back.
    EXPECT_EQ(Writes(), Calls{});
}

// A bad value is dropped, not cut to the nearest limit. The opacity alone could not show this,
// since 250 cut to 100 would equal the preset, but a NavTop of 3 gives the preset 0.
TEST_F(ConfigTest, StoredValuesOutsideTheirRangeKeepThePreset) {
    stored.Put(Scope::User, Kind::Value, L"Config_Opacity", 250);
    stored.Put(Scope::User, Kind::Value, L"Config_NavTop", 3);
    stored.Put(Scope::User, Kind::Value, L"Config_NavSubPref", 0xFFFFFFFF);
    app.ReadConfig();
    EXPECT_EQ(app.m_config.Config_Opacity, 100);
    EXPECT_EQ(app.m_config.Config_NavTop, 0);
    EXPECT_EQ(app.m_config.Config_NavSubPref, 26);
}

TEST_F(ConfigTest, AnEmptyUserBackgroundKeepsTheInstallationPath) {
    stored.Put(Scope::Machine, L"InstallPath", L"C:\\Zelk\\");
    stored.Put(Scope::User, L"Config_Background", L"");
    app.ReadConfig();
    EXPECT_EQ(app.m_config.InstallPath, L"C:\\Zelk\\");
    // No machine background is stored, so the installation path stands in for it, and the user
    // level takes it over from there.
    EXPECT_EQ(app.m_theme.m_machine.images.background, L"C:\\Zelk\\");
    EXPECT_EQ(app.m_theme.m_user.images.background, L"C:\\Zelk\\");

    stored.Put(Scope::User, L"Config_Background", L"D:\\mine.png");
    app.ReadConfig();
    EXPECT_EQ(app.m_theme.m_user.images.background, L"D:\\mine.png");
    // The save writes the user level's background, so a path read from storage goes back
    // unchanged.
    app.SaveConfig();
    EXPECT_EQ(stored.Text(Scope::User, L"Config_Background"), L"D:\\mine.png");
}

// Control 0 carries the maker's name and logo, 2 the minimise picture, 8 the text colour and 11
// the slider colour. The machine skin is applied first and the user skin on top, so whatever the
// user skin omits stays as the machine skin set it.
TEST_F(ConfigTest, MachineAndUserSkinsFillTheirLevels) {
    test::TempFolder folder;
    folder.Write(L"machine.xml", R"(<RIDUZARE><PANEL name="ZELKCPL">
        <CONTROL name="Brand"><ID>0</ID><IM1>logo.png</IM1></CONTROL>
        <CONTROL><ID>8</ID><C1>0000ff</C1></CONTROL>
        <CONTROL><ID>2</ID><IM1>min.png</IM1></CONTROL></PANEL></RIDUZARE>)");
    const std::wstring user = folder.Write(L"user.xml", R"(<RIDUZARE><PANEL name="ZELKCPL">
        <CONTROL name="Mine"><ID>0</ID><IM1>mine.png</IM1></CONTROL>
        <CONTROL><ID>11</ID><C1>00ff00</C1></CONTROL></PANEL></RIDUZARE>)");
    stored.Put(Scope::Machine, L"InstallPath", folder.Path());
    stored.Put(Scope::Machine, L"Config_Skin", L"machine.xml");  // found inside the installation folder
    stored.Put(Scope::Machine, L"Config_OemName", L"Oem");
    stored.Put(Scope::User, L"Config_Skin", user);
    app.ReadConfig();

    const CThemeSettings& theme = app.m_theme;
    EXPECT_EQ(theme.m_machine.values.textColor, 0x0000FFu);
    EXPECT_EQ(theme.m_machine.images.minimise, folder.Path() + L"min.png");
    // The user skin has no control 8, so its text colour comes from the machine skin. The slider
    // colour does not travel the other way: the machine level keeps its preset 0xFFC819.
    EXPECT_EQ(theme.m_user.values.textColor, 0x0000FFu);
    EXPECT_EQ(theme.m_user.values.sliderColor, 0x00FF00u);
    EXPECT_EQ(theme.m_machine.values.sliderColor, 0xFFC819u);
    EXPECT_EQ(app.m_config.Config_Skin, user);
    // The name has three sources here: the stored "Oem", the machine skin's "Brand" and the user
    // skin's "Mine". The last one applied wins.
    EXPECT_EQ(app.m_config.Config_OemName, L"Mine");
    EXPECT_EQ(app.m_config.Config_OemLogo, folder.Path() + L"mine.png");
}

// Panels 1 and 2 have a default program beside the host's executable, and panels 2 and 3 have a
// stored path. Panel 2 is the case of interest: its stored path names no file, and its existing
// default must not be used instead.
TEST_F(ConfigTest, AStoredMiniPanelPathWinsEvenWhenItNamesNoFile) {
    const std::wstring host = PathDirectoryOf(HostExecutablePath());
    test::TempFolder folder;
    const std::wstring program = folder.Write(L"panel3.exe", "MZ");
    std::vector<std::wstring> defaults;
    for (const int n : {1, 2}) {
        defaults.push_back(host + L"ZELK64mp" + std::to_wstring(n) + L".exe");
        // Empty files are enough, because only their presence matters. Each handle is closed at
        // once so that the file can be found and deleted later.
        CloseHandle(
            CreateFileW(defaults.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }
    stored.Put(Scope::Machine, L"InstallPath", folder.Path() + L"missing.exe", L"Minipanels\\Minipanel2");
    stored.Put(Scope::Machine, L"InstallPath", program, L"Minipanels\\Minipanel3");
    app.FindMiniPanels();
    for (const auto& file : defaults)
        DeleteFileW(file.c_str());

    // One entry for each panel, in order: 1 its default, 2 empty because of the stored path, 3 the
    // stored program, 4 and 5 empty because they have neither.
    EXPECT_EQ(app.m_miniPanels, (std::vector<std::wstring>{defaults[0], L"", program, L"", L""}));
}

// A machine whose service offers no storage object.
class ConfigWithoutStorage : public testing::Test {
  protected:
    // The component is removed after the reset and before any application object exists. For that
    // reason the fixture has no such member and the test creates its own.
    ConfigWithoutStorage() {
        sim.ResetMachine(kBareMachine);
        sim.RemoveComponent(driver::kRegCtrl.name);
    }
    ~ConfigWithoutStorage() override { sim.ResetMachine(); }

    test::Simulator sim;
};

TEST_F(ConfigWithoutStorage, KeepsEveryPreset) {
    ASSERT_TRUE(sim.Loaded());
    {
        CZelkCPLApp app;
        ASSERT_FALSE(test::ComponentsOf(app).m_spStorage);
        app.m_life.started = true;
        app.ReadConfig();
        // A default-constructed Configuration holds the presets, so the checks follow them if they
        // change.
        const Configuration presets;
        EXPECT_EQ(app.m_config.Config_Adv, presets.Config_Adv);
        EXPECT_EQ(app.m_config.Config_Opacity, presets.Config_Opacity);
        EXPECT_EQ(app.m_config.Config_NavSubPref, presets.Config_NavSubPref);
        // The list keeps one entry for each mini panel even when there is no storage to read paths
        // from.
        EXPECT_EQ(app.m_miniPanels.size(), static_cast<size_t>(kMiniPanelCount));
        app.SaveConfig();  // every write is skipped with its log line
    }
    // Checked after the inner block has destroyed the application object, so calls made during its
    // shutdown would show up too.
    EXPECT_EQ(sim.Calls(), Calls{});
}

}  // namespace
}  // namespace zelk
