/*
 * Reaches the simulator through functions looked up by name at run time, so the tests need no
 * import library for it. Each call finds its export afresh through Find and then forwards its
 * arguments; no function pointer is kept, so none can dangle after Unload. When the lookup gives
 * null, the calls that return HRESULT answer E_NOTIMPL, the queries return a fixed fallback, and
 * the switches do nothing.
 */
#include "tests/support/Simulator.h"

#include <oleauto.h>

#include "platform/Com.h"
#include "sim/SimControl.h"

namespace zelk::test {

// A bare name matches a module of that name already in the process, so this adds a reference to
// that copy instead of loading a second one.
Simulator::Simulator() : m_module(LoadLibraryW(L"zelksim.dll")) {}

void Simulator::Unload() {
    m_module.Reset();
}

// Null covers both a library that did not load and a missing export, so callers need one check.
// The cast is unchecked: the type given must match the export's parameters and calling convention
// exactly.
template <class Function>
Function Simulator::Find(const char* name) const {
    return m_module ? reinterpret_cast<Function>(GetProcAddress(m_module, name)) : nullptr;
}

HRESULT Simulator::ChooseMachine(const std::wstring& name) {
    const auto call = Find<HRESULT(WINAPI*)(const wchar_t*)>("SimChooseMachine");
    return call ? call(name.c_str()) : E_NOTIMPL;
}

HRESULT Simulator::ResetMachine(const std::wstring& name) {
    const auto call = Find<HRESULT(WINAPI*)(const wchar_t*)>("SimResetMachine");
    return call ? call(name.c_str()) : E_NOTIMPL;
}

std::vector<std::wstring> Simulator::Calls() {
    const auto call = Find<BSTR(WINAPI*)()>("SimCallLog");
    if (!call) return {};
    const Bstr log(call());
    const std::wstring text = ToString(log);
    std::vector<std::wstring> lines;
    size_t start = 0;
    // Splits at line feeds: "a\nb\n" gives "a" and "b" with no empty entry at the end, while
    // "a\n\nb" keeps the empty line between them.
    while (start < text.size()) {
        const size_t end = text.find(L'\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return lines;
}

void Simulator::ClearCalls() {
    if (const auto call = Find<void(WINAPI*)()>("SimClearCallLog")) call();
}

HRESULT Simulator::RemoveComponent(const std::wstring& component, bool removed) {
    const auto call = Find<HRESULT(WINAPI*)(const wchar_t*, BOOL)>("SimRemoveComponent");
    return call ? call(component.c_str(), removed) : E_NOTIMPL;
}

void Simulator::FailMethod(const std::wstring& method, HRESULT result) {
    if (const auto call = Find<void(WINAPI*)(const wchar_t*, HRESULT)>("SimFailMethod"))
        call(method.c_str(), result);
}

void Simulator::SetReturnValue(const std::wstring& method, double value) {
    if (const auto call = Find<void(WINAPI*)(const wchar_t*, double)>("SimSetReturnValue"))
        call(method.c_str(), value);
}

void Simulator::ClearReturnValue(const std::wstring& method) {
    if (const auto call = Find<void(WINAPI*)(const wchar_t*)>("SimClearReturnValue")) call(method.c_str());
}

void Simulator::FailEveryMethod(HRESULT result) {
    // The special name takes the place of a method name, so this goes through the same export as a
    // single failure.
    FailMethod(sim::kEveryMethod, result);
}

void Simulator::AnswerNonsense(bool on) {
    if (const auto call = Find<void(WINAPI*)(BOOL)>("SimAnswerNonsense")) call(on);
}

void Simulator::SpareMethod(const std::wstring& method, bool spared) {
    if (const auto call = Find<void(WINAPI*)(const wchar_t*, BOOL)>("SimSpareMethod"))
        call(method.c_str(), spared);
}

HRESULT Simulator::PlugJack(DWORD port, const std::wstring& device) {
    const auto call = Find<HRESULT(WINAPI*)(DWORD, const wchar_t*)>("SimPlugJack");
    return call ? call(port, device.c_str()) : E_NOTIMPL;
}

HRESULT Simulator::PostServiceMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto call = Find<HRESULT(WINAPI*)(UINT, WPARAM, LPARAM)>("SimPostServiceMessage");
    return call ? call(message, wParam, lParam) : E_NOTIMPL;
}

HRESULT Simulator::SetVolume(DWORD handle, DWORD channel, float level) {
    const auto call = Find<HRESULT(WINAPI*)(DWORD, DWORD, float)>("SimSetVolume");
    return call ? call(handle, channel, level) : E_NOTIMPL;
}

LONG Simulator::LiveObjects() {
    const auto call = Find<LONG(WINAPI*)()>("SimLiveObjects");
    // -1 cannot be mistaken for a count, so a test that expects 0 live objects fails when the
    // library is absent.
    return call ? call() : -1;
}

DWORD Simulator::RegisteredWindows() {
    const auto call = Find<DWORD(WINAPI*)()>("SimRegisteredWindows");
    return call ? call() : 0;
}

}  // namespace zelk::test
