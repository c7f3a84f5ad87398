#include "core/jacks/Names.h"

#include <windows.h>

#include <algorithm>

namespace zelk {

namespace {

struct NamedCode {
    const wchar_t* name;
    int code;
};

struct NamedDevice {
    const wchar_t* name;
    JackDevice device;
};

constexpr NamedCode kColorNames[] = {
    {L"unknown", 0}, {L"black", 1},      {L"gray", 2},       {L"grey", 2},       {L"blue", 3},
    {L"green", 4},   {L"red", 5},        {L"orange", 6},     {L"yellow", 7},     {L"purple", 8},
    {L"pink", 9},    {L"reserved0", 10}, {L"reserved1", 11}, {L"reserved2", 12}, {L"reserved3", 13},
    {L"white", 14},  {L"other", 15},
};

constexpr NamedCode kLocationNames[] = {
    {L"rear", 1},       {L"front", 2},      {L"left", 3},       {L"right", 4},      {L"top", 5},
    {L"bottom", 6},     {L"special0", 7},   {L"special1", 8},   {L"special2", 9},   {L"reserved1", 10},
    {L"reserved2", 11}, {L"reserved3", 12}, {L"reserved4", 13}, {L"reserved5", 14}, {L"reserved6", 15},
};

constexpr NamedDevice kDeviceNames[] = {
    {L"hp", {device::Headphone, sequence::None}},
    {L"speaker_front", {device::Speaker, sequence::Front}},
    {L"speaker_center", {device::Speaker, sequence::Center}},
    {L"speaker_rear", {device::Speaker, sequence::Rear}},
    {L"speaker_side", {device::Speaker, sequence::Side}},
    {L"lineout", {device::LineOut, sequence::None}},
    {L"lineout_front", {device::LineOut, sequence::Front}},
    {L"lineout_center", {device::LineOut, sequence::Center}},
    {L"lineout_rear", {device::LineOut, sequence::Rear}},
    {L"lineout_side", {device::LineOut, sequence::Side}},
    {L"linein", {device::LineIn, sequence::None}},
    {L"mic", {device::Mic, sequence::None}},
    {L"spdifout", {device::SpdifOut, sequence::None}},
    {L"spdifin", {device::SpdifIn, sequence::None}},
    {L"adatout", {device::DigitalOut, sequence::None}},
    {L"i2sout", {device::DigitalOut, sequence::None}},
    {L"adatin", {device::DigitalIn, sequence::None}},
    {L"aux", {device::Aux, sequence::None}},
    {L"cd", {device::Cd, sequence::None}},
    {L"modemline", {device::ModemLine, sequence::None}},
    {L"modemhandset", {device::ModemHandset, sequence::None}},
    {L"telephony", {device::Telephony, sequence::None}},
};

// By location code; 0 has no title.
constexpr const wchar_t* kPanelKeys[kLocationCount] = {
    L"",
    L"IDS_PANEL_REAR",
    L"IDS_PANEL_FRONT",
    L"IDS_PANEL_LEFT",
    L"IDS_PANEL_RIGHT",
    L"IDS_PANEL_TOP",
    L"IDS_PANEL_BOTTOM",
    L"IDS_PANEL_SPECIAL0",
    L"IDS_PANEL_SPECIAL1",
    L"IDS_PANEL_SPECIAL2",
    L"IDS_PANEL_RESERVED1",
    L"IDS_PANEL_RESERVED2",
    L"IDS_PANEL_RESERVED3",
    L"IDS_PANEL_RESERVED4",
    L"IDS_PANEL_RESERVED5",
    L"IDS_PANEL_RESERVED6",
};

constexpr const wchar_t* kOtherColor = L"Other";
constexpr const wchar_t* kColorTexts[kCodeCount] = {
    kOtherColor, L"Black", L"Grey",     L"Blue",     L"Green",    L"Red",      L"Orange", L"Yellow",
    L"Purple",   L"Pink",  kOtherColor, kOtherColor, kOtherColor, kOtherColor, L"White",  kOtherColor,
};

struct DeviceText {
    const wchar_t* key;
    const wchar_t* shortText;
};

// Devices named the same whatever their sequence, by device code.
constexpr DeviceText kDeviceTexts[kCodeCount] = {
    {L"IDS_JACK_LINEOUT", L"LineOut"}, {L"", L""},  // named by the channel pair
    {L"IDS_JACK_HP", L"HP"},           {L"IDS_JACK_CD", L"CD"},
    {L"IDS_JACK_SPDIFOUT", L"SPDIF"},  {L"IDS_JACK_ADATOUT", L"ADAT"},
    {L"IDS_JACK_MODEMLINE", L"Mdm"},   {L"IDS_JACK_MODEMHAND", L"Mdm"},
    {L"IDS_JACK_LINEIN", L"LineIn"},   {L"IDS_JACK_AUX", L"Aux"},
    {L"IDS_JACK_MIC", L"Mic"},         {L"IDS_JACK_TELE", L"Tel"},
    {L"IDS_JACK_SPDIFIN", L"SPDIF"},   {L"IDS_JACK_ADATIN", L"ADAT"},
    {L"IDS_JACK_UNDEFINED", L"Undef"}, {L"IDS_JACK_UNDEFINED", L"Undef"},
};

struct PairText {
    BYTE sequence;
    const wchar_t* speakerKey;
    const wchar_t* lineOutKey;
    const wchar_t* shortText;
};

constexpr PairText kPairTexts[] = {
    {sequence::Front, L"IDS_JACK_FRONT", L"IDS_JACK_LINEOUT_FRONT", L"Front"},
    {sequence::Center, L"IDS_JACK_CENTER", L"IDS_JACK_LINEOUT_CENTER", L"C/Sub"},
    {sequence::Rear, L"IDS_JACK_REAR", L"IDS_JACK_LINEOUT_REAR", L"Rear"},
    {sequence::Side, L"IDS_JACK_SIDE", L"IDS_JACK_LINEOUT_SIDE", L"Side"},
};

constexpr PairText kNoPair = {sequence::None, L"", L"", L""};

bool SameText(std::wstring_view a, const wchar_t* b) {
    const std::wstring_view other(b);
    return a.size() == other.size() &&
           CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b, static_cast<int>(other.size()),
                                TRUE) == CSTR_EQUAL;
}

template <class Row, size_t N>
const Row* FindName(const Row (&table)[N], std::wstring_view name) {
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [&](const Row& row) { return SameText(name, row.name); });
    return found == std::end(table) ? nullptr : found;
}

const PairText& PairOf(BYTE seq) {
    const auto found = std::find_if(std::begin(kPairTexts), std::end(kPairTexts),
                                    [&](const PairText& row) { return row.sequence == seq; });
    return found == std::end(kPairTexts) ? kNoPair : *found;
}

bool NamedByPair(int code, int portmap) {
    return code == device::Speaker || (code == device::LineOut && (portmap & kPortmapLineOutPairs));
}

const DeviceText& TextsOf(int code) {
    return kDeviceTexts[IsCode(static_cast<DWORD>(code)) ? code : device::Other];
}

}  // namespace

int ParseColorName(std::wstring_view name) {
    const NamedCode* row = FindName(kColorNames, name);
    return row ? row->code : 0;
}

int ParseLocationName(std::wstring_view name) {
    const NamedCode* row = FindName(kLocationNames, name);
    return row ? row->code : location::None;
}

int ParseDeviceName(std::wstring_view name, BYTE& seq) {
    const NamedDevice* row = FindName(kDeviceNames, name);
    const JackDevice found = row ? row->device : JackDevice{device::Other, sequence::None};
    seq = found.sequence;
    return found.code;
}

const wchar_t* PanelLocationKey(int location) {
    return IsCode(static_cast<DWORD>(location)) ? kPanelKeys[location] : L"";
}

const wchar_t* GetJackColorName(int color) {
    return IsCode(static_cast<DWORD>(color)) ? kColorTexts[color] : kOtherColor;
}

const wchar_t* JackDeviceKey(int code, BYTE seq, int portmap) {
    if (!NamedByPair(code, portmap)) return TextsOf(code).key;
    const PairText& pair = PairOf(seq);
    return code == device::Speaker ? pair.speakerKey : pair.lineOutKey;
}

const wchar_t* JackShortText(int code, BYTE seq, int portmap) {
    return NamedByPair(code, portmap) ? PairOf(seq).shortText : TextsOf(code).shortText;
}

int FindJackIn(const CMapInfo& layout, int color, int location, DWORD portId) {
    const auto jacks = layout.Jacks();
    int matches = 0;
    int last = -1;
    for (size_t j = 0; j < jacks.size(); ++j) {
        if (jacks[j].location != location || jacks[j].color != color) continue;
        ++matches;
        last = static_cast<int>(j);
    }
    if (matches <= 1) return last;
    const auto byPort =
        std::find_if(jacks.begin(), jacks.end(), [&](const JackInfo& jack) { return jack.portId == portId; });
    return byPort == jacks.end() ? -1 : static_cast<int>(byPort - jacks.begin());
}

}  // namespace zelk
