// The jack layouts: read from the service's storage, or built from the driver's ports; the jack
// capabilities published for the service; the names of jack codes.
#include <algorithm>
#include <utility>

#include "core/App.h"
#include "core/Localize.h"
#include "core/Log.h"
#include "core/Speakers.h"
#include "core/Storage.h"
#include "core/jacks/Names.h"
#include "platform/Format.h"

namespace zelk {

namespace {

constexpr wchar_t kPanelKey[] = L"Layout\\Panel[%d]";
constexpr wchar_t kSchemaKey[] = L"Layout\\Schema[%d]";
constexpr wchar_t kJackKey[] = L"Layout\\Schema[%d]\\Jack[%d]";
constexpr wchar_t kDeviceValue[] = L"Dev[%d]";
constexpr wchar_t kCapabilityValue[] = L"JackCapabilities[%d]%x";

constexpr wchar_t kOpenDescription[] = L"Open Configuration";
constexpr wchar_t kOpenKey[] = L"IDS_CONFIG_OPEN";

// The order in which the automatic layout lists the devices a port can take.
constexpr int kAutoDeviceOrder[] = {
    device::Headphone,  device::Speaker,   device::LineIn,       device::LineOut,   device::Mic,
    device::DigitalOut, device::DigitalIn, device::SpdifOut,     device::SpdifIn,   device::Aux,
    device::Cd,         device::ModemLine, device::ModemHandset, device::Telephony,
};

// Speaker configurations and the layouts that suit them.
struct SchemaChoice {
    int speakerConfig;
    const wchar_t* keys[3];
};

constexpr SchemaChoice kSchemaChoices[] = {
    {SpeakerConfig::Quad, {L"IDS_CONFIG_QUAD"}},
    {SpeakerConfig::FiveOne, {L"IDS_CONFIG_51", L"IDS_CONFIG_51A", L"IDS_CONFIG_51S"}},
    {SpeakerConfig::ThreeOne, {L"IDS_CONFIG_51", L"IDS_CONFIG_51A", L"IDS_CONFIG_51S"}},
    {SpeakerConfig::SevenOne, {L"IDS_CONFIG_71", L"IDS_CONFIG_71A", L"IDS_CONFIG_71S"}},
};

struct StoredPanel {
    int location = location::None;
    PanelSize size;
};

constexpr DWORD kFlags = 0;

// The machine's values under one sub-key of the stored layout; a failed read changes nothing.
class StoredKey {
  public:
    StoredKey(driver::IStorageCtrl* storage, std::wstring key) : m_storage(storage), m_key(std::move(key)) {}

    bool Text(const wchar_t* name, std::wstring& value) const {
        return SUCCEEDED(
            GetStorageString(m_storage, Scope::Machine, Kind::Value, m_key.c_str(), name, &value));
    }
    template <class T>
    bool Number(const wchar_t* name, T& value) const {
        return SUCCEEDED(
            GetStorageInteger(m_storage, Scope::Machine, Kind::Value, m_key.c_str(), name, &value));
    }

  private:
    driver::IStorageCtrl* m_storage;
    std::wstring m_key;
};

using StoredPanels = std::array<StoredPanel, kMaxPanels>;

// The panels by number; counted is how many of them name a valid location.
StoredPanels ReadStoredPanels(driver::IStorageCtrl* storage, int& counted) {
    StoredPanels panels{};
    for (int n = 0; n < kMaxPanels; ++n) {
        const StoredKey key(storage, Format(kPanelKey, n));
        std::wstring text;
        if (!key.Text(L"Location", text)) continue;
        const int location = ParseLocationName(text);
        if (location == location::None) {
            DebugLog(L" Invalid Jack Location in Panel[%d]", n);
            continue;
        }
        StoredPanel& panel = panels[static_cast<size_t>(n)];
        panel.location = location;
        ++counted;
        if (key.Text(L"Size", text)) panel.size = ParsePanelSize(text);
    }
    return panels;
}

// The jack numbers of a schema that have a panel.
int CountStoredJacks(driver::IStorageCtrl* storage, int schema) {
    int count = 0;
    std::wstring text;
    for (int j = 0; j < kMaxJacks; ++j)
        if (StoredKey(storage, Format(kJackKey, schema, j)).Text(L"Panel", text)) ++count;
    return count;
}

// Panels are placed one below the other, in the order in which jacks first refer to them.
struct PanelPlacement {
    int top = kFirstPanelTop;
    std::array<bool, kLocationCount> placed{};
};

// A stored row or column, held to the grid.
int GridIndex(int stored) {
    return std::clamp(stored, 0, kMaxJacks - 1);
}

void ReadStoredJack(const StoredKey& key, const StoredPanels& panels, PanelPlacement& placement,
                    CMapInfo& layout, JackInfo& jack) {
    int number = 0;
    if (!key.Number(L"Panel", number)) return;

    // A number that names no panel is a panel without a valid location.
    const StoredPanel panel =
        number >= 0 && number < kMaxPanels ? panels[static_cast<size_t>(number)] : StoredPanel{};
    jack.location = panel.location;
    const auto slot = static_cast<size_t>(panel.location);
    if (!placement.placed[slot]) {
        placement.placed[slot] = true;
        layout.panels[slot] = PanelRect(panel.size, placement.top);
        placement.top = NextPanelTop(panel.size, layout.panels[slot]);
    }

    int row = 0, column = 0;
    key.Number(L"Row", row);
    key.Number(L"Col", column);
    jack.rect = JackRect(GridIndex(row), GridIndex(column));
    jack.labelSide = LabelSide(panel.size, GridIndex(column));

    std::wstring text;
    if (key.Text(L"Color", text)) jack.color = ParseColorName(text);
    key.Number(L"Port", jack.portId);
    for (int e = 0; e < kMaxJackDevices; ++e) {
        if (!key.Text(Format(kDeviceValue, e).c_str(), text)) continue;
        BYTE seq = sequence::None;
        const int code = ParseDeviceName(text, seq);
        AddJackDevice(jack, code, seq);
    }
}

int LastLayoutNamed(std::span<const CMapInfo> layouts, std::span<const wchar_t* const> keys) {
    int chosen = -1;
    for (size_t l = 0; l < layouts.size(); ++l)
        for (const wchar_t* key : keys)
            if (key && layouts[l].nameKey == key) chosen = static_cast<int>(l);
    return chosen;
}

}  // namespace

int SchemaForSpeakers(std::span<const CMapInfo> layouts, int speakerConfig) {
    const auto* choice =
        std::find_if(std::begin(kSchemaChoices), std::end(kSchemaChoices),
                     [&](const SchemaChoice& row) { return row.speakerConfig == speakerConfig; });
    if (choice != std::end(kSchemaChoices)) {
        const int chosen = LastLayoutNamed(layouts, choice->keys);
        if (chosen >= 0) return chosen;
    }
    const wchar_t* const open[] = {kOpenKey};
    return LastLayoutNamed(layouts, open);
}

std::optional<int> SpeakersForSchema(const CMapInfo& layout) {
    for (const SchemaChoice& row : kSchemaChoices)
        if (SchemaSuitsSpeakers(layout, row.speakerConfig)) return row.speakerConfig;
    return std::nullopt;
}

bool SchemaSuitsSpeakers(const CMapInfo& layout, int speakerConfig) {
    for (const SchemaChoice& row : kSchemaChoices)
        if (row.speakerConfig == speakerConfig)
            return std::ranges::any_of(row.keys,
                                       [&](const wchar_t* key) { return key && layout.nameKey == key; });
    return false;
}

void CZelkCPLApp::SetSpeakersForSchema(int layout) {
    if (layout < 0 || layout >= static_cast<int>(m_jacks.layouts.size())) return;
    const CMapInfo& chosen = m_jacks.layouts[static_cast<size_t>(layout)];
    const std::optional<int> code = SpeakersForSchema(chosen);
    const std::optional<DWORD> speakers = SpeakerEndpoint();
    if (!code || !speakers) return;
    DWORD groups = 0;
    if (!SchemaSuitsSpeakers(chosen, GetDriverSpeakerConfig(*speakers, groups)))
        SetSpeakerConfig(*speakers, *code);
}

void CZelkCPLApp::SelectSchemaForSpeakers(int speakerConfig) {
    const int chosen = SchemaForSpeakers(m_jacks.layouts, speakerConfig);
    if (chosen >= 0 && m_panel) m_panel->SelectJackLayout(chosen);
}

const CMapInfo* CZelkCPLApp::CurrentLayout() const {
    const auto& layouts = m_jacks.layouts;
    const int index = m_jacks.current;
    return index >= 0 && index < static_cast<int>(layouts.size()) ? &layouts[static_cast<size_t>(index)]
                                                                  : nullptr;
}

CMapInfo* CZelkCPLApp::CurrentLayout() {
    return const_cast<CMapInfo*>(std::as_const(*this).CurrentLayout());
}

HRESULT CZelkCPLApp::EnumerateAllPorts(DWORD& reported) {
    reported = 0;
    m_ports.count = 0;
    auto* port = m_components.m_spPortConfig.Get();
    if (!port) return E_POINTER;
    DWORD status = 0;
    const HRESULT hr = port->EnumeratePorts(0, m_ports.ids.data(), kMaxPorts, &reported, kFlags, &status);
    if (SUCCEEDED(hr)) m_ports.count = std::min<UINT>(reported, kMaxPorts);
    return hr;
}

bool CZelkCPLApp::ReadLayoutConfig() {
    auto* storage = m_components.m_spStorage.Get();
    m_jacks.layouts.clear();

    int counted = 0;
    const auto panels = ReadStoredPanels(storage, counted);
    if (counted == 0) return false;

    for (int s = 0; s < kMaxLayouts; ++s) {
        const int jackCount = CountStoredJacks(storage, s);
        if (jackCount == 0) continue;

        CMapInfo layout;
        layout.jackCount = jackCount;
        std::wstring description;
        if (StoredKey(storage, Format(kSchemaKey, s)).Text(L"Desc", description))
            layout.description = layout.nameKey = description;

        PanelPlacement placement;
        for (int j = 0; j < kMaxJacks; ++j)
            ReadStoredJack(StoredKey(storage, Format(kJackKey, s, j)), panels, placement, layout,
                           layout.jacks[static_cast<size_t>(j)]);
        m_jacks.layouts.push_back(layout);
    }
    return true;
}

bool CZelkCPLApp::AutoLayoutConfig() {
    auto* port = m_components.m_spPortConfig.Get();
    if (!port) return false;
    DWORD reported = 0;
    EnumerateAllPorts(reported);
    if (m_ports.count == 0) return false;

    DWORD status = 0;
    // A port that is no jack, or whose location names no panel, is left out.
    const auto isJack = [](const driver::PortInfo& info) {
        return info.connectivity == connectivity::Jack && IsCode(info.location);
    };
    std::array<int, kLocationCount> perLocation{};
    for (UINT p = 0; p < m_ports.count; ++p) {
        driver::PortInfo& info = m_ports.info[p];
        port->GetPortInfo(0, m_ports.ids[p], &info, 1, kFlags, &status);
        if (isJack(info)) ++perLocation[info.location];
    }

    m_jacks.layouts.clear();
    CMapInfo layout;
    layout.description = kOpenDescription;
    layout.nameKey = kOpenKey;

    std::array<PanelSize, kLocationCount> sizes{};
    int top = kFirstPanelTop;
    for (size_t l = 0; l < kLocationCount; ++l) {
        if (perLocation[l] == 0) continue;
        sizes[l] = AutoPanelSize(perLocation[l], static_cast<int>(l), sizes[location::Rear]);
        layout.panels[l] = PanelRect(sizes[l], top);
        top = NextPanelTop(sizes[l], layout.panels[l]);
    }

    std::array<PanelSize, kLocationCount> cells{};  // the next free row and column of each panel
    for (UINT p = 0; p < m_ports.count; ++p) {
        const driver::PortId id = m_ports.ids[p];
        driver::PortInfo& info = m_ports.info[p];
        port->GetPortInfo(0, id, &info, 1, kFlags, &status);
        BYTE portSequence = 0;
        port->GetPortSequence(0, id, &portSequence, kFlags, &status);
        if (!isJack(info)) continue;

        JackInfo& jack = layout.jacks[static_cast<size_t>(layout.jackCount++)];
        jack.color = static_cast<int>(info.color);
        jack.location = static_cast<int>(info.location);
        jack.portId = id;

        PanelSize& cell = cells[info.location];
        const PanelSize size = sizes[info.location];
        jack.rect = JackRect(cell.rows, cell.columns);
        jack.labelSide = LabelSide(size, cell.columns);
        if (++cell.rows >= size.rows) {
            cell.rows = 0;
            ++cell.columns;
        }

        DWORD capabilities = 0;
        port->GetPortCapabilities(0, id, &capabilities, kFlags, &status);
        BYTE entrySequence = portSequence;
        for (const int code : kAutoDeviceOrder) {
            if (!(capabilities & DeviceBit(code))) continue;
            if (code == device::Speaker) entrySequence = SpeakerSequence(id);
            AddJackDevice(jack, code, entrySequence);
        }
    }
    m_jacks.layouts.push_back(layout);
    return true;
}

BYTE CZelkCPLApp::SpeakerSequence(driver::PortId id) {
    auto* port = m_components.m_spPortConfig.Get();
    DWORD status = 0;
    DWORD previous = 0;
    if (FAILED(port->GetPortDeviceType(0, id, &previous, kFlags, &status))) return 0;
    BYTE seq = 0;
    if (previous == device::Speaker) {
        port->GetPortSequence(0, id, &seq, kFlags, &status);
        return seq;
    }
    // The driver tells the sequence of the speaker use only while the port is a speaker.
    port->SetPortDeviceType(0, id, device::Speaker, 0, &status);
    port->GetPortSequence(0, id, &seq, kFlags, &status);
    port->SetPortDeviceType(0, id, previous, 0, &status);
    return seq;
}

void CZelkCPLApp::WriteJackCapabilities() {
    auto* storage = m_components.m_spStorage.Get();
    const auto& layouts = m_jacks.layouts;
    for (size_t l = 0; l < layouts.size(); ++l)
        for (const JackInfo& jack : layouts[l].Jacks())
            SetStorageInteger(storage, Scope::Shared, Kind::Value, nullptr,
                              Format(kCapabilityValue, static_cast<int>(l), jack.portId).c_str(),
                              DeviceMask(jack));
}

int CZelkCPLApp::FindJack(int layout, int color, int location, driver::PortId port) const {
    const auto& layouts = m_jacks.layouts;
    if (layout < 0 || layout >= static_cast<int>(layouts.size())) return -1;
    return FindJackIn(layouts[static_cast<size_t>(layout)], color, location, port);
}

std::wstring CZelkCPLApp::GetPanelLocationName(int location) const {
    const std::wstring_view key = PanelLocationKey(location);
    return key.empty() ? std::wstring() : LocalizeCString(std::wstring(key));
}

std::wstring CZelkCPLApp::GetJackDeviceName(int code, BYTE sequence) const {
    const std::wstring_view key = JackDeviceKey(code, sequence, m_config.Config_Portmap);
    return key.empty() ? std::wstring() : LocalizeCString(std::wstring(key));
}

std::wstring CZelkCPLApp::GetJackShortName(int code, BYTE sequence) const {
    return JackShortText(code, sequence, m_config.Config_Portmap);
}

}  // namespace zelk
