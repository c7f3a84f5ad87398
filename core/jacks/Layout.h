// The jack layout model: how the machine's jacks sit on its panels, what each may be used for, and the
// driver's live state of the port behind it. All codes are the pin configuration codes of HD Audio.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <span>
#include <string>

namespace zelk {

inline constexpr int kMaxJacks = 16;       // jacks of one layout
inline constexpr int kMaxLayouts = 16;     // stored schemas
inline constexpr int kMaxPanels = 16;      // stored panels
inline constexpr int kMaxJackDevices = 9;  // entries of a jack's device list
inline constexpr int kLocationCount = 16;  // location codes 0 to 15
inline constexpr int kCodeCount = 16;      // colour and device codes 0 to 15
inline constexpr int kMaxPorts = 16;       // ports the panel keeps
inline constexpr int kImpedanceUnknown = -1;

// Default-device codes.
namespace device {
enum : int {
    LineOut = 0,
    Speaker = 1,
    Headphone = 2,
    Cd = 3,
    SpdifOut = 4,
    DigitalOut = 5,
    ModemLine = 6,
    ModemHandset = 7,
    LineIn = 8,
    Aux = 9,
    Mic = 10,
    Telephony = 11,
    SpdifIn = 12,
    DigitalIn = 13,
    Empty = 14,  // marks an unused device-list entry
    Other = 15,
};
}  // namespace device

// Which channel pair a speaker or line-out jack carries.
namespace sequence {
inline constexpr BYTE Front = 0;
inline constexpr BYTE Center = 1;
inline constexpr BYTE Rear = 2;
inline constexpr BYTE Side = 4;
inline constexpr BYTE None = 255;
}  // namespace sequence

namespace location {
enum : int { None = 0, Rear = 1, Front = 2 };
}

// Port connectivity.
namespace connectivity {
enum : int { Jack = 0, Unconnected = 1, BuiltIn = 2 };
}

// Where the jack map writes a jack's label.
namespace label {
enum : int { Left = 0, Right = 1, Above = 2, Below = 3 };
}

struct JackDevice {
    int code = device::Empty;
    BYTE sequence = sequence::None;
};

struct JackInfo {
    int impedance = kImpedanceUnknown;  // ohms
    bool plugged = false;
    bool impedanceSense = false;
    bool presenceSense = false;
    DWORD portId = 0;
    BYTE sequence = 0;
    int deviceType = device::Other;  // the assigned device
    int color = 0;
    int location = location::None;  // selects the panel rectangle
    int labelSide = label::Left;
    RECT rect{};  // relative to the jack's panel
    int deviceCount = 0;
    bool verified = false;
    std::array<JackDevice, kMaxJackDevices> devices{};  // in menu order
    int connectivity = connectivity::Jack;
    int connectionType = 1;

    std::span<const JackDevice> DeviceList() const {
        return {devices.data(), static_cast<size_t>(deviceCount)};
    }
};

// One layout: the jacks of the machine for one use of them.
struct CMapInfo {
    std::wstring description;
    std::wstring nameKey;
    int jackCount = 0;
    std::array<JackInfo, kMaxJacks> jacks{};
    std::array<RECT, kLocationCount> panels{};  // by location code, in panel-area coordinates

    std::span<JackInfo> Jacks() { return {jacks.data(), static_cast<size_t>(jackCount)}; }
    std::span<const JackInfo> Jacks() const { return {jacks.data(), static_cast<size_t>(jackCount)}; }
};

// Appends an entry to a jack's device list; the first one is also the jack's assigned device. A full
// list takes no more.
void AddJackDevice(JackInfo& jack, int code, BYTE sequence);

// The capability bit of a device code; codes outside 0 to 15 have none.
DWORD DeviceBit(int code);
// The bits of every device that the jack's list allows.
DWORD DeviceMask(const JackInfo& jack);

// True for a location or colour code that names a table row.
constexpr bool IsCode(DWORD code) {
    return code < kCodeCount;
}

// Geometry of the panel area (150 pixels wide; a jack is a 24-pixel square in a 29-pixel cell).
struct PanelSize {
    int rows = 0;
    int columns = 0;
};

inline constexpr int kPanelAreaWidth = 150;
inline constexpr int kFirstPanelTop = 50;
inline constexpr int kCell = 29;
inline constexpr int kJackInset = 5;
inline constexpr int kPanelGap = 24;
inline constexpr int kLabelledPanelGap = 48;  // below a panel whose labels are written under it
inline constexpr int kLabelsBelowColumns = 3;

RECT JackRect(int row, int column);
// The panel centred in the panel area with its top at y.
RECT PanelRect(PanelSize size, int top);
// The top of the panel that follows one of this size and rectangle.
int NextPanelTop(PanelSize size, const RECT& panel);
int LabelSide(PanelSize size, int column);

// "2x3" (or "2X3"): rows, then columns; anything else is 0 by 0. Values are held to the jack count.
PanelSize ParsePanelSize(const std::wstring& text);

// The panel of the automatic layout for this many jacks at one location.
PanelSize AutoPanelSize(int jacks, int location, PanelSize rear);

// The layout that suits a speaker configuration: the last whose name key matches it, else the last open
// layout; -1 when there is neither.
int SchemaForSpeakers(std::span<const CMapInfo> layouts, int speakerConfig);
// The speaker configuration that a layout is made for; none for an open layout. A layout for 5.1 also
// suits 3.1.
std::optional<int> SpeakersForSchema(const CMapInfo& layout);
bool SchemaSuitsSpeakers(const CMapInfo& layout, int speakerConfig);

}  // namespace zelk
