/*
 * Drives the speaker-test player and watches its stream, the timer on its window and the driver
 * calls that the simulator records. The fixtures build on one another: the bare player, then a
 * speaker node, then the device component, then a speaker configuration reported by the driver.
 * Time is simulated by calling OnTimer directly, while TimerFires waits for a real message to show
 * that the timer was started. A single test lasts eleven ticks, a step of a cycle ten.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Log.h"
#include "core/TestSound.h"
#include "platform/Format.h"
#include "tests/support/AppComponents.h"
#include "tests/support/DebugOutput.h"
#include "tests/support/Simulator.h"

namespace zelk {
namespace {

constexpr DWORD kTimerWaitMs = 2000;
constexpr DWORD kQuadraphonic = 3;
constexpr DWORD kThreeOne = 9;
// Bits 0, 1, 4 and 5: the front pair and the rear pair. A cycle plays them as input channels 0, 1,
// 5 and 4, in slots 0, 1, 3 and 2.
constexpr DWORD kQuadraphonicMask = 0x33;
// Bits 0 to 3: front left, front right, centre and subwoofer. A cycle visits the centre before
// front right, so the bit order is not the playing order.
constexpr DWORD kThreeOneMask = 0xF;
constexpr DWORD kSpeakers = 0x10001;  // the desktop's speakers
// These indexes pick the entry in m_speakers and the bit of the noise mask: front right is 1, so
// its mask is 1 << 1 = 0x2.
constexpr int kFrontLeft = 0;
constexpr int kFrontRight = 1;
constexpr int kCentre = 2;
constexpr int kSubwoofer = 3;

// The page's window stands in for the set-up page that owns the player.
class PlayChannelTest : public testing::Test {
  protected:
    // The window is never shown; it is there to own the timer and to be handed to the player.
    PlayChannelTest()
        : m_window(
              CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)),
          m_player(m_app, m_window) {}
    ~PlayChannelTest() override {
        // Stop comes first because the player's timer belongs to the window, while the player
        // itself is destroyed only after this body has run.
        m_player.Stop();
        DestroyWindow(m_window);
    }

    // The page's test timer fires on its window.
    bool TimerFires() {
        // The wait is bounded, so a timer that was never started gives false after about two
        // seconds instead of hanging the test.
        const DWORD deadline = GetTickCount() + kTimerWaitMs;
        MSG message;
        while (GetTickCount() < deadline) {
            // Another timer of the window may come first.
            while (PeekMessageW(&message, m_window, WM_TIMER, WM_TIMER, PM_REMOVE))
                if (message.wParam == kTestTimerId) return true;
            // Sleeps until a timer message arrives or the time is up. Messages are taken from the
            // queue without being dispatched, so waiting here does not advance the player.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, deadline - GetTickCount(), QS_TIMER);
        }
        return false;
    }
    // Killing it tells whether it still ran.
    bool TimerRuns() { return KillTimer(m_window, kTestTimerId) != FALSE; }

    // Stands in for the window's timer handler, so the number of ticks is exact and does not
    // depend on real time.
    void Tick(int times) {
        for (int i = 0; i < times; ++i)
            m_player.OnTimer();
    }

    // The order of these members matters: the player is built from the application and the window,
    // and so has to come after both.
    CZelkCPLApp m_app;
    HWND m_window;
    CPlayChannel m_player;
};

TEST_F(PlayChannelTest, SingleTestLoopsTheStreamForElevenTicks) {
    // No component is created in this fixture, so this covers the player without a speaker node or
    // an endpoint id.
    m_player.PlayChannel(0, kFrontLeft, m_app.m_testDuration);
    ASSERT_TRUE(m_player.Stream());
    EXPECT_TRUE(m_player.Stream()->IsLooping());
    EXPECT_TRUE(m_player.Playing());
    EXPECT_TRUE(TimerFires());

    // Ten ticks are not enough to end a single test; the eleventh closes the stream and kills the
    // timer.
    Tick(10);
    EXPECT_TRUE(m_player.Playing());
    Tick(1);
    EXPECT_FALSE(m_player.Playing());
    EXPECT_FALSE(m_player.Stream());
    EXPECT_FALSE(TimerRuns());
}

TEST_F(PlayChannelTest, ChannelOutsideTheTableEndsTheTestAndPlaysNothing) {
    m_player.PlayChannel(0, kFrontLeft, 1.0f);
    // kChannelCount is one past the last valid index. The valid test started before it gives this
    // call something to end, so the checks below show a stop and not just a refusal to start.
    m_player.PlayChannel(0, kChannelCount, 1.0f);
    EXPECT_FALSE(m_player.Playing());
    EXPECT_FALSE(m_player.Stream());
    EXPECT_FALSE(TimerRuns());
}

// The simulator's speaker node on the desktop. Without the device component the player opens the
// default device, which the prefix has, so the stream loops.
class SpeakerNodeTest : public PlayChannelTest {
  protected:
    SpeakerNodeTest() {
        // The reset comes before the component is created, so the node starts from the simulator's
        // initial state whatever an earlier test left behind.
        m_sim.ResetMachine();
        test::ComponentsOf(m_app).m_spSpkrNode2.CreateInstance(driver::kSpkrNode2.clsid);
    }
    ~SpeakerNodeTest() override {
        // Stop may still call the speaker node to switch the noise off, so it has to run before
        // the components are released.
        m_player.Stop();
        // The components go while COM is still up for them.
        test::ComponentsOf(m_app) = {};
        m_sim.ResetMachine();
    }
    // The checks sit here because a failed ASSERT returns from its function, which a constructor
    // cannot use to skip the test. SetUp runs after the constructors of derived fixtures too, so
    // clearing the calls also drops those made while setting up.
    void SetUp() override {
        ASSERT_TRUE(m_sim.Loaded());
        ASSERT_TRUE(test::ComponentsOf(m_app).m_spSpkrNode2);
        m_sim.ClearCalls();
    }

    // The masks that switched the noise on, in turn.
    std::vector<DWORD> NoiseMasks() {
        // A call is kept when its four hex values parse and the mask is not zero: "0x10001 0x0 0x2
        // 0x1" gives 0x2, while the calls that switch the noise off carry mask 0 and are passed
        // over.
        std::vector<DWORD> masks;
        for (const auto& call : m_sim.Calls()) {
            unsigned handle = 0, zero = 0, mask = 0, on = 0;
            if (swscanf(call.c_str(), L"SpkrNode2::SetNoiseControls %x %x %x %x", &handle, &zero, &mask,
                        &on) == 4 &&
                mask != 0)
                masks.push_back(mask);
        }
        return masks;
    }

    // As a member of the derived fixture it is destroyed before the base's application and player,
    // so the destructor above has to empty the components itself.
    test::Simulator m_sim;
};

TEST_F(SpeakerNodeTest, NoiseGoesOnForTheChannelAndOffInThreeCalls) {
    m_player.PlayChannel(kSpeakers, kFrontRight, 1.0f);
    // Mask 0x2 is the bit of front right and the last value switches the noise on. One call is
    // enough to start.
    EXPECT_EQ(m_sim.Calls(), std::vector<std::wstring>{L"SpkrNode2::SetNoiseControls 0x10001 0x0 0x2 0x1"});
    ASSERT_TRUE(m_player.Stream());
    EXPECT_TRUE(m_player.Stream()->IsLooping());

    m_sim.ClearCalls();
    m_player.Stop();
    // The order is part of what is checked: the bypass is cleared, then the mask is emptied with
    // the noise still on, and the noise goes off last.
    const std::vector<std::wstring> off = {
        L"SpkrNode2::SetBypass 0x10001 0x0 0x0",
        L"SpkrNode2::SetNoiseControls 0x10001 0x0 0x0 0x1",
        L"SpkrNode2::SetNoiseControls 0x10001 0x0 0x0 0x0",
    };
    EXPECT_EQ(m_sim.Calls(), off);
    EXPECT_FALSE(m_player.Stream());

    m_sim.ClearCalls();
    // A second Stop must send nothing to the driver. The fixtures' destructors depend on this, as
    // they stop a player that a test may already have stopped.
    m_player.Stop();
    EXPECT_EQ(m_sim.Calls(), std::vector<std::wstring>{});
}

TEST_F(SpeakerNodeTest, AbsentSpeakerStaysSilentButItsTimerCounts) {
    // A size of 0 marks the speaker as absent. The timer still runs its eleven ticks, but no noise
    // goes on, so none has to be switched off at the end either.
    m_app.m_speakers[kCentre].size = 0;
    m_player.PlayChannel(kSpeakers, kCentre, 1.0f);
    EXPECT_FALSE(m_player.Playing());
    EXPECT_FALSE(m_player.Stream());
    EXPECT_TRUE(TimerFires());

    Tick(11);
    EXPECT_FALSE(TimerRuns());
    EXPECT_EQ(m_sim.Calls(), std::vector<std::wstring>{});
}

TEST_F(SpeakerNodeTest, FailedDriverCallsAreLoggedAndTheTestGoesOn) {
    test::DebugOutput output;
    ASSERT_TRUE(output.Ready());
    SetDebugLevel(1);
    // Both methods fail from here on, so the start and each of the three calls that switch the
    // noise off get an error.
    m_sim.FailMethod(L"SpkrNode2::SetNoiseControls", E_FAIL);
    m_sim.FailMethod(L"SpkrNode2::SetBypass", E_FAIL);
    m_player.PlayChannel(kSpeakers, kFrontLeft, 1.0f);
    ASSERT_TRUE(m_player.Stream());
    EXPECT_TRUE(m_player.Stream()->IsLooping());
    EXPECT_TRUE(TimerFires());
    Tick(11);
    EXPECT_FALSE(m_player.Playing());

    // One failure is logged at the start and three at the end, between the opening and closing of
    // the stream. 0x80004005 is E_FAIL, the code chosen above.
    const std::vector<std::string> expected = {
        "ZELKCPL:  Opening DSound Interface\n",
        "ZELKCPL:  PlayChannel: input channel 0\n",
        "ZELKCPL:  PlayChannel: NoisePlugin slot 0, dwFlags = 0x1\n",
        "ZELKCPL:  Speaker Manager SetNoiseControls Failed! hr = 0x80004005\n",
        "ZELKCPL:  Speaker Manager SetBypass Failed! hr = 0x80004005\n",
        "ZELKCPL:  Speaker Manager SetNoiseControls Failed! hr = 0x80004005\n",
        "ZELKCPL:  Speaker Manager SetNoiseControls Failed! hr = 0x80004005\n",
        "ZELKCPL:  Closing DSound Interface\n",
    };
    EXPECT_EQ(output.Flush(), expected);
    // The simulator records a call even when it is told to fail it, so the full sequence shows
    // that no error cuts it short.
    const std::vector<std::wstring> calls = {
        L"SpkrNode2::SetNoiseControls 0x10001 0x0 0x1 0x1",
        L"SpkrNode2::SetBypass 0x10001 0x0 0x0",
        L"SpkrNode2::SetNoiseControls 0x10001 0x0 0x0 0x1",
        L"SpkrNode2::SetNoiseControls 0x10001 0x0 0x0 0x0",
    };
    EXPECT_EQ(m_sim.Calls(), calls);
}

// With the device component too: its endpoint ids name a DirectSound device that the prefix does not have.
class SimulatedDriverTest : public SpeakerNodeTest {
  protected:
    SimulatedDriverTest() {
        auto& devices = test::ComponentsOf(m_app).m_spDeviceCtrl;
        // If the component cannot be created, the endpoint stays 0 and the constructor goes on.
        DWORD count = 0;
        if (SUCCEEDED(devices.CreateInstance(driver::kDeviceCtrl.clsid)))
            devices->EnumerateEndpoints(1, &m_endpoint, &count);
    }

    // The calls that reached the speaker node and the endpoint id, in order.
    std::vector<std::wstring> PlayerCalls() {
        // Keeps the two kinds of call that matter to the player, so that other questions to the
        // device component do not disturb the expected lists.
        std::vector<std::wstring> calls;
        for (auto& call : m_sim.Calls())
            if (call.starts_with(L"SpkrNode2::") || call.starts_with(L"DeviceCtrl::GetEndpointId"))
                calls.push_back(call);
        return calls;
    }

    DWORD m_endpoint = 0;
};

TEST_F(SimulatedDriverTest, NoiseSoundsEvenWhenTheEndpointsDeviceCannotOpen) {
    ASSERT_TRUE(test::ComponentsOf(m_app).m_spDeviceCtrl);
    // The simulator chooses the handle, so the expected texts are built from it in the hex form
    // that the call records use.
    const auto handle = Format(L"0x%x", m_endpoint);

    m_player.PlayChannel(m_endpoint, kFrontRight, 1.0f);
    ASSERT_TRUE(m_player.Stream());
    // The stream object exists but does not loop, because its device could not be opened. Playing
    // is still true, since the driver makes the noise.
    EXPECT_FALSE(m_player.Stream()->IsLooping());
    EXPECT_TRUE(m_player.Playing());
    m_player.Stop();
    const std::vector<std::wstring> expected = {
        L"DeviceCtrl::GetEndpointId " + handle,
        L"SpkrNode2::SetNoiseControls " + handle + L" 0x0 0x2 0x1",
        L"SpkrNode2::SetBypass " + handle + L" 0x0 0x0",
        L"SpkrNode2::SetNoiseControls " + handle + L" 0x0 0x0 0x1",
        L"SpkrNode2::SetNoiseControls " + handle + L" 0x0 0x0 0x0",
    };
    EXPECT_EQ(PlayerCalls(), expected);
}

TEST_F(SimulatedDriverTest, WithoutAnEndpointIdTheDefaultDeviceLoops) {
    // With the id refused the player falls back to the default device, and the stream loops again.
    m_sim.FailMethod(L"DeviceCtrl::GetEndpointId", E_FAIL);
    m_player.PlayChannel(m_endpoint, kFrontLeft, 1.0f);
    ASSERT_TRUE(m_player.Stream());
    EXPECT_TRUE(m_player.Stream()->IsLooping());
    EXPECT_EQ(PlayerCalls().back(), Format(L"SpkrNode2::SetNoiseControls 0x%x 0x0 0x1 0x1", m_endpoint));
}

// Each step after the first follows the configuration that the driver reports for the current device.
class DriverConfigTest : public SimulatedDriverTest {
  protected:
    // Call this before TestAllSpeakers. The endpoint must be the current one, because the later
    // steps ask about the current device and not about the handle that the test was started with.
    void DriverReports(DWORD channelMask) {
        m_app.m_currentEndpoint = m_endpoint;
        m_sim.SetReturnValue(L"DeviceCtrl::GetChannelMask", channelMask);
        m_sim.FailMethod(L"DeviceCtrl::GetEndpointId", E_FAIL);  // the default device, which loops
    }
};

TEST_F(DriverConfigTest, CycleSpendsTenTicksOnEachSpeakerAndEnds) {
    DriverReports(kThreeOneMask);
    // The subwoofer comes last in the 3.1 order, so the silent step is the fourth, after 30 ticks.
    m_app.m_speakers[kSubwoofer].size = 0;
    m_player.TestAllSpeakers(m_endpoint, kThreeOne, 1.0f);
    // Front left, centre, front right: each plays for its step; the subwoofer's step is silent.
    for (int step = 0; step < 3; ++step) {
        EXPECT_TRUE(m_player.Playing()) << step;
        Tick(10);
    }
    // On the silent step nothing plays although the cycle goes on, so Playing alone does not tell
    // whether the cycle is over.
    EXPECT_FALSE(m_player.Playing());
    EXPECT_TRUE(m_player.Cycling());
    EXPECT_TRUE(TimerFires());

    Tick(10);
    EXPECT_FALSE(m_player.Cycling());
    EXPECT_FALSE(m_player.Playing());
    EXPECT_FALSE(TimerRuns());
}

TEST_F(DriverConfigTest, QuadraphonicCycleLogsEachStepWithItsSwappedSlot) {
    test::DebugOutput output;
    ASSERT_TRUE(output.Ready());
    DriverReports(kQuadraphonicMask);
    SetDebugLevel(1);
    m_player.TestAllSpeakers(m_endpoint, kQuadraphonic, 1.0f);
    // Thirty ticks finish three steps and start the fourth, so the log ends without a closing line
    // for the last stream.
    Tick(30);
    // Rear right comes before rear left. Input channel 5 goes to slot 3 and channel 4 to slot 2,
    // and dwFlags is 1 << slot: 0x8, then 0x4.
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

TEST_F(DriverConfigTest, TestingAgainRestartsTheCycleAtFrontLeft) {
    DriverReports(kQuadraphonicMask);
    m_player.TestAllSpeakers(m_endpoint, kQuadraphonic, 1.0f);
    // Twenty ticks bring the first cycle to rear right, so the restart interrupts a step that is
    // still sounding.
    Tick(20);
    m_player.TestAllSpeakers(m_endpoint, kQuadraphonic, 1.0f);
    Tick(30);
    // Front left, front right, rear right; then again front left, front right, rear right, rear left.
    EXPECT_EQ(NoiseMasks(), (std::vector<DWORD>{0x1, 0x2, 0x8, 0x1, 0x2, 0x8, 0x4}));
    // The last of the 40 ticks counted from the restart; the 20 ticks of the first cycle do not
    // shorten the second.
    Tick(10);
    EXPECT_FALSE(m_player.Cycling());
    EXPECT_FALSE(m_player.Playing());
}

TEST_F(DriverConfigTest, AfterTheFirstStepTheCycleTakesTheDriversOrder) {
    DriverReports(kThreeOneMask);
    // Starts with a configuration other than the one the driver reports, which shows where each
    // step takes its order from.
    m_player.TestAllSpeakers(m_endpoint, kQuadraphonic, 1.0f);
    Tick(40);
    // Front left from the quadraphonic order, then centre, front right and subwoofer from 3.1's.
    EXPECT_EQ(NoiseMasks(), (std::vector<DWORD>{0x1, 0x4, 0x2, 0x8}));
    Tick(10);
    EXPECT_FALSE(m_player.Cycling());
}

}  // namespace
}  // namespace zelk
