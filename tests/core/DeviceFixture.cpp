/*
 * Builds the simulated machine and the application object for a device test and hands out the log
 * of driver calls. Open resets the machine, creates the chosen components through a table indexed
 * by Part, then empties the log, so a test sees only the calls it causes itself. Calls drains that
 * same log, so a call can be looked at once.
 */
#include "tests/core/DeviceFixture.h"
#include "tests/support/AppComponents.h"

namespace zelk::test {

namespace {

using Creator = HRESULT (*)(Components&);

// Holder and component id are template arguments, so each instantiation fits the plain function
// pointer type of the table.
template <auto Member, const driver::ComponentId& Id>
HRESULT Create(Components& components) {
    return (components.*Member).CreateInstance(Id.clsid);
}

// By Part.
constexpr Creator kCreators[] = {
    &Create<&Components::m_spDeviceCtrl, driver::kDeviceCtrl>,
    &Create<&Components::m_spPortConfig, driver::kPortConfig>,
    &Create<&Components::m_spEventManager, driver::kEventManager>,
    &Create<&Components::m_spDolbyMSCtrls, driver::kDolbyMSCtrls>,
    &Create<&Components::m_spBassMgr, driver::kBassMgrHDA2>,
    &Create<&Components::m_spEQCtrl, driver::kEQCtrl>,
    &Create<&Components::m_spAnalysis, driver::kAnalysis>,
    &Create<&Components::m_spMixerCtrl, driver::kMixerCtrl>,
    &Create<&Components::m_spEndpointPropertyCtrl, driver::kEndpointPropertyCtrl>,
    &Create<&Components::m_spInputMonitor, driver::kInputMonitor>,
};

}  // namespace

// A failed assertion returns from this function only, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void DeviceTest::Open(const wchar_t* machine, std::initializer_list<Part> parts, bool required) {
    ASSERT_TRUE(m_sim.Loaded()) << "no simulator";
    ASSERT_HRESULT_SUCCEEDED(m_sim.ResetMachine(machine));
    m_app = std::make_unique<CZelkCPLApp>();
    for (const Part part : parts) {
        // A component that the machine lacks stays null, as the start-up leaves it.
        const HRESULT hr = kCreators[static_cast<int>(part)](test::ComponentsOf(*m_app));
        // With required false a failed creation is passed over, which lets OpenAll ask every
        // machine for the full set.
        if (required) {
            ASSERT_HRESULT_SUCCEEDED(hr) << "cannot create component " << static_cast<int>(part);
        }
    }
    m_sim.ClearCalls();
}

void DeviceTest::OpenAll(const wchar_t* machine) {
    Open(machine,
         {Part::Device, Part::Ports, Part::Events, Part::Dolby, Part::Bass, Part::Eq, Part::Analysis,
          Part::Mixer, Part::Properties, Part::Monitor},
         false);
}

std::vector<std::string> DeviceTest::Calls() {
    std::vector<std::string> lines;
    for (const auto& call : m_sim.Calls())
        lines.emplace_back(call.begin(), call.end());  // the log is plain ASCII
    m_sim.ClearCalls();
    return lines;
}

std::vector<std::string> DeviceTest::Calls(const std::string& prefix) {
    std::vector<std::string> matching;
    // The whole log is drained here, so calls that do not match the prefix are lost for later
    // looks too.
    for (auto& line : Calls())
        if (line.starts_with(prefix)) matching.push_back(line);
    return matching;
}

}  // namespace zelk::test
