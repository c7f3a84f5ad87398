// The machine files: an INI-like text of sections and "key = value" lines, ';' starting a comment.
#include "sim/Machine.h"

#include <cwchar>
#include <cwctype>

#include "platform/Format.h"

namespace zelk::sim {
namespace {

// Reads the text of a machine file into a Machine record and offers look-ups over the result.
// ParseMachine cuts the text into lines, remembers which section is open and sends each key line
// through a table of setters for that section's record. The setters turn text into numbers,
// floats, lists or strings and answer false for a value they can't take. The first failure ends
// the parse with a message and no machine, so half-filled records don't get out. Links between
// records are checked after the last line, since sections may come in any order.
constexpr WORD kFormatExtensible = 0xFFFE;
constexpr WORD kFormatDolbyDigital = 0x92;
constexpr DWORD kDeviceCodes = 16;  // the default-device codes of a pin configuration

// Returns a view into the caller's characters, not a copy, so the result lives no longer than the
// text behind it. Text of nothing but white space comes back empty.
std::wstring_view Trim(std::wstring_view text) {
    while (!text.empty() && std::iswspace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Strips one outer pair of quotes and returns an own copy. The length test keeps a lone quote mark
// from counting as both the opening and the closing one; two quote marks alone give an empty
// string.
std::wstring Unquote(std::wstring_view text) {
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
        text = text.substr(1, text.size() - 2);
    return std::wstring(text);
}

// Splits at runs of white space. The words are views into the argument, so a setter that keeps
// them must copy them, as SetWords does.
std::vector<std::wstring_view> Words(std::wstring_view text) {
    std::vector<std::wstring_view> words;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::iswspace(text[at]))
            ++at;
        const size_t start = at;
        while (at < text.size() && !std::iswspace(text[at]))
            ++at;
        // After trailing white space the scan stops at the end with start equal to at; without
        // this test an empty word would be added.
        if (at > start) words.push_back(text.substr(start, at - start));
    }
    return words;
}

}  // namespace

// Accepts a whole text that is one unsigned 32-bit number, with white space around it allowed. The
// copy into a string gives wcstoull the terminating null that a view doesn't promise.
std::optional<DWORD> ParseNumber(std::wstring_view text) {
    const std::wstring whole(Trim(text));
    // wcstoull would take a sign and wrap a negative number round to a large positive one, so
    // signs are refused first. It would also read an empty text as 0.
    if (whole.empty() || whole.front() == L'-' || whole.front() == L'+') return std::nullopt;
    wchar_t* end = nullptr;
    // Base 0 lets the prefix choose: "0x1F" gives 31, "31" gives 31 and "010" is octal and gives
    // 8.
    const unsigned long long value = std::wcstoull(whole.c_str(), &end, 0);
    // end must have reached the terminator, so "12abc" is refused. The 64-bit result makes the
    // range test possible: 4294967295 passes, 4294967296 doesn't, and a number too big even for 64
    // bits comes back as the largest value and fails too.
    if (*end != L'\0' || value > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<DWORD>(value);
}

// Works like ParseNumber but lets a sign through, so "-6.5" is a valid value here.
std::optional<float> ParseFloat(std::wstring_view text) {
    const std::wstring whole(Trim(text));
    if (whole.empty()) return std::nullopt;
    wchar_t* end = nullptr;
    const float value = std::wcstof(whole.c_str(), &end);
    if (*end != L'\0') return std::nullopt;
    return value;
}

namespace {

// Writes the field only when the text parses, so a refused value leaves the earlier one in place.
bool SetNumber(DWORD& field, std::wstring_view text) {
    const auto value = ParseNumber(text);
    if (value) field = *value;
    return value.has_value();
}
bool SetFloat(float& field, std::wstring_view text) {
    const auto value = ParseFloat(text);
    if (value) field = *value;
    return value.has_value();
}
// Takes numbers equal to 0 or 1 only; "2" and words such as "true" are refused.
bool SetFlag(bool& field, std::wstring_view text) {
    DWORD value = 0;
    if (!SetNumber(value, text) || value > 1) return false;
    field = value != 0;
    return true;
}
bool SetText(std::wstring& field, std::wstring_view text) {
    field = Unquote(text);
    return true;
}
// The list is cleared first, so a repeated key replaces the earlier list instead of adding to it.
// An empty value gives an empty list. On a bad word the list stays partly filled, which is
// harmless only because ParseMachine then drops the whole machine.
bool SetNumbers(std::vector<DWORD>& field, std::wstring_view text) {
    field.clear();
    for (const auto word : Words(text)) {
        const auto value = ParseNumber(word);
        if (!value) return false;
        field.push_back(*value);
    }
    return true;
}
bool SetFloats(std::vector<float>& field, std::wstring_view text) {
    field.clear();
    for (const auto word : Words(text)) {
        const auto value = ParseFloat(word);
        if (!value) return false;
        field.push_back(*value);
    }
    return true;
}
bool SetWords(std::vector<std::wstring>& field, std::wstring_view text) {
    field.clear();
    for (const auto word : Words(text))
        field.emplace_back(word);
    return true;
}
// "48000/16" for PCM, "ac3" for Dolby Digital at 48 kHz.
bool SetFormats(std::vector<StreamFormat>& field, std::wstring_view text) {
    field.clear();
    for (const auto word : Words(text)) {
        if (word == L"ac3") {
            field.push_back({kFormatDolbyDigital, 48000, 16});
            continue;
        }
        // "44100/24" splits at position 5 into rate 44100 and 24 bits. A word without a slash,
        // other than "ac3", is refused, as is a bit count other than 16, 24 or 32.
        const size_t slash = word.find(L'/');
        if (slash == std::wstring_view::npos) return false;
        const auto rate = ParseNumber(word.substr(0, slash));
        const auto bits = ParseNumber(word.substr(slash + 1));
        if (!rate || !bits || (*bits != 16 && *bits != 24 && *bits != 32)) return false;
        field.push_back({kFormatExtensible, *rate, static_cast<WORD>(*bits)});
    }
    return true;
}
// Both flags are cleared first, so the line states the full set. "none" adds nothing, and an empty
// value has the same effect.
bool SetSense(Port& port, std::wstring_view text) {
    port.presenceSense = port.impedanceSense = false;
    for (const auto word : Words(text)) {
        if (word == L"presence")
            port.presenceSense = true;
        else if (word == L"impedance")
            port.impedanceSense = true;
        else if (word != L"none")
            return false;
    }
    return true;
}

// One row of a key table. The setter is a plain function pointer, which the tables' lambdas can
// turn into because they capture nothing; a new row must keep to that.
template <class Record>
struct Field {
    std::wstring_view key;
    bool (*set)(Record&, std::wstring_view);
};

constexpr Field<Machine> kMachineFields[] = {
    {L"description", [](Machine& m, std::wstring_view t) { return SetText(m.description, t); }},
    {L"components", [](Machine& m, std::wstring_view t) { return SetWords(m.components, t); }},
    {L"vendor", [](Machine& m, std::wstring_view t) { return SetNumber(m.vendorId, t); }},
    {L"vendor_word", [](Machine& m, std::wstring_view t) { return SetNumber(m.vendorWord, t); }},
    {L"default_render", [](Machine& m, std::wstring_view t) { return SetNumber(m.defaultRender, t); }},
    {L"default_capture", [](Machine& m, std::wstring_view t) { return SetNumber(m.defaultCapture, t); }},
    {L"power_save", [](Machine& m, std::wstring_view t) { return SetNumber(m.powerSave, t); }},
    {L"power_latency", [](Machine& m, std::wstring_view t) { return SetNumber(m.powerLatency, t); }},
    {L"external_amp", [](Machine& m, std::wstring_view t) { return SetNumber(m.externalAmp, t); }},
    {L"andrea_filter", [](Machine& m, std::wstring_view t) { return SetNumber(m.andreaFilter, t); }},
    {L"andrea_voice", [](Machine& m, std::wstring_view t) { return SetNumber(m.andreaVoice, t); }},
    {L"andrea_beam", [](Machine& m, std::wstring_view t) { return SetNumber(m.andreaBeam, t); }},
    {L"andrea_phone", [](Machine& m, std::wstring_view t) { return SetNumber(m.andreaPhone, t); }},
};

// Some setters add a range rule to the parse: flow must be 0 or 1. The number is stored before
// that test, so a false result means the record must not be used.
constexpr Field<Endpoint> kEndpointFields[] = {
    {L"name", [](Endpoint& e, std::wstring_view t) { return SetText(e.name, t); }},
    {L"type", [](Endpoint& e, std::wstring_view t) { return SetNumber(e.type, t); }},
    {L"flow", [](Endpoint& e, std::wstring_view t) { return SetNumber(e.flow, t) && e.flow <= 1; }},
    {L"channels", [](Endpoint& e, std::wstring_view t) { return SetNumber(e.channels, t); }},
    {L"mask", [](Endpoint& e, std::wstring_view t) { return SetNumber(e.mask, t); }},
    {L"ports", [](Endpoint& e, std::wstring_view t) { return SetNumbers(e.ports, t); }},
    {L"bands", [](Endpoint& e, std::wstring_view t) { return SetFloats(e.bands, t); }},
    {L"dolby", [](Endpoint& e, std::wstring_view t) { return SetNumber(e.dolby, t); }},
    {L"noise", [](Endpoint& e, std::wstring_view t) { return SetFlag(e.noise, t); }},
    {L"ui_class", [](Endpoint& e, std::wstring_view t) { return SetText(e.uiClass, t); }},
    {L"effects", [](Endpoint& e, std::wstring_view t) { return SetText(e.effects, t); }},
    {L"ext_pages", [](Endpoint& e, std::wstring_view t) { return SetWords(e.extPages, t); }},
    {L"volume", [](Endpoint& e, std::wstring_view t) { return SetFloat(e.volume, t); }},
    {L"boost_steps", [](Endpoint& e, std::wstring_view t) { return SetFloats(e.boostSteps, t); }},
    {L"formats", [](Endpoint& e, std::wstring_view t) { return SetFormats(e.formats, t); }},
    {L"hdmi", [](Endpoint& e, std::wstring_view t) { return SetNumber(e.hdmi, t); }},
    {L"slave", [](Endpoint& e, std::wstring_view t) { return SetNumber(e.slave, t); }},
    {L"monitor",
     [](Endpoint& e, std::wstring_view t) {
         // Parsing into a local first means that monitor is assigned only from a valid number.
         DWORD connection = 0;
         if (!SetNumber(connection, t)) return false;
         e.monitor = connection;
         return true;
     }},
};

constexpr Field<Port> kPortFields[] = {
    {L"name", [](Port& p, std::wstring_view t) { return SetText(p.name, t); }},
    {L"color", [](Port& p, std::wstring_view t) { return SetNumber(p.color, t); }},
    {L"connection", [](Port& p, std::wstring_view t) { return SetNumber(p.connectionType, t); }},
    {L"location", [](Port& p, std::wstring_view t) { return SetNumber(p.location, t); }},
    {L"connectivity", [](Port& p, std::wstring_view t) { return SetNumber(p.connectivity, t); }},
    {L"device",
     [](Port& p, std::wstring_view t) { return SetNumber(p.device, t) && p.device < kDeviceCodes; }},
    {L"sequence", [](Port& p, std::wstring_view t) { return SetNumber(p.sequence, t); }},
    {L"caps", [](Port& p, std::wstring_view t) { return SetNumber(p.caps, t); }},
    {L"sense", [](Port& p, std::wstring_view t) { return SetSense(p, t); }},
    {L"plugged", [](Port& p, std::wstring_view t) { return SetText(p.plugged, t); }},
    {L"endpoint", [](Port& p, std::wstring_view t) { return SetNumber(p.endpoint, t); }},
    {L"idle",
     [](Port& p, std::wstring_view t) {
         // The range is tested before idle is assigned: 15 is accepted, 16 is refused.
         DWORD device = 0;
         if (!SetNumber(device, t) || device >= kDeviceCodes) return false;
         p.idle = device;
         return true;
     }},
};

constexpr Field<Preset> kPresetFields[] = {
    {L"key", [](Preset& p, std::wstring_view t) { return SetText(p.key, t); }},
    {L"gains", [](Preset& p, std::wstring_view t) { return SetFloats(p.gains, t); }},
};

// Compares keys exactly, case included, and runs the first matching setter. False stands for both
// an unknown key and a refused value, which is why the caller has one message for the two.
template <class Record, size_t N>
bool Apply(const Field<Record> (&fields)[N], Record& record, std::wstring_view key, std::wstring_view value) {
    for (const auto& field : fields)
        if (field.key == key) return field.set(record, value);
    return false;
}

// A storage value: a number when the whole text is one, else text; quotes keep a number as text.
Value StoredValue(std::wstring_view text) {
    // So 5 is stored as a number and "5" in quotes as text. Unquoted text that ParseNumber
    // refuses, such as -1 or 5 6, is stored as text too.
    const bool quoted = text.size() >= 2 && text.front() == L'"';
    if (!quoted)
        if (const auto number = ParseNumber(text)) return *number;
    return Unquote(text);
}

std::wstring Widen(std::string_view text) {
    // One wide character per byte is always enough room: a UTF-8 sequence of up to three bytes
    // becomes one UTF-16 unit and one of four bytes becomes two. The string is then cut to the
    // length really written, or to nothing when the conversion returns 0.
    std::wstring wide(text.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return wide;
}

}  // namespace

// The pointer leads into the endpoints vector, so adding or removing endpoints can invalidate it.
// With duplicate handles the first one in the file wins; null means there is none.
const Endpoint* Machine::FindEndpoint(DWORD handle) const {
    for (const auto& endpoint : endpoints)
        if (endpoint.handle == handle) return &endpoint;
    return nullptr;
}

const Port* Machine::FindPort(DWORD id) const {
    for (const auto& port : ports)
        if (port.id == id) return &port;
    return nullptr;
}

const Preset* Machine::FindPreset(std::wstring_view name) const {
    for (const auto& preset : presets)
        if (preset.name == name) return &preset;
    return nullptr;
}

bool Machine::Offers(std::wstring_view component) const {
    for (const auto& name : components)
        if (name == component) return true;
    return false;
}

ParseResult ParseMachine(std::wstring_view name, std::string_view bytes) {
    Machine machine;
    machine.name = name;
    // The open section decides where key lines go. For endpoints, ports and presets that is the
    // last record of the vector, which exists because the header pushes it before section changes.
    enum class Section { None, Machine, Endpoint, Port, Preset, Storage } section = Section::None;
    StoredSeed storage{};

    // The views used in the loop all point into this string, so it must stay unchanged until the
    // loop ends.
    const std::wstring text = Widen(bytes);
    std::wstring_view rest = text;
    // The number goes up for blank and comment lines as well, so messages give the line's true
    // place in the text.
    for (int number = 1; !rest.empty(); ++number) {
        const size_t end = rest.find(L'\n');
        std::wstring_view line = rest.substr(0, end);
        // A last line without a line feed leaves rest empty, which ends the loop. Trim below also
        // removes the carriage return of Windows line ends.
        rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
        // The cut comes before any look at quotes, so a ';' ends the value even between quote
        // marks.
        if (const size_t comment = line.find(L';'); comment != std::wstring_view::npos)
            line = line.substr(0, comment);
        line = Trim(line);
        if (line.empty()) continue;
        const auto fail = [&](const wchar_t* what) {
            return ParseResult{std::nullopt, Format(L"%s line %d: %s", machine.name.c_str(), number, what)};
        };

        if (line.front() == L'[') {
            // The bracket must be the line's last character. For "[endpoint 3]" close is 11, and
            // the 10 characters after the opening bracket give "endpoint 3".
            const size_t close = line.rfind(L']');
            if (close == std::wstring_view::npos || close != line.size() - 1)
                return fail(L"unclosed section");
            const std::wstring_view header = Trim(line.substr(1, close - 1));
            const size_t space = header.find(L' ');
            const std::wstring_view word = header.substr(0, space);
            const std::wstring_view argument =
                space == std::wstring_view::npos ? std::wstring_view() : Trim(header.substr(space + 1));
            if (word == L"machine") {
                section = Section::Machine;
            } else if (word == L"endpoint" || word == L"port") {
                const auto id = ParseNumber(argument);
                if (!id) return fail(L"a section needs its number");
                if (word == L"endpoint") {
                    section = Section::Endpoint;
                    machine.endpoints.push_back({});
                    machine.endpoints.back().handle = *id;
                } else {
                    section = Section::Port;
                    machine.ports.push_back({});
                    machine.ports.back().id = *id;
                }
            } else if (word == L"preset") {
                if (argument.empty()) return fail(L"a preset needs its name");
                section = Section::Preset;
                // The name is everything after the first space, so it may hold spaces itself.
                machine.presets.push_back({std::wstring(argument), {}, {}});
            } else if (word == L"storage") {
                // [storage LOCATION KIND] or [storage LOCATION KIND SUB-KEY]
                const auto words = Words(argument);
                const auto location = words.size() >= 2 ? ParseNumber(words[0]) : std::nullopt;
                const auto kind = words.size() >= 2 ? ParseNumber(words[1]) : std::nullopt;
                if (!location || !kind) return fail(L"storage needs a location and a kind");
                section = Section::Storage;
                // Sets up a seed that the section's key lines share, and empties the sub-key so
                // that one from an earlier storage section doesn't carry over.
                storage = {*location, *kind, {}, {}, DWORD{0}};
                if (words.size() > 2) {
                    const size_t at = argument.find(words[2]);
                    storage.subKey = std::wstring(argument.substr(at));
                }
            } else {
                return fail(L"unknown section");
            }
            continue;
        }

        // Only the first '=' splits, so "a = b=c" gives the key "a" and the value "b=c".
        const size_t equals = line.find(L'=');
        if (equals == std::wstring_view::npos) return fail(L"expected key = value");
        const std::wstring_view key = Trim(line.substr(0, equals));
        const std::wstring_view value = Trim(line.substr(equals + 1));
        bool known = false;
        switch (section) {
            case Section::None:
                return fail(L"a value outside any section");
            case Section::Machine:
                known = Apply(kMachineFields, machine, key, value);
                break;
            case Section::Endpoint:
                known = Apply(kEndpointFields, machine.endpoints.back(), key, value);
                break;
            case Section::Port:
                known = Apply(kPortFields, machine.ports.back(), key, value);
                break;
            case Section::Preset:
                known = Apply(kPresetFields, machine.presets.back(), key, value);
                break;
            case Section::Storage:
                // Storage names are free, so no table is asked. Each line fills name and value in
                // the shared seed and pushes a copy, which keeps location, kind and sub-key for
                // the next line.
                storage.name = key;
                storage.value = StoredValue(value);
                machine.storage.push_back(storage);
                known = !key.empty();
                break;
        }
        if (!known) return fail(L"unknown key or bad value");
    }

    // This has to wait until all sections are read, because a port may name an endpoint that comes
    // later in the file.
    for (const auto& port : machine.ports)
        if (!machine.FindEndpoint(port.endpoint))
            return {std::nullopt, machine.name + L": a port without endpoint"};
    for (const auto& preset : machine.presets)
        if (preset.key.empty()) return {std::nullopt, machine.name + L": a preset without text key"};
    return {std::move(machine), {}};
}

}  // namespace zelk::sim
