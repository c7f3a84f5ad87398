/*
 * Holds the one simulated machine of the process and the state that calls change on it. Load
 * parses the machine text from a module resource and reads the values saved in the registry; Write
 * updates memory and registry together, so a later Load finds them again. Lookups prefer a written
 * value to the machine's own. Plug turns a device change into stored values first and window
 * messages after. Faults, overrides, spared and removed names stay in memory. Many methods lock
 * the mutex and call one another while holding it, so it has to be recursive.
 */
#include "sim/Computer.h"

#include <algorithm>
#include <cstring>

#include "core/driver/Service.h"
#include "platform/Format.h"
#include "platform/Owner.h"
#include "sim/SimControl.h"

namespace zelk::sim {
namespace {

constexpr wchar_t kMachineResourceType[] = L"MACHINE";
constexpr DWORD kNameCapacity = 16384;

// The default-device codes of a pin configuration that each device is used as.
constexpr DWORD Task(DWORD code) {
    // Code 10 gives 0x400. The code must be below 32, the width of the shifted value;
    // SensedAsTasked checks it against kDeviceCodes first.
    return 1u << code;
}
// One past the highest code. DeviceOf returns it for an unknown port with nothing written, and it
// then matches no device.
constexpr DWORD kDeviceCodes = 16;
constexpr DWORD kLineOut = 0, kSpeaker = 1, kHeadphone = 2, kSpdifOut = 4, kDigitalOut = 5, kLineIn = 8,
                kMic = 10, kSpdifIn = 12, kDigitalIn = 13;

// The panel draws a sensed device as the expected one when its reading lies in the range of the jack's
// device: below 1000 a headphone, from 1000 a microphone, from 3000 a line and from 10000 a speaker.
constexpr PluggedDevice kPluggedDevices[] = {
    {L"headphone", 32, Task(kHeadphone)},
    {L"speaker", 20000, Task(kSpeaker)},
    {L"mic", 2200, Task(kMic)},
    {L"line", 4700, Task(kLineOut) | Task(kLineIn)},
    {L"spdif", 75, Task(kSpdifOut) | Task(kDigitalOut) | Task(kSpdifIn) | Task(kDigitalIn)},
};

// Where the panel's setting of the jack pop-ups is kept; absent, they are allowed.
constexpr DWORD kPopupLocation = 0;
constexpr DWORD kPopupKind = 4;
constexpr wchar_t kPopupName[] = L"ShowEventDialog";
// A jack event that names no port asks the panel to show nothing.
constexpr LPARAM kNoPort = 0;

// A null and an empty sub key give the same key: location 0, kind 4 and the name ShowEventDialog
// make "storage|0|4||ShowEventDialog". The prefix keeps these entries apart from the StateKey
// ones, which share the same map and registry key.
std::wstring StorageKey(DWORD location, DWORD kind, const wchar_t* subKey, const wchar_t* name) {
    return Format(L"storage|%u|%u|%s|%s", location, kind, subKey ? subKey : L"", name ? name : L"");
}

std::wstring EnvironmentMachine() {
    wchar_t name[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(kMachineVariable, name, MAX_PATH);
    // The length is 0 for an unset or empty variable, and the needed size when the buffer is too
    // small; both cases fall back to the default machine.
    return length > 0 && length < MAX_PATH ? std::wstring(name, length) : std::wstring(kDefaultMachine);
}

// Gives nothing when no such resource exists, which Choose and Reset use to test a name before
// they change anything.
std::optional<std::string> MachineText(std::wstring_view name) {
    const std::wstring resource(name);
    HRSRC found = FindResourceW(ThisModule(), resource.c_str(), kMachineResourceType);
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(ThisModule(), found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return std::nullopt;
    // Resource bytes carry no terminator of their own, so the length has to come from the resource
    // size.
    return std::string(static_cast<const char*>(bytes), SizeofResource(ThisModule(), found));
}

// Posting does not wait for the receiver, so it can be done under the lock. The result tells
// PostControlChange whether its block is still its own to free.
bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessageW(window, message, wParam, lParam) != FALSE;
}

}  // namespace

std::wstring StateKey(const wchar_t* what, DWORD first) {
    // Port 27 with L"plugged" gives "plugged 0x1b". Readers and writers must use the same words,
    // as the text is the only link between them.
    return Format(L"%s 0x%x", what, first);
}
std::wstring StateKey(const wchar_t* what, DWORD first, DWORD second) {
    return Format(L"%s 0x%x 0x%x", what, first, second);
}

// An ordinal comparison does not depend on the user's locale, so the order of the keys stays the
// same everywhere.
bool NoCaseLess::operator()(const std::wstring& a, const std::wstring& b) const {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_LESS_THAN;
}

// The match is exact and respects case. The result points into a constant table, so it stays valid
// for the whole run.
const PluggedDevice* FindPluggedDevice(std::wstring_view name) {
    for (const auto& device : kPluggedDevices)
        if (name == device.name) return &device;
    return nullptr;
}

Computer& Computer::Get() {
    // Built on the first call; the language makes other threads wait until the constructor, and
    // with it the first Load, is done.
    static Computer computer;
    return computer;
}

Computer::Computer() {
    Load(EnvironmentMachine());
}

// Takes no lock itself: Choose holds it, and the constructor runs before anyone else can reach the
// object.
HRESULT Computer::Load(std::wstring_view name) {
    const auto text = MachineText(name);
    auto parsed = text ? ParseMachine(name, *text) : ParseResult{};
    // Cleared before the outcome is known, so that no value of the previous machine outlives a
    // failed load.
    m_changed.clear();
    m_seeds.clear();
    if (!parsed.machine) {
        // An unknown or broken machine offers no component at all.
        OutputDebugStringW(
            (L"zelksim: no usable machine " + std::wstring(name) + L" " + parsed.error).c_str());
        m_machine = Machine{};
        m_machine.name = name;
        return E_INVALIDARG;
    }
    m_machine = std::move(*parsed.machine);
    // The first seed of a name counts, as the machine file lists them.
    for (const auto& seed : m_machine.storage)
        m_seeds.emplace(StorageKey(seed.location, seed.kind, seed.subKey.c_str(), seed.name.c_str()),
                        seed.value);

    RegKey key;
    // The key is first made by Write, so its absence just means that nothing was changed on this
    // machine yet.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, StateKeyPath().c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS)
        return S_OK;
    std::vector<wchar_t> valueName(kNameCapacity);
    std::vector<BYTE> data(kNameCapacity * sizeof(wchar_t));
    for (DWORD index = 0;; ++index) {
        // The call overwrites both sizes with what it returned, so they must be set to the full
        // capacity again for each entry.
        DWORD nameLength = kNameCapacity, dataSize = static_cast<DWORD>(data.size()), type = 0;
        if (RegEnumValueW(key, index, valueName.data(), &nameLength, nullptr, &type, data.data(),
                          &dataSize) != ERROR_SUCCESS)
            break;
        const std::wstring entry(valueName.data(), nameLength);
        // The registry type tells which alternative Write stored: a number as REG_DWORD, a level
        // as four bytes of REG_BINARY, a text as REG_SZ. An entry of another type or size is
        // skipped.
        if (type == REG_DWORD && dataSize == sizeof(DWORD)) {
            DWORD number = 0;
            std::memcpy(&number, data.data(), sizeof number);
            m_changed[entry] = number;
        } else if (type == REG_BINARY && dataSize == sizeof(float)) {
            float level = 0;
            std::memcpy(&level, data.data(), sizeof level);
            m_changed[entry] = level;
        } else if (type == REG_SZ) {
            // The size counts the terminator: "mic" is stored as 8 bytes and read as 4 characters,
            // and the loop below trims it to 3. An empty text stays as an entry, which is how an
            // unplugged jack is remembered.
            std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), dataSize / sizeof(wchar_t));
            while (!text.empty() && text.back() == L'\0')
                text.pop_back();
            m_changed[entry] = text;
        }
    }
    return S_OK;
}

// The machine's name is part of the path, so m_machine.name must be right before anything is read,
// written or deleted there.
std::wstring Computer::StateKeyPath() const {
    return std::wstring(kStateRoot) + L"\\" + m_machine.name;
}

HRESULT Computer::Choose(std::wstring_view name) {
    std::lock_guard lock(m_mutex);
    // An unknown name is refused here, with the current machine and the environment left as they
    // were.
    if (!MachineText(name)) return E_INVALIDARG;
    // Children and the beam-forming library follow the same machine.
    SetEnvironmentVariableW(kMachineVariable, std::wstring(name).c_str());
    return Load(name);
}

// Returns a machine to its initial state and selects it. Windows that are registered stay
// registered.
HRESULT Computer::Reset(std::wstring_view name) {
    std::lock_guard lock(m_mutex);
    if (!MachineText(name)) return E_INVALIDARG;
    // StateKeyPath reads this name, so it is set first; otherwise the state of the machine
    // selected until now would be deleted.
    m_machine.name = name;
    // Must come before Choose, whose Load would otherwise read the old values back in.
    RegDeleteTreeW(HKEY_CURRENT_USER, StateKeyPath().c_str());
    m_log.clear();
    m_faults.clear();
    m_overrides.clear();
    nonsense = false;
    m_removed.clear();
    m_spared.clear();
    return Choose(name);
}

// Returns a copy, which the caller can keep using after the lock is released.
std::optional<Value> Computer::Read(const std::wstring& key) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_changed.find(key);
    if (found == m_changed.end()) return std::nullopt;
    return found->second;
}

void Computer::Write(const std::wstring& key, const Value& value) {
    std::lock_guard lock(m_mutex);
    // Memory is changed first, so if the registry cannot be opened the value still holds until the
    // next Load.
    m_changed[key] = value;
    RegKey state;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, StateKeyPath().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        state.Put(), nullptr) != ERROR_SUCCESS)
        return;
    if (const auto* number = std::get_if<DWORD>(&value)) {
        RegSetValueExW(state, key.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(number),
                       sizeof *number);
    } else if (const auto* level = std::get_if<float>(&value)) {
        RegSetValueExW(state, key.c_str(), 0, REG_BINARY, reinterpret_cast<const BYTE*>(level),
                       sizeof *level);
    } else {
        const auto& text = std::get<std::wstring>(value);
        // The added character stores the terminator along with the text.
        RegSetValueExW(state, key.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
}

// A value of another type counts as absent, so a level stored under this key yields the fallback
// and is not converted.
DWORD Computer::Number(const std::wstring& key, DWORD fallback) const {
    const auto value = Read(key);
    const auto* number = value ? std::get_if<DWORD>(&*value) : nullptr;
    return number ? *number : fallback;
}

float Computer::Level(const std::wstring& key, float fallback) const {
    const auto value = Read(key);
    const auto* level = value ? std::get_if<float>(&*value) : nullptr;
    return level ? *level : fallback;
}

// A written value hides the seed of the same key; nothing is returned only when neither exists.
std::optional<Value> Computer::Stored(DWORD location, DWORD kind, const wchar_t* subKey,
                                      const wchar_t* name) const {
    std::lock_guard lock(m_mutex);
    const std::wstring key = StorageKey(location, kind, subKey, name);
    if (auto written = Read(key)) return written;
    const auto seeded = m_seeds.find(key);
    if (seeded == m_seeds.end()) return std::nullopt;
    return seeded->second;
}

void Computer::Store(DWORD location, DWORD kind, const wchar_t* subKey, const wchar_t* name,
                     const Value& value) {
    Write(StorageKey(location, kind, subKey, name), value);
}

std::wstring Computer::PluggedInto(DWORD port) const {
    std::lock_guard lock(m_mutex);
    const Port* known = m_machine.FindPort(port);
    if (!known) return {};
    const auto value = Read(StateKey(L"plugged", port));
    const auto* text = value ? std::get_if<std::wstring>(&*value) : nullptr;
    // A written empty text means unplugged and must win over the device that the machine file
    // names, so only a missing entry falls back to it.
    return text ? *text : known->plugged;
}

DWORD Computer::DeviceOf(DWORD port) const {
    std::lock_guard lock(m_mutex);
    const Port* known = m_machine.FindPort(port);
    return Number(StateKey(L"device", port), known ? known->device : kDeviceCodes);
}

// True when the device's tasks include the port's code. A "mic" has 0x400, so it fits code 10 but
// not code 8, whose bit is 0x100; a "line" has 0x101 and fits codes 0 and 8. An empty jack fits
// nothing.
bool Computer::SensedAsTasked(DWORD port) const {
    const PluggedDevice* device = FindPluggedDevice(PluggedInto(port));
    const DWORD task = DeviceOf(port);
    return device && task < kDeviceCodes && (device->tasks & Task(task)) != 0;
}

bool Computer::Verified(DWORD port) const {
    std::lock_guard lock(m_mutex);
    // The answer that was written last wins; the sensed match only stands in while there is none.
    return Number(StateKey(L"verify", port), SensedAsTasked(port) ? 1 : 0) != 0;
}

bool Computer::CarriesHeadphone(DWORD port) const {
    std::lock_guard lock(m_mutex);
    if (PluggedInto(port).empty() || DeviceOf(port) != kHeadphone) return false;
    // A jack set to headphone carries one whatever was plugged in, unless it is taken as it is:
    // then a "speaker" there does not count, since its task is code 1 and not 2.
    return Number(StateKey(L"as is", port), 0) == 0 || SensedAsTasked(port);
}

const Port* Computer::FindPortByName(std::wstring_view name) const {
    std::lock_guard lock(m_mutex);
    for (const auto& port : m_machine.ports)
        if (CompareStringOrdinal(port.name.c_str(), static_cast<int>(port.name.size()), name.data(),
                                 static_cast<int>(name.size()), TRUE) == CSTR_EQUAL)
            return &port;
    // Names are tried first, so a port whose name looks like a number is found by that name. The
    // result points into m_machine and holds only until the next Load.
    if (const auto id = ParseNumber(name)) return m_machine.FindPort(*id);
    return nullptr;
}

bool Computer::Plug(DWORD port, std::wstring_view device) {
    std::lock_guard lock(m_mutex);
    const Port* known = m_machine.FindPort(port);
    const bool unplug = device.empty() || device == L"none";
    // An unknown port or device ends the call before any value is written or message posted. An
    // empty name and "none" both unplug.
    if (!known || (!unplug && !FindPluggedDevice(device))) return false;
    // Has to be taken before the writes below, which change what CarriesHeadphone answers.
    const bool wasHeadphone = CarriesHeadphone(port);
    Write(StateKey(L"plugged", port), std::wstring(unplug ? L"" : device));
    const auto popups = Stored(kPopupLocation, kPopupKind, nullptr, kPopupName);
    // A missing setting, or one that is not a number, leaves the pop-ups allowed.
    const auto* allowed = popups ? std::get_if<DWORD>(&*popups) : nullptr;
    const bool ask = !allowed || *allowed != 0;
    // A jack whose device went away is no longer verified; one that nobody is to be asked about is
    // taken as it is.
    Write(StateKey(L"verify", port), static_cast<DWORD>(!unplug && (!ask || SensedAsTasked(port))));
    // CarriesHeadphone reads this entry, so it is written before the comparison with wasHeadphone.
    Write(StateKey(L"as is", port), static_cast<DWORD>(!ask));
    PostEvent(driver::WM_JACK_EVENT, unplug ? kJackUnplugged : kJackPlugged,
              ask ? static_cast<LPARAM>(port) : kNoPort);
    if (const Endpoint* endpoint = m_machine.FindEndpoint(known->endpoint)) {
        // Only the endpoint's slave port redirects it, and only when a headphone came or went;
        // swapping one non-headphone device for another sends no such event.
        if (endpoint->slave == port && CarriesHeadphone(port) != wasHeadphone)
            PostEvent(driver::WM_DEVICE_EVENT, kDeviceRedirected, 0);
        PostEndpoint(endpoint->handle, driver::WM_AUDIO_DEVICE_CHANGE, static_cast<LPARAM>(port));
    }
    return true;
}

void Computer::RegisterWindow(HWND window) {
    std::lock_guard lock(m_mutex);
    m_eventWindows.insert(window);
}

bool Computer::UnregisterWindow(HWND window) {
    std::lock_guard lock(m_mutex);
    return m_eventWindows.erase(window) > 0;
}

void Computer::RegisterEvent(DWORD handle, HWND window) {
    std::lock_guard lock(m_mutex);
    UnregisterEvent(handle, window);  // once per window and endpoint
    m_endpointWindows.emplace(handle, window);
}

// Returns right after erasing, as the iterator is no longer valid. One removal is enough because
// RegisterEvent keeps a pair from being entered twice.
bool Computer::UnregisterEvent(DWORD handle, HWND window) {
    std::lock_guard lock(m_mutex);
    auto [first, last] = m_endpointWindows.equal_range(handle);
    for (auto it = first; it != last; ++it) {
        if (it->second == window) {
            m_endpointWindows.erase(it);
            return true;
        }
    }
    return false;
}

void Computer::PostEvent(UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard lock(m_mutex);
    for (HWND window : m_eventWindows)
        Post(window, message, wParam, lParam);
}

void Computer::PostEndpoint(DWORD handle, UINT message, LPARAM lParam) {
    std::lock_guard lock(m_mutex);
    auto [first, last] = m_endpointWindows.equal_range(handle);
    // The handle travels as wParam, so a window registered for several endpoints can tell them
    // apart.
    for (auto it = first; it != last; ++it)
        Post(it->second, message, handle, lParam);
}

void Computer::PostControlChange(DWORD handle, DWORD control, float value) {
    std::lock_guard lock(m_mutex);
    auto [first, last] = m_endpointWindows.equal_range(handle);
    for (auto it = first; it != last; ++it) {
        // Every window gets its own block, because each receiver frees the one it is given; two
        // windows sharing one would free it twice.
        auto* block = static_cast<ControlChangeBlock*>(CoTaskMemAlloc(sizeof(ControlChangeBlock)));
        if (!block) return;
        *block = {sizeof(ControlChangeBlock), handle, control, value};
        // The receiver frees the block; one that was never delivered is freed here.
        if (!Post(it->second, driver::WM_CONTROL_CHANGE, handle, reinterpret_cast<LPARAM>(block)))
            CoTaskMemFree(block);
    }
}

size_t Computer::WindowCount() const {
    std::lock_guard lock(m_mutex);
    // Counts registrations, not distinct windows: one window registered for jack events and for
    // two endpoints adds 3.
    return m_eventWindows.size() + m_endpointWindows.size();
}

void Computer::Log(std::wstring line) {
    std::lock_guard lock(m_mutex);
    m_log.push_back(std::move(line));
}

// Copying and clearing happen under one lock, so no line logged by another thread can fall between
// them and be lost.
std::vector<std::wstring> Computer::TakeLog(bool clear) {
    std::lock_guard lock(m_mutex);
    auto lines = m_log;
    if (clear) m_log.clear();
    return lines;
}

void Computer::ClearLog() {
    std::lock_guard lock(m_mutex);
    m_log.clear();
}

void Computer::SetFault(const std::wstring& method, HRESULT result) {
    std::lock_guard lock(m_mutex);
    // S_OK removes the method's own fault but does not shield it from one set for every method;
    // SetSpared does that.
    if (result == S_OK)
        m_faults.erase(method);
    else
        m_faults[method] = result;
}

std::optional<HRESULT> Computer::Fault(const std::wstring& method) const {
    std::lock_guard lock(m_mutex);
    auto found = m_faults.find(method);
    // The method's own fault comes first and applies even to a spared method; sparing only blocks
    // the fault set for every method.
    if (found == m_faults.end() && !m_spared.contains(method)) found = m_faults.find(kEveryMethod);
    if (found == m_faults.end()) return std::nullopt;
    return found->second;
}

void Computer::SetSpared(const std::wstring& method, bool spared) {
    std::lock_guard lock(m_mutex);
    if (spared)
        m_spared.insert(method);
    else
        m_spared.erase(method);
}

bool Computer::IsSpared(const std::wstring& method) const {
    std::lock_guard lock(m_mutex);
    return m_spared.contains(method);
}

namespace {
// Whether the method that this thread runs now is spared; methods do not run inside one another.
thread_local bool t_sparedCall = false;
}  // namespace

// Keeps the value it replaces, so that leaving the scope restores it on each way out of the method
// body.
Computer::SparedCall::SparedCall(bool spared) : m_previous(t_sparedCall) {
    t_sparedCall = spared;
}

Computer::SparedCall::~SparedCall() {
    t_sparedCall = m_previous;
}

// Component's Give asks this while the body runs, so a spared method still gives its usual value.
bool Computer::Nonsensical() const {
    return nonsense && !t_sparedCall;
}

void Computer::SetOverride(const std::wstring& method, std::optional<double> value) {
    std::lock_guard lock(m_mutex);
    if (value)
        m_overrides[method] = *value;
    else
        m_overrides.erase(method);
}

// Kept as a double, which holds every DWORD exactly; the caller casts it to the type of its
// output.
std::optional<double> Computer::Override(const std::wstring& method) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_overrides.find(method);
    if (found == m_overrides.end()) return std::nullopt;
    return found->second;
}

void Computer::SetRemoved(const std::wstring& component, bool removed) {
    std::lock_guard lock(m_mutex);
    if (removed)
        m_removed.insert(component);
    else
        m_removed.erase(component);
}

bool Computer::IsRemoved(const std::wstring& component) const {
    std::lock_guard lock(m_mutex);
    return m_removed.contains(component);
}

// The machine must offer the component and it must not be marked as removed; Reset drops those
// marks, while Choose alone keeps them.
bool Computer::CanCreate(std::wstring_view component) const {
    std::lock_guard lock(m_mutex);
    return m_machine.Offers(component) && !m_removed.contains(std::wstring(component));
}

}  // namespace zelk::sim
