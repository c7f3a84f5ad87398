// What every simulated component shares: its IUnknown, its count among the live objects, and the one
// way into a method: log the call, answer an injected fault, else run the body under the computer's lock.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <limits>
#include <mutex>
#include <string>
#include <type_traits>

#include "core/driver/Interfaces.h"
#include "platform/ComObject.h"
#include "platform/Format.h"
#include "sim/Computer.h"

namespace zelk::sim {

// How the call log writes each kind of argument.
inline std::wstring Arg(DWORD value) {
    return Format(L"0x%x", value);
}
inline std::wstring Arg(LONG value) {
    return Format(L"%ld", value);
}
inline std::wstring Arg(float value) {
    return Format(L"%g", static_cast<double>(value));
}
inline std::wstring Arg(const wchar_t* text) {
    return text ? L"\"" + std::wstring(text) + L"\"" : std::wstring(L"null");
}
inline std::wstring Arg(HWND window) {
    return Format(L"0x%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
}
struct Bytes {
    size_t count;
};
inline std::wstring Arg(Bytes bytes) {
    return Format(L"[%zu bytes]", bytes.count);
}

inline constexpr HRESULT kUnknownHandle = E_INVALIDARG;
inline constexpr HRESULT kNotSupported = HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);
inline constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);

// The most unreasonable value of a type: NaN for a level, the maximum for a count or a code.
template <class T>
T Nonsense() {
    if constexpr (std::is_floating_point_v<T>)
        return std::numeric_limits<T>::quiet_NaN();
    else
        return std::numeric_limits<T>::max();
}

template <class Interface>
class Component : public ComObject<Interface> {
  public:
    explicit Component(const driver::ComponentId& id) : ComObject<Interface>(id.iid), m_name(id.name) {
        ++Computer::Get().liveObjects;
    }
    ~Component() override { --Computer::Get().liveObjects; }

  protected:
    template <class Body, class... Args>
    HRESULT Run(const wchar_t* method, Body body, const Args&... args) {
        Computer& computer = Computer::Get();
        std::lock_guard lock(computer.Mutex());
        m_method = std::wstring(m_name) + L"::" + method;
        std::wstring line = m_method;
        ((line += L" ", line += Arg(args)), ...);
        computer.Log(std::move(line));
        if (const auto fault = computer.Fault(m_method)) return *fault;
        const Computer::SparedCall spared(computer.IsSpared(m_method));
        return body();
    }
    HRESULT Reserved(const wchar_t* method) {
        return Run(method, [] { return E_NOTIMPL; });
    }

    // The main output of the running method, unless a test asked for another value.
    template <class T>
    HRESULT Give(T* out, T value) {
        if (!out) return E_POINTER;
        if (const auto forced = Computer::Get().Override(m_method)) value = static_cast<T>(*forced);
        if (Computer::Get().Nonsensical()) value = Nonsense<T>();
        *out = value;
        return S_OK;
    }

    Computer& World() { return Computer::Get(); }
    const Machine& Board() { return Computer::Get().GetMachine(); }

  private:
    const wchar_t* m_name;
    std::wstring m_method;
};

#define ZELK_SIM_RESERVED(number)                           \
    HRESULT STDMETHODCALLTYPE Reserved##number() override { \
        return Reserved(L"Reserved" #number);               \
    }

// Makers of the fourteen classes, for the class factory.
using Maker = HRESULT (*)(REFIID iid, void** out);
HRESULT MakeStorageCtrl(REFIID iid, void** out);
HRESULT MakeDeviceCtrl(REFIID iid, void** out);
HRESULT MakePortConfig(REFIID iid, void** out);
HRESULT MakeEventManager(REFIID iid, void** out);
HRESULT MakeDolbyDLCtrls(REFIID iid, void** out);
HRESULT MakeDolbyMSCtrls(REFIID iid, void** out);
HRESULT MakeBassMgrHDA2(REFIID iid, void** out);
HRESULT MakeCODECCtrls(REFIID iid, void** out);
HRESULT MakeEQCtrl(REFIID iid, void** out);
HRESULT MakeAnalysis(REFIID iid, void** out);
HRESULT MakeSpkrNode2(REFIID iid, void** out);
HRESULT MakeMixerCtrl(REFIID iid, void** out);
HRESULT MakeEndpointPropertyCtrl(REFIID iid, void** out);
HRESULT MakeInputMonitor(REFIID iid, void** out);

}  // namespace zelk::sim
