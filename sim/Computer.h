// The simulated computer that every component of this library talks to: the machine in use, what has
// been changed on it (kept in the registry per machine, so it survives a restart), the windows that
// registered for the service's messages, and the switches and call log of the test control entry.
#pragma once

#include <windows.h>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sim/Machine.h"

namespace zelk::sim {

inline constexpr wchar_t kMachineVariable[] = L"ZELKSIM_MACHINE";
inline constexpr wchar_t kDefaultMachine[] = L"desktop";

HMODULE ThisModule();

// What a device in a jack looks like to the port's sensors and to the service.
struct PluggedDevice {
    const wchar_t* name;
    DWORD impedance;  // what the sensor reads, in the range the panel takes for a device of this kind
    DWORD tasks;      // bit n: a jack whose default device is code n takes this device for what it is
};
const PluggedDevice* FindPluggedDevice(std::wstring_view name);

// Orders the keys of stored values without regard to case, as the registry matches value names.
struct NoCaseLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};

class Computer {
  public:
    // The one computer of this process, loaded on first use from ZELKSIM_MACHINE (default desktop).
    static Computer& Get();

    std::recursive_mutex& Mutex() { return m_mutex; }
    const Machine& GetMachine() const { return m_machine; }

    // Makes the named machine current, keeping what was stored for it; Reset also forgets that and
    // every test switch. Both fail for a name that no machine file has.
    HRESULT Choose(std::wstring_view name);
    HRESULT Reset(std::wstring_view name);

    // The changed state, by key; a key that was never written reads as the given default.
    std::optional<Value> Read(const std::wstring& key) const;
    void Write(const std::wstring& key, const Value& value);
    DWORD Number(const std::wstring& key, DWORD fallback) const;
    float Level(const std::wstring& key, float fallback) const;

    // The service's storage: written values over the machine file's seeds.
    std::optional<Value> Stored(DWORD location, DWORD kind, const wchar_t* subKey, const wchar_t* name) const;
    void Store(DWORD location, DWORD kind, const wchar_t* subKey, const wchar_t* name, const Value& value);

    // Ports as they are now.
    std::wstring PluggedInto(DWORD port) const;
    DWORD DeviceOf(DWORD port) const;  // the default device the port is tasked with
    // As the service keeps it: whether the jack's device is the one it is tasked with. A flag never
    // written is what the sensors say of the device the machine file plugs.
    bool Verified(DWORD port) const;
    // Whether the service takes the jack's device for a headphone, so that a jack slaved to an output
    // redirects it: a device in a jack tasked as a headphone jack, unless the device was taken as it is
    // (pop-ups off) and is something else.
    bool CarriesHeadphone(DWORD port) const;
    // The service senses the device and verifies it when it is what the jack is tasked with, or when
    // pop-ups are off and nobody is to be asked; it posts the device event only when the headphone that
    // an output is redirected to comes or goes. False for an unknown port or device.
    bool Plug(DWORD port, std::wstring_view device);
    const Port* FindPortByName(std::wstring_view name) const;

    // The service's registrations and messages.
    void RegisterWindow(HWND window);
    bool UnregisterWindow(HWND window);
    void RegisterEvent(DWORD handle, HWND window);
    bool UnregisterEvent(DWORD handle, HWND window);
    void PostEvent(UINT message, WPARAM wParam, LPARAM lParam);    // to the event manager's windows
    void PostEndpoint(DWORD handle, UINT message, LPARAM lParam);  // to the endpoint's windows
    void PostControlChange(DWORD handle, DWORD control, float value);
    size_t WindowCount() const;

    // The test control entry's switches.
    void Log(std::wstring line);
    std::vector<std::wstring> TakeLog(bool clear);
    void ClearLog();
    void SetFault(const std::wstring& method, HRESULT result);
    std::optional<HRESULT> Fault(const std::wstring& method) const;
    void SetOverride(const std::wstring& method, std::optional<double> value);
    std::optional<double> Override(const std::wstring& method) const;
    void SetRemoved(const std::wstring& component, bool removed);
    bool IsRemoved(const std::wstring& component) const;
    bool CanCreate(std::wstring_view component) const;
    // While set, outputs are nonsense: counts and codes at their type's maximum, levels NaN, names of
    // thousands of characters, VARIANTs of the wrong type.
    std::atomic<bool> nonsense{false};
    // A spared method answers truly whatever the fault of every method and the nonsense say.
    void SetSpared(const std::wstring& method, bool spared);
    bool IsSpared(const std::wstring& method) const;
    // Whether the output of the method that this thread runs now is to be nonsense.
    bool Nonsensical() const;
    // Marks the method that this thread runs as spared, until the guard goes.
    class SparedCall {
      public:
        explicit SparedCall(bool spared);
        ~SparedCall();
        SparedCall(const SparedCall&) = delete;
        SparedCall& operator=(const SparedCall&) = delete;

      private:
        bool m_previous;
    };

    // COM objects alive and server locks, for DllCanUnloadNow and the control entry.
    std::atomic<long> liveObjects{0};
    std::atomic<long> serverLocks{0};

  private:
    Computer();
    HRESULT Load(std::wstring_view name);
    std::wstring StateKeyPath() const;
    // The device in the jack is one that a jack of the port's present task takes.
    bool SensedAsTasked(DWORD port) const;

    mutable std::recursive_mutex m_mutex;
    Machine m_machine;
    std::map<std::wstring, Value, NoCaseLess> m_changed;
    // The machine file's seeds of the storage, by the key of m_changed.
    std::map<std::wstring, Value, NoCaseLess> m_seeds;
    std::set<HWND> m_eventWindows;
    std::multimap<DWORD, HWND> m_endpointWindows;
    std::vector<std::wstring> m_log;
    std::map<std::wstring, HRESULT> m_faults;
    std::map<std::wstring, double> m_overrides;
    std::set<std::wstring> m_removed;
    std::set<std::wstring> m_spared;
};

// Keys of the changed state, one spelling each.
std::wstring StateKey(const wchar_t* what, DWORD first);
std::wstring StateKey(const wchar_t* what, DWORD first, DWORD second);

}  // namespace zelk::sim
