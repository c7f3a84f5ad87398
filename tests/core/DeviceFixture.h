// A fresh simulated machine, an application object on it with the components a test asks for, and the
// driver calls that reached the simulator since.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/App.h"
#include "tests/support/Simulator.h"

namespace zelk::test {

// The components the application object creates as it starts.
enum class Part { Device, Ports, Events, Dolby, Bass, Eq, Analysis, Mixer, Properties, Monitor };

class DeviceTest : public testing::Test {
  protected:
    // Resets the machine, builds the application object and creates the components.
    void Open(const wchar_t* machine, std::initializer_list<Part> parts, bool required = true);
    // Every component that the machine has.
    void OpenAll(const wchar_t* machine);

    // The calls since the last look, one "Component::Method arguments" text each; the log starts again.
    std::vector<std::string> Calls();
    // Only the calls whose text begins with the prefix.
    std::vector<std::string> Calls(const std::string& prefix);

    // Switches of the simulator: a method fails with the result, or its main output reads as the value.
    void Fail(const wchar_t* method, HRESULT result) { m_sim.FailMethod(method, result); }
    void Answer(const wchar_t* method, double value) { m_sim.SetReturnValue(method, value); }

    Simulator m_sim;
    std::unique_ptr<CZelkCPLApp> m_app;
};

}  // namespace zelk::test
