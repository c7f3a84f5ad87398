// Round after round of page, theme and jack changes under a storm of service messages: after the first
// round, the live GDI objects, windows, COM objects and service registrations stay where they were.
#include <gtest/gtest.h>

#include "core/driver/Service.h"
#include "sim/SimControl.h"
#include "tests/support/Panel.h"

namespace zelk {
namespace {

using namespace std::chrono_literals;

struct Counts {
    int gdiObjects = 0;
    int windows = 0;
    LONG comObjects = 0;
    DWORD registrations = 0;
    bool operator==(const Counts&) const = default;
};

void PrintTo(const Counts& counts, std::ostream* out) {
    *out << counts.gdiObjects << " GDI objects, " << counts.windows << " windows, " << counts.comObjects
         << " COM objects, " << counts.registrations << " registrations";
}

// Wine answers GetGuiResources with 0, so the process's objects are counted by asking about each handle.
int LiveGdiObjects() {
    constexpr UINT_PTR kHandleRange = 0x10000;
    int live = 0;
    for (UINT_PTR handle = 1; handle < kHandleRange; ++handle)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(handle))) ++live;
    return live;
}

int ThreadWindows() {
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM total) {
            ++*reinterpret_cast<int*>(total);
            EnumChildWindows(
                window,
                [](HWND, LPARAM inner) {
                    ++*reinterpret_cast<int*>(inner);
                    return TRUE;
                },
                total);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

Counts Measure(test::Panel& panel) {
    panel.Pump(50ms);
    return {LiveGdiObjects(), ThreadWindows(), panel.Sim().LiveObjects(), panel.Sim().RegisteredWindows()};
}

constexpr int kStormRepeats = 40;
constexpr int kRounds = 3;

void OneRound(test::Panel& panel) {
    panel.VisitEveryPage();

    auto& app = panel.App();
    for (const int theme : {Theme::Graphite, Theme::Silver, Theme::Blue}) {
        app.m_config.Config_Theme = theme;
        app.m_theme.LoadTheme(theme);
        panel.Sheet()->ApplySkin();
        panel.Sheet()->Invalidate(true);
        panel.Pump(0ms);
    }

    for (UINT port = 0; port < app.m_ports.count; ++port) {
        const driver::PortId id = app.m_ports.ids[port];
        for (const wchar_t* device : {L"headphone", L"mic", L"none"}) {
            panel.Sim().PlugJack(id, device);
            panel.Pump(0ms);
        }
    }

    const UINT storm[] = {driver::WM_JACK_EVENT,       driver::WM_DEVICE_EVENT,
                          driver::WM_SPEAKER_EVENT,    driver::WM_UPDATE_PAGES,
                          driver::WM_HDMI_EVENT,       driver::WM_INPUT_CHANGE,
                          driver::WM_EQ_PRESET_CHANGE, driver::WM_AUDIO_DEVICE_CHANGE};
    for (int repeat = 0; repeat < kStormRepeats; ++repeat) {
        for (const UINT message : storm)
            panel.Sim().PostServiceMessage(message, sim::kJackPlugged,
                                           app.m_ports.count ? app.m_ports.ids[0] : 0);
        for (int endpoint = 0; endpoint < app.m_endpointCount; ++endpoint)
            panel.Sim().PostServiceMessage(driver::WM_CONTROL_CHANGE, app.m_endpoints[endpoint], 0);
    }
    panel.Pump(200ms);
}

TEST(Soak, RepeatedChangesLeaveNothingBehind) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    // The first round ends with every jack empty, which the machine did not start with, so a page may
    // show a control for the first time in the second; from then on every round meets the same states.
    OneRound(panel);
    OneRound(panel);
    const Counts settled = Measure(panel);
    for (int round = 0; round < kRounds; ++round)
        OneRound(panel);
    EXPECT_EQ(Measure(panel), settled);
    EXPECT_NE(panel.Sheet(), nullptr);
}

}  // namespace
}  // namespace zelk
