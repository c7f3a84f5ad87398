#include "tests/core/DeviceFixture.h"

namespace zelk::test {

namespace {

// A component that a machine lacks stays null, as the start-up leaves it; only a required one fails the test.
template <class T>
void Create(ComPtr<T>& holder, const driver::ComponentId& id, bool required) {
    const HRESULT hr = holder.CreateInstance(id.clsid);
    if (required) {
        ASSERT_HRESULT_SUCCEEDED(hr) << "cannot create a component";
    }
}

}  // namespace

void DeviceTest::Open(const wchar_t* machine, std::initializer_list<Part> parts, bool required) {
    ASSERT_TRUE(m_sim.Loaded()) << "no simulator";
    ASSERT_HRESULT_SUCCEEDED(m_sim.ResetMachine(machine));
    m_app = std::make_unique<CZelkCPLApp>();
    auto& c = m_app->m_components;
    for (const Part part : parts) {
        switch (part) {
            case Part::Device:
                Create(c.m_spDeviceCtrl, driver::kDeviceCtrl, required);
                break;
            case Part::Ports:
                Create(c.m_spPortConfig, driver::kPortConfig, required);
                break;
            case Part::Events:
                Create(c.m_spEventManager, driver::kEventManager, required);
                break;
            case Part::Dolby:
                Create(c.m_spDolbyMSCtrls, driver::kDolbyMSCtrls, required);
                break;
            case Part::Bass:
                Create(c.m_spBassMgr, driver::kBassMgrHDA2, required);
                break;
            case Part::Eq:
                Create(c.m_spEQCtrl, driver::kEQCtrl, required);
                break;
            case Part::Analysis:
                Create(c.m_spAnalysis, driver::kAnalysis, required);
                break;
            case Part::Mixer:
                Create(c.m_spMixerCtrl, driver::kMixerCtrl, required);
                break;
            case Part::Properties:
                Create(c.m_spEndpointPropertyCtrl, driver::kEndpointPropertyCtrl, required);
                break;
            case Part::Monitor:
                Create(c.m_spInputMonitor, driver::kInputMonitor, required);
                break;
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
    for (auto& line : Calls())
        if (line.starts_with(prefix)) matching.push_back(line);
    return matching;
}

}  // namespace zelk::test
