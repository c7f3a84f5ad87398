// The configuration: read from the service's storage once at start-up into the members and the
// theme levels, and written back by SaveConfig.
#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "core/App.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Storage.h"
#include "platform/File.h"
#include "platform/Format.h"

namespace zelk {

namespace {

constexpr int kLastSection = 2;  // Playback, Record, Preferences
// Opacity is a percentage, so 0 and 100 are both acceptable stored values.
constexpr int kMaxOpacity = 100;
// No separator stands between the two placeholders' texts, so the folder put in first has to end
// with its own backslash.
constexpr wchar_t kMiniPanelProgram[] = L"%sZELK64mp%d.exe";
constexpr wchar_t kMiniPanelKey[] = L"Minipanels\\Minipanel%d";
constexpr wchar_t kJackVerifyPrefix[] = L"JackVerify";

// An integer member with the range that the panel can use; a stored value outside it is refused.
struct IntegerValue {
    // Scope and kind are handed to the storage call with the name. The same name may therefore
    // appear in two tables with different scopes, as Config_Opacity does.
    Scope scope;
    Kind kind;
    const wchar_t* name;
    // A pointer to member lets one loop serve every setting: adding a table row is enough to have
    // a new integer read.
    int Configuration::*member;
    // Both ends are inclusive. Without a range, any integer that the storage returns is taken.
    std::optional<std::pair<int, int>> range = std::nullopt;
};

constexpr std::pair<int, int> kOpacityRange{0, kMaxOpacity};
constexpr std::pair<int, int> kSectionRange{0, kLastSection};
// The upper end is kNoPage itself, 26, because "no page remembered" is a legitimate stored value;
// 27 is refused.
constexpr std::pair<int, int> kPageRange{0, kNoPage};

// These are read first and only read: SaveConfig writes nothing back to the machine scope. Opacity
// and theme are the base that the user's own values may replace afterwards.
const IntegerValue kMachineIntegers[] = {
    {Scope::Machine, Kind::Word, L"DefDebug", &Configuration::DefDebug},
    {Scope::Machine, Kind::Word, L"Config_Lang", &Configuration::Config_Lang},
    {Scope::Machine, Kind::Value, L"Config_Demo", &Configuration::Config_Demo},
    {Scope::Machine, Kind::Value, L"CheckMask", &Configuration::CheckMask},
    {Scope::Machine, Kind::Value, L"Config_Credits", &Configuration::Config_Credits},
    {Scope::Machine, Kind::Value, L"Config_SpkFlags", &Configuration::Config_SpkFlags},
    {Scope::Machine, Kind::Value, L"Config_Dolby", &Configuration::Config_Dolby},
    {Scope::Machine, Kind::Value, L"Config_ThemeOptions", &Configuration::Config_ThemeOptions},
    {Scope::Machine, Kind::Value, L"Config_Theme", &Configuration::Config_Theme},
    {Scope::Machine, Kind::Value, L"Config_Portmap", &Configuration::Config_Portmap},
    {Scope::Machine, Kind::Value, L"Config_Adv", &Configuration::Config_Adv},
    {Scope::Machine, Kind::Value, L"Config_Levels", &Configuration::Config_Levels},
    {Scope::Machine, Kind::Value, L"Config_Opacity", &Configuration::Config_Opacity, kOpacityRange},
};

// Read after the machine table into the same members, so a usable user value wins. With 80 stored
// for the machine and 150 for the user, the 150 is out of range and 80 stays in force.
const IntegerValue kUserIntegers[] = {
    {Scope::User, Kind::Value, L"Config_Opacity", &Configuration::Config_Opacity, kOpacityRange},
    {Scope::User, Kind::Value, L"Config_Theme", &Configuration::Config_Theme},
};

// This table drives both reading and saving, so a row added here is restored at start-up and
// stored by SaveConfig without further code.
const IntegerValue kNavigation[] = {
    {Scope::User, Kind::Value, L"Config_NavTop", &Configuration::Config_NavTop, kSectionRange},
    {Scope::User, Kind::Value, L"Config_NavPlayback", &Configuration::Config_NavPlayback},
    {Scope::User, Kind::Value, L"Config_NavRecord", &Configuration::Config_NavRecord},
    {Scope::User, Kind::Value, L"Config_NavPref", &Configuration::Config_NavPref},
    {Scope::User, Kind::Value, L"Config_NavSubPlayback", &Configuration::Config_NavSubPlayback, kPageRange},
    {Scope::User, Kind::Value, L"Config_NavSubRecord", &Configuration::Config_NavSubRecord, kPageRange},
    {Scope::User, Kind::Value, L"Config_NavSubPref", &Configuration::Config_NavSubPref, kPageRange},
};

// Names a stored colour or style and the field it fills. The level is chosen by the caller, so the
// same kind of row works for the machine and the user level.
struct ThemeValue {
    const wchar_t* name;
    DWORD ThemeValues::*value;
};

// The machine level, in the order in which they are read.
constexpr ThemeValue kMachineTheme[] = {
    {L"Config_TextColor", &ThemeValues::textColor},
    {L"Config_HoverColor", &ThemeValues::hoverColor},
    {L"Config_SliderColor", &ThemeValues::sliderColor},
    {L"Config_SliderAlpha", &ThemeValues::sliderAlpha},
    {L"Config_Graphics", &ThemeValues::graphics},
    {L"Config_FftGrad1", &ThemeValues::fftGrad1},
    {L"Config_FftGrad2", &ThemeValues::fftGrad2},
    {L"Config_GroupColor1", &ThemeValues::groupColor1},
    {L"Config_GroupColor2", &ThemeValues::groupColor2},
    {L"Config_GroupStyle", &ThemeValues::groupStyle},
    {L"Config_TreeColor1", &ThemeValues::treeColor1},
    {L"Config_TreeColor2", &ThemeValues::treeColor2},
    {L"Config_TreeColor3", &ThemeValues::treeColor3},
    {L"Config_TreeColor4", &ThemeValues::treeColor4},
    {L"Config_TreeTextColor1", &ThemeValues::treeTextColor1},
    {L"Config_TreeTextColor2", &ThemeValues::treeTextColor2},
    {L"Config_NavTextColor1", &ThemeValues::navTextColor1},
    {L"Config_NavTextColor2", &ThemeValues::navTextColor2},
    {L"Config_JackPanelColor", &ThemeValues::jackPanelColor},
};

// The user level holds only these; it starts as a copy of the machine level's.
constexpr ThemeValue kUserTheme[] = {
    {L"Config_TextColor", &ThemeValues::textColor},
    {L"Config_SliderColor", &ThemeValues::sliderColor},
    {L"Config_Graphics", &ThemeValues::graphics},
};

struct MachineImage {
    const wchar_t* name;
    std::wstring ThemeImages::*path;
};

// Tab images exist in the machine scope only; the user level takes over just the background from
// the machine's images.
constexpr MachineImage kTabImages[] = {
    {L"Config_PlaybackOn", &ThemeImages::playbackOn},
    {L"Config_PlaybackOff", &ThemeImages::playbackOff},
    {L"Config_RecordOn", &ThemeImages::recordOn},
    {L"Config_RecordOff", &ThemeImages::recordOff},
    {L"Config_PreferencesOn", &ThemeImages::preferencesOn},
    {L"Config_PreferencesOff", &ThemeImages::preferencesOff},
};

// Fills the members from a table. A value that cannot be read or lies outside its range leaves the
// member as it was, which is the preset or whatever an earlier table put there.
void ReadIntegers(driver::IStorageCtrl* storage, std::span<const IntegerValue> values,
                  Configuration& config) {
    for (const IntegerValue& entry : values) {
        // The value goes through a local variable so that the member is touched only after both
        // the read and the range check have passed.
        int value = config.*entry.member;
        if (FAILED(GetStorageInteger(storage, entry.scope, entry.kind, nullptr, entry.name, &value)))
            continue;
        if (entry.range && (value < entry.range->first || value > entry.range->second)) {
            DebugLog(L" ReadConfig: %s = %d is out of range, keeping %d", entry.name, value,
                     config.*entry.member);
            continue;
        }
        config.*entry.member = value;
    }
}

// Unlike the integers, theme values have no range and the result of the read is not looked at; the
// storage call writes straight into the level.
void ReadTheme(driver::IStorageCtrl* storage, Scope scope, std::span<const ThemeValue> values,
               ThemeValues& level) {
    for (const ThemeValue& entry : values)
        GetStorageInteger(storage, scope, Kind::Value, nullptr, entry.name, &(level.*entry.value));
}

// The counterpart of ReadIntegers. Members go out as they stand, without a range check; the range
// is applied when they are next read.
void WriteIntegers(driver::IStorageCtrl* storage, std::span<const IntegerValue> values,
                   const Configuration& config) {
    for (const IntegerValue& entry : values)
        SetStorageInteger(storage, entry.scope, entry.kind, nullptr, entry.name,
                          static_cast<DWORD>(config.*entry.member));
}

// The port is written in lower-case hexadecimal without padding: port 27 gives "JackVerify1b".
// Reading and saving both build the name here, so they cannot drift apart.
std::wstring JackVerifyName(DWORD port) {
    return Format(L"%s%x", kJackVerifyPrefix, port);
}

}  // namespace

// The order carries the precedence: machine values, then the machine's skin, then the copy into
// the user level, then the user's values and skin. Moving the copy later would overwrite what the
// user has chosen; moving it before the machine skin would lose what that skin contributes.
void CZelkCPLApp::ReadConfig() {
    auto* storage = m_components.m_spStorage.Get();
    ReadIntegers(storage, kMachineIntegers, m_config);
    ReadTheme(storage, Scope::Machine, kMachineTheme, m_theme.m_machine.values);
    // The index is taken without a range check, so code that needs the layout goes through
    // CurrentLayout, which gives null for an index that names none.
    GetStorageInteger(storage, Scope::Shared, Kind::Value, nullptr, L"Config", &m_jacks.current);
    FindMiniPanels();

    // The install path also serves as the first machine background, set before the skin is loaded.
    if (SUCCEEDED(GetStorageString(storage, Scope::Machine, Kind::Value, nullptr, L"InstallPath",
                                   &m_config.InstallPath)))
        m_theme.m_machine.images.background = m_config.InstallPath;
    for (const MachineImage& image : kTabImages)
        GetStorageString(storage, Scope::Machine, Kind::Value, nullptr, image.name,
                         &(m_theme.m_machine.images.*image.path));
    GetStorageString(storage, Scope::Machine, Kind::Value, nullptr, L"Config_OemLogo",
                     &m_config.Config_OemLogo);
    GetStorageString(storage, Scope::Machine, Kind::Value, nullptr, L"Config_OemName",
                     &m_config.Config_OemName);
    GetStorageString(storage, Scope::Machine, Kind::Value, nullptr, L"Config_Skin", &m_config.Config_Skin);
    LoadSkinLevel(SkinLevel::Machine);

    const ThemeLevel& machine = m_theme.m_machine;
    ThemeLevel& user = m_theme.m_user;
    // Seeds the user level, so that a setting the user has never stored shows the machine's value.
    for (const ThemeValue& entry : kUserTheme)
        user.values.*entry.value = machine.values.*entry.value;
    user.images.background = machine.images.background;

    // Only now may user values be read: the machine table fills the same opacity and theme
    // members.
    ReadIntegers(storage, kUserIntegers, m_config);
    ReadTheme(storage, Scope::User, kUserTheme, user.values);
    ReadIntegers(storage, kNavigation, m_config);

    // Read into a local first, because an empty stored text must not wipe out the background
    // inherited from the machine level.
    std::wstring background;
    if (SUCCEEDED(GetStorageString(storage, Scope::User, Kind::Value, nullptr, L"Config_Background",
                                   &background)) &&
        !background.empty())
        user.images.background = background;

    // The user's skin is loaded only when its path could be read, and last, on top of the user
    // values already in place.
    if (SUCCEEDED(GetStorageString(storage, Scope::User, Kind::Value, nullptr, L"Config_Skin",
                                   &m_config.Config_Skin)))
        LoadSkinLevel(SkinLevel::User);
}

// A stored program path wins over the default one beside the host, even when it names no file.
void CZelkCPLApp::FindMiniPanels() {
    const std::wstring folder = PathDirectoryOf(HostExecutablePath());
    // Starts every opening with five empty entries. An entry stays in the list even when no
    // program is found, so position n - 1 belongs to panel n.
    m_miniPanels.assign(kMiniPanelCount, std::wstring());
    for (int n = 1; n <= kMiniPanelCount; ++n) {
        std::wstring& entry = m_miniPanels[n - 1];
        const std::wstring program = Format(kMiniPanelProgram, folder.c_str(), n);
        // The cleaned path is used only for the existence check; the entry keeps the path as it
        // was built or stored.
        if (FileExists(MakeCleanPath(program))) entry = program;
        std::wstring stored;
        // For n = 3 this asks for InstallPath under "Minipanels\Minipanel3" and settles entry 2.
        if (SUCCEEDED(GetStorageString(m_components.m_spStorage.Get(), Scope::Machine, Kind::Value,
                                       Format(kMiniPanelKey, n).c_str(), L"InstallPath", &stored)))
            entry = FileExists(MakeCleanPath(stored)) ? stored : std::wstring();
    }
}

// Needs the layouts to be filled already, since it walks their jacks. The flag belongs to a port,
// so a port that appears in several layouts gets the same answer in each.
void CZelkCPLApp::ReadJackVerify() {
    auto* events = m_components.m_spEventManager.Get();
    for (CMapInfo& layout : m_jacks.layouts) {
        // Holds the layout's own count to the size of its jack array before the span is taken; a
        // negative count gives no jacks.
        const int count = std::clamp(layout.jackCount, 0, kMaxJacks);
        for (JackInfo& jack : std::span(layout.jacks).first(count)) {
            DWORD flag = 0;
            if (events) {
                // A separate variable keeps a failed call from leaving anything in flag, so the
                // jack then counts as not verified.
                DWORD read = 0;
                if (SUCCEEDED(events->GetJackVerify(jack.portId, &read))) flag = read;
            } else {
                // Without the event manager the flags come straight from the shared storage, the
                // same place SaveConfig uses in that case.
                GetStorageInteger(m_components.m_spStorage.Get(), Scope::Shared, Kind::Word, nullptr,
                                  JackVerifyName(jack.portId).c_str(), &flag);
            }
            jack.verified = flag != 0;
        }
    }
}

// Stores what the user can change: layout index, jack flags, opacity, theme and navigation.
// Results of the writes are not looked at, so one that fails does not stop those after it.
void CZelkCPLApp::SaveConfig() {
    if (!m_life.started) return;
    auto* storage = m_components.m_spStorage.Get();
    SetStorageInteger(storage, Scope::Shared, Kind::Value, nullptr, L"Config",
                      static_cast<DWORD>(m_jacks.current));

    // A stored index outside the layouts names no jacks.
    if (const CMapInfo* layout = CurrentLayout()) {
        // Only the current layout's jacks are written. The choice between event manager and
        // storage mirrors ReadJackVerify, so that flags are looked for where they were put.
        auto* events = m_components.m_spEventManager.Get();
        const int count = std::clamp(layout->jackCount, 0, kMaxJacks);
        for (const JackInfo& jack : std::span(layout->jacks).first(count)) {
            const DWORD flag = jack.verified ? 1 : 0;
            if (events)
                events->SetJackVerify(jack.portId, flag);
            else
                SetStorageInteger(storage, Scope::Shared, Kind::Word, nullptr,
                                  JackVerifyName(jack.portId).c_str(), flag);
        }
    }

    // During the fade the member holds an intermediate opacity; skipping the write leaves the
    // user's stored value alone.
    if (!m_life.fading)
        SetStorageInteger(storage, Scope::User, Kind::Value, nullptr, L"Config_Opacity",
                          static_cast<DWORD>(m_config.Config_Opacity));
    // Every user theme is stored as the first; the running number stays, since a change of it makes
    // every skinned control take its background again off a screen that still shows its own drawing.
    SetStorageInteger(storage, Scope::User, Kind::Value, nullptr, L"Config_Theme",
                      static_cast<DWORD>(std::min(m_config.Config_Theme, Theme::User)));

    // The user level is stored as it stands, including values inherited from the machine level;
    // from then on they are read back as the user's own.
    const ThemeLevel& user = m_theme.m_user;
    SetStorageString(storage, Scope::User, Kind::Value, nullptr, L"Config_Background",
                     user.images.background);
    for (const ThemeValue& entry : kUserTheme)
        SetStorageInteger(storage, Scope::User, Kind::Value, nullptr, entry.name, user.values.*entry.value);
    WriteIntegers(storage, kNavigation, m_config);
}

// Clears only the given bits: the preset 0x200109 without InputMonitor (0x200000) becomes 0x109.
// SaveConfig does not store Config_Adv, so the next ReadConfig starts from the stored value again.
void CZelkCPLApp::WithdrawFeatures(int advBits) {
    m_config.Config_Adv &= ~advBits;
}

}  // namespace zelk
