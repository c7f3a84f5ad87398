// The simulated driver package as the panel meets it: through CoCreateInstance and the messages it
// posts, with the control entry to set the stage and to read what reached it.
#include <windows.h>

#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/driver/Interfaces.h"
#include "core/driver/Service.h"
#include "platform/Com.h"
#include "sim/SimControl.h"
#include "tests/support/Paths.h"
#include "tests/support/Simulator.h"

namespace {

using namespace zelk;
using namespace zelk::driver;

// Drives the simulated driver through its COM interfaces and checks its answers, the messages it
// posts and the state that it keeps between loads. The fixture's control object sets the stage: it
// picks the machine, plugs jacks, makes calls fail and counts live objects. Each test starts on a
// freshly reset desktop machine and resets it again at its end. Posted messages land in the queue
// of a hidden window and stay there until a test takes them, so one left unread would be met by a
// later wait for the same message. Some tests go in from outside, through the registry, the
// service's named pipe or the plug tool run as a process.
constexpr Handle kSpeakers = 0x10001;
constexpr Handle kHeadphones = 0x10002;
constexpr Handle kMicrophone = 0x20001;
constexpr PortId kRearGreen = 0x14;
constexpr PortId kFrontGreen = 0x1B;
constexpr DWORD kFrontLeft = 0x1;
// The first two go into the location argument of the storage calls, the other three into the kind
// argument after it. The 8 in both groups is a coincidence of two separate numberings.
constexpr DWORD kStorageMachine = 8, kStorageShared = 0, kKindValue = 8, kKindTray = 7, kKindWord = 4;
// An upper limit in milliseconds; the waits that use it end as soon as what they wait for has
// happened.
constexpr DWORD kMessageWait = 5000;

// A window that exists only to be posted to. Its messages go to the queue of the thread that
// created it, so Await has to be called on that same thread.
class Window {
  public:
    Window()
        : m_window(
              CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
    // A copy would destroy the same window a second time.
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { DestroyWindow(m_window); }
    HWND Get() const { return m_window; }

    // The first such message already queued, or the first to arrive within the wait.
    std::optional<MSG> Await(UINT message, DWORD wait = 0) const {
        const ULONGLONG until = GetTickCount64() + wait;
        for (;;) {
            MSG msg;
            // The filter takes only the message asked for and leaves others queued: a device event
            // that arrives with a jack event can still be fetched afterwards.
            if (PeekMessageW(&msg, m_window, message, message, PM_REMOVE)) return msg;
            const ULONGLONG now = GetTickCount64();
            // With a wait of 0 the limit is already reached here, so the queue is looked at
            // exactly once. Past this line the limit lies ahead, and the unsigned subtraction
            // below cannot wrap.
            if (now >= until) return std::nullopt;
            // Wakes for a posted message of any kind, so the loop looks again for the right one
            // and waits only for the time that is left.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(until - now), QS_POSTMESSAGE);
        }
    }

  private:
    HWND m_window;
};

class SimulatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim.Loaded());
        ASSERT_EQ(S_OK, sim.ResetMachine(L"desktop"));
    }
    // The state outlives the process in the registry; the reset keeps a test's changes from
    // reaching whatever uses the desktop machine next.
    void TearDown() override { sim.ResetMachine(L"desktop"); }

    template <class T>
    ComPtr<T> Make(const ComponentId& id) {
        ComPtr<T> component;
        // Not fatal, since gtest allows fatal assertions only in functions that return void. After
        // a failure the caller gets the pointer as it is, and the trace names the component.
        EXPECT_EQ(S_OK, component.CreateInstance(id.clsid)) << "creating " << ToNarrow(id.name);
        return component;
    }
    // Cuts each wide character down to a char, which is right for the ASCII names used here and
    // would garble others.
    static std::string ToNarrow(const wchar_t* text) { return std::string(text, text + wcslen(text)); }

    // Declared before the control object, so COM is initialised first and closed last. The tests'
    // own interface pointers are locals and are gone before either member.
    ComApartment com;
    zelk::test::Simulator sim;
};

TEST_F(SimulatorTest, WhatIsSetReadsBack) {
    auto mixer = Make<IMixerCtrl>(kMixerCtrl);
    ASSERT_EQ(S_OK, mixer->SetVolume(kHeadphones, kFrontLeft, 0.25f));
    float level = 0;
    ASSERT_EQ(S_OK, mixer->GetVolume(kHeadphones, kFrontLeft, &level));
    EXPECT_FLOAT_EQ(0.25f, level);
    // 1.5 is above full level. The call is refused with an error and not clamped to 1.
    EXPECT_EQ(E_INVALIDARG, mixer->SetVolume(kHeadphones, kFrontLeft, 1.5f));
    EXPECT_EQ(E_INVALIDARG, mixer->SetVolume(kHeadphones, 0x200, 0.5f)) << "a headphone has no side channel";

    auto storage = Make<IStorageCtrl>(kRegCtrl);
    const Bstr name = MakeBstr(L"Config_Theme"), text = MakeBstr(L"Config_Skin"),
               value = MakeBstr(L"blue.xml");
    ASSERT_EQ(S_OK, storage->SetStorageInteger(1, kKindValue, nullptr, name, 3));
    ASSERT_EQ(S_OK, storage->SetStorageString(1, kKindValue, nullptr, text, value));
    DWORD number = 0;
    ASSERT_EQ(S_OK, storage->GetStorageInteger(1, kKindValue, nullptr, name, &number));
    EXPECT_EQ(3u, number);
    Bstr read;
    ASSERT_EQ(S_OK, storage->GetStorageString(1, kKindValue, nullptr, text, read.Put()));
    EXPECT_EQ(L"blue.xml", ToString(read));
    const Bstr missing = MakeBstr(L"NoSuchValue");
    // A value that the storage would not give by itself, so that any write to the output shows.
    number = 77;
    EXPECT_TRUE(FAILED(storage->GetStorageInteger(1, kKindValue, nullptr, missing, &number)));
    EXPECT_EQ(77u, number) << "a failed read leaves the output alone";

    // A stored layout is seeded from the machine file; a number reads as text too.
    const Bstr jack = MakeBstr(L"Layout\\Schema[0]\\Jack[0]"), panel = MakeBstr(L"Panel"),
               port = MakeBstr(L"Port");
    // The sub key is a path, and the same one serves both reads; only the value name differs.
    ASSERT_EQ(S_OK, storage->GetStorageString(kStorageMachine, kKindValue, jack, panel, read.Put()));
    EXPECT_EQ(L"0", ToString(read));
    ASSERT_EQ(S_OK, storage->GetStorageInteger(kStorageMachine, kKindValue, jack, port, &number));
    EXPECT_EQ(kRearGreen, number);
}

// A setting written into the registry by hand, under the name that the README gives in any case, is
// what the storage answers, as the registry itself matches names.
TEST_F(SimulatorTest, StoredNamesMatchWithoutRegardToCase) {
    // A stored value is named by location, kind, sub key and name with bars between them. The
    // empty third part matches the null sub key in the read below, the 1 and the 8 its first two
    // arguments.
    const std::wstring key = std::wstring(sim::kStateRoot) + L"\\desktop";
    const wchar_t skin[] = L"C:\\skins\\blue.xml";
    for (const wchar_t* name : {L"storage|1|8||Config_Skin", L"STORAGE|1|8||config_skin"}) {
        // The size is in bytes and includes the terminating null, as the registry expects for a
        // string.
        ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_SZ, skin,
                                                 static_cast<DWORD>(sizeof skin)));
        // Chosen and not reset: the value just written by hand has to be there for the read.
        ASSERT_EQ(S_OK, sim.ChooseMachine(L"desktop"));
        auto storage = Make<IStorageCtrl>(kRegCtrl);
        const Bstr asked = MakeBstr(L"config_SKIN");
        Bstr read;
        ASSERT_EQ(S_OK, storage->GetStorageString(1, kKindValue, nullptr, asked, read.Put()))
            << ToNarrow(name);
        EXPECT_EQ(skin, ToString(read));
        // The registry matches names in any case and keeps the first spelling when a value is
        // written again. Without the deletion the second round would test the first spelling once
        // more.
        ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyValueW(HKEY_CURRENT_USER, key.c_str(), name));
    }
}

TEST_F(SimulatorTest, StateSurvivesAFreshLoad) {
    {
        // The inner block releases both components; a pointer still held would keep the count
        // above zero and the library loaded.
        auto mixer = Make<IMixerCtrl>(kMixerCtrl);
        ASSERT_EQ(S_OK, mixer->SetMute(kSpeakers, 1));
        auto events = Make<IEventManager>(kEventManager);
        ASSERT_EQ(S_OK, events->SetJackVerify(kRearGreen, 1));
    }
    EXPECT_EQ(0, sim.LiveObjects());
    sim.Unload();
    CoFreeUnusedLibraries();
    // If the library stayed loaded, the flags below could come from its memory and would prove
    // nothing about saved state.
    ASSERT_EQ(nullptr, GetModuleHandleW(L"zelksim.dll")) << "the library should have gone";

    // The machine is not reset here, so a flag of 1 can only be what was stored before the unload.
    zelk::test::Simulator again;
    auto mixer = Make<IMixerCtrl>(kMixerCtrl);
    DWORD flag = 0;
    ASSERT_EQ(S_OK, mixer->GetMute(kSpeakers, &flag));
    EXPECT_EQ(1u, flag);
    auto events = Make<IEventManager>(kEventManager);
    ASSERT_EQ(S_OK, events->GetJackVerify(kRearGreen, &flag));
    EXPECT_EQ(1u, flag);
}

TEST_F(SimulatorTest, ChangesReachRegisteredWindows) {
    const Window window;
    auto events = Make<IEventManager>(kEventManager);
    auto mixer = Make<IMixerCtrl>(kMixerCtrl);
    // Two separate registrations: the event manager's brings jack events, the mixer's brings the
    // changes of one endpoint.
    ASSERT_EQ(S_OK, events->RegisterWindow(window.Get()));
    ASSERT_EQ(S_OK, mixer->RegisterEvent(kSpeakers, window.Get(), kAllMixerEvents));

    ASSERT_EQ(S_OK, mixer->SetVolume(kSpeakers, kFrontLeft, 0.5f));
    // No wait is needed, as the message is already queued when SetVolume returns. That is also why
    // the checks below that nothing came can do without one.
    const auto change = window.Await(WM_CONTROL_CHANGE);
    ASSERT_TRUE(change);
    EXPECT_EQ(kSpeakers, change->wParam);
    // The message hands its block over to the receiver. It gets an owner at once, so that it is
    // freed even if a check below ends the test.
    const TaskMemory block(reinterpret_cast<void*>(change->lParam));
    const auto* payload = static_cast<const sim::ControlChangeBlock*>(block.Get());
    ASSERT_NE(nullptr, payload);
    EXPECT_EQ(kFrontLeft, payload->control);
    EXPECT_FLOAT_EQ(0.5f, payload->value);
    EXPECT_FALSE(window.Await(WM_CONTROL_CHANGE)) << "one change, one message";

    ASSERT_EQ(S_OK, sim.PlugJack(kFrontGreen, L"headphone"));
    const auto jack = window.Await(WM_JACK_EVENT);
    ASSERT_TRUE(jack);
    EXPECT_EQ(sim::kJackPlugged, jack->wParam);
    EXPECT_EQ(static_cast<LPARAM>(kFrontGreen), jack->lParam);

    // After unregistering, nothing more arrives.
    ASSERT_EQ(S_OK, mixer->UnregisterEvent(kSpeakers, window.Get(), kAllMixerEvents));
    ASSERT_EQ(S_OK, events->UnregisterWindow(window.Get()));
    // A registration can be taken back once; the second attempt finds none and is an error.
    EXPECT_EQ(E_INVALIDARG, mixer->UnregisterEvent(kSpeakers, window.Get(), kAllMixerEvents));
    // A level other than the 0.5 set before, so there is a real change that could be reported.
    ASSERT_EQ(S_OK, mixer->SetVolume(kSpeakers, kFrontLeft, 0.6f));
    ASSERT_EQ(S_OK, sim.PlugJack(kFrontGreen, L"none"));
    EXPECT_FALSE(window.Await(WM_CONTROL_CHANGE));
    EXPECT_FALSE(window.Await(WM_JACK_EVENT));
}

TEST_F(SimulatorTest, UnpluggingAJackClearsItsVerifiedFlag) {
    auto ports = Make<IPortConfig>(kPortConfig);
    auto events = Make<IEventManager>(kEventManager);
    DWORD status = 0, verified = 0, impedance = 0;
    // Presence is told by the code alone: S_OK for a device, S_FALSE for an empty jack. Both count
    // as success, so a test with SUCCEEDED could not tell them apart.
    EXPECT_EQ(S_OK, ports->GetPresence(0, kRearGreen, 0, &status));
    ASSERT_EQ(S_OK, events->SetJackVerify(kRearGreen, 1));

    ASSERT_EQ(S_OK, sim.PlugJack(kRearGreen, L"none"));
    EXPECT_EQ(S_FALSE, ports->GetPresence(0, kRearGreen, 0, &status));
    ASSERT_EQ(S_OK, events->GetJackVerify(kRearGreen, &verified));
    EXPECT_EQ(0u, verified);

    ASSERT_EQ(S_OK, sim.PlugJack(kRearGreen, L"headphone"));
    // The rear green jack is tasked as a speaker, so a headphone in it is read as what it is but
    // not confirmed.
    ASSERT_EQ(S_OK, ports->GetImpedance(0, kRearGreen, &impedance, 0, &status));
    EXPECT_EQ(32u, impedance);
    EXPECT_EQ(0u, verified) << "plugging back does not verify";
    EXPECT_EQ(E_INVALIDARG, sim.PlugJack(kRearGreen, L"toaster"));
}

// The desktop's surround jacks follow the speaker configuration: a pair left out becomes a line in,
// and a speaker again once it is back; a jack that the user gave another task keeps it.
TEST_F(SimulatorTest, TheSpeakerConfigurationRetasksTheSurroundJacks) {
    auto device = Make<IDeviceCtrl>(kDeviceCtrl);
    auto ports = Make<IPortConfig>(kPortConfig);
    constexpr PortId kJacks[] = {kRearGreen, 0x15, 0x16, 0x17};  // front, rear, centre, side
    constexpr DWORD kSpeaker = 1, kLineIn = 8;
    const auto types = [&] {
        std::vector<DWORD> found;
        for (const PortId port : kJacks) {
            // 99 is no type that is expected here. Should the read fail without writing, it stays
            // in the list and the comparison shows it.
            DWORD type = 99, status = 0;
            ports->GetPortDeviceType(0, port, &type, 0, &status);
            found.push_back(type);
        }
        return found;
    };
    // The masks add up from pairs: 0x3 front, 0x30 rear, 0xC centre and 0x600 side. So 0x33 leaves
    // out centre and side, whose jacks become line in, and 0x3F brings the centre back. The steps
    // build on one another: 0x3 turns all but the front into line in, so that 0x63F has to turn
    // three jacks back.
    const struct {
        DWORD mask;
        std::vector<DWORD> types;
    } steps[] = {
        {0x33, {kSpeaker, kSpeaker, kLineIn, kLineIn}},
        {0x3F, {kSpeaker, kSpeaker, kSpeaker, kLineIn}},
        {0x3, {kSpeaker, kLineIn, kLineIn, kLineIn}},
        {0x63F, {kSpeaker, kSpeaker, kSpeaker, kSpeaker}},
    };
    for (const auto& step : steps) {
        ASSERT_EQ(S_OK, device->SetSpeakerConfig(kSpeakers, step.mask, step.mask));
        EXPECT_EQ(types(), step.types) << std::hex << step.mask;
    }

    DWORD status = 0;
    constexpr DWORD kHeadphone = 2;
    // The rear jack gets another task by hand. The two configurations that follow would make it a
    // line in and then a speaker again; it has to come through both as a headphone.
    ASSERT_EQ(S_OK, ports->SetPortDeviceType(0, 0x15, kHeadphone, 1, &status));
    ASSERT_EQ(S_OK, device->SetSpeakerConfig(kSpeakers, 0x3, 0x3));
    ASSERT_EQ(S_OK, device->SetSpeakerConfig(kSpeakers, 0x63F, 0x63F));
    EXPECT_EQ(types(), (std::vector<DWORD>{kSpeaker, kHeadphone, kSpeaker, kSpeaker}));
}

// What a device in a jack shows the panel: an impedance reading in the range that the panel takes for
// its kind, and the service's verified flag when the jack is tasked with such a device. The devices that
// the machine file plugs count as sensed; a jack re-tasked by the user keeps what was answered.
TEST_F(SimulatorTest, ADeviceInAJackReadsAsItsKindAndIsVerifiedWhereItBelongs) {
    auto ports = Make<IPortConfig>(kPortConfig);
    auto events = Make<IEventManager>(kEventManager);
    constexpr PortId kRearPink = 0x18, kRearBlue = 0x1A, kFrontPink = 0x19;
    const auto verified = [&](PortId port) {
        DWORD flag = 99;
        events->GetJackVerify(port, &flag);
        return flag;
    };
    EXPECT_EQ(verified(kRearGreen), 1u) << "the speaker that the desktop's file plugs";
    EXPECT_EQ(verified(kRearPink), 1u) << "and its microphone";
    EXPECT_EQ(verified(kRearBlue), 0u) << "an empty jack";

    const struct {
        PortId port;
        const wchar_t* device;
        // The ranges meet without overlapping: headphone below 1000, microphone below 3000, line
        // below 10000, speaker from there on. A reading of exactly 1000 is a microphone, so no
        // reading fits two kinds.
        DWORD low, high;  // the reading's range, high excluded
        DWORD verified;
    } rows[] = {
        {kRearGreen, L"speaker", 10000, 0xFFFFFFFF, 1}, {kRearGreen, L"headphone", 0, 1000, 0},
        {kFrontGreen, L"headphone", 0, 1000, 1},        {kFrontPink, L"mic", 1000, 3000, 1},
        {kRearBlue, L"line", 3000, 10000, 1},           {kRearBlue, L"mic", 1000, 3000, 0},
    };
    for (const auto& row : rows) {
        // Unplugging clears the verified flag. Without it the 1 of the speaker row could still
        // stand when the headphone row, in the same jack, expects 0.
        ASSERT_EQ(S_OK, sim.PlugJack(row.port, L"none"));
        ASSERT_EQ(S_OK, sim.PlugJack(row.port, row.device));
        DWORD impedance = 0, status = 0;
        ASSERT_EQ(S_OK, ports->GetImpedance(0, row.port, &impedance, 0, &status));
        EXPECT_GE(impedance, row.low) << ToNarrow(row.device);
        EXPECT_LT(impedance, row.high) << ToNarrow(row.device);
        EXPECT_EQ(verified(row.port), row.verified) << std::hex << row.port << " " << ToNarrow(row.device);
    }

    // The user said the blue jack holds a microphone: the next microphone there is taken for one.
    DWORD status = 0;
    constexpr DWORD kMicTask = 10;
    // The last row above showed a microphone in this jack unconfirmed. After the new task the same
    // plug has to be confirmed, so the task makes the difference and not the device.
    ASSERT_EQ(S_OK, ports->SetPortDeviceType(0, kRearBlue, kMicTask, 0, &status));
    ASSERT_EQ(S_OK, sim.PlugJack(kRearBlue, L"none"));
    ASSERT_EQ(S_OK, sim.PlugJack(kRearBlue, L"mic"));
    EXPECT_EQ(verified(kRearBlue), 1u);
}

// With the jack pop-ups switched off nobody is to be asked: the service takes a plugged device as it
// is, and its jack event names no port, so the panel shows nothing for it.
TEST_F(SimulatorTest, WithPopupsOffAPlugIsTakenAsItIsAndNamesNoPort) {
    const Window window;
    auto events = Make<IEventManager>(kEventManager);
    auto storage = Make<IStorageCtrl>(kRegCtrl);
    ASSERT_EQ(S_OK, events->RegisterWindow(window.Get()));
    constexpr PortId kRearBlue = 0x1A;
    const Bstr popups = MakeBstr(L"ShowEventDialog");
    // Pop-ups on comes first as the comparison: the same microphone in the same jack names its
    // port and stays unconfirmed, then with them off names port 0 and is confirmed.
    for (const DWORD allowed : {1u, 0u}) {
        ASSERT_EQ(S_OK, storage->SetStorageInteger(kStorageShared, kKindWord, nullptr, popups, allowed));
        ASSERT_EQ(S_OK, sim.PlugJack(kRearBlue, L"mic"));
        const auto jack = window.Await(WM_JACK_EVENT, kMessageWait);
        ASSERT_TRUE(jack);
        EXPECT_EQ(jack->lParam, allowed ? static_cast<LPARAM>(kRearBlue) : 0) << allowed;
        DWORD verified = 99;
        ASSERT_EQ(S_OK, events->GetJackVerify(kRearBlue, &verified));
        EXPECT_EQ(verified, allowed ? 0u : 1u) << "a microphone in the line-in jack, pop-ups " << allowed;
        ASSERT_EQ(S_OK, sim.PlugJack(kRearBlue, L"none"));
        // The unplugging posts a jack event too. It has to be taken off the queue, or the next
        // round would mistake it for the event of its own plug.
        ASSERT_TRUE(window.Await(WM_JACK_EVENT, kMessageWait));
    }
}

// What a machine file offers works on its codec: every speaker configuration of Config_SpkFlags is one
// that an output endpoint takes, and the redirected headphone group comes with a port that can redirect.
TEST_F(SimulatorTest, EveryMachineOffersOnlyWhatItsCodecTakes) {
    // What holds when a machine file leaves the value out. 0x5A is 0x02, 0x08, 0x10 and 0x40, so
    // every configuration below except mask 0xF is then offered. 0x200109 does not contain 0x2000,
    // so the redirected headphone is checked only for a machine whose file sets that bit.
    constexpr DWORD kDefaultSpkFlags = 0x5A, kDefaultAdv = 0x200109, kRedirectedHeadphone = 0x2000;
    const struct {
        DWORD flag;
        DWORD mask;
    } configurations[] = {{0x02, 0x3}, {0x04, 0xF}, {0x08, 0x33}, {0x10, 0x3F}, {0x40, 0x63F}};
    constexpr DWORD kHeadphoneTask = 2;
    for (const wchar_t* machine : {L"desktop", L"laptop", L"stereo", L"crowded"}) {
        SCOPED_TRACE(ToNarrow(machine));
        ASSERT_EQ(S_OK, sim.ResetMachine(machine));
        auto storage = Make<IStorageCtrl>(kRegCtrl);
        auto device = Make<IDeviceCtrl>(kDeviceCtrl);
        auto ports = Make<IPortConfig>(kPortConfig);
        // The fallback is passed by value and doubles as the output. A failed read leaves it
        // alone, so a missing value comes back as the default.
        const auto stored = [&](const wchar_t* name, DWORD fallback) {
            const Bstr text = MakeBstr(name);
            storage->GetStorageInteger(kStorageMachine, kKindValue, nullptr, text, &fallback);
            return fallback;
        };
        std::vector<Handle> handles(25);
        DWORD count = 0;
        ASSERT_EQ(S_OK, device->EnumerateEndpoints(25, handles.data(), &count));
        // Cut to the real number, so that the loop below does not ask about the unused zero
        // entries.
        handles.resize(count);

        const DWORD offered = stored(L"Config_SpkFlags", kDefaultSpkFlags);
        for (const auto& configuration : configurations) {
            if (!(offered & configuration.flag)) continue;
            bool taken = false;
            for (const Handle handle : handles) {
                DWORD type = 99;
                device->GetEndpointType(handle, &type);
                // Types 0 and 1 are the ones tried as outputs; the 99 set beforehand rules out an
                // endpoint whose type could not be read.
                if (type <= 1)
                    taken = taken ||
                            device->SetSpeakerConfig(handle, configuration.mask, configuration.mask) == S_OK;
            }
            EXPECT_TRUE(taken) << "configuration 0x" << std::hex << configuration.mask;
        }

        if (stored(L"Config_Adv", kDefaultAdv) & kRedirectedHeadphone) {
            const Bstr name = MakeBstr(L"HPSlaveNid");
            DWORD node = 0, status = 0;
            // Fatal: a machine that offers the redirected headphone must name its port, and the
            // next call would be pointless without it.
            ASSERT_EQ(S_OK, storage->GetStorageInteger(kStorageMachine, kKindValue, nullptr, name, &node));
            EXPECT_EQ(S_OK, ports->SetPortDeviceType(0, node, kHeadphoneTask, 1, &status));
        }
    }
}

TEST_F(SimulatorTest, PresetsChangeTheBandGains) {
    auto eq = Make<IEQCtrl>(kEQCtrl);
    Variant names, keys;
    ASSERT_EQ(S_OK, eq->GetPresetNameList(kSpeakers, names.Put(), keys.Put()));
    ASSERT_EQ(VT_ARRAY | VT_BSTR, (*names).vt);
    LONG last = 0;
    // The upper bound is the last index, so the number of entries is one more; at least 20 means a
    // bound of 19 or higher.
    SafeArrayGetUBound((*names).parray, 1, &last);
    EXPECT_GE(last + 1, 20) << "at least 19 presets and the custom entry";

    const Bstr rock = MakeBstr(L"Rock"), custom = MakeBstr(L"Custom"), bogus = MakeBstr(L"Polka");
    float gain = 0;
    ASSERT_EQ(S_OK, eq->LoadPreset(kSpeakers, rock));
    ASSERT_EQ(S_OK, eq->GetBandGain(kSpeakers, 0, &gain));
    EXPECT_FLOAT_EQ(5.0f, gain);

    // Custom is the set saved last.
    ASSERT_EQ(S_OK, eq->SetBandGain(kSpeakers, 0, -7.0f));
    ASSERT_EQ(S_OK, eq->SavePreset(kSpeakers, custom));
    ASSERT_EQ(S_OK, eq->LoadPreset(kSpeakers, rock));
    ASSERT_EQ(S_OK, eq->LoadPreset(kSpeakers, custom));
    ASSERT_EQ(S_OK, eq->GetBandGain(kSpeakers, 0, &gain));
    EXPECT_FLOAT_EQ(-7.0f, gain);
    EXPECT_EQ(E_INVALIDARG, eq->LoadPreset(kSpeakers, bogus));
}

// The mean of 32 levels between 31 and 16000 Hz, or -1 when there is no spectrum. The sum runs in
// double because its start value is 0.0.
double MeanLevel(IAnalysis* analysis) {
    Variant levels;
    if (analysis->GetSpectrum(kSpeakers, 31.0f, 16000.0f, 32, levels.Put()) != S_OK) return -1;
    float* data = nullptr;
    SafeArrayAccessData((*levels).parray, reinterpret_cast<void**>(&data));
    const double sum = std::accumulate(data, data + 32, 0.0);
    // The data pointer holds a lock on the array. It must be given back before the Variant goes
    // out of scope, since a locked array cannot be destroyed.
    SafeArrayUnaccessData((*levels).parray);
    return sum / 32;
}

TEST_F(SimulatorTest, TheSpectrumMovesAndFollowsTheGains) {
    auto analysis = Make<IAnalysis>(kAnalysis);
    auto eq = Make<IEQCtrl>(kEQCtrl);
    EXPECT_EQ(-1, MeanLevel(analysis.Get())) << "nothing before Start";
    ASSERT_EQ(S_OK, analysis->Start(kSpeakers));

    const double first = MeanLevel(analysis.Get());
    bool moved = false;
    // Asks again and again until the mean differs from the first one and gives up after five
    // seconds, so a slow machine does not fail and a spectrum that stands still does not hang the
    // test.
    for (const ULONGLONG until = GetTickCount64() + kMessageWait; !moved && GetTickCount64() < until;)
        moved = MeanLevel(analysis.Get()) != first;
    EXPECT_TRUE(moved);

    for (DWORD band = 0; band < 10; ++band)
        ASSERT_EQ(S_OK, eq->SetBandGain(kSpeakers, band, -15.0f));
    const double low = MeanLevel(analysis.Get());
    for (DWORD band = 0; band < 10; ++band)
        ASSERT_EQ(S_OK, eq->SetBandGain(kSpeakers, band, 15.0f));
    // The levels move by themselves, so a plain greater-than could hold by chance; the gain has to
    // lift the mean by more than 0.5.
    EXPECT_GT(MeanLevel(analysis.Get()), low + 0.5);
    ASSERT_EQ(S_OK, analysis->Stop(kSpeakers));
}

// Sends one command with its terminating null and returns the reply. Any failure of the call, not
// just a missing pipe, comes back as "no pipe".
std::string CallPipe(const char* command) {
    char reply[kPipeReplySize] = {};
    DWORD got = 0;
    if (!CallNamedPipeW(kServicePipe, const_cast<char*>(command), static_cast<DWORD>(strlen(command) + 1),
                        reply, sizeof reply, &got, NMPWAIT_USE_DEFAULT_WAIT))
        return "no pipe";
    // Reads no further than the bytes received, so a reply without a terminating null is cut off
    // correctly as well.
    return std::string(reply, strnlen(reply, got));
}

TEST_F(SimulatorTest, TheServicePipeKeepsTheTrayIconState) {
    // This call must come before an event manager exists, since creating one starts the service
    // that owns the pipe.
    EXPECT_EQ("no pipe", CallPipe("SETTRAYICON 1")) << "no service without an event manager";
    auto events = Make<IEventManager>(kEventManager);
    EXPECT_EQ("OK", CallPipe("SETTRAYICON 1"));
    EXPECT_NE("OK", CallPipe("SETTRAYICON 7"));

    auto storage = Make<IStorageCtrl>(kRegCtrl);
    const Bstr name = MakeBstr(L"HideTrayIcon");
    DWORD hidden = 0;
    // The pipe and the storage share one value: 1 sent through the pipe is read here as a hidden
    // icon, 0 further down as a visible one.
    ASSERT_EQ(S_OK, storage->GetStorageInteger(kStorageMachine, kKindTray, nullptr, name, &hidden));
    EXPECT_EQ(1u, hidden);
    EXPECT_EQ("OK", CallPipe("SETTRAYICON 0"));
    ASSERT_EQ(S_OK, storage->GetStorageInteger(kStorageMachine, kKindTray, nullptr, name, &hidden));
    EXPECT_EQ(0u, hidden);

    // Released by hand and not at the end of the test, because the next line needs the service to
    // be gone.
    events.Reset();
    EXPECT_EQ("no pipe", CallPipe("SETTRAYICON 1")) << "the service ends with the last event manager";
}

TEST_F(SimulatorTest, LiveObjectsReturnToZero) {
    {
        // The vector holds one pointer per component until the inner block ends, so the count
        // inside is exactly the length of the table and the one after it is zero.
        std::vector<ComPtr<IUnknown>> all(std::size(kAllComponents));
        for (size_t i = 0; i < all.size(); ++i)
            ASSERT_EQ(S_OK, CoCreateInstance(kAllComponents[i]->clsid, nullptr, CLSCTX_ALL,
                                             kAllComponents[i]->iid, all[i].PutVoid()))
                << ToNarrow(kAllComponents[i]->name);
        EXPECT_EQ(static_cast<LONG>(std::size(kAllComponents)), sim.LiveObjects());
    }
    EXPECT_EQ(0, sim.LiveObjects());
}

TEST_F(SimulatorTest, ARemovedComponentCannotBeCreated) {
    ASSERT_EQ(S_OK, sim.RemoveComponent(L"MixerCtrl"));
    ComPtr<IMixerCtrl> mixer;
    EXPECT_TRUE(FAILED(mixer.CreateInstance(kMixerCtrl.clsid)));
    EXPECT_FALSE(mixer);
    // With false the same call takes the removal back, and the component can be created again
    // without a reset of the machine.
    ASSERT_EQ(S_OK, sim.RemoveComponent(L"MixerCtrl", false));
    EXPECT_EQ(S_OK, mixer.CreateInstance(kMixerCtrl.clsid));

    // A bare codec has no equalizer at all.
    ASSERT_EQ(S_OK, sim.ResetMachine(L"stereo"));
    ComPtr<IEQCtrl> eq;
    EXPECT_TRUE(FAILED(eq.CreateInstance(kEQCtrl.clsid)));
}

TEST_F(SimulatorTest, TheCallLogAndTheSwitches) {
    auto mixer = Make<IMixerCtrl>(kMixerCtrl);
    auto device = Make<IDeviceCtrl>(kDeviceCtrl);
    auto eq = Make<IEQCtrl>(kEQCtrl);
    // The log is emptied after the components are made, so it holds just the three calls that
    // follow and can be compared as a whole.
    sim.ClearCalls();
    const Bstr rock = MakeBstr(L"Rock");
    mixer->SetVolume(kHeadphones, kFrontLeft, 0.5f);
    eq->LoadPreset(kSpeakers, rock);
    // Not implemented, yet logged: the log shows what was called, whatever the call returned.
    mixer->Reserved09();
    EXPECT_EQ((std::vector<std::wstring>{L"MixerCtrl::SetVolume 0x10002 0x1 0.5",
                                         L"EQCtrl::LoadPreset 0x10001 \"Rock\"", L"MixerCtrl::Reserved09"}),
              sim.Calls());
    EXPECT_EQ(E_NOTIMPL, mixer->Reserved09());

    sim.FailMethod(L"MixerCtrl::GetMute", E_ACCESSDENIED);
    DWORD mute = 0;
    EXPECT_EQ(E_ACCESSDENIED, mixer->GetMute(kSpeakers, &mute));
    // S_OK as the forced result takes the failure away again.
    sim.FailMethod(L"MixerCtrl::GetMute", S_OK);
    EXPECT_EQ(S_OK, mixer->GetMute(kSpeakers, &mute));

    // A count beyond what the panel can hold: only the capacity is written.
    sim.SetReturnValue(L"DeviceCtrl::EnumerateEndpoints", 99);
    // One entry more than the capacity passed to the call. The marker in entry 25 shows whether
    // anything was written past the 25 allowed, though the call reports 99.
    std::vector<Handle> handles(26, 0xDEAD);
    DWORD count = 0;
    ASSERT_EQ(S_OK, device->EnumerateEndpoints(25, handles.data(), &count));
    EXPECT_EQ(99u, count);
    EXPECT_EQ(0xDEADu, handles[25]);
    sim.ClearReturnValue(L"DeviceCtrl::EnumerateEndpoints");
    ASSERT_EQ(S_OK, device->EnumerateEndpoints(25, handles.data(), &count));
    // With the forced number gone, the desktop's own seven endpoints are counted.
    EXPECT_EQ(7u, count);
}

TEST_F(SimulatorTest, TheBeamFormingLibraryKeepsItsFilterPerMachine) {
    const ModuleHandle library(LoadLibraryW(L"AEQimCo64.dll"));
    ASSERT_TRUE(library);
    const auto get = reinterpret_cast<DWORD(WINAPI*)()>(GetProcAddress(library, "AEGetFilter"));
    const auto set = reinterpret_cast<DWORD(WINAPI*)(DWORD)>(GetProcAddress(library, "AESetFilter"));
    ASSERT_TRUE(get && set);
    EXPECT_EQ(1u, get());
    EXPECT_EQ(0u, set(2));
    EXPECT_EQ(2u, get());
    // 9 is refused with the same code that the getter gives on a machine without beam forming.
    EXPECT_EQ(0x80000000u, set(9));

    ASSERT_EQ(S_OK, sim.ResetMachine(L"laptop"));
    // The same function pointer as before: the library goes by the machine chosen now, not by the
    // one at its loading.
    EXPECT_EQ(0x80000000u, get()) << "the laptop has no beam forming";
}

// Runs the plug tool with the arguments and returns its exit code; 259 while it still runs.
DWORD RunPlugTool(const std::wstring& arguments) {
    const std::wstring tool = zelk::test::BinFile(L"zelkplug.exe");
    // The path is quoted, as it may contain blanks. CreateProcessW may write into the command
    // line, so it gets the string's own buffer and not a constant.
    std::wstring command = L"\"" + tool + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(tool.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return static_cast<DWORD>(-1);
    // Both handles of a new process belong to the caller, the thread's too, though it is not used.
    const KernelHandle child(process.hProcess), thread(process.hThread);
    // Meanwhile the posted jack event waits in this thread's queue.
    WaitForSingleObject(child, kMessageWait);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(child, &code);
    return code;
}

TEST_F(SimulatorTest, ThePlugToolReachesARunningPanelAndSaysWhatItCannotDo) {
    // No event manager, so no panel: nothing to plug into, nothing to list.
    EXPECT_EQ(RunPlugTool(L"front-green headphone"), 3u);
    EXPECT_EQ(RunPlugTool(L""), 3u);

    const Window window;
    auto events = Make<IEventManager>(kEventManager);
    ASSERT_EQ(S_OK, events->RegisterWindow(window.Get()));
    // 0 is done, 1 an unknown jack or device, 2 a missing device. Only the last row plugs
    // anything, so the one jack event read afterwards belongs to it.
    const struct {
        const wchar_t* arguments;
        DWORD code;
    } rows[] = {
        {L"", 0},
        {L"front-grene headphone", 1},
        {L"front-green toaster", 1},
        {L"front-green", 2},
        {L"front-green headphone", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(RunPlugTool(row.arguments), row.code) << row.arguments;

    const auto jack = window.Await(WM_JACK_EVENT, kMessageWait);
    ASSERT_TRUE(jack);
    EXPECT_EQ(static_cast<LPARAM>(kFrontGreen), jack->lParam);
}

// The laptop's headphone jack takes over from its speakers. The service announces the redirected
// headphone when it comes or goes, and only then: with the pop-ups off a microphone there is taken for
// a microphone and redirects nothing; with them on the jack stays a headphone jack until the question
// is answered. Each step is a plug of the tool of ./dev plug, following the one before.
TEST_F(SimulatorTest, TheRedirectedHeadphoneIsAnnouncedOnlyWhenItComesOrGoes) {
    constexpr Handle kLaptopSpeakers = 0x10001;
    ASSERT_EQ(S_OK, sim.ResetMachine(L"laptop"));
    const Window window;
    auto events = Make<IEventManager>(kEventManager);
    auto storage = Make<IStorageCtrl>(kRegCtrl);
    auto device = Make<IDeviceCtrl>(kDeviceCtrl);
    ASSERT_EQ(S_OK, events->RegisterWindow(window.Get()));
    const Bstr popups = MakeBstr(L"ShowEventDialog");
    // A step is announced exactly when its last number differs from the one before, starting from
    // 0. With pop-ups off, headphone then microphone goes from 1 to 0 and is announced; with them
    // on the same pair stays at 1 and is not. The second headphone in a row changes nothing
    // either.
    const struct {
        DWORD popups;
        const wchar_t* device;
        bool announced;    // a device event follows the jack event
        DWORD redirected;  // what the speakers' endpoint says of its headphone afterwards
    } steps[] = {
        {0, L"mic", false, 0},      {0, L"none", false, 0},     {0, L"headphone", true, 1},
        {0, L"mic", true, 0},       {0, L"headphone", true, 1}, {0, L"headphone", false, 1},
        {0, L"none", true, 0},      {1, L"mic", true, 1},       {1, L"none", true, 0},
        {1, L"headphone", true, 1}, {1, L"mic", false, 1},      {1, L"none", true, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "pop-ups " << step.popups << ", " << ToNarrow(step.device));
        ASSERT_EQ(S_OK, storage->SetStorageInteger(kStorageShared, kKindWord, nullptr, popups, step.popups));
        // The tool has ended when this returns, so the setting written before it was in force for
        // the whole plug.
        ASSERT_EQ(RunPlugTool(std::wstring(L"headphone ") + step.device), 0u);
        ASSERT_TRUE(window.Await(WM_JACK_EVENT, kMessageWait));
        // Both messages are posted before the tool hears its answer.
        EXPECT_EQ(window.Await(WM_DEVICE_EVENT).has_value(), step.announced);
        DWORD has = 0, plugged = 99;
        ASSERT_EQ(S_OK, device->HasSlavedDevice(kLaptopSpeakers, &has, &plugged));
        // The endpoint has a redirected headphone at every step; only whether it is plugged
        // changes.
        EXPECT_EQ(has, 1u);
        EXPECT_EQ(plugged, step.redirected);
    }
}

}  // namespace
