// The test control entry (see SimControl.h).
#include "sim/SimControl.h"

#include <oleauto.h>

#include <string>

#include "core/driver/Service.h"
#include "sim/BeamForming.h"
#include "sim/Computer.h"
#include "sim/Service.h"

using zelk::sim::Computer;

namespace {

// Null turns into the empty string here, so the entries that use it need no null check of their
// own and treat both the same.
std::wstring TextOf(const wchar_t* text) {
    return text ? std::wstring(text) : std::wstring();
}

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    // Works on UTF-16 units, so a character outside the basic plane, stored as a surrogate pair,
    // becomes two question marks.
    for (wchar_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

// Sends one command over the pipe of the running panel's simulator; false when no panel runs.
bool AskRunningPanel(const std::string& command, std::string& reply) {
    // Zero-filled, and the call below is offered one byte less than the array holds.
    char answer[zelk::driver::kPipeReplySize] = {};
    DWORD got = 0;
    // Connects, writes, reads one reply and closes in a single call. The length sent counts the
    // command's terminating zero. Whatever makes the call fail is reported as false.
    if (!CallNamedPipeW(zelk::sim::kPlugPipe, const_cast<char*>(command.c_str()),
                        static_cast<DWORD>(command.size() + 1), answer, sizeof answer - 1, &got,
                        NMPWAIT_USE_DEFAULT_WAIT))
        return false;
    reply.assign(answer, got);
    // The reply may carry its terminating zero.
    if (const size_t end = reply.find('\0'); end != std::string::npos) reply.resize(end);
    // From here the reply is plain text: the bytes "OK" and a zero arrive as three and leave as a
    // string of length two.
    return true;
}

}  // namespace

extern "C" {

HRESULT WINAPI SimChooseMachine(const wchar_t* name) {
    return name ? Computer::Get().Choose(name) : E_POINTER;
}

HRESULT WINAPI SimResetMachine(const wchar_t* name) {
    return name ? Computer::Get().Reset(name) : E_POINTER;
}

BSTR WINAPI SimCallLog() {
    // The lines are joined with a newline between them and none at the end. The caller owns the
    // returned string and frees it with SysFreeString.
    std::wstring joined;
    for (const auto& line : Computer::Get().TakeLog(false)) {
        if (!joined.empty()) joined += L'\n';
        joined += line;
    }
    return SysAllocStringLen(joined.data(), static_cast<UINT>(joined.size()));
}

void WINAPI SimClearCallLog() {
    Computer::Get().ClearLog();
}

// The name isn't checked against the known components: any non-null name gives S_OK.
HRESULT WINAPI SimRemoveComponent(const wchar_t* component, BOOL removed) {
    if (!component) return E_POINTER;
    Computer::Get().SetRemoved(component, removed != FALSE);
    return S_OK;
}

void WINAPI SimFailMethod(const wchar_t* method, HRESULT result) {
    Computer::Get().SetFault(TextOf(method), result);
}

void WINAPI SimSpareMethod(const wchar_t* method, BOOL spared) {
    Computer::Get().SetSpared(TextOf(method), spared != FALSE);
}

// What the number means is up to the method named: DeviceCtrl's two format queries take it as a
// count of bytes.
void WINAPI SimSetReturnValue(const wchar_t* method, double value) {
    Computer::Get().SetOverride(TextOf(method), value);
}

void WINAPI SimClearReturnValue(const wchar_t* method) {
    Computer::Get().SetOverride(TextOf(method), std::nullopt);
}

// The switch is atomic, so it's set without taking the computer's mutex.
void WINAPI SimAnswerNonsense(BOOL on) {
    Computer::Get().nonsense = on != FALSE;
}

// An unknown port and an unknown device give the same E_INVALIDARG.
HRESULT WINAPI SimPlugJack(DWORD port, const wchar_t* device) {
    return Computer::Get().Plug(port, TextOf(device)) ? S_OK : E_INVALIDARG;
}

HRESULT WINAPI SimSetVolume(DWORD handle, DWORD channel, float level) {
    Computer& computer = Computer::Get();
    // The range test is written as a negated "inside", so that a NaN, which fails both
    // comparisons, is refused too.
    if (!computer.GetMachine().FindEndpoint(handle) || !(level >= 0.0f && level <= 1.0f)) return E_INVALIDARG;
    // Stored before the message goes out, so a window that reads the level back on hearing of the
    // change finds the new one.
    computer.Write(zelk::sim::StateKey(L"volume", handle, channel), level);
    computer.PostControlChange(handle, channel, level);
    return S_OK;
}

// Only sends: no stored state changes. For a control change, wParam is the endpoint handle and
// lParam the channel, and the level passed along is 0. Other messages go to the event manager's
// windows with their parameters as given.
HRESULT WINAPI SimPostServiceMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    Computer& computer = Computer::Get();
    if (message == zelk::driver::WM_CONTROL_CHANGE)
        computer.PostControlChange(static_cast<DWORD>(wParam), static_cast<DWORD>(lParam), 0.0f);
    else
        computer.PostEvent(message, wParam, lParam);
    return S_OK;
}

LONG WINAPI SimLiveObjects() {
    return Computer::Get().liveObjects;
}

DWORD WINAPI SimRegisteredWindows() {
    return static_cast<DWORD>(Computer::Get().WindowCount());
}

HRESULT WINAPI SimPlugFromOutside(const wchar_t* jack, const wchar_t* device) {
    if (!jack) return E_POINTER;
    // A null device is sent as "none": for a jack called rear the command reads "PLUG rear none".
    const std::string command = "PLUG " + Narrow(jack) + " " + Narrow(device ? device : L"none");
    std::string reply;
    if (!AskRunningPanel(command, reply)) return zelk::sim::kNoPanel;
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix "OK".
    if (reply.rfind("OK", 0) == 0) return S_OK;
    // Of the refusals, only the one that speaks of an unknown jack has a code of its own.
    return reply.find("unknown jack") != std::string::npos ? zelk::sim::kUnknownJack : E_INVALIDARG;
}

BSTR WINAPI SimJacksFromOutside() {
    std::string reply;
    if (!AskRunningPanel("JACKS", reply) || reply.rfind("OK", 0) != 0) return nullptr;
    // The first line is the status and the rest is the list: "OK\na\nb" gives "a\nb". A bare "OK"
    // gives an empty string, which callers can tell from the null of a failed request.
    const size_t firstLine = reply.find('\n');
    const std::string list = firstLine == std::string::npos ? std::string() : reply.substr(firstLine + 1);
    const std::wstring wide(list.begin(), list.end());
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}
}

extern "C" DWORD WINAPI SimBeamForming(const wchar_t* function, DWORD value) {
    return function ? zelk::sim::AnswerBeamForming(function, value) : zelk::sim::kBeamNotAvailable;
}
