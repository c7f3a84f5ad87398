// The spectrum equalizer on the desktop: the moving spectrum while the page is current, the handles
// reaching the driver, the presets, and the analysis following the endpoint.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Format.h"
#include "res/pages/equalizer.h"
#include "tests/platform/Windowing.h"
#include "tests/support/Panel.h"

namespace zelk {
namespace {

using driver::Kind;
using driver::Scope;

constexpr wchar_t kStoredIndex[] = L"EQpreset[00010001]";
constexpr int kFlatEntry = 20;  // the last of the desktop's presets, where each equalizer starts
constexpr int kCustomEntry = 21;
constexpr UINT_PTR kSpectrumTimer = 5;
constexpr int kBins = 32;

std::vector<std::wstring> Matching(test::Panel& panel, std::initializer_list<const wchar_t*> starts) {
    std::vector<std::wstring> found;
    for (const auto& call : panel.Calls())
        if (std::ranges::any_of(starts, [&](const wchar_t* start) { return call.find(start) == 0; }))
            found.push_back(call);
    return found;
}

// The calls that change the equalizer or store the chosen entry.
std::vector<std::wstring> Changes(test::Panel& panel) {
    return Matching(panel, {L"EQCtrl::SetBandGain", L"EQCtrl::LoadPreset", L"EQCtrl::SavePreset",
                            L"RegCtrl::SetStorage"});
}

std::wstring StoreCall(int index) {
    return Format(L"RegCtrl::SetStorageInteger 0x0 0x8 null \"%s\" 0x%x", kStoredIndex, index);
}

class SpectrumPage : public ::testing::Test {
  protected:
    bool Open() { return panel.Open() && panel.GoTo(NavTab::Playback, PageIndex::EqualizerFFT); }
    CFFTEQctrl& Graph() { return *dynamic_cast<CFFTEQctrl*>(CWnd::FromHandle(panel.Control(IDC_FFT_GRAPH))); }
    int Selection() {
        return static_cast<int>(SendMessageW(panel.Control(IDC_PRESET_COMBO), CB_GETCURSEL, 0, 0));
    }
    HWND PageWindow() { return panel.Page(PageIndex::EqualizerFFT)->GetSafeHwnd(); }
    test::Panel panel;
};

TEST_F(SpectrumPage, TheSpectrumMovesWhileThePageIsCurrentAndOpeningChangesNothing) {
    ASSERT_TRUE(panel.Open());
    panel.ClearCalls();
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, PageIndex::EqualizerFFT));
    CFFTEQctrl& graph = Graph();
    EXPECT_EQ(graph.m_bands, 10);
    EXPECT_EQ(graph.m_lowCaption, L"31Hz");
    EXPECT_EQ(graph.m_highCaption, L"16kHz");

    ASSERT_TRUE(panel.PumpUntil([&] { return graph.m_barValues[0] < 1.0f; }));
    const auto first = graph.m_barValues;
    ASSERT_TRUE(panel.PumpUntil([&] { return graph.m_barValues != first; }));
    for (int bar = 0; bar < kBins; ++bar)
        EXPECT_TRUE(graph.m_barValues[bar] >= 0.0f && graph.m_barValues[bar] < 1.0f) << bar;
    EXPECT_EQ(graph.m_barValues[kBins], 1.0f);

    const auto calls = panel.Calls();
    EXPECT_NE(std::ranges::find(calls, L"Analysis::Start 0x10001"), calls.end());
    EXPECT_NE(std::ranges::find(calls, L"Analysis::GetSpectrum 0x10001 31 16000 0x20"), calls.end());
    EXPECT_TRUE(Changes(panel).empty());

    panel.ClearCalls();
    panel.ClickTab(NavTab::Record);
    EXPECT_EQ(Matching(panel, {L"Analysis::"}), std::vector<std::wstring>{L"Analysis::Stop 0x10001"});
    EXPECT_FALSE(KillTimer(PageWindow(), kSpectrumTimer));
}

// A press on a handle makes the gains the user's own at once; the driver hears the gain on release,
// here below the graph: the lowest gain.
TEST_F(SpectrumPage, AHandleSelectsTheCustomEntryAtOnceAndSendsItsGainWhenLetGo) {
    ASSERT_TRUE(Open());
    panel.Choose(IDC_PRESET_COMBO, 1);
    CFFTEQctrl& graph = Graph();
    graph.UpdateWindow();
    const RECT client = graph.GetClientRect();
    panel.ClearCalls();
    int x = 0;
    for (; x < client.right && Selection() != kCustomEntry; ++x) {
        graph.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, client.bottom / 2));
        panel.Pump(std::chrono::milliseconds(0));
    }
    ASSERT_EQ(Selection(), kCustomEntry);
    EXPECT_EQ(Changes(panel), std::vector<std::wstring>{StoreCall(kCustomEntry)});
    EXPECT_TRUE(IsWindowEnabled(panel.Control(IDC_PRESET_SAVE)));

    graph.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, client.bottom + 40));
    panel.Pump(std::chrono::milliseconds(0));
    EXPECT_EQ(Changes(panel),
              (std::vector<std::wstring>{StoreCall(kCustomEntry), L"EQCtrl::SetBandGain 0x10001 0x0 -15"}));

    // A band past the driver's last one is never sent.
    panel.ClearCalls();
    SendMessageW(PageWindow(), WM_EQ_BAND_CHANGE, 10, EqBandPhase::Released);
    EXPECT_TRUE(Changes(panel).empty());

    ASSERT_TRUE(panel.Reopen());
    panel.ClearCalls();
    ASSERT_TRUE(panel.GoTo(NavTab::Playback, PageIndex::EqualizerFFT));
    EXPECT_TRUE(Changes(panel).empty());
    EXPECT_EQ(Selection(), kCustomEntry);
    EXPECT_EQ(Graph().m_bandLevels[0], 0.0f);
}

// A person clicks a band and works it with the keys: each change reaches the driver as a drag's does,
// and the tree keeps its page. Tab reaches the graph from the Save button.
TEST_F(SpectrumPage, AClickedBandTakesTheFocusAndTheKeysSendItsGain) {
    ASSERT_TRUE(Open());
    panel.Choose(IDC_PRESET_COMBO, 2);  // Club: 0 0 3 4 4 ...
    CFFTEQctrl& graph = Graph();
    graph.UpdateWindow();
    VividTree& tree = panel.Sheet()->Tree();
    const HTREEITEM page = tree.GetSelectedItem();
    panel.ClearCalls();

    const RECT band = graph.BandRect(3);
    testing::ClickIn(graph.GetSafeHwnd(), {(band.left + band.right) / 2, (band.top + band.bottom) / 2});
    ASSERT_EQ(GetFocus(), graph.GetSafeHwnd());
    const auto clicked = Matching(panel, {L"EQCtrl::SetBandGain"});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0].find(L"EQCtrl::SetBandGain 0x10001 0x3 "), 0u) << clicked[0];

    struct Case {
        WORD key;
        const wchar_t* sent;  // null: nothing reaches the driver
    };
    const Case cases[] = {
        {VK_END, L"EQCtrl::SetBandGain 0x10001 0x3 -15"},
        {VK_UP, L"EQCtrl::SetBandGain 0x10001 0x3 -14"},
        {VK_PRIOR, L"EQCtrl::SetBandGain 0x10001 0x3 -11"},
        {VK_NEXT, L"EQCtrl::SetBandGain 0x10001 0x3 -14"},
        {VK_DOWN, L"EQCtrl::SetBandGain 0x10001 0x3 -15"},
        {VK_HOME, L"EQCtrl::SetBandGain 0x10001 0x3 15"},
        {VK_RIGHT, nullptr},
        {VK_UP, L"EQCtrl::SetBandGain 0x10001 0x4 5"},
        {VK_LEFT, nullptr},
        {VK_LEFT, nullptr},
        {VK_DOWN, L"EQCtrl::SetBandGain 0x10001 0x2 2"},
    };
    for (const Case& c : cases) {
        panel.ClearCalls();
        testing::PressKey(c.key);
        const std::vector<std::wstring> expected =
            c.sent ? std::vector<std::wstring>{c.sent} : std::vector<std::wstring>{};
        EXPECT_EQ(Matching(panel, {L"EQCtrl::SetBandGain"}), expected) << c.key;
    }
    EXPECT_EQ(tree.GetSelectedItem(), page);
    EXPECT_EQ(GetFocus(), graph.GetSafeHwnd());

    ASSERT_TRUE(IsWindowEnabled(panel.Control(IDC_PRESET_SAVE)));
    SetFocus(panel.Control(IDC_PRESET_SAVE));
    testing::PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), graph.GetSafeHwnd());
    // The pointer is shared by every test of the prefix.
    testing::PointerAt({0, 0});
}

TEST_F(SpectrumPage, APresetStoresItsEntryFirstAndMovesTheHandles) {
    ASSERT_TRUE(Open());
    panel.ClearCalls();
    panel.Choose(IDC_PRESET_COMBO, 2);
    EXPECT_EQ(Changes(panel),
              (std::vector<std::wstring>{StoreCall(2), L"EQCtrl::LoadPreset 0x10001 \"Club\""}));
    // Club: 0 0 3 4 ... on a scale of -15 to +15 dB.
    EXPECT_FLOAT_EQ(Graph().m_bandLevels[0], 0.5f);
    EXPECT_FLOAT_EQ(Graph().m_bandLevels[2], 0.6f);
    EXPECT_FALSE(IsWindowEnabled(panel.Control(IDC_PRESET_SAVE)));

    // Another program loads a preset for the endpoint: the service tells the page, which only shows it.
    panel.Store(Scope::Shared, Kind::Value, kStoredIndex, 4);
    panel.Sim().SetReturnValue(L"EQCtrl::GetBandGain", 8.0);
    panel.ClearCalls();
    panel.Sim().PostServiceMessage(driver::WM_EQ_PRESET_CHANGE, 0, 0);
    ASSERT_TRUE(panel.PumpUntil([&] { return Selection() == 4; }));
    EXPECT_TRUE(Changes(panel).empty());
    EXPECT_FLOAT_EQ(Graph().m_bandLevels[2], 23.0f / 30.0f);
}

// Each endpoint with an equalizer lists the presets and starts at Flat, which its gains are.
TEST_F(SpectrumPage, EveryEqualizerOffersThePresetsAndStartsFlat) {
    ASSERT_TRUE(panel.Open());
    for (const DWORD endpoint : {0x10001u, 0x10002u, 0x10003u}) {
        VividTree& tree = panel.Sheet()->Tree();
        for (HTREEITEM root = tree.GetChildItem(TVI_ROOT); root; root = tree.GetNextSiblingItem(root))
            if (tree.GetItemData(root) == endpoint) tree.SelectItem(root);
        ASSERT_TRUE(panel.GoTo(NavTab::Playback, PageIndex::EqualizerFFT));
        ASSERT_EQ(panel.App().m_currentEndpoint, endpoint);
        const HWND combo = panel.Control(IDC_PRESET_COMBO);
        EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), kCustomEntry + 1) << std::hex << endpoint;
        ASSERT_EQ(Selection(), kFlatEntry) << std::hex << endpoint;
        EXPECT_EQ(WindowText(combo), L"Flat");
        for (int band = 0; band < Graph().m_bands; ++band)
            EXPECT_FLOAT_EQ(Graph().m_bandLevels[band], 0.5f) << band;
    }
}

TEST_F(SpectrumPage, TheAnalysisFollowsTheEndpointAndEndsWithTheWindow) {
    ASSERT_TRUE(Open());
    // The main window activates the current page again when the current endpoint changes under it.
    constexpr DWORD endpoint = 0x10002;
    panel.ClearCalls();
    panel.App().m_currentEndpoint = endpoint;
    panel.Sheet()->ActivatePage(PageIndex::EqualizerFFT, TRUE);
    const auto analysis = Matching(panel, {L"Analysis::Start", L"Analysis::Stop"});
    EXPECT_EQ(analysis, (std::vector<std::wstring>{L"Analysis::Stop 0x10001",
                                                   Format(L"Analysis::Start 0x%x", endpoint)}));

    panel.ClearCalls();
    panel.Close();
    EXPECT_EQ(Matching(panel, {L"Analysis::Start", L"Analysis::Stop"}),
              std::vector<std::wstring>{Format(L"Analysis::Stop 0x%x", endpoint)});
}

}  // namespace
}  // namespace zelk
