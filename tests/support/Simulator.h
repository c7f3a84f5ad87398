// The test side of the simulator's control entry: loads the same zelksim.dll that COM loads and
// offers its exports as typed calls. Every call is harmless when the library could not be loaded.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/Owner.h"

namespace zelk::test {

class Simulator {
  public:
    Simulator();
    bool Loaded() const { return static_cast<bool>(m_module); }
    // Lets the library go; a fresh load may follow once COM holds it no longer either.
    void Unload();

    HRESULT ChooseMachine(const std::wstring& name);
    // The machine as its file describes it: stored state, call log and switches cleared.
    HRESULT ResetMachine(const std::wstring& name = L"desktop");

    std::vector<std::wstring> Calls();
    void ClearCalls();

    HRESULT RemoveComponent(const std::wstring& component, bool removed = true);
    void FailMethod(const std::wstring& method, HRESULT result);
    void SetReturnValue(const std::wstring& method, double value);
    void ClearReturnValue(const std::wstring& method);
    // Every method answers the result; S_OK ends it.
    void FailEveryMethod(HRESULT result);
    // Every output is nonsense while on.
    void AnswerNonsense(bool on);
    // The method answers truly whatever FailEveryMethod and AnswerNonsense say.
    void SpareMethod(const std::wstring& method, bool spared = true);

    HRESULT PlugJack(DWORD port, const std::wstring& device);
    HRESULT PostServiceMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Another program changes a level of the endpoint, and the service announces it.
    HRESULT SetVolume(DWORD handle, DWORD channel, float level);

    LONG LiveObjects();
    DWORD RegisteredWindows();

  private:
    template <class Function>
    Function Find(const char* name) const;

    ModuleHandle m_module;
};

}  // namespace zelk::test
