// The simulator's own control entry for tests and tools: exports of zelksim.dll that the panel never
// calls. Load the same module that COM loads ("zelksim.dll") and look these up by name.
//
// Call log lines name the component and the method as "MixerCtrl::SetVolume 0x10002 0x1 0.5": 32-bit
// codes and handles in hexadecimal, signed values in decimal, floats with %g, texts in double quotes
// (null for none), blocks and arrays as [N bytes]; output arguments are not written. Every interface
// method is logged, reserved slots included, before any switch acts.
#pragma once

#include <windows.h>

namespace zelk::sim {

// Jack events: WM_JACK_EVENT carries one of these and the port id.
inline constexpr WPARAM kJackUnplugged = 0;
inline constexpr WPARAM kJackPlugged = 1;
// Device events: WM_DEVICE_EVENT when a redirected headphone comes or goes.
inline constexpr WPARAM kDeviceRedirected = 1;

// What WM_CONTROL_CHANGE points to: allocated with CoTaskMemAlloc, freed by the receiver.
struct ControlChangeBlock {
    DWORD size;
    DWORD handle;
    DWORD control;  // a mixer channel bit or the master 0x40000 for levels, or one of the codes below
    float value;
};
inline constexpr DWORD kControlMute = 0x10000000;
inline constexpr DWORD kControlMicBoost = 0x20000000;

// Where each machine's changed state is kept: a key of this name under HKEY_CURRENT_USER.
inline constexpr wchar_t kStateRoot[] = L"Software\\Zelk Simulator\\Machines";

// The method name of SimFailMethod that stands for every method.
inline constexpr wchar_t kEveryMethod[] = L"*";

// The pipe of ./dev plug, and its commands in 8-bit text: "PLUG JACK DEVICE" and "JACKS".
inline constexpr wchar_t kPlugPipe[] = L"\\\\.\\pipe\\zelksim";
// What the plug tool hears besides S_OK and E_INVALIDARG: the Win32 errors "no process is on the other
// end of the pipe" and "element not found" as HRESULTs.
inline constexpr HRESULT kNoPanel = static_cast<HRESULT>(0x800700E9);
inline constexpr HRESULT kUnknownJack = static_cast<HRESULT>(0x80070490);

}  // namespace zelk::sim

extern "C" {

// Makes the machine current; Reset also clears its stored state back to the machine file, the call
// log and every switch below. E_INVALIDARG for a name that no machine file has.
HRESULT WINAPI SimChooseMachine(const wchar_t* name);
HRESULT WINAPI SimResetMachine(const wchar_t* name);

// The call log, one line per call joined with '\n'; the caller frees the text with SysFreeString.
BSTR WINAPI SimCallLog();
void WINAPI SimClearCallLog();

// A removed component cannot be created (CoCreateInstance fails) until it is restored. Removing
// "VexaSV" stops the service: no event manager created after that opens its command pipe.
HRESULT WINAPI SimRemoveComponent(const wchar_t* component, BOOL removed);
// Every call of "Component::Method" (of every method, for "*") answers the result; S_OK ends the
// fault. A fault of the method itself goes before that of every method.
void WINAPI SimFailMethod(const wchar_t* method, HRESULT result);
// A spared "Component::Method" answers truly, whatever the fault of every method and the nonsense say.
void WINAPI SimSpareMethod(const wchar_t* method, BOOL spared);
// The method's main output (a count, a level, a flag) reads as the value; ClearReturnValue ends it.
// A format read answers that many bytes: its records cut, or filled out with zeros.
void WINAPI SimSetReturnValue(const wchar_t* method, double value);
void WINAPI SimClearReturnValue(const wchar_t* method);
// While on, every output is nonsense: counts and codes at their type's maximum, levels NaN, names of
// thousands of characters, VARIANTs of the wrong type.
void WINAPI SimAnswerNonsense(BOOL on);

// As the service would: a device goes into a jack (L"headphone", L"speaker", L"mic", L"line",
// L"spdif") or out of it (L"none" or null), and the registered windows hear of it.
HRESULT WINAPI SimPlugJack(DWORD port, const wchar_t* device);
// As the service would when another program changes a level: the endpoint's channel (a mixer channel
// bit, or the master 0x40000) takes the level, and its registered windows hear of it.
HRESULT WINAPI SimSetVolume(DWORD handle, DWORD channel, float level);
// Posts a service message to the event manager's windows; WM_CONTROL_CHANGE goes, with its block, to
// the windows registered for the endpoint in wParam.
HRESULT WINAPI SimPostServiceMessage(UINT message, WPARAM wParam, LPARAM lParam);

// COM objects of this library alive now, and windows registered with the service.
LONG WINAPI SimLiveObjects();
DWORD WINAPI SimRegisteredWindows();

// For ./dev plug: reaches the running panel's simulator over its pipe. JACK is a port name of the
// machine file or its id. kNoPanel when no panel runs, kUnknownJack for a jack the machine lacks,
// E_INVALIDARG for an unknown device.
HRESULT WINAPI SimPlugFromOutside(const wchar_t* jack, const wchar_t* device);
// The running panel's jacks, a line each: the name and what is plugged into it (none for nothing); null
// when no panel runs. The caller frees the text with SysFreeString.
BSTR WINAPI SimJacksFromOutside();
}

extern "C" {
// For the beam-forming stand-in: answers its export of that name (see the vendor library's calls).
DWORD WINAPI SimBeamForming(const wchar_t* function, DWORD value);
}
