// The whole panel against a driver that lets it down: each component missing in turn, every call
// failing, and answers that make no sense. Every page is visited and operated; the process must not
// fault or hang, and no stored setting may be lost.
#include <gtest/gtest.h>

#include <set>

#include "core/driver/DriverIds.h"
#include "sim/SimControl.h"
#include "tests/support/Panel.h"

namespace zelk {
namespace {

// The names of the values that the machine keeps in its stored state.
std::set<std::wstring> StoredNames(const std::wstring& machine) {
    std::set<std::wstring> names;
    RegKey key;
    const std::wstring path = std::wstring(sim::kStateRoot) + L"\\" + machine;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS) return names;
    wchar_t name[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(std::size(name));
        if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace(name, length);
    }
    return names;
}

// The start-up's vendor query and the endpoint list that it picks the endpoint to ask about from:
// while the query fails, the panel does not open.
constexpr const wchar_t* kVendorQuery[] = {L"DeviceCtrl::EnumerateEndpoints", L"DeviceCtrl::GetEndpointType",
                                           L"DeviceCtrl::GetDefaultEndpoint",
                                           L"DeviceCtrl::GetDeviceVendorId"};

void SpareVendorQuery(test::Simulator& sim, bool spared) {
    for (const wchar_t* method : kVendorQuery)
        sim.SpareMethod(method, spared);
}

// Every call fails, or every answer is nonsense, but for the vendor query when it is spared.
void FailEveryCall(test::Simulator& sim, bool spareVendor) {
    sim.FailEveryMethod(E_FAIL);
    SpareVendorQuery(sim, spareVendor);
}
void AnswerNonsenseToEveryCall(test::Simulator& sim, bool spareVendor) {
    sim.AnswerNonsense(true);
    SpareVendorQuery(sim, spareVendor);
}

// The machines whose layouts and rules take other paths through the pages.
const std::vector<const wchar_t*> kEveryPath{L"desktop", L"laptop"};

struct Trouble {
    std::string name;
    void (*apply)(test::Simulator&, const wchar_t* component);
    const wchar_t* component = nullptr;
    // Whether the panel opens all the same: the start-up gives up only without the port or the event
    // component, or when the driver cannot be reached.
    bool opens = true;
    // A missing component is tried on the machine with everything; the faults of every call also on
    // the laptop.
    std::vector<const wchar_t*> machines{L"desktop"};
    // Whether the trouble begins once the window is open rather than before the start-up.
    bool onceOpen = false;
};

std::vector<Trouble> AllTroubles() {
    std::vector<Trouble> troubles;
    for (const auto* component : driver::kAllComponents) {
        std::string name = "Without";
        for (const wchar_t* c = component->name; *c; ++c)
            name += static_cast<char>(*c);
        const bool required = component == &driver::kPortConfig || component == &driver::kEventManager;
        troubles.push_back({name,
                            [](test::Simulator& sim, const wchar_t* which) { sim.RemoveComponent(which); },
                            component->name, !required});
    }
    // These end at the vendor query, which says that there is no driver: it fails, or it is asked about
    // an endpoint that the driver itself made up.
    troubles.push_back({"EveryCallFailing",
                        [](test::Simulator& sim, const wchar_t*) { FailEveryCall(sim, false); }, nullptr,
                        false, kEveryPath});
    troubles.push_back({"NonsenseAnswers",
                        [](test::Simulator& sim, const wchar_t*) { AnswerNonsenseToEveryCall(sim, false); },
                        nullptr, false, kEveryPath});
    // The vendor query answers truly, so the panel opens on a driver that fails or lies in every other
    // call: from the start-up on, or from the moment the window is open, so that every page reads it.
    const auto failing = [](test::Simulator& sim, const wchar_t*) { FailEveryCall(sim, true); };
    const auto lying = [](test::Simulator& sim, const wchar_t*) { AnswerNonsenseToEveryCall(sim, true); };
    troubles.push_back({"EveryOtherCallFailing", failing, nullptr, true, kEveryPath});
    troubles.push_back({"NonsenseAnswersButTheVendorQuery", lying, nullptr, true, kEveryPath});
    troubles.push_back({"EveryCallFailingOnceOpen", failing, nullptr, true, kEveryPath, true});
    troubles.push_back({"NonsenseAnswersOnceOpen", lying, nullptr, true, kEveryPath, true});
    return troubles;
}

class Robustness : public testing::TestWithParam<Trouble> {};

TEST_P(Robustness, EveryPageSurvivesAndNothingStoredIsLost) {
    for (const wchar_t* machine : GetParam().machines) {
        test::Panel panel(machine);
        // Settings of an earlier run, so that there is something to lose.
        ASSERT_TRUE(panel.Open());
        panel.Exit();
        const std::set<std::wstring> before = StoredNames(machine);
        ASSERT_FALSE(before.empty());

        if (!GetParam().onceOpen) GetParam().apply(panel.Sim(), GetParam().component);
        const bool opened = panel.Open();
        EXPECT_EQ(opened, GetParam().opens) << "on the " << testing::PrintToString(machine);
        if (opened) {
            if (GetParam().onceOpen) GetParam().apply(panel.Sim(), GetParam().component);
            panel.OperateEveryPage();
            panel.Exit();
        } else {
            panel.TakeMessageBoxes();  // a start-up that gives up says so in a message box
        }

        panel.Sim().FailEveryMethod(S_OK);
        panel.Sim().AnswerNonsense(false);
        SpareVendorQuery(panel.Sim(), false);
        if (GetParam().component) panel.Sim().RemoveComponent(GetParam().component, false);
        const std::set<std::wstring> after = StoredNames(machine);
        for (const auto& name : before)
            EXPECT_TRUE(after.contains(name))
                << "lost on the " << testing::PrintToString(machine) << ": " << testing::PrintToString(name);
        // What the troubled run stored does not keep the panel from opening.
        EXPECT_TRUE(panel.Open());
    }
}

INSTANTIATE_TEST_SUITE_P(Troubles, Robustness, testing::ValuesIn(AllTroubles()),
                         [](const testing::TestParamInfo<Trouble>& info) { return info.param.name; });

}  // namespace
}  // namespace zelk
