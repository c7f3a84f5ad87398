// The slider equalizer on the laptop, whose driver has an equalizer but no spectrum: its bands, the
// sliders reaching the driver, the presets, and what is still there after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Format.h"
#include "res/pages/equalizer.h"
#include "tests/support/Panel.h"

namespace zelk {
namespace {

using driver::Kind;
using driver::Scope;

constexpr wchar_t kMachine[] = L"laptop";
constexpr wchar_t kStoredIndex[] = L"EQpreset[00010001]";
// The laptop's presets, then the custom entry.
const std::vector<std::wstring> kEntries = {L"Pop", L"Powerful", L"Speech", L"Flat", L"Custom"};
constexpr int kFlatEntry = 3;  // where each equalizer starts
constexpr int kCustomEntry = 4;
constexpr int kSliderRange = 51;

std::wstring TextOf(HWND window) {
    return window ? WindowText(window) : L"(none)";
}

std::vector<std::wstring> ComboTexts(HWND combo) {
    std::vector<std::wstring> texts;
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)), L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        texts.push_back(text);
    }
    return texts;
}

// The page's frequency labels from left to right, each with the middle of its rectangle.
std::vector<std::pair<std::wstring, LONG>> FrequencyLabels(HWND page) {
    std::vector<std::pair<std::wstring, LONG>> labels;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring text = WindowText(child);
        if (GetDlgCtrlID(child) != CStatic::kNoId || !text.ends_with(L"Hz")) continue;
        RECT rect{};
        GetWindowRect(child, &rect);
        labels.emplace_back(text, (rect.left + rect.right) / 2);
    }
    std::ranges::sort(labels, {}, &std::pair<std::wstring, LONG>::second);
    return labels;
}

int Selection(const test::Panel& panel) {
    return static_cast<int>(SendMessageW(panel.Control(IDC_PRESET_COMBO), CB_GETCURSEL, 0, 0));
}

int SliderPos(const test::Panel& panel, UINT band) {
    return static_cast<int>(SendMessageW(panel.Control(IDC_BAND_SLIDER_FIRST + band), TBM_GETPOS, 0, 0));
}

// The calls that change the equalizer or store the chosen entry.
std::vector<std::wstring> Changes(test::Panel& panel) {
    std::vector<std::wstring> changes;
    for (const auto& call : panel.Calls())
        if (call.find(L"EQCtrl::SetBandGain") == 0 || call.find(L"EQCtrl::LoadPreset") == 0 ||
            call.find(L"EQCtrl::SavePreset") == 0 || call.find(L"::SetStorage") != std::wstring::npos)
            changes.push_back(call);
    return changes;
}

std::wstring StoreCall(int index) {
    return Format(L"RegCtrl::SetStorageInteger 0x0 0x8 null \"%s\" 0x%x", kStoredIndex, index);
}

class EqualizerPage : public testing::Test {
  protected:
    bool Open() { return panel.Open() && panel.GoTo(NavTab::Playback, PageIndex::Equalizer); }
    test::Panel panel{kMachine};
};

TEST_F(EqualizerPage, OpeningShowsTheDriversBandsAndPresetsAndChangesNothing) {
    ASSERT_TRUE(panel.Open());
    panel.ClearCalls();
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, PageIndex::Equalizer));
    EXPECT_TRUE(Changes(panel).empty());

    const std::vector<std::wstring> texts = {L"100Hz", L"300Hz", L"1kHz", L"3kHz", L"10kHz"};
    const auto labels = FrequencyLabels(panel.Page(PageIndex::Equalizer)->GetSafeHwnd());
    ASSERT_EQ(labels.size(), texts.size());
    for (UINT band = 0; band < texts.size(); ++band) {
        const HWND slider = panel.Control(IDC_BAND_SLIDER_FIRST + band);
        ASSERT_TRUE(slider) << band;
        EXPECT_EQ(SliderPos(panel, band), 15) << band;  // 0 dB
        EXPECT_EQ(TextOf(panel.Control(IDC_BAND_GAIN_FIRST + band)), L" 0");
        // Each label stands over its slider.
        RECT rect{};
        GetWindowRect(slider, &rect);
        EXPECT_EQ(labels[band].first, texts[band]);
        const int middle = (rect.left + rect.right) / 2;
        EXPECT_NEAR(labels[band].second, middle, 2) << band;
    }
    EXPECT_FALSE(panel.Control(IDC_BAND_SLIDER_FIRST + 5));
    EXPECT_EQ(ComboTexts(panel.Control(IDC_PRESET_COMBO)), kEntries);
    EXPECT_EQ(Selection(panel), kFlatEntry);
    EXPECT_FALSE(IsWindowEnabled(panel.Control(IDC_PRESET_SAVE)));
}

TEST_F(EqualizerPage, ASliderSendsEachGainSelectsTheCustomEntryAndIsKeptOverARestart) {
    ASSERT_TRUE(Open());
    const struct {
        UINT band;
        int position;
        float gain;
        const wchar_t* shown;
    } rows[] = {
        {0, 0, 15.0f, L"15"},
        {1, kSliderRange, -36.0f, L"-36"},
        {4, 9, 6.0f, L" 6"},
    };
    for (const auto& row : rows) {
        panel.ClearCalls();
        panel.Slide(IDC_BAND_SLIDER_FIRST + row.band, row.position);
        // The slide ends with the thumb's position and the end of the track: each sends the gain.
        const std::wstring set = Format(L"EQCtrl::SetBandGain 0x10001 0x%x %g", row.band, row.gain);
        EXPECT_EQ(Changes(panel),
                  (std::vector<std::wstring>{set, StoreCall(kCustomEntry), set, StoreCall(kCustomEntry)}));
        EXPECT_EQ(TextOf(panel.Control(IDC_BAND_GAIN_FIRST + row.band)), row.shown);
    }
    EXPECT_EQ(Selection(panel), kCustomEntry);
    EXPECT_TRUE(IsWindowEnabled(panel.Control(IDC_PRESET_SAVE)));

    ASSERT_TRUE(panel.Reopen());
    panel.ClearCalls();
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, PageIndex::Equalizer));
    EXPECT_TRUE(Changes(panel).empty());
    for (const auto& row : rows)
        EXPECT_EQ(SliderPos(panel, row.band), row.position) << row.band;
    EXPECT_EQ(Selection(panel), kCustomEntry);
}

TEST_F(EqualizerPage, PresetsLoadTheirGainsAndTheCustomEntryLoadsWhatWasSaved) {
    ASSERT_TRUE(Open());
    panel.Slide(IDC_BAND_SLIDER_FIRST + 2, 0);  // +15 dB
    panel.ClearCalls();
    panel.Click(IDC_PRESET_SAVE);
    EXPECT_EQ(Changes(panel), std::vector<std::wstring>{L"EQCtrl::SavePreset 0x10001 \"Custom\""});

    panel.ClearCalls();
    panel.Choose(IDC_PRESET_COMBO, 2);
    EXPECT_EQ(Changes(panel),
              (std::vector<std::wstring>{L"EQCtrl::LoadPreset 0x10001 \"Voice\"", StoreCall(2)}));
    // Voice: -6 0 4 3 -2.
    EXPECT_EQ(SliderPos(panel, 0), 21);
    EXPECT_EQ(SliderPos(panel, 2), 11);
    EXPECT_EQ(TextOf(panel.Control(IDC_BAND_GAIN_FIRST + 0)), L"-6");
    EXPECT_FALSE(IsWindowEnabled(panel.Control(IDC_PRESET_SAVE)));

    panel.ClearCalls();
    panel.Choose(IDC_PRESET_COMBO, kCustomEntry);
    EXPECT_EQ(Changes(panel),
              (std::vector<std::wstring>{L"EQCtrl::LoadPreset 0x10001 \"Custom\"", StoreCall(kCustomEntry)}));
    EXPECT_EQ(SliderPos(panel, 2), 0);
    EXPECT_EQ(SliderPos(panel, 0), 15);
    EXPECT_EQ(panel.Stored(Scope::Shared, Kind::Value, kStoredIndex), kCustomEntry);
}

TEST_F(EqualizerPage, LoadWithNothingChosenOrARefusedPresetChangesNothing) {
    ASSERT_TRUE(Open());
    SendMessageW(panel.Control(IDC_PRESET_COMBO), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    panel.ClearCalls();
    panel.Click(IDC_PRESET_LOAD);
    EXPECT_TRUE(Changes(panel).empty());

    panel.Sim().FailMethod(L"EQCtrl::LoadPreset", E_FAIL);
    panel.Choose(IDC_PRESET_COMBO, 1);
    EXPECT_EQ(Changes(panel), std::vector<std::wstring>{L"EQCtrl::LoadPreset 0x10001 \"Movie\""});
    EXPECT_EQ(panel.Stored(Scope::Shared, Kind::Value, kStoredIndex), kFlatEntry);
}

// Band counts the driver may give: the columns share the page's width, at most 12 of them.
TEST_F(EqualizerPage, TheColumnsFollowTheBandCount) {
    const struct {
        double reported;
        UINT shown;
        int width;
        int step;
    } rows[] = {{10, 10, 31, 43}, {16, 12, 23, 35}};
    for (const auto& row : rows) {
        panel.Sim().ResetMachine(kMachine);
        panel.Sim().SetReturnValue(L"EQCtrl::GetBandCount", row.reported);
        ASSERT_TRUE(Open());
        for (UINT band = 0; band < row.shown; ++band) {
            const HWND slider = panel.Control(IDC_BAND_SLIDER_FIRST + band);
            ASSERT_TRUE(slider && panel.Control(IDC_BAND_GAIN_FIRST + band)) << band;
            RECT rect{};
            GetWindowRect(slider, &rect);
            EXPECT_EQ(rect.right - rect.left, row.width);
            if (band == 0) continue;
            RECT previous{};
            GetWindowRect(panel.Control(IDC_BAND_SLIDER_FIRST + band - 1), &previous);
            EXPECT_EQ(rect.left - previous.left, row.step) << band;
        }
        EXPECT_FALSE(panel.Control(IDC_BAND_SLIDER_FIRST + row.shown));
        panel.Exit();
    }
}

TEST_F(EqualizerPage, AGainBeyondTheRangePutsTheThumbAtItsEnd) {
    panel.Sim().SetReturnValue(L"EQCtrl::GetBandGain", -40.0);
    ASSERT_TRUE(Open());
    EXPECT_EQ(SliderPos(panel, 0), kSliderRange);
    EXPECT_EQ(TextOf(panel.Control(IDC_BAND_GAIN_FIRST)), L"-40");
}

// The second endpoint's list cannot be had: the first one's entries stay, with a single custom entry,
// and each entry still loads its own preset.
TEST_F(EqualizerPage, AFailedPresetListKeepsOneCustomEntryInStepWithTheNames) {
    ASSERT_TRUE(Open());
    panel.Sim().FailMethod(L"EQCtrl::GetPresetNameList", E_FAIL);
    VividTree& tree = panel.Sheet()->Tree();
    HTREEITEM root = tree.GetChildItem(TVI_ROOT);
    while (root && tree.GetItemData(root) != 0x10002)
        root = tree.GetNextSiblingItem(root);
    ASSERT_TRUE(root);
    tree.SelectItem(root);
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, PageIndex::Equalizer));
    ASSERT_EQ(panel.App().m_currentEndpoint, 0x10002u);

    EXPECT_EQ(ComboTexts(panel.Control(IDC_PRESET_COMBO)), kEntries);
    panel.ClearCalls();
    panel.Choose(IDC_PRESET_COMBO, kCustomEntry);
    panel.Choose(IDC_PRESET_COMBO, 0);
    EXPECT_EQ(Changes(panel), (std::vector<std::wstring>{
                                  L"EQCtrl::LoadPreset 0x10002 \"Custom\"",
                                  L"RegCtrl::SetStorageInteger 0x0 0x8 null \"EQpreset[00010002]\" 0x4",
                                  L"EQCtrl::LoadPreset 0x10002 \"Music\"",
                                  L"RegCtrl::SetStorageInteger 0x0 0x8 null \"EQpreset[00010002]\" 0x0"}));
}

}  // namespace
}  // namespace zelk
