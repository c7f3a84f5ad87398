#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/App.h"
#include "core/Log.h"
#include "core/TestSound.h"
#include "tests/support/DebugOutput.h"

namespace zelk {
namespace {

constexpr DWORD kTimerWaitMs = 2000;
constexpr DWORD kQuadraphonic = 3;
constexpr DWORD kThreeOne = 9;
constexpr int kFrontLeft = 0;
constexpr int kCentre = 2;
constexpr int kSubwoofer = 3;

// The page's window stands in for the set-up page that owns the player.
class PlayChannelTest : public testing::Test {
  protected:
    PlayChannelTest()
        : m_window(
              CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)),
          m_player(m_app, m_window) {}
    ~PlayChannelTest() override {
        m_player.Stop();
        DestroyWindow(m_window);
    }

    // The page's test timer fires on its window.
    bool TimerFires() {
        const DWORD deadline = GetTickCount() + kTimerWaitMs;
        MSG message;
        while (GetTickCount() < deadline) {
            if (PeekMessageW(&message, m_window, WM_TIMER, WM_TIMER, PM_REMOVE))
                return message.wParam == kTestTimerId;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, deadline - GetTickCount(), QS_TIMER);
        }
        return false;
    }
    // Killing it tells whether it still ran.
    bool TimerRuns() { return KillTimer(m_window, kTestTimerId) != FALSE; }

    void Tick(int times) {
        for (int i = 0; i < times; ++i)
            m_player.OnTimer();
    }

    CZelkCPLApp m_app;
    HWND m_window;
    CPlayChannel m_player;
};

TEST_F(PlayChannelTest, SingleTestLoopsTheStreamForElevenTicks) {
    m_player.PlayChannel(0, kFrontLeft, m_app.m_testDuration);
    ASSERT_TRUE(m_player.Stream());
    EXPECT_TRUE(m_player.Stream()->IsLooping());
    EXPECT_TRUE(m_player.Playing());
    EXPECT_TRUE(TimerFires());

    Tick(10);
    EXPECT_TRUE(m_player.Playing());
    Tick(1);
    EXPECT_FALSE(m_player.Playing());
    EXPECT_FALSE(m_player.Stream());
    EXPECT_FALSE(TimerRuns());
}

TEST_F(PlayChannelTest, AbsentSpeakerStaysSilentButItsTimerCounts) {
    m_app.m_speakers[kCentre].size = 0;
    m_player.PlayChannel(0, kCentre, 1.0f);
    EXPECT_FALSE(m_player.Playing());
    EXPECT_FALSE(m_player.Stream());
    EXPECT_TRUE(TimerFires());

    Tick(11);
    EXPECT_FALSE(TimerRuns());
}

TEST_F(PlayChannelTest, CycleSpendsTenTicksOnEachSpeakerAndEnds) {
    m_app.m_speakers[kSubwoofer].size = 0;
    m_player.TestAllSpeakers(0, kThreeOne, 1.0f);
    // Front left, centre, front right: each plays for its step; the subwoofer's step is silent.
    for (int step = 0; step < 3; ++step) {
        EXPECT_TRUE(m_player.Playing()) << step;
        Tick(10);
    }
    EXPECT_FALSE(m_player.Playing());
    EXPECT_TRUE(m_player.Cycling());
    EXPECT_TRUE(TimerFires());

    Tick(10);
    EXPECT_FALSE(m_player.Cycling());
    EXPECT_FALSE(m_player.Playing());
    EXPECT_FALSE(TimerRuns());
}

TEST_F(PlayChannelTest, ChannelOutsideTheTableEndsTheTestAndPlaysNothing) {
    m_player.PlayChannel(0, kFrontLeft, 1.0f);
    m_player.PlayChannel(0, kChannelCount, 1.0f);
    EXPECT_FALSE(m_player.Playing());
    EXPECT_FALSE(m_player.Stream());
    EXPECT_FALSE(TimerRuns());
}

TEST_F(PlayChannelTest, QuadraphonicCycleLogsEachStepWithItsSwappedSlot) {
    test::DebugOutput output;
    ASSERT_TRUE(output.Ready());
    SetDebugLevel(1);
    m_player.TestAllSpeakers(0, kQuadraphonic, 1.0f);
    Tick(30);
    const std::vector<std::string> expected = {
        "ZELKCPL:  Opening DSound Interface\n",
        "ZELKCPL:  PlayChannel: input channel 0\n",
        "ZELKCPL:  PlayChannel: NoisePlugin slot 0, dwFlags = 0x1\n",
        "ZELKCPL:  Closing DSound Interface\n",
        "ZELKCPL:  Opening DSound Interface\n",
        "ZELKCPL:  PlayChannel: input channel 1\n",
        "ZELKCPL:  PlayChannel: NoisePlugin slot 1, dwFlags = 0x2\n",
        "ZELKCPL:  Closing DSound Interface\n",
        "ZELKCPL:  Opening DSound Interface\n",
        "ZELKCPL:  PlayChannel: input channel 5\n",
        "ZELKCPL:  PlayChannel: NoisePlugin slot 3, dwFlags = 0x8\n",
        "ZELKCPL:  Closing DSound Interface\n",
        "ZELKCPL:  Opening DSound Interface\n",
        "ZELKCPL:  PlayChannel: input channel 4\n",
        "ZELKCPL:  PlayChannel: NoisePlugin slot 2, dwFlags = 0x4\n",
    };
    EXPECT_EQ(output.Flush(), expected);
    EXPECT_TRUE(m_player.Playing());
}

}  // namespace
}  // namespace zelk
