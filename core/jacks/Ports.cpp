// The port services: they keep the jack records of the current layout in step with the driver's ports.
#include <algorithm>

#include "core/App.h"
#include "core/Log.h"
#include "core/Storage.h"
#include "core/jacks/Names.h"

namespace zelk {

namespace {

// The flags argument of the port queries below; SetPortDeviceType takes its own value instead.
constexpr DWORD kFlags = 0;
// As the index of ReconfigurePorts this selects the whole port list; other negative indices are
// refused there.
constexpr int kAllPorts = -1;

// UpdatePorts mask bits.
constexpr int kCheckPresence = 0x1;
// Outside the initial pass the impedance is read only for a jack found newly plugged, and that is
// noticed only with kCheckPresence, so a mask of 0x2 alone then reads nothing.
constexpr int kCheckImpedance = 0x2;

// Config_Portmap: the port check stores the driver's colour in the jack.
constexpr int kPortmapDriverColor = 0x10;

// The headphone is re-tasked with the flag set.
DWORD RetaskFlag(int type) {
    return type == device::Headphone ? 1 : 0;
}

}  // namespace

// Works on the colour and location last stored in m_ports.info, so a caller that wants the
// driver's present state must call GetPortInfo first. Callers take a negative result as a port
// without a jack.
int CZelkCPLApp::JackOfPort(UINT position) const {
    const driver::PortInfo& info = m_ports.info[position];
    return FindJack(m_jacks.current, static_cast<int>(info.color), static_cast<int>(info.location),
                    m_ports.ids[position]);
}

// Answers false as soon as one layout lists a device that the port of its jack cannot be, but goes
// on through the remaining ports so that the log names each mismatch. A port without a jack in the
// current layout has no influence on the answer.
bool CZelkCPLApp::ValidatePorts() {
    auto* port = m_components.m_spPortConfig.Get();
    CMapInfo* current = CurrentLayout();
    bool supported = true;
    DWORD status = 0;
    for (UINT p = 0; p < m_ports.count; ++p) {
        const driver::PortId id = m_ports.ids[p];
        driver::PortInfo& info = m_ports.info[p];
        port->GetPortInfo(0, id, &info, 1, kFlags, &status);
        const int color = static_cast<int>(info.color);
        const std::wstring place = GetPanelLocationName(static_cast<int>(info.location));
        DebugLog(L" Port %04x: color = %s  position = %s", id, GetJackColorName(color), place.c_str());
        // Marked before the jack is looked up, so a location counts as present even when its port
        // matches no jack.
        if (IsCode(info.location)) m_jacks.locations[info.location] = 1;

        const int j = JackOfPort(p);
        if (j < 0 || !current) continue;
        JackInfo& jack = current->jacks[static_cast<size_t>(j)];
        jack.portId = id;
        if ((m_config.Config_Portmap & kPortmapDriverColor) && IsCode(info.color)) jack.color = color;

        DWORD capabilities = 0;
        port->GetPortCapabilities(0, id, &capabilities, kFlags, &status);
        DebugLog(L" ValidatePorts: Port %04x: index = %d  capability mask = %d", id, j, capabilities);
        // Jack indices mean the same jack in each layout, so the index found in the current one
        // serves for the others too. Example: a capability mask of 5 holds the bits 1 and 4; an
        // entry whose bit is 2 gives 0 and is reported as unsupported.
        for (size_t l = 0; l < m_jacks.layouts.size(); ++l) {
            for (const JackDevice& entry : m_jacks.layouts[l].jacks[static_cast<size_t>(j)].DeviceList()) {
                const DWORD bit = DeviceBit(entry.code);
                DebugLog(L" Port %04x: config = %d  tmask = %d", id, static_cast<int>(l), bit);
                if (capabilities & bit) continue;
                supported = false;
                const std::wstring name = GetJackDeviceName(entry.code, entry.sequence);
                DebugLog(L" Config[%d]: Port %04x: <%s>  <%s>  <%s> is not supported", static_cast<int>(l),
                         id, place.c_str(), GetJackColorName(color), name.c_str());
            }
        }
    }
    return supported;
}

// Copies the driver's state into the jacks of the current layout and tells whether something
// changed. The mask decides whether a presence change is reported and whether the impedance is
// read; the connection data, presence and device type are read in any case. With initial set, a
// differing device type is reported but not taken over.
bool CZelkCPLApp::UpdatePorts(int mask, bool initial) {
    CMapInfo* current = CurrentLayout();
    auto* port = m_components.m_spPortConfig.Get();
    if (!current || !port) return false;
    if (mask == 0) DebugLog(L" ---- Warning: testmask = %d", 0);

    bool changed = false;
    DWORD status = 0;
    for (UINT p = 0; p < m_ports.count; ++p) {
        const driver::PortId id = m_ports.ids[p];
        const driver::PortInfo& info = m_ports.info[p];
        // The reference info refers to this same element, so the lines below see the fresh values,
        // and JackOfPort must come after the read.
        port->GetPortInfo(0, id, &m_ports.info[p], 1, kFlags, &status);
        const int j = JackOfPort(p);
        if (j < 0) continue;
        JackInfo& jack = current->jacks[static_cast<size_t>(j)];

        jack.portId = id;
        jack.connectivity = static_cast<int>(info.connectivity);
        jack.connectionType = static_cast<int>(info.connectionType);
        // Compared with S_OK and not tested with SUCCEEDED, because S_FALSE is a success code too
        // and would count as a yes.
        jack.presenceSense = port->IsPresenceSenseSupported(0, id, kFlags, &status) == S_OK;
        jack.impedanceSense = port->IsImpedanceSenseSupported(0, id, kFlags, &status) == S_OK;

        BYTE portSequence = jack.sequence;
        port->GetPortSequence(0, id, &portSequence, kFlags, &status);
        // A failed read leaves the jack's own type, so it reports no change.
        DWORD driverType = static_cast<DWORD>(jack.deviceType);
        port->GetPortDeviceType(0, id, &driverType, kFlags, &status);

        bool newlyPlugged = false;
        if (jack.presenceSense) {
            const bool plugged = port->GetPresence(0, id, kFlags, &status) == S_OK;
            const bool was = jack.plugged;
            // The flag is stored whatever the mask says. An empty jack also loses its confirmation
            // in all layouts, since the device that was confirmed is gone.
            jack.plugged = plugged;
            if (!plugged)
                for (CMapInfo& layout : m_jacks.layouts)
                    layout.jacks[static_cast<size_t>(j)].verified = false;
            // Going from unplugged to plugged sets both flags; going from plugged to unplugged
            // sets only changed, so no impedance is read from an empty jack.
            if ((mask & kCheckPresence) && plugged != was) {
                changed = true;
                newlyPlugged = plugged;
            }
        }

        if (auto* events = m_components.m_spEventManager.Get()) {
            // Taken after the presence step, so an empty jack with presence sense goes to the
            // service as 0.
            DWORD verified = jack.verified ? 1 : 0;
            events->GetJackVerify(id, &verified);
            jack.verified = verified != 0;
            // The service confirms the device in the jack, so every layout that has a place for it
            // holds it confirmed; a layout chosen later would otherwise hand its stale flag back.
            if (jack.verified) SetJackVerified(j, static_cast<int>(driverType), portSequence, true);
        }

        // Compared before the block below takes over the driver's type; afterwards the difference
        // would be gone.
        if (driverType != static_cast<DWORD>(jack.deviceType)) changed = true;
        if (!initial) {
            // Only a type that the jack lists is taken over, together with the sequence of its
            // entry. An unlisted type leaves the jack's device as it is.
            for (const JackDevice& entry : jack.DeviceList()) {
                if (static_cast<DWORD>(entry.code) != driverType) continue;
                jack.deviceType = entry.code;
                jack.sequence = entry.sequence;
                changed = true;
            }
        }

        if (jack.impedanceSense && (mask & kCheckImpedance) && (newlyPlugged || initial)) {
            DWORD impedance = static_cast<DWORD>(jack.impedance);
            port->GetImpedance(0, id, &impedance, kFlags, &status);
            DebugLog(L" Port %04x: Impedance = %d", id, impedance);
            const int was = jack.impedance;
            jack.impedance = static_cast<int>(impedance);
            // A new reading is kept for a confirmed jack too, but it is not reported as a change
            // there.
            if (!jack.verified && jack.impedance != was) changed = true;
        }
    }
    return changed;
}

// Withdraws the confirmation of jacks in the current layout whose port now runs as another type
// than the jack shows. The configuration is saved only when a flag was really cleared.
bool CZelkCPLApp::CheckVerifiedDevices() {
    CMapInfo* current = CurrentLayout();
    auto* port = m_components.m_spPortConfig.Get();
    if (!current || !port) return false;
    bool cleared = false;
    DWORD status = 0;
    for (UINT p = 0; p < m_ports.count; ++p) {
        const int j = JackOfPort(p);
        if (j < 0) continue;
        JackInfo& jack = current->jacks[static_cast<size_t>(j)];
        DWORD driverType = 0;
        // A port that cannot be read is passed over; the 0 that driverType starts with would
        // otherwise look like a different device.
        if (FAILED(port->GetPortDeviceType(0, m_ports.ids[p], &driverType, kFlags, &status))) continue;
        if (driverType == static_cast<DWORD>(jack.deviceType) || !jack.verified) continue;
        jack.verified = false;
        cleared = true;
        DebugLog(L" Port %04x: Unverified device (%d != %d)", m_ports.ids[p], driverType, jack.deviceType);
    }
    if (cleared) SaveConfig();
    return cleared;
}

// Clearing reaches the jack in all layouts whatever devices they list. Setting reaches only
// layouts that list the device and leaves the flags of the others alone. A speaker with sequence 2
// does not confirm an entry with sequence 1, while a headphone matches whatever its sequence.
void CZelkCPLApp::SetJackVerified(int index, int deviceType, BYTE seq, bool verified) {
    // Also turns away the -1 of a failed jack lookup.
    if (index < 0 || index >= kMaxJacks) return;
    for (CMapInfo& layout : m_jacks.layouts) {
        JackInfo& jack = layout.jacks[static_cast<size_t>(index)];
        if (!verified) {
            jack.verified = false;
            continue;
        }
        // A speaker entry verifies only the channel pair it carries.
        for (const JackDevice& entry : jack.DeviceList())
            if (entry.code == deviceType && (deviceType != device::Speaker || entry.sequence == seq))
                jack.verified = true;
    }
}

// Works in the opposite direction to UpdatePorts: the jack's device type is written to the port.
// The result is false for an invalid index or when a port did not take its type; ports after a
// failed one are still handled.
bool CZelkCPLApp::ReconfigurePorts(int index) {
    auto* port = m_components.m_spPortConfig.Get();
    UINT first = 0, last = m_ports.count;
    if (index == kAllPorts) {
        DebugLog(L" Reconfiguring All Ports");
    } else if (index < 0 || index >= static_cast<int>(m_ports.count)) {
        DebugLog(L" Reconfiguring Port %d invalid!", index);
        return false;
    } else {
        // The range starts empty and becomes one port on a match: port 3 gives first 3 and last 4.
        // Without a match the loop below does nothing and the result stays true.
        first = last;
        for (UINT p = 0; p < m_ports.count; ++p) {
            if (JackOfPort(p) != index) continue;
            DebugLog(L" Reconfiguring Port %d", static_cast<int>(p));
            first = p;
            last = p + 1;
            break;
        }
    }

    bool result = true;
    CMapInfo* current = CurrentLayout();
    DWORD status = 0;
    for (UINT p = first; current && port && p < last; ++p) {
        const int j = JackOfPort(p);
        if (j < 0) continue;
        const JackInfo& jack = current->jacks[static_cast<size_t>(j)];
        const driver::PortId id = m_ports.ids[p];
        const int type = jack.deviceType;
        const HRESULT test = port->TestPortCapability(0, id, static_cast<DWORD>(type), kFlags, &status);
        DebugLog(L" Capability Test for Port %04x returned %d", id, test == S_OK ? 1 : 0);

        DWORD driverType = 0;
        // A failed read must not pass for type 0, so has and the re-tasking below both depend on
        // it. A capable port that cannot be read is left alone.
        const bool read = SUCCEEDED(port->GetPortDeviceType(0, id, &driverType, kFlags, &status));
        const bool has = read && driverType == static_cast<DWORD>(type);
        if (test != S_OK) {
            // The jack would show a device that the port never took.
            if (!has) result = false;
            continue;
        }
        if (read && !has) {
            DebugLog(L" Reconfiguring Port %04x from %d to type %d", id, driverType, type);
            const HRESULT hr =
                port->SetPortDeviceType(0, id, static_cast<DWORD>(type), RetaskFlag(type), &status);
            if (hr != S_OK) {
                result = false;
                DebugLog(L" SetPortDeviceType hr = 0x%x", hr);
            }
        }
        if (type == device::Speaker) {
            BYTE driverSequence = 0;
            port->GetPortSequence(0, id, &driverSequence, kFlags, &status);
            DebugLog(L" Sequence for Port %04x old = %d new = %d", id, driverSequence, jack.sequence);
        }
    }
    SaveConfig();
    return result;
}

// Asks the driver at the time of the call and does not use the jack's stored plugged flag. False
// can therefore also mean an unknown port or one without presence sense; the log tells them apart.
bool CZelkCPLApp::JackPluggedIn(driver::PortId id) {
    // Limits the search to the first m_ports.count entries, the same ones that the loops over
    // ports visit.
    const auto ids = std::span(m_ports.ids).first(m_ports.count);
    auto* port = m_components.m_spPortConfig.Get();
    if (!port || std::find(ids.begin(), ids.end(), id) == ids.end()) {
        DebugLog(L" JackPluggedIn: Port %04x: not found", id);
        return false;
    }
    DWORD status = 0;
    if (port->IsPresenceSenseSupported(0, id, kFlags, &status) != S_OK) {
        DebugLog(L" JackPluggedIn: Port %04x: Presence Sense not supported", id);
        return false;
    }
    const bool present = port->GetPresence(0, id, kFlags, &status) == S_OK;
    DebugLog(L" JackPluggedIn: Port %04x: Presence = %d", id, present ? 1 : 0);
    return present;
}

// Acts on the first built-in port that can be a speaker and leaves later ones alone. True means
// that such a port was found; without an event manager nothing is sent to it.
bool CZelkCPLApp::MuteInternalSpeaker(bool mute) {
    auto* port = m_components.m_spPortConfig.Get();
    DWORD status = 0;
    for (UINT p = 0; port && p < m_ports.count; ++p) {
        if (m_ports.info[p].connectivity != connectivity::BuiltIn) continue;
        const driver::PortId id = m_ports.ids[p];
        // Starts at 0, so a port whose capabilities were not filled in is passed over.
        DWORD capabilities = 0;
        port->GetPortCapabilities(0, id, &capabilities, kFlags, &status);
        if (!(capabilities & DeviceBit(device::Speaker))) continue;
        DebugLog(L" MuteInternalSpeaker: port found = %04x", id);
        if (auto* events = m_components.m_spEventManager.Get())
            events->SetInternalSpeakerMute(id, mute ? 1 : 0);
        return true;
    }
    DebugLog(L" MuteInternalSpeaker: port not found");
    return false;
}

// Reads into a local record and leaves m_ports.info untouched. The call has to succeed and the
// status has to be 0 as well.
std::optional<driver::PortInfo> CZelkCPLApp::GetPortInfo(driver::PortId id) {
    auto* port = m_components.m_spPortConfig.Get();
    driver::PortInfo info{};
    DWORD status = 0;
    if (!port || FAILED(port->GetPortInfo(0, id, &info, 1, kFlags, &status)) || status != 0)
        return std::nullopt;
    return info;
}

// The stored value is used as the port id and is handed back through node, also when a later step
// fails.
HRESULT CZelkCPLApp::SetHeadphoneSlaved(bool slaved, DWORD& node) {
    const HRESULT hr = GetStorageInteger(m_components.m_spStorage.Get(), driver::Scope::Machine,
                                         driver::Kind::Value, nullptr, L"HPSlaveNid", &node);
    if (FAILED(hr)) return hr;
    auto* port = m_components.m_spPortConfig.Get();
    if (!port) return E_POINTER;
    DWORD status = 0;
    // The type is the headphone in both directions; only the flag carries the state, 1 for slaved
    // and 0 for released.
    return port->SetPortDeviceType(0, node, device::Headphone, slaved ? 1 : 0, &status);
}

HRESULT CZelkCPLApp::ApplyJackRules() {
    auto* events = m_components.m_spEventManager.Get();
    return events ? events->ExecExpressions(0) : E_POINTER;
}

}  // namespace zelk
