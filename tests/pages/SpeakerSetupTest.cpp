// The speaker set-up page as a user meets it on the desktop: the configuration list, the speakers, the
// pop-up of one speaker, the balance circle, the tests, and the channel level dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <span>

#include "core/Speakers.h"
#include "core/driver/DriverIds.h"
#include "core/driver/Service.h"
#include "pages/playback/SpeakerSetup.h"
#include "res/pages/speakers.h"
#include "tests/pages/SetupFixture.h"
#include "tests/platform/Windowing.h"

namespace zelk {
namespace {

using test::Calls;
using test::ScreenPixel;
using namespace std::chrono_literals;

constexpr DWORD kSpeakers = 0x10001;
constexpr DWORD kHeadphones = 0x10002;
// The desktop's list: stereo, quadraphonic, 5.1, 7.1.
constexpr int kStereoItem = 0;
constexpr int kQuadItem = 1;
constexpr int k51Item = 2;
constexpr int k71Item = 3;

class SpeakerSetupTest : public ::testing::Test {
  protected:
    // The desktop's speaker jacks are confirmed, as the jack map does it for a user.
    void Open(const std::wstring& machine = L"desktop") {
        m_panel = std::make_unique<test::Panel>(machine);
        if (machine == L"desktop") test::VerifyJacks({0x14, 0x15, 0x16, 0x17});
        ASSERT_TRUE(m_panel->Open());
        ASSERT_TRUE(Go());
    }
    bool Go() { return m_panel->GoTo(NavTab::Playback, PageIndex::SpeakerSetup); }
    CSpeakerSetup& Page() { return *dynamic_cast<CSpeakerSetup*>(m_panel->Page(PageIndex::SpeakerSetup)); }
    HWND Window() { return Page().GetSafeHwnd(); }
    POINT Middle(int channel) {
        const RECT& rect = Page().SpeakerRect(channel);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    POINT CircleCentre() {
        const RECT& square = Page().BalanceSquare();
        return {(square.left + square.right) / 2, (square.top + square.bottom) / 2};
    }
    // The jack map beside the page has one list: its layouts.
    HWND JackMapList() {
        return FindWindowExW(m_panel->Page(PageIndex::PortMap)->GetSafeHwnd(), nullptr, L"ComboBox", nullptr);
    }
    std::array<float, kChannelCount> Levels() {
        std::array<float, kChannelCount> levels{};
        m_panel->App().GetChannelLevels(kSpeakers, levels);
        return levels;
    }

    std::unique_ptr<test::Panel> m_panel;
};

TEST_F(SpeakerSetupTest, OpeningShowsTheDriversSpeakersAndChangesNothing) {
    m_panel = std::make_unique<test::Panel>();
    test::VerifyJacks({0x14, 0x15, 0x16, 0x17});
    ASSERT_TRUE(m_panel->Open());
    m_panel->ClearCalls();
    ASSERT_TRUE(Go());
    EXPECT_EQ(test::Changes(m_panel->Calls()), Calls{});
    EXPECT_EQ(test::Matching(m_panel->Calls(), L"MixerCtrl::RegisterEvent"), 1u);

    EXPECT_EQ(test::ListItems(m_panel->Control(IDC_CONFIG_LIST)),
              (Calls{L"Stereo", L"Quadraphonic", L"5.1 Speakers", L"7.1 Speakers"}));
    EXPECT_EQ(test::Selected(m_panel->Control(IDC_CONFIG_LIST)), L"7.1 Speakers");
    EXPECT_EQ(Page().SpeakerCount(), 8);
    const RECT square = Page().BalanceSquare();
    EXPECT_EQ((std::array{square.left, square.top, square.right, square.bottom}),
              (std::array<LONG, 4>{250, 73, 352, 175}));
    // Equal levels on every side put the marker in the middle of the circle.
    EXPECT_EQ(Page().Marker().x, CircleCentre().x);
    EXPECT_EQ(Page().Marker().y, CircleCentre().y);
    for (int channel = 0; channel < kChannelCount; ++channel)
        EXPECT_FALSE(IsRectEmpty(&Page().SpeakerRect(channel))) << channel;
    // Centred on their places: front left at (216, 48), the subwoofer at (144, 72).
    const auto corners = [](const RECT& r) { return std::array{r.left, r.top, r.right, r.bottom}; };
    EXPECT_EQ(corners(Page().SpeakerRect(FrontLeft)), (std::array<LONG, 4>{201, 24, 232, 73}));
    EXPECT_EQ(corners(Page().SpeakerRect(Subwoofer)), (std::array<LONG, 4>{130, 58, 158, 86}));
}

// The cones of a speaker that is there are light; an absent one is an outline on the dark skin.
bool Light(COLORREF pixel) {
    return GetRValue(pixel) > 150 && GetGValue(pixel) > 150 && GetBValue(pixel) > 150;
}

TEST_F(SpeakerSetupTest, ASpeakerWithoutAConfirmedJackIsDrawnAbsent) {
    // Headphones in the centre jack are not what it is made for, so nothing confirms it.
    constexpr DWORD kCentreJack = 0x16;
    m_panel = std::make_unique<test::Panel>();
    m_panel->Sim().PlugJack(kCentreJack, L"headphone");
    ASSERT_TRUE(m_panel->Open());
    ASSERT_TRUE(Go());
    const POINT tweeter = Middle(Center);
    m_panel->Pump(0ms);
    EXPECT_FALSE(Light(ScreenPixel(Window(), tweeter)));

    test::VerifyJacks({kCentreJack});
    SendMessageW(Window(), driver::WM_JACK_EVENT, 0, kCentreJack);
    EXPECT_TRUE(m_panel->PumpUntil([&] { return Light(ScreenPixel(Window(), tweeter)); }, 2s));
}

TEST_F(SpeakerSetupTest, Choosing51ReachesTheDriverAndIsThereAfterARestart) {
    Open();
    ASSERT_EQ(m_panel->App().m_speakers[SideLeft].size, SizeCode::Large);
    m_panel->ClearCalls();
    m_panel->Choose(IDC_CONFIG_LIST, k51Item);
    // The configuration goes first; the jack layout that fits it follows, and is stored.
    const Calls changes = test::Changes(m_panel->Calls());
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), L"DeviceCtrl::SetSpeakerConfig 0x10001 0x3f 0x3f");
    EXPECT_EQ(test::Matching(changes, L"RegCtrl::SetStorageInteger 0x0 0x8 null \"Config\" "), 1u);
    // The side pair is no longer part of the configuration, so the page draws it absent.
    EXPECT_EQ(m_panel->App().m_speakers[SideLeft].size, SizeCode::Absent);
    EXPECT_EQ(m_panel->App().m_speakers[RearLeft].size, SizeCode::Large);

    ASSERT_TRUE(m_panel->Reopen());
    ASSERT_TRUE(Go());
    EXPECT_EQ(test::Selected(m_panel->Control(IDC_CONFIG_LIST)), L"5.1 Speakers");
}

// The desktop re-tasks its surround jacks with the configuration: the page shows the speakers that
// remain, and the jack map takes the layout made for that configuration.
TEST_F(SpeakerSetupTest, EachConfigurationShowsItsSpeakersAndTheJackMapFollows) {
    Open();
    const struct {
        int item;
        int speakers;
        const wchar_t* layout;
    } cases[] = {
        {kStereoItem, 2, L"Open configuration"},
        {kQuadItem, 4, L"Quadraphonic"},
        {k51Item, 6, L"5.1 speakers"},
        {k71Item, 8, L"7.1 speakers"},
    };
    for (const auto& row : cases) {
        m_panel->Choose(IDC_CONFIG_LIST, row.item);
        EXPECT_EQ(Page().SpeakerCount(), row.speakers) << row.layout;
        EXPECT_EQ(test::Selected(JackMapList()), row.layout);
    }
}

// On a fresh desktop nothing has confirmed a jack by hand: the service confirms the speakers that the
// machine plugs, in whichever layout the configuration takes, from the page's list or the jack map's.
TEST_F(SpeakerSetupTest, EveryConfigurationDrawsEveryPluggedSpeakerPresent) {
    m_panel = std::make_unique<test::Panel>();
    ASSERT_TRUE(m_panel->Open());
    ASSERT_TRUE(Go());
    const struct {
        int item;
        bool centre;
        const wchar_t* name;
        const wchar_t* layout;
    } cases[] = {
        {kQuadItem, false, L"Quadraphonic", L"Quadraphonic"},
        {k51Item, true, L"5.1 Speakers", L"5.1 speakers"},
        {k71Item, true, L"7.1 Speakers", L"7.1 speakers"},
        {kStereoItem, false, L"Stereo", L"Open configuration"},
    };
    const auto allThere = [&](const wchar_t* name) {
        EXPECT_EQ(Page().PluggedGroups(), Page().PresentGroups()) << name;
        if (Page().PresentGroups() & SpeakerGroup::CenterSub) {
            EXPECT_TRUE(Light(ScreenPixel(Window(), Middle(Center)))) << name;
        }
    };
    for (const auto& row : cases) {
        m_panel->Choose(IDC_CONFIG_LIST, row.item);
        m_panel->Pump(0ms);
        EXPECT_EQ((Page().PresentGroups() & SpeakerGroup::CenterSub) != 0, row.centre) << row.name;
        allThere(row.name);
        // Away and back again, as the user who met it did.
        ASSERT_TRUE(m_panel->GoTo(NavTab::Playback, PageIndex::SpeakerSettings));
        ASSERT_TRUE(Go());
        m_panel->Pump(0ms);
        allThere(row.name);
    }
    // The open layout names no speakers, so the jack map's choice of it leaves the configuration be.
    for (const auto& row : std::span(cases).first(std::size(cases) - 1)) {
        test::ChooseText(JackMapList(), row.layout);
        ASSERT_TRUE(m_panel->GoTo(NavTab::Playback, PageIndex::SpeakerSettings));
        ASSERT_TRUE(Go());
        m_panel->Pump(0ms);
        EXPECT_EQ(test::Selected(m_panel->Control(IDC_CONFIG_LIST)), row.name);
        allThere(row.layout);
    }
}

// The rear speakers go out and come back while 5.1 is chosen: the service confirms them again, and 7.1,
// whose layout has a place for them too, keeps them.
TEST_F(SpeakerSetupTest, SpeakersPluggedAgainStayConfirmedInTheNextConfiguration) {
    constexpr DWORD kRearJack = 0x15;
    m_panel = std::make_unique<test::Panel>();
    ASSERT_TRUE(m_panel->Open());
    ASSERT_TRUE(Go());
    m_panel->Choose(IDC_CONFIG_LIST, k51Item);
    for (const wchar_t* device : {L"none", L"speaker"}) {
        m_panel->ClearCalls();
        ASSERT_EQ(m_panel->Sim().PlugJack(kRearJack, device), S_OK);
        ASSERT_TRUE(m_panel->PumpUntil([&] {
            return test::Matching(m_panel->Calls(), L"PortConfig::GetPresence 0x0 0x15") > 0 &&
                   HIWORD(GetQueueStatus(QS_POSTMESSAGE)) == 0;
        }));
    }
    m_panel->Choose(IDC_CONFIG_LIST, k71Item);
    EXPECT_EQ(Page().PluggedGroups(), Page().PresentGroups());
    EXPECT_NE(Page().PluggedGroups() & SpeakerGroup::Rear, 0u);
}

// Four speakers are the front and rear pairs: the level dialog trims those, and the centre and side
// jacks have become line inputs on the jack map. All of it is there after a restart.
TEST_F(SpeakerSetupTest, QuadraphonicHasTheFrontAndRearPairsOnThePageTheDialogAndAfterARestart) {
    Open();
    m_panel->Choose(IDC_CONFIG_LIST, kQuadItem);
    const auto shown = [&] {
        std::vector<int> channels;
        for (int channel = 0; channel < kChannelCount; ++channel)
            if (!IsRectEmpty(&Page().SpeakerRect(channel))) channels.push_back(channel);
        return channels;
    };
    const std::vector<int> quad = {FrontLeft, FrontRight, RearLeft, RearRight};
    EXPECT_EQ(shown(), quad);
    constexpr int kCentreJack = 2, kSideJack = 3;
    for (const int jack : {kCentreJack, kSideJack})
        EXPECT_EQ(m_panel->App().CurrentLayout()->jacks[static_cast<size_t>(jack)].deviceType,
                  device::LineIn);

    const auto before = Levels();
    Calls names;
    std::array<float, kChannelCount> trimmed{};
    test::WhenModal([&](HWND dialog) {
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (const std::wstring text = WindowText(child); !text.empty() && text.back() == L':')
                names.push_back(text);
        test::SlideTo(GetDlgItem(dialog, IDC_LEVEL_SLIDER_FIRST + 2), 0);
        trimmed = Levels();
        EXPECT_EQ(GetDlgItem(dialog, IDC_LEVEL_SLIDER_FIRST + 4), nullptr);
        PostMessageW(GetDlgItem(dialog, IDC_LEVEL_SLIDER_FIRST), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    const test::ModalGuard guard;
    m_panel->Click(IDC_SPEAKER_LEVELS);
    EXPECT_FALSE(guard.Forced());
    EXPECT_EQ(names, (Calls{L"Front Left:", L"Front Right:", L"Rear Left:", L"Rear Right:"}));
    EXPECT_EQ(trimmed[RearLeft], 0.0f);
    EXPECT_EQ(trimmed[Center], before[Center]);

    ASSERT_TRUE(m_panel->Reopen());
    ASSERT_TRUE(Go());
    EXPECT_EQ(test::Selected(m_panel->Control(IDC_CONFIG_LIST)), L"Quadraphonic");
    EXPECT_EQ(test::Selected(JackMapList()), L"Quadraphonic");
    EXPECT_EQ(shown(), quad);
}

TEST_F(SpeakerSetupTest, AListWithoutASelectionSendsNothing) {
    Open();
    m_panel->ClearCalls();
    m_panel->Choose(IDC_CONFIG_LIST, -1);
    EXPECT_EQ(test::Changes(m_panel->Calls()), Calls{});
}

// What the pop-up offers for each kind of speaker.
TEST_F(SpeakerSetupTest, ThePopUpOffersTheSizesOfItsSpeaker) {
    Open();
    const struct {
        int channel;
        Calls sizes;
        bool crossover;
    } cases[] = {
        {FrontLeft, {L"Small", L"Large"}, false},
        {Center, {L"Disabled", L"Small", L"Large"}, false},
        {SideRight, {L"Disabled", L"Small", L"Large"}, false},
        {Subwoofer, {L"Disabled", L"Enabled"}, true},
    };
    for (const auto& row : cases) {
        Calls sizes;
        bool crossover = false;
        int low = 0, high = 0;
        test::WhenModal([&](HWND popup) {
            sizes = test::ListItems(GetDlgItem(popup, IDC_SPEAKER_SIZE));
            const HWND slider = GetDlgItem(popup, IDC_CROSSOVER);
            crossover = IsWindowVisible(slider) != FALSE;
            low = static_cast<int>(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0));
            high = static_cast<int>(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0));
            test::LeavePopUp(popup);
        });
        test::LeftClick(Window(), Middle(row.channel));
        EXPECT_EQ(sizes, row.sizes) << row.channel;
        EXPECT_EQ(crossover, row.crossover) << row.channel;
        if (row.crossover) {
            EXPECT_EQ((std::array{low, high}), (std::array{40, 200}));
        }
    }
}

// A new size goes to the bass manager once for the pair; the size it had already sends nothing, but
// the partner still takes it.
TEST_F(SpeakerSetupTest, ASizeFromThePopUpSizesThePair) {
    Open();
    const struct {
        int channel;
        int partner;
        const wchar_t* size;
        DWORD code;
        Calls sent;
    } cases[] = {
        {RearRight,
         RearLeft,
         L"Small",
         SizeCode::Small,
         {L"BassMgrHDA2::put_SpeakerPairSize 0x10001 0x0 0x4 0x0"}},
        {SideLeft,
         SideRight,
         L"Disabled",
         SizeCode::Absent,
         {L"BassMgrHDA2::put_SpeakerPairSize 0x10001 0x0 0x6 0x64"}},
        {FrontLeft, FrontRight, L"Large", SizeCode::Large, {}},
    };
    for (const auto& row : cases) {
        m_panel->App().m_speakers[static_cast<size_t>(row.partner)].size = SizeCode::Small;
        m_panel->ClearCalls();
        test::WhenModal([&](HWND popup) {
            test::ChooseText(GetDlgItem(popup, IDC_SPEAKER_SIZE), row.size);
            test::LeavePopUp(popup);
        });
        test::LeftClick(Window(), Middle(row.channel));
        EXPECT_EQ(test::Changes(m_panel->Calls()), row.sent) << row.channel;
        EXPECT_EQ(m_panel->App().m_speakers[static_cast<size_t>(row.channel)].size, row.code);
        EXPECT_EQ(m_panel->App().m_speakers[static_cast<size_t>(row.partner)].size, row.code);
    }

    ASSERT_TRUE(m_panel->Reopen());
    ASSERT_TRUE(Go());
    EXPECT_EQ(m_panel->App().m_speakers[RearLeft].size, SizeCode::Small);
    EXPECT_EQ(m_panel->App().m_speakers[SideRight].size, SizeCode::Absent);
}

TEST_F(SpeakerSetupTest, TheSubwoofersCrossoverIsSentWhenThePopUpCloses) {
    Open();
    m_panel->ClearCalls();
    test::WhenModal([&](HWND popup) {
        test::SlideTo(GetDlgItem(popup, IDC_CROSSOVER), 120);
        EXPECT_EQ(WindowText(GetDlgItem(popup, IDC_CROSSOVER_TEXT)), L"Crossover (120Hz)");
        test::LeavePopUp(popup);
    });
    test::LeftClick(Window(), Middle(Subwoofer));
    EXPECT_EQ(test::Changes(m_panel->Calls()),
              Calls{L"BassMgrHDA2::put_LfeCrossoverFrequency 0x10001 0x0 0x78"});

    ASSERT_TRUE(m_panel->Reopen());
    ASSERT_TRUE(Go());
    EXPECT_EQ(m_panel->App().m_speakers[Subwoofer].crossover, 120u);
}

TEST_F(SpeakerSetupTest, ThePopUpClosesOnceThePointerHasLeftIt) {
    Open();
    const test::ModalGuard guard;
    test::WhenModal([&](HWND popup) {
        RECT window{};
        GetWindowRect(popup, &window);
        SetCursorPos(window.right + 40, window.bottom + 40);
    });
    test::LeftClick(Window(), Middle(FrontRight));
    EXPECT_FALSE(guard.Forced());
}

// A person who closes the pop-up with Escape and at once clicks the next speaker meets a pop-up that is
// gone and a new one that opens; Escape reaches the pop-up each time, never the main window, which
// would minimise itself.
TEST_F(SpeakerSetupTest, EscapeClosesThePopUpAtOnceSoThatTheNextClickOpensAnother) {
    Open();
    const HWND main = m_panel->Sheet()->GetSafeHwnd();
    const test::ModalGuard guard;
    for (const int channel : {FrontLeft, FrontRight, FrontLeft}) {
        HWND opened = nullptr;
        std::chrono::steady_clock::time_point pressed;
        test::WhenModal([&](HWND popup) {
            if (IsWindowVisible(popup)) opened = popup;
            pressed = std::chrono::steady_clock::now();
            testing::PressKey(VK_ESCAPE);
        });
        testing::ClickIn(Window(), Middle(channel));
        // The click returns once the pop-up's window is gone.
        const auto closing = std::chrono::steady_clock::now() - pressed;
        EXPECT_NE(opened, nullptr) << channel;
        EXPECT_LT(closing, 500ms) << channel;
        EXPECT_FALSE(IsWindow(opened)) << channel;
        EXPECT_FALSE(IsIconic(main)) << channel;
    }
    EXPECT_FALSE(guard.Forced());
}

// Dragging the marker to the right in small steps makes the right side louder; the first step's jump is
// kept back, the later ones are sent.
TEST_F(SpeakerSetupTest, DraggingTheMarkerBalancesTheSpeakersAndTheMarkerFollowsAfterARestart) {
    Open();
    m_panel->ClearCalls();
    const POINT centre = CircleCentre();
    test::Drag(Window(), centre, {centre.x + 40, centre.y}, 20);
    const Calls sent = test::Changes(m_panel->Calls());
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(test::Matching(sent, L"MixerCtrl::SetChannelVolume 0x10001 0x8 "), 0u);  // never the subwoofer
    const auto levels = Levels();
    EXPECT_GT(levels[FrontRight], levels[FrontLeft]);
    EXPECT_GT(levels[SideRight], levels[SideLeft]);
    EXPECT_EQ(Page().Marker().x, centre.x + 40);

    ASSERT_TRUE(m_panel->Reopen());
    ASSERT_TRUE(Go());
    EXPECT_GT(Page().Marker().x, CircleCentre().x);
}

// A drag in a few quick steps leaves the driver where a slow one to the same point does: the levels that
// a jump held back go when the button is let go, or when something else takes the pointer.
TEST_F(SpeakerSetupTest, TheBalanceDroppedIsTheBalanceTheDriverHasHoweverFastTheDrag) {
    Open();
    const POINT centre = CircleCentre();
    const POINT to = {centre.x + 40, centre.y + 30};
    test::RightClick(Window(), centre);
    test::Drag(Window(), centre, to, 40);
    const auto slow = Levels();
    ASSERT_GT(slow[FrontRight], slow[FrontLeft]);
    for (const int steps : {1, 2, 3}) {
        test::RightClick(Window(), centre);
        test::Drag(Window(), centre, to, steps);
        EXPECT_EQ(Levels(), slow) << steps;
        EXPECT_EQ(Page().Marker().x, to.x) << steps;
    }

    // A question that takes the pointer ends the drag where the marker stands. The window in front
    // holds the pointer while its button is down.
    SetForegroundWindow(m_panel->Sheet()->GetSafeHwnd());
    test::RightClick(Window(), centre);
    SendMessageW(Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    SendMessageW(Window(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    SetCapture(m_panel->Sheet()->GetSafeHwnd());
    EXPECT_EQ(Levels(), slow);
    SendMessageW(Window(), WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(Page().Marker().x, to.x) << "the marker no longer follows the pointer";
    ReleaseCapture();
}

TEST_F(SpeakerSetupTest, WithTwoSpeakersTheMarkerMovesOnlySideways) {
    Open(L"stereo");
    ASSERT_EQ(Page().SpeakerCount(), 2);
    EXPECT_TRUE(IsRectEmpty(&Page().SpeakerRect(Center)));
    const POINT centre = CircleCentre();
    test::Drag(Window(), centre, {centre.x - 30, centre.y + 30}, 10);
    EXPECT_EQ(Page().Marker().x, centre.x - 30);
    EXPECT_EQ(Page().Marker().y, centre.y);
}

TEST_F(SpeakerSetupTest, ARightClickInTheCircleSetsEveryLevelToTheMiddle) {
    Open();
    const POINT centre = CircleCentre();
    test::Drag(Window(), centre, {centre.x + 30, centre.y + 30}, 10);
    m_panel->ClearCalls();
    test::RightClick(Window(), {centre.x + 5, centre.y + 5});
    EXPECT_EQ(test::Matching(test::Changes(m_panel->Calls()), L"MixerCtrl::SetChannelVolume 0x10001"), 8u);
    EXPECT_EQ(Levels(), (std::array<float, kChannelCount>{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Page().Marker().x, centre.x);
    EXPECT_EQ(Page().Marker().y, centre.y);
}

TEST_F(SpeakerSetupTest, ARightClickTheButtonAndThePopUpTestTheSpeakers) {
    Open();
    m_panel->ClearCalls();
    test::RightClick(Window(), Middle(FrontRight));
    EXPECT_EQ(test::Matching(m_panel->Calls(), L"SpkrNode2::SetNoiseControls 0x10001 0x0 0x2 0x1"), 1u);

    m_panel->ClearCalls();
    m_panel->Click(IDC_TEST_SPEAKERS);
    EXPECT_EQ(test::Matching(m_panel->Calls(), L"SpkrNode2::SetNoiseControls 0x10001 0x0 0x1 0x1"), 1u);
    // The cycle goes on by itself, one speaker a second.
    EXPECT_TRUE(m_panel->PumpUntil(
        [&] {
            return test::Matching(m_panel->Calls(), L"SpkrNode2::SetNoiseControls 0x10001 0x0 0x2 0x1") > 0;
        },
        3s));

    // The pop-up's own button tests its speaker.
    m_panel->ClearCalls();
    test::WhenModal([](HWND popup) { SendMessageW(GetDlgItem(popup, IDC_TEST_SPEAKER), BM_CLICK, 0, 0); });
    test::LeftClick(Window(), Middle(RearRight));
    EXPECT_EQ(test::Matching(m_panel->Calls(), L"SpkrNode2::SetNoiseControls 0x10001 0x0 0x20 0x1"), 1u);
}

// The level dialog's rows, the sliders moving together, Defaults, and Escape.
TEST_F(SpeakerSetupTest, TheLevelDialogTrimsEachChannelAndEscapeLeavesTheLevels) {
    Open();
    std::array<float, kChannelCount> start{0.4f, 0.9f, 0.2f, 0.5f, 0.4f, 0.4f, 0.4f, 0.4f};
    m_panel->App().SetChannelLevels(kSpeakers, start);
    m_panel->ClearCalls();

    int rows = 0;
    std::array<float, kChannelCount> trimmed{}, together{}, defaults{};
    const test::ModalGuard guard;
    test::WhenModal([&](HWND dialog) {
        for (UINT id = IDC_LEVEL_SLIDER_FIRST; GetDlgItem(dialog, id); ++id)
            ++rows;
        const auto slider = [&](int row) { return GetDlgItem(dialog, IDC_LEVEL_SLIDER_FIRST + row); };
        test::SlideTo(slider(Center), 0);
        trimmed = Levels();

        SendMessageW(GetDlgItem(dialog, IDC_LEVELS_SYNC), BM_CLICK, 0, 0);
        // Row 0 stands at 20: 20 to 40 moves the others by 20 too, 45 to no more than 50 and 0 to 20.
        test::SlideTo(slider(FrontLeft), 40);
        together = Levels();

        SendMessageW(GetDlgItem(dialog, IDC_LEVELS_DEFAULTS), BM_CLICK, 0, 0);
        defaults = Levels();
        EXPECT_TRUE(IsWindowVisible(dialog));

        m_panel->ClearCalls();
        PostMessageW(slider(FrontLeft), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    m_panel->Click(IDC_SPEAKER_LEVELS);
    EXPECT_FALSE(guard.Forced());
    EXPECT_EQ(test::Changes(m_panel->Calls()), Calls{});

    EXPECT_EQ(rows, 8);
    EXPECT_EQ(trimmed, (std::array<float, kChannelCount>{0.4f, 0.9f, 0.0f, 0.5f, 0.4f, 0.4f, 0.4f, 0.4f}));
    EXPECT_FLOAT_EQ(together[FrontLeft], 0.8f);
    EXPECT_FLOAT_EQ(together[FrontRight], 1.0f);
    EXPECT_FLOAT_EQ(together[Center], 0.4f);
    EXPECT_FLOAT_EQ(together[Subwoofer], 0.9f);
    EXPECT_EQ(defaults, (std::array<float, kChannelCount>{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}));
}

// The page's registration with the mixer ends on the endpoint it was made for, also when the current
// endpoint has already moved on to another device.
TEST_F(SpeakerSetupTest, LeavingThePageUnregistersTheEndpointItRegisteredWith) {
    Open();
    m_panel->ClearCalls();
    test::SelectDevice(*m_panel, kHeadphones);
    ASSERT_NE(m_panel->App().m_currentEndpoint, kSpeakers);
    EXPECT_EQ(test::Matching(m_panel->Calls(), L"MixerCtrl::UnregisterEvent 0x10001 "), 1u);
    EXPECT_EQ(test::Matching(m_panel->Calls(), L"MixerCtrl::UnregisterEvent 0x10002 "), 0u);
}

}  // namespace
}  // namespace zelk
