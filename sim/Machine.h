// A simulated computer as its data file describes it: the codec's endpoints and ports, the equalizer
// presets, the codec and beam-forming settings, and the values that seed the service's storage.
// Everything here is the state a machine starts with; what changes lives in the simulator's own store.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zelk::sim {

// A stored number or text; floats are kept for levels and gains.
using Value = std::variant<DWORD, float, std::wstring>;

struct StreamFormat {
    WORD tag;  // WAVE_FORMAT_EXTENSIBLE for PCM, or the Dolby Digital tag
    DWORD rate;
    WORD bits;
};

struct Endpoint {
    DWORD handle = 0;
    std::wstring name;
    DWORD type = 15;  // the High Definition Audio default-device code
    DWORD flow = 0;   // 0 render, 1 capture
    DWORD channels = 2;
    DWORD mask = 0x3;
    std::vector<DWORD> ports;
    std::vector<float> bands;            // equalizer centre frequencies; none: no equalizer
    DWORD dolby = 0;                     // 0 none, 1 the Dolby component serves it, 2 with Dolby processing
    bool noise = false;                  // a noise-reducer control block
    std::wstring uiClass;                // the effects page class
    std::wstring effects;                // the effects set
    std::vector<std::wstring> extPages;  // extension page classes installed for the effects set
    float volume = 0.8f;
    std::vector<float> boostSteps;      // microphone boost steps in dB
    std::vector<StreamFormat> formats;  // digital output formats
    DWORD hdmi = 0;                     // a digital output that is present
    DWORD slave = 0;                    // the port of a redirected headphone
    std::optional<DWORD> monitor;       // the monitor connection that this input feeds
};

struct Port {
    DWORD id = 0;
    std::wstring name;  // what ./dev plug calls the jack
    DWORD color = 0;
    DWORD connectionType = 1;
    DWORD location = 0;
    DWORD connectivity = 0;
    DWORD device = 15;  // current default device
    DWORD sequence = 0;
    DWORD caps = 0;
    bool presenceSense = true;
    bool impedanceSense = true;
    std::wstring plugged;  // the device in the jack at start, empty for none
    DWORD endpoint = 0;
    // The device that an output jack becomes while the speaker configuration leaves its channels out.
    std::optional<DWORD> idle;
};

struct Preset {
    std::wstring name;
    std::wstring key;
    std::vector<float> gains;
};

struct StoredSeed {
    DWORD location;
    DWORD kind;
    std::wstring subKey;
    std::wstring name;
    Value value;
};

struct Machine {
    std::wstring name;  // the file's own name, without extension
    std::wstring description;
    std::vector<std::wstring> components;  // the classes that can be created
    DWORD vendorId = 0;
    DWORD vendorWord = 0;
    DWORD defaultRender = 0;
    DWORD defaultCapture = 0;
    DWORD powerSave = 0;
    DWORD powerLatency = 0;
    DWORD externalAmp = 0;
    DWORD andreaFilter = 0x80000000;  // not available
    DWORD andreaVoice = 0;
    DWORD andreaBeam = 0;
    DWORD andreaPhone = 0;
    std::vector<Endpoint> endpoints;
    std::vector<Port> ports;
    std::vector<Preset> presets;
    std::vector<StoredSeed> storage;

    const Endpoint* FindEndpoint(DWORD handle) const;
    const Port* FindPort(DWORD id) const;
    const Preset* FindPreset(std::wstring_view name) const;
    bool Offers(std::wstring_view component) const;
};

// Whole-text numbers: decimal or 0x hexadecimal, and decimal floats.
std::optional<DWORD> ParseNumber(std::wstring_view text);
std::optional<float> ParseFloat(std::wstring_view text);

// Reads a machine file. Problems are reported with the line they were found on.
struct ParseResult {
    std::optional<Machine> machine;
    std::wstring error;
};
ParseResult ParseMachine(std::wstring_view name, std::string_view text);

}  // namespace zelk::sim
