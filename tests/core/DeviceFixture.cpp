#include "tests/core/DeviceFixture.h"

#include <oleauto.h>

#include "platform/Com.h"

namespace zelk::test {

namespace {

// The simulator's control entry, reached in the module that COM loads.
struct ControlEntry {
    HRESULT(WINAPI* reset)(const wchar_t*) = nullptr;
    BSTR(WINAPI* callLog)() = nullptr;
    void(WINAPI* clearCallLog)() = nullptr;
    void(WINAPI* failMethod)(const wchar_t*, HRESULT) = nullptr;
    void(WINAPI* setReturnValue)(const wchar_t*, double) = nullptr;

    template <class F>
    static void Find(HMODULE module, const char* name, F& function) {
        function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }
    static const ControlEntry& Get() {
        static const ControlEntry entry = [] {
            ControlEntry e;
            const HMODULE module = LoadLibraryW(L"zelksim.dll");
            Find(module, "SimResetMachine", e.reset);
            Find(module, "SimCallLog", e.callLog);
            Find(module, "SimClearCallLog", e.clearCallLog);
            Find(module, "SimFailMethod", e.failMethod);
            Find(module, "SimSetReturnValue", e.setReturnValue);
            return e;
        }();
        return entry;
    }
};

template <class T>
void Create(ComPtr<T>& holder, const driver::ComponentId& id) {
    ASSERT_HRESULT_SUCCEEDED(holder.CreateInstance(id.clsid)) << "cannot create a component";
}

}  // namespace

void DeviceTest::Open(const wchar_t* machine, std::initializer_list<Part> parts) {
    const auto& entry = ControlEntry::Get();
    ASSERT_TRUE(entry.reset && entry.callLog && entry.clearCallLog) << "no simulator";
    ASSERT_HRESULT_SUCCEEDED(entry.reset(machine));
    m_app = std::make_unique<CZelkCPLApp>();
    auto& c = m_app->m_components;
    for (const Part part : parts) {
        switch (part) {
            case Part::Device:
                Create(c.m_spDeviceCtrl, driver::kDeviceCtrl);
                break;
            case Part::Ports:
                Create(c.m_spPortConfig, driver::kPortConfig);
                break;
            case Part::Events:
                Create(c.m_spEventManager, driver::kEventManager);
                break;
            case Part::Dolby:
                Create(c.m_spDolbyMSCtrls, driver::kDolbyMSCtrls);
                break;
            case Part::Bass:
                Create(c.m_spBassMgr, driver::kBassMgrHDA2);
                break;
            case Part::Eq:
                Create(c.m_spEQCtrl, driver::kEQCtrl);
                break;
            case Part::Analysis:
                Create(c.m_spAnalysis, driver::kAnalysis);
                break;
            case Part::Mixer:
                Create(c.m_spMixerCtrl, driver::kMixerCtrl);
                break;
            case Part::Properties:
                Create(c.m_spEndpointPropertyCtrl, driver::kEndpointPropertyCtrl);
                break;
            case Part::Monitor:
                Create(c.m_spInputMonitor, driver::kInputMonitor);
                break;
        }
    }
    entry.clearCallLog();
}

void DeviceTest::OpenAll(const wchar_t* machine) {
    Open(machine, {Part::Device, Part::Ports, Part::Events, Part::Dolby, Part::Bass, Part::Eq, Part::Analysis,
                   Part::Mixer, Part::Properties, Part::Monitor});
}

std::vector<std::string> DeviceTest::Calls() {
    const auto& entry = ControlEntry::Get();
    const Bstr log(entry.callLog());
    entry.clearCallLog();
    std::vector<std::string> lines;
    std::string line;
    for (const wchar_t c : ToString(log)) {
        if (c == L'\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> DeviceTest::Calls(const std::string& prefix) {
    std::vector<std::string> matching;
    for (auto& line : Calls())
        if (line.starts_with(prefix)) matching.push_back(line);
    return matching;
}

void DeviceTest::Fail(const wchar_t* method, HRESULT result) {
    ControlEntry::Get().failMethod(method, result);
}

void DeviceTest::Answer(const wchar_t* method, double value) {
    ControlEntry::Get().setReturnValue(method, value);
}

}  // namespace zelk::test
