// The storage, device, port, event and endpoint-property components.
#include <windows.h>
#include <mmreg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <vector>

#include "core/driver/Service.h"
#include "sim/Component.h"
#include "sim/Service.h"
#include "sim/Variants.h"

namespace zelk::sim {
namespace {

using driver::Handle;
using driver::PortId;

// The same codes serve as an endpoint's type, as the device a port is tasked with, and as bit
// numbers in a port's caps.
constexpr DWORD kTypeLineOut = 0;
constexpr DWORD kTypeHeadphone = 2;
constexpr DWORD kTypeSpeaker = 1;
constexpr DWORD kConnectivityFixed = 2;

// The driver's channels that an output jack of each sequence carries.
struct SequenceChannels {
    DWORD sequence;
    DWORD channels;
};
// The masks use the bits of the Windows SPEAKER_ constants, the same as an endpoint's mask, so the
// two can be compared with a plain AND.
constexpr SequenceChannels kSequenceChannels[] = {
    {0, 0x3},    // front
    {1, 0xC},    // centre and subwoofer
    {2, 0x30},   // rear
    {4, 0x600},  // side
};

// Zero stands for a sequence that the table doesn't list, such as 3; RetaskOutputs leaves such a
// jack alone.
DWORD ChannelsOfSequence(DWORD sequence) {
    for (const auto& entry : kSequenceChannels)
        if (entry.sequence == sequence) return entry.channels;
    return 0;
}

// The codec re-tasks its line outs with the speaker configuration: a jack whose channels the
// configuration leaves out becomes its idle device, and the jack's own device again once they are back.
// A jack that the user gave another task keeps it.
void RetaskOutputs(Computer& world, const Machine& board, const Endpoint& endpoint, DWORD mask) {
    // Take a rear jack, sequence 2, when the mask goes from 0x3F to 0x3: 0x3 & 0x30 is 0, so the
    // jack gets its idle device. Back at 0x3F the AND gives 0x30, and its own device returns.
    for (const DWORD id : endpoint.ports) {
        const Port* port = board.FindPort(id);
        const DWORD channels = port ? ChannelsOfSequence(port->sequence) : 0;
        // A jack without an idle device has nothing to change to. The null test must come first,
        // since the others read through the pointer.
        if (!port || !port->idle || channels == 0) continue;
        const std::wstring key = StateKey(L"device", id);
        // The task as it is now, which may come from SetPortDeviceType or from an earlier pass
        // here, and not just from the machine file.
        const DWORD now = world.Number(key, port->device);
        // One shared channel is enough for the jack to count as carried.
        const bool carried = (mask & channels) != 0;
        // Only a jack that sits at its idle code is given its own device back; a jack with a
        // different task matches neither branch and isn't written.
        if (carried && now == *port->idle)
            world.Write(key, port->device);
        else if (!carried && (now == kTypeLineOut || now == kTypeSpeaker))
            world.Write(key, *port->idle);
    }
}

// The noise reducer's control block: a header the caller sets, then the driver's control word and
// four bytes more.
constexpr DWORD kControlBlockSize = 16;
constexpr WORD kNoiseReducerId = 31;
constexpr WORD kNoiseReducerVersion = 1;
// This and the next value are what GetControlsEx returns until SetControlsEx has been called for
// the endpoint.
constexpr DWORD kNoiseWordDefault = 0x10;  // bit 0 clear: suppression on; bit 4 belongs to the driver
constexpr DWORD kNoiseExtraDefault = 0xC0DE;

// The keys are compared as whole strings, so a caller has to use this exact form, braces included
// and no space after the comma.
constexpr wchar_t kKeyEffectsClass[] = L"{D04E05A6-594B-4FB6-A80D-01AF5EED7D1D},3";
constexpr wchar_t kKeyEffectsSet[] = L"{D04E05A6-594B-4FB6-A80D-01AF5EED7D1D},9";
constexpr wchar_t kKeyIconPath[] = L"{259ABFFC-50A7-47CE-AF08-68C9A7D73366},12";
constexpr int kFirstIconResource = 100;  // plus the endpoint type

constexpr GUID kSubtypePcm = {0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
constexpr GUID kSubtypeAc3 = {0xE06D802C, 0xDB46, 0x11CF, {0xB4, 0xD1, 0x00, 0x80, 0x5F, 0x6C, 0xBB, 0xEA}};
constexpr WORD kFormatExtensible = 0xFFFE;
constexpr WORD kFormatDolbyDigital = 0x92;
// What follows the 18 bytes of a WAVEFORMATEX in the 40-byte extensible record: 40 - 18 = 22.
constexpr WORD kExtensibleExtra = 22;

// Builds a stereo record of the full extensible size whatever the tag. At 48000 Hz and 24 bits the
// block is 2 * 24 / 8 = 6 bytes and the average 288000 bytes a second. A tag other than the two
// tested at the end keeps an all-zero SubFormat.
WAVEFORMATEXTENSIBLE FormatRecord(const StreamFormat& format) {
    WAVEFORMATEXTENSIBLE record{};
    record.Format.wFormatTag = format.tag;
    record.Format.nChannels = 2;
    record.Format.nSamplesPerSec = format.rate;
    record.Format.wBitsPerSample = format.bits;
    record.Format.nBlockAlign = static_cast<WORD>(record.Format.nChannels * format.bits / 8);
    record.Format.nAvgBytesPerSec = format.rate * record.Format.nBlockAlign;
    record.Format.cbSize = kExtensibleExtra;
    record.Samples.wValidBitsPerSample = format.bits;
    record.dwChannelMask = SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT;
    if (format.tag == kFormatExtensible) record.SubFormat = kSubtypePcm;
    if (format.tag == kFormatDolbyDigital) record.SubFormat = kSubtypeAc3;
    return record;
}
// GetSupportedFormats lays the records end to end and SetDeviceFormat insists on this exact size,
// so a change in packing would alter what callers exchange with both.
static_assert(sizeof(WAVEFORMATEXTENSIBLE) == 40);

// A format answer's bytes, as many as a test asked for in place of the records' own count: cut, or
// filled out with zeros.
HRESULT PutFormatBytes(const wchar_t* method, VARIANT* out, std::vector<BYTE> bytes) {
    // Asked for 41 with one record at hand, the answer is its 40 bytes and a zero; asked for 10,
    // its first 10 bytes. A negative request counts as 0.
    if (const auto forced = Computer::Get().Override(method))
        bytes.resize(static_cast<size_t>(std::max(*forced, 0.0)));
    return PutBytes(out, bytes);
}

// A null key matches nothing. The comparison is ordinal and ignores case, so the user's locale has
// no influence on it.
bool SameKey(const wchar_t* asked, const wchar_t* known) {
    return asked && CompareStringOrdinal(asked, -1, known, -1, TRUE) == CSTR_EQUAL;
}

constexpr size_t kNonsenseTextLength = 5000;

// Hands the caller a BSTR that it must free. An empty text still gives an allocated, empty string,
// so a null result means that memory ran out.
HRESULT GiveText(BSTR* out, const std::wstring& text) {
    if (!out) return E_POINTER;
    // Nonsensical answers for the method that this thread is running, so GiveText belongs inside
    // the body handed to Run. The endless text still comes with S_OK: callers have to cope with it
    // as a regular answer.
    if (Computer::Get().Nonsensical()) {
        const std::wstring endless(kNonsenseTextLength, L'W');
        *out = SysAllocStringLen(endless.data(), static_cast<UINT>(endless.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The status output is optional: a caller that passes null doesn't get one.
void ClearStatus(DWORD* status) {
    if (status) *status = 0;
}

// --- RegCtrl --------------------------------------------------------------------------------------

class StorageCtrl final : public Component<driver::IStorageCtrl> {
  public:
    StorageCtrl() : Component(driver::kRegCtrl) {}

    ZELK_SIM_RESERVED(03)
    ZELK_SIM_RESERVED(04)
    ZELK_SIM_RESERVED(05)
    ZELK_SIM_RESERVED(06)
    ZELK_SIM_RESERVED(07)
    ZELK_SIM_RESERVED(08)
    ZELK_SIM_RESERVED(09)
    ZELK_SIM_RESERVED(10)
    ZELK_SIM_RESERVED(11)
    ZELK_SIM_RESERVED(14)

    HRESULT STDMETHODCALLTYPE GetStorageString(DWORD location, DWORD kind, BSTR subKey, BSTR name,
                                               BSTR* value) override {
        return Run(
            L"GetStorageString",
            [&]() -> HRESULT {
                // The output pointer is judged first, then the name; the subkey is passed on to
                // Stored without a check.
                if (!value) return E_POINTER;
                if (!name) return E_INVALIDARG;
                // A value that isn't there and a value of the wrong type are told apart: kNotFound
                // here, ERROR_INVALID_DATATYPE at the end.
                const auto stored = World().Stored(location, kind, subKey, name);
                if (!stored) return kNotFound;
                // A stored number is readable as text too, in unsigned decimal: 16 gives "16" and
                // 0xFFFFFFFF gives "4294967295".
                if (const auto* number = std::get_if<DWORD>(&*stored))
                    return GiveText(value, Format(L"%u", *number));
                if (const auto* text = std::get_if<std::wstring>(&*stored)) return GiveText(value, *text);
                return HRESULT_FROM_WIN32(ERROR_INVALID_DATATYPE);
            },
            location, kind, subKey, name);
    }

    HRESULT STDMETHODCALLTYPE GetStorageInteger(DWORD location, DWORD kind, BSTR subKey, BSTR name,
                                                DWORD* value) override {
        return Run(
            L"GetStorageInteger",
            [&]() -> HRESULT {
                if (!value) return E_POINTER;
                if (!name) return E_INVALIDARG;
                const auto stored = World().Stored(location, kind, subKey, name);
                if (!stored) return kNotFound;
                // The counterpart of the conversion in GetStorageString: held text goes through
                // ParseNumber. If no number comes out of either branch, the value exists but has
                // the wrong type.
                std::optional<DWORD> number;
                if (const auto* held = std::get_if<DWORD>(&*stored)) number = *held;
                if (const auto* text = std::get_if<std::wstring>(&*stored)) number = ParseNumber(*text);
                if (!number) return HRESULT_FROM_WIN32(ERROR_INVALID_DATATYPE);
                return Give(value, *number);
            },
            location, kind, subKey, name);
    }

    HRESULT STDMETHODCALLTYPE SetStorageString(DWORD location, DWORD kind, BSTR subKey, BSTR name,
                                               BSTR value) override {
        return Run(
            L"SetStorageString",
            [&]() -> HRESULT {
                if (!name) return E_INVALIDARG;
                // The length is taken from the BSTR itself, so zeros inside the text are kept. A
                // null BSTR means an empty string by COM convention, so it's stored as one and not
                // refused.
                World().Store(location, kind, subKey, name,
                              value ? std::wstring(value, SysStringLen(value)) : std::wstring());
                return S_OK;
            },
            location, kind, subKey, name, static_cast<const wchar_t*>(value));
    }

    HRESULT STDMETHODCALLTYPE SetStorageInteger(DWORD location, DWORD kind, BSTR subKey, BSTR name,
                                                DWORD value) override {
        return Run(
            L"SetStorageInteger",
            [&]() -> HRESULT {
                if (!name) return E_INVALIDARG;
                // Kept as a number, not as text; GetStorageString turns it into decimal digits
                // when asked.
                World().Store(location, kind, subKey, name, value);
                return S_OK;
            },
            location, kind, subKey, name, value);
    }
};

// --- DeviceCtrl -----------------------------------------------------------------------------------

class DeviceCtrl final : public Component<driver::IDeviceCtrl> {
  public:
    DeviceCtrl() : Component(driver::kDeviceCtrl) {}

    ZELK_SIM_RESERVED(05)
    ZELK_SIM_RESERVED(06)
    ZELK_SIM_RESERVED(09)
    ZELK_SIM_RESERVED(11)
    ZELK_SIM_RESERVED(12)
    ZELK_SIM_RESERVED(13)
    ZELK_SIM_RESERVED(16)
    ZELK_SIM_RESERVED(18)
    ZELK_SIM_RESERVED(19)
    ZELK_SIM_RESERVED(20)
    ZELK_SIM_RESERVED(22)
    ZELK_SIM_RESERVED(23)
    ZELK_SIM_RESERVED(27)
    ZELK_SIM_RESERVED(28)
    ZELK_SIM_RESERVED(29)
    ZELK_SIM_RESERVED(30)
    ZELK_SIM_RESERVED(31)
    ZELK_SIM_RESERVED(32)
    ZELK_SIM_RESERVED(33)
    ZELK_SIM_RESERVED(34)

    HRESULT STDMETHODCALLTYPE EnumerateEndpoints(DWORD capacity, Handle* handles, DWORD* count) override {
        return Run(
            L"EnumerateEndpoints",
            [&]() -> HRESULT {
                // Both pointers are required, even when the capacity is 0 and only the count is
                // wanted.
                if (!handles || !count) return E_POINTER;
                const auto& endpoints = Board().endpoints;
                // At most capacity handles are written, but the count is the full number: with
                // three endpoints and room for two, two handles are filled in and the count says
                // 3, so the caller knows to ask again with more room.
                for (size_t i = 0; i < endpoints.size() && i < capacity; ++i)
                    handles[i] = endpoints[i].handle;
                return Give(count, static_cast<DWORD>(endpoints.size()));
            },
            capacity);
    }

    HRESULT STDMETHODCALLTYPE GetEndpointType(Handle handle, DWORD* type) override {
        return Ask(L"GetEndpointType", handle, type, [](const Endpoint& e) { return e.type; });
    }

    HRESULT STDMETHODCALLTYPE GetChannelMask(Handle handle, DWORD* mask) override {
        // The machine file's mask holds until SetSpeakerConfig has written another for this
        // endpoint.
        return Ask(L"GetChannelMask", handle, mask,
                   [&](const Endpoint& e) { return World().Number(StateKey(L"mask", e.handle), e.mask); });
    }

    HRESULT STDMETHODCALLTYPE GetFriendlyName(Handle handle, BSTR* name) override {
        return Run(
            L"GetFriendlyName",
            [&]() -> HRESULT {
                const Endpoint* endpoint = Board().FindEndpoint(handle);
                // An unknown handle is reported before a null output, which GiveText checks.
                return endpoint ? GiveText(name, endpoint->name) : kUnknownHandle;
            },
            handle);
    }

    HRESULT STDMETHODCALLTYPE GetEndpointId(Handle handle, BSTR* id) override {
        return Run(
            L"GetEndpointId",
            [&]() -> HRESULT {
                const Endpoint* endpoint = Board().FindEndpoint(handle);
                if (!endpoint) return kUnknownHandle;
                // Shaped like a Windows endpoint id and derived only from flow and handle, so it's
                // the same on each call and differs between handles. Flow 0 and handle 0x21 give
                // "{0.0.0.00000000}.{00000021-5a45-4c4b-8000-000000000021}".
                return GiveText(id, Format(L"{0.0.%u.00000000}.{%08x-5a45-4c4b-8000-%012x}", endpoint->flow,
                                           endpoint->handle, endpoint->handle));
            },
            handle);
    }

    HRESULT STDMETHODCALLTYPE SetControlsEx(Handle handle, BYTE* block) override {
        return Run(
            L"SetControlsEx",
            [&]() -> HRESULT {
                const Endpoint* endpoint = Board().FindEndpoint(handle);
                if (!endpoint) return kUnknownHandle;
                if (!block) return E_POINTER;
                // Checked before the endpoint's support for the noise reducer, so a malformed
                // block gives E_INVALIDARG even where a good one would give kNotSupported.
                if (!IsNoiseHeader(block)) return E_INVALIDARG;
                if (!endpoint->noise) return kNotSupported;
                DWORD word = 0, extra = 0;
                // Copied byte by byte, because a BYTE pointer from the caller promises no
                // alignment for a DWORD.
                std::memcpy(&word, block + 8, sizeof word);
                std::memcpy(&extra, block + 12, sizeof extra);
                // Both values are kept as they came, without a look at single bits, and
                // GetControlsEx returns them unchanged unless a test overrides the word.
                World().Write(StateKey(L"noise word", handle), word);
                World().Write(StateKey(L"noise extra", handle), extra);
                return S_OK;
            },
            handle, Bytes{kControlBlockSize});
    }

    HRESULT STDMETHODCALLTYPE GetControlsEx(Handle handle, BYTE* block, DWORD size, DWORD* status) override {
        return Run(
            L"GetControlsEx",
            [&]() -> HRESULT {
                const Endpoint* endpoint = Board().FindEndpoint(handle);
                if (!endpoint) return kUnknownHandle;
                if (!block) return E_POINTER;
                // The caller fills in the header for reading too, as it says which control block
                // is meant. A larger buffer is fine.
                if (size < kControlBlockSize || !IsNoiseHeader(block)) return E_INVALIDARG;
                if (!endpoint->noise) return kNotSupported;
                // A test may ask for another control word: the block's main output.
                DWORD word = 0;
                Give(&word, World().Number(StateKey(L"noise word", handle), kNoiseWordDefault));
                // Read straight from the state, unlike the control word above, which passes
                // through Give.
                const DWORD extra = World().Number(StateKey(L"noise extra", handle), kNoiseExtraDefault);
                // Only bytes 8 to 15 are written; the caller's header and whatever lies beyond
                // byte 15 stay as they were.
                std::memcpy(block + 8, &word, sizeof word);
                std::memcpy(block + 12, &extra, sizeof extra);
                ClearStatus(status);
                return S_OK;
            },
            handle, size);
    }

    HRESULT STDMETHODCALLTYPE SetSpeakerConfig(Handle handle, DWORD mask, DWORD mask2) override {
        return Run(
            L"SetSpeakerConfig",
            [&]() -> HRESULT {
                const Endpoint* endpoint = Board().FindEndpoint(handle);
                if (!endpoint) return kUnknownHandle;
                // The mask must be a non-empty subset of the machine file's mask, not of the
                // current one, so a narrowed configuration can be widened again. With 0x3F on
                // file, 0x3 passes, while 0x603 leaves 0x600 over and is refused.
                if (endpoint->flow != driver::DataFlow::Render || mask == 0 || (mask & ~endpoint->mask) != 0)
                    return E_INVALIDARG;
                // The mask is stored and the jacks are re-tasked before the event is posted, so a
                // window that reacts by asking for masks and jack devices gets the new ones. The
                // second mask has no effect on any of this.
                World().Write(StateKey(L"mask", handle), mask);
                RetaskOutputs(World(), Board(), *endpoint, mask);
                World().PostEvent(driver::WM_SPEAKER_EVENT, handle, static_cast<LPARAM>(mask));
                return S_OK;
            },
            handle, mask, mask2);
    }

    HRESULT STDMETHODCALLTYPE IsHeadphone(Handle handle, DWORD* headphone) override {
        // Goes by the endpoint's fixed type and says nothing about what is plugged in.
        return Ask(L"IsHeadphone", handle, headphone,
                   [](const Endpoint& e) { return static_cast<DWORD>(e.type == kTypeHeadphone); });
    }

    HRESULT STDMETHODCALLTYPE GetDataFlow(Handle handle, DWORD* flow) override {
        return Ask(L"GetDataFlow", handle, flow, [](const Endpoint& e) { return e.flow; });
    }

    HRESULT STDMETHODCALLTYPE GetDefaultEndpoint(DWORD flow, Handle* handle) override {
        return Run(
            L"GetDefaultEndpoint",
            [&]() -> HRESULT {
                // Also keeps the choice below honest: once larger values are refused, what isn't
                // render is capture.
                if (flow > driver::DataFlow::Capture) return E_INVALIDARG;
                const DWORD preset =
                    flow == driver::DataFlow::Render ? Board().defaultRender : Board().defaultCapture;
                // SetDefaultEndpoint writes this key; before that the machine file's preset
                // counts. Zero means that the flow has no default, which is an error here and not
                // a handle of 0.
                const DWORD current = World().Number(StateKey(L"default", flow), preset);
                if (!current) return kNotFound;
                return Give(handle, current);
            },
            flow);
    }

    HRESULT STDMETHODCALLTYPE GetDeviceVendorId(Handle handle, DWORD* id, DWORD* word) override {
        return Run(
            L"GetDeviceVendorId",
            [&]() -> HRESULT {
                // Handle 0 asks about the board without naming an endpoint. The answer is the same
                // for each accepted handle, since both values belong to the board.
                if (handle != 0 && !Board().FindEndpoint(handle)) return kUnknownHandle;
                if (!word) return E_POINTER;
                *word = Board().vendorWord;
                return Give(id, Board().vendorId);
            },
            handle);
    }

    HRESULT STDMETHODCALLTYPE GetHdmiState(Handle handle, DWORD* present, DWORD* out2, DWORD* out3,
                                           DWORD* out4) override {
        return Run(
            L"GetHdmiState",
            [&]() -> HRESULT {
                const Endpoint* endpoint = Board().FindEndpoint(handle);
                if (!endpoint) return kUnknownHandle;
                // These three outputs are optional and read 0; only the first carries an answer.
                for (DWORD* other : {out2, out3, out4})
                    if (other) *other = 0;
                // A written state takes precedence over the one in the machine file.
                return Give(present, World().Number(StateKey(L"hdmi", handle), endpoint->hdmi));
            },
            handle);
    }

    HRESULT STDMETHODCALLTYPE HasSlavedDevice(Handle handle, DWORD* has, DWORD* plugged) override {
        return Run(
            L"HasSlavedDevice",
            [&]() -> HRESULT {
                const Endpoint* endpoint = Board().FindEndpoint(handle);
                if (!endpoint) return kUnknownHandle;
                // The two outputs answer different questions: has says whether the machine slaves
                // a jack to this endpoint, plugged whether that jack carries a headphone now. A
                // slave of 0 means none, and then no port is looked up.
                if (!plugged) return E_POINTER;
                *plugged = endpoint->slave != 0 && World().CarriesHeadphone(endpoint->slave);
                return Give(has, static_cast<DWORD>(endpoint->slave != 0));
            },
            handle);
    }

    HRESULT STDMETHODCALLTYPE GetSupportedFormats(Handle handle, VARIANT* formats) override {
        return Run(
            L"GetSupportedFormats",
            [&]() -> HRESULT {
                const Endpoint* endpoint = Board().FindEndpoint(handle);
                if (!endpoint) return kUnknownHandle;
                // An empty list marks an endpoint without selectable formats; SetDeviceFormat and
                // GetSpdifFormat refuse it in the same way.
                if (endpoint->formats.empty()) return kNotSupported;
                // The records follow each other without a count or header, so the caller divides
                // by the record size: three formats make 120 bytes.
                std::vector<BYTE> bytes;
                for (const auto& format : endpoint->formats) {
                    const auto record = FormatRecord(format);
                    const auto* raw = reinterpret_cast<const BYTE*>(&record);
                    bytes.insert(bytes.end(), raw, raw + sizeof record);
                }
                // The name for the override carries the component in front, unlike the bare name
                // given to Run.
                return PutFormatBytes(L"DeviceCtrl::GetSupportedFormats", formats, std::move(bytes));
            },
            handle);
    }

    HRESULT STDMETHODCALLTYPE SetDeviceFormat(Handle handle, VARIANT* format, DWORD reserved) override {
        // Unpacked outside the body because the size is also among the arguments passed to Run
        // after it.
        const auto bytes = BytesOf(format);
        return Run(
            L"SetDeviceFormat",
            [&]() -> HRESULT {
                const Endpoint* endpoint = Board().FindEndpoint(handle);
                if (!endpoint) return kUnknownHandle;
                if (endpoint->formats.empty()) return kNotSupported;
                // Only a single whole record is accepted; a VARIANT that yields no bytes is
                // refused here as well.
                if (!bytes || bytes->size() != sizeof(WAVEFORMATEXTENSIBLE)) return E_INVALIDARG;
                WAVEFORMATEXTENSIBLE asked;
                std::memcpy(&asked, bytes->data(), sizeof asked);
                // Tag, rate and bit depth decide, and the first match wins. Channels, mask and
                // SubFormat of the request aren't compared.
                for (DWORD index = 0; index < endpoint->formats.size(); ++index) {
                    const auto& known = endpoint->formats[index];
                    if (asked.Format.wFormatTag == known.tag && asked.Format.nSamplesPerSec == known.rate &&
                        asked.Format.wBitsPerSample == known.bits) {
                        // What is stored is the position in the list, not the record, so the order
                        // of the machine file's formats matters for state that was kept. The same
                        // index goes out with the message, after the write, and to this endpoint's
                        // windows only.
                        World().Write(StateKey(L"format", handle), index);
                        World().PostEndpoint(handle, driver::WM_AUDIO_DEVICE_CHANGE,
                                             static_cast<LPARAM>(index));
                        return S_OK;
                    }
                }
                return E_INVALIDARG;
            },
            handle, Bytes{bytes ? bytes->size() : 0}, reserved);
    }

    HRESULT STDMETHODCALLTYPE GetSpdifFormat(Handle handle, DWORD reserved, VARIANT* format) override {
        return Run(
            L"GetSpdifFormat",
            [&]() -> HRESULT {
                const Endpoint* endpoint = Board().FindEndpoint(handle);
                if (!endpoint) return kUnknownHandle;
                if (endpoint->formats.empty()) return kNotSupported;
                // Without an earlier SetDeviceFormat the first format of the list is the current
                // one.
                DWORD index = World().Number(StateKey(L"format", handle), 0);
                // The index is kept across restarts while the list comes from the machine file, so
                // it's checked against the present list and falls back to the first entry.
                if (index >= endpoint->formats.size()) index = 0;
                const auto record = FormatRecord(endpoint->formats[index]);
                const auto* raw = reinterpret_cast<const BYTE*>(&record);
                return PutFormatBytes(L"DeviceCtrl::GetSpdifFormat", format, {raw, raw + sizeof record});
            },
            handle, reserved);
    }

  private:
    // A query of one number about a listed endpoint.
    template <class Answer>
    HRESULT Ask(const wchar_t* method, Handle handle, DWORD* out, Answer answer) {
        // The shared path of the one-number queries: the endpoint is looked up first, so answer
        // always gets a valid one, and its result is widened to a DWORD before Give hands it out.
        return Run(
            method,
            [&]() -> HRESULT {
                const Endpoint* endpoint = Board().FindEndpoint(handle);
                return endpoint ? Give(out, static_cast<DWORD>(answer(*endpoint))) : kUnknownHandle;
            },
            handle);
    }

    // Layout of the header: size in bytes 0 to 3, id in 4 and 5, version in 6 and 7. All three
    // must match. It reads 8 bytes without a length check, so the caller must have ruled out a
    // null or too short block.
    static bool IsNoiseHeader(const BYTE* block) {
        DWORD size = 0;
        WORD id = 0, version = 0;
        std::memcpy(&size, block, sizeof size);
        std::memcpy(&id, block + 4, sizeof id);
        std::memcpy(&version, block + 6, sizeof version);
        return size == kControlBlockSize && id == kNoiseReducerId && version == kNoiseReducerVersion;
    }
};

// --- PortConfig -----------------------------------------------------------------------------------

constexpr DWORD kEnumerateEndpointPorts = 2;

// Yes-or-no questions are answered through the HRESULT: S_OK for yes, S_FALSE for no. Both count
// as success, so callers must compare with S_OK and not use SUCCEEDED. Except for EnumeratePorts,
// the methods go through OnPort, which finds the port for them.
class PortConfig final : public Component<driver::IPortConfig> {
  public:
    PortConfig() : Component(driver::kPortConfig) {}

    ZELK_SIM_RESERVED(07)

    HRESULT STDMETHODCALLTYPE SetPortDeviceType(DWORD zero, PortId port, DWORD type, DWORD flag,
                                                DWORD* status) override {
        return OnPort(
            L"SetPortDeviceType", port, status,
            [&](const Port& p) -> HRESULT {
                // The limit is tested first because a shift by 32 or more is undefined. Caps of
                // 0x5 allow the codes 0 and 2; code 1 gives 0x5 & 0x2 = 0 and is refused.
                if (type > 15 || !(p.caps & (1u << type))) return kNotSupported;
                // The same key that RetaskOutputs reads, so a task set here decides whether a
                // later speaker configuration may change the jack. The verify flag isn't written.
                World().Write(StateKey(L"device", port), type);
                return S_OK;
            },
            zero, port, type, flag);
    }

    HRESULT STDMETHODCALLTYPE GetPortDeviceType(DWORD zero, PortId port, DWORD* type, DWORD flag,
                                                DWORD* status) override {
        // Reports the present task, including one that a change of speaker configuration brought
        // about.
        return OnPort(
            L"GetPortDeviceType", port, status,
            [&](const Port&) { return Give(type, World().DeviceOf(port)); }, zero, port, flag);
    }

    HRESULT STDMETHODCALLTYPE GetPortInfo(DWORD zero, PortId port, driver::PortInfo* info, DWORD one,
                                          DWORD flag, DWORD* status) override {
        return OnPort(
            L"GetPortInfo", port, status,
            [&](const Port& p) -> HRESULT {
                if (!info) return E_POINTER;
                *info = {p.color, p.connectionType, p.location, 0, p.connectivity};
                return S_OK;
            },
            zero, port, one, flag);
    }

    HRESULT STDMETHODCALLTYPE GetPortSequence(DWORD zero, PortId port, BYTE* sequence, DWORD flag,
                                              DWORD* status) override {
        return OnPort(
            L"GetPortSequence", port, status,
            [&](const Port& p) { return Give(sequence, static_cast<BYTE>(p.sequence)); }, zero, port, flag);
    }

    HRESULT STDMETHODCALLTYPE GetPortCapabilities(DWORD zero, PortId port, DWORD* mask, DWORD flag,
                                                  DWORD* status) override {
        return OnPort(
            L"GetPortCapabilities", port, status, [&](const Port& p) { return Give(mask, p.caps); }, zero,
            port, flag);
    }

    HRESULT STDMETHODCALLTYPE TestPortCapability(DWORD zero, PortId port, DWORD type, DWORD flag,
                                                 DWORD* status) override {
        // A code out of range is simply a no here, where SetPortDeviceType answers with an error.
        return OnPort(
            L"TestPortCapability", port, status,
            [&](const Port& p) { return type <= 15 && (p.caps & (1u << type)) ? S_OK : S_FALSE; }, zero, port,
            type, flag);
    }

    HRESULT STDMETHODCALLTYPE EnumeratePorts(Handle handle, PortId* ids, DWORD capacity, DWORD* count,
                                             DWORD flags, DWORD* status) override {
        return Run(
            L"EnumeratePorts",
            [&]() -> HRESULT {
                if (!ids || !count) return E_POINTER;
                std::vector<DWORD> listed;
                // With this flag the handle picks the endpoint whose ports are listed. With other
                // flags the whole board is listed and the handle isn't looked at, so an unknown
                // one does no harm.
                if (flags == kEnumerateEndpointPorts) {
                    const Endpoint* endpoint = Board().FindEndpoint(handle);
                    if (!endpoint) return kUnknownHandle;
                    listed = endpoint->ports;
                } else {
                    for (const auto& port : Board().ports)
                        listed.push_back(port.id);
                }
                // As with endpoints, the array gets no more than capacity entries while the count
                // gives the full number.
                for (size_t i = 0; i < listed.size() && i < capacity; ++i)
                    ids[i] = listed[i];
                ClearStatus(status);
                return Give(count, static_cast<DWORD>(listed.size()));
            },
            handle, capacity, flags);
    }

    HRESULT STDMETHODCALLTYPE GetPresence(DWORD zero, PortId port, DWORD flag, DWORD* status) override {
        return OnPort(
            L"GetPresence", port, status,
            [&](const Port& p) -> HRESULT {
                // A jack without the sensor is an error and not S_FALSE, so that "can't tell"
                // isn't mistaken for "empty".
                if (!p.presenceSense) return kNotSupported;
                return World().PluggedInto(port).empty() ? S_FALSE : S_OK;
            },
            zero, port, flag);
    }

    HRESULT STDMETHODCALLTYPE GetImpedance(DWORD zero, PortId port, DWORD* impedance, DWORD flag,
                                           DWORD* status) override {
        return OnPort(
            L"GetImpedance", port, status,
            [&](const Port& p) -> HRESULT {
                if (!p.impedanceSense) return kNotSupported;
                // Looked up by name on each call, so the reading follows what is plugged in at the
                // moment. If no known device is found, the reading is 0.
                const PluggedDevice* device = FindPluggedDevice(World().PluggedInto(port));
                return Give(impedance, device ? device->impedance : 0);
            },
            zero, port, flag);
    }

    HRESULT STDMETHODCALLTYPE IsPresenceSenseSupported(DWORD zero, PortId port, DWORD flag,
                                                       DWORD* status) override {
        return OnPort(
            L"IsPresenceSenseSupported", port, status,
            [&](const Port& p) { return p.presenceSense ? S_OK : S_FALSE; }, zero, port, flag);
    }

    HRESULT STDMETHODCALLTYPE IsImpedanceSenseSupported(DWORD zero, PortId port, DWORD flag,
                                                        DWORD* status) override {
        return OnPort(
            L"IsImpedanceSenseSupported", port, status,
            [&](const Port& p) { return p.impedanceSense ? S_OK : S_FALSE; }, zero, port, flag);
    }

  private:
    // Wraps body in the steps that the port methods share. Unknown ports end here with the status
    // untouched; for known ones the status is cleared before body runs, so it reads 0 even when
    // body then refuses. The trailing arguments are passed on to Run.
    template <class Body, class... Args>
    HRESULT OnPort(const wchar_t* method, PortId port, DWORD* status, Body body, const Args&... args) {
        return Run(
            method,
            [&]() -> HRESULT {
                const Port* known = Board().FindPort(port);
                if (!known) return kUnknownHandle;
                ClearStatus(status);
                return body(*known);
            },
            args...);
    }
};

// --- EventManager ---------------------------------------------------------------------------------

class EventManager final : public Component<driver::IEventManager> {
  public:
    // Each event manager holds the service for its whole life; the destructor gives back exactly
    // this one hold, so the two calls must stay paired.
    EventManager() : Component(driver::kEventManager) { AcquireService(); }
    ~EventManager() override { ReleaseService(); }

    ZELK_SIM_RESERVED(05)
    ZELK_SIM_RESERVED(06)
    ZELK_SIM_RESERVED(07)
    ZELK_SIM_RESERVED(08)
    ZELK_SIM_RESERVED(09)
    ZELK_SIM_RESERVED(10)
    ZELK_SIM_RESERVED(11)
    ZELK_SIM_RESERVED(12)
    ZELK_SIM_RESERVED(13)
    ZELK_SIM_RESERVED(14)

    HRESULT STDMETHODCALLTYPE RegisterWindow(HWND window) override {
        return Run(
            L"RegisterWindow",
            [&]() -> HRESULT {
                // Only a window that exists now can register. UnregisterWindow makes no such test,
                // so a window that was destroyed in the meantime can still be taken off.
                if (!IsWindow(window)) return E_INVALIDARG;
                World().RegisterWindow(window);
                return S_OK;
            },
            window);
    }

    HRESULT STDMETHODCALLTYPE UnregisterWindow(HWND window) override {
        return Run(
            L"UnregisterWindow", [&] { return World().UnregisterWindow(window) ? S_OK : E_INVALIDARG; },
            window);
    }

    HRESULT STDMETHODCALLTYPE SetJackVerify(PortId port, DWORD verified) override {
        return Run(
            L"SetJackVerify",
            [&]() -> HRESULT {
                if (!Board().FindPort(port)) return kUnknownHandle;
                // Any non-zero value is stored as 1.
                World().Write(StateKey(L"verify", port), static_cast<DWORD>(verified != 0));
                return S_OK;
            },
            port, verified);
    }

    HRESULT STDMETHODCALLTYPE GetJackVerify(PortId port, DWORD* verified) override {
        return Run(
            L"GetJackVerify",
            [&]() -> HRESULT {
                if (!Board().FindPort(port)) return kUnknownHandle;
                // Asks Verified and not the stored key, because a jack whose flag was never
                // written still has an answer, taken from the sensors.
                return Give(verified, static_cast<DWORD>(World().Verified(port)));
            },
            port);
    }

    HRESULT STDMETHODCALLTYPE SetInternalSpeakerMute(PortId port, DWORD mute) override {
        return Run(
            L"SetInternalSpeakerMute",
            [&]() -> HRESULT {
                const Port* known = Board().FindPort(port);
                if (!known) return kUnknownHandle;
                // Only a built-in speaker qualifies: the port must be fixed and have the speaker
                // bit, 1 << 1 = 0x2, in its caps. A known port that fails this gives E_INVALIDARG,
                // an unknown one kUnknownHandle.
                if (known->connectivity != kConnectivityFixed || !(known->caps & (1u << kTypeSpeaker)))
                    return E_INVALIDARG;
                World().Write(StateKey(L"speaker mute", port), static_cast<DWORD>(mute != 0));
                return S_OK;
            },
            port, mute);
    }

    HRESULT STDMETHODCALLTYPE ExecExpressions(DWORD zero) override {
        // Accepted without any effect on the computer's state.
        return Run(
            L"ExecExpressions", [] { return S_OK; }, zero);
    }
};

// --- EndpointPropertyCtrl -------------------------------------------------------------------------

class EndpointPropertyCtrl final : public Component<driver::IEndpointPropertyCtrl> {
  public:
    EndpointPropertyCtrl() : Component(driver::kEndpointPropertyCtrl) {}

    HRESULT STDMETHODCALLTYPE SetDefaultEndpoint(Handle handle, DWORD zero) override {
        return Run(
            L"SetDefaultEndpoint",
            [&]() -> HRESULT {
                const Endpoint* endpoint = Board().FindEndpoint(handle);
                if (!endpoint) return kUnknownHandle;
                // Kept per flow under the key that GetDefaultEndpoint reads, so a new default for
                // playback leaves the one for recording alone.
                World().Write(StateKey(L"default", endpoint->flow), handle);
                // The windows of each endpoint with the same flow are told, those of the former
                // default included, and the message carries the new default's handle. It's posted
                // after the write, so a window that asks back gets the new default.
                for (const auto& other : Board().endpoints)
                    if (other.flow == endpoint->flow)
                        World().PostEndpoint(other.handle, driver::WM_AUDIO_DEVICE_CHANGE,
                                             static_cast<LPARAM>(handle));
                return S_OK;
            },
            handle, zero);
    }

    HRESULT STDMETHODCALLTYPE GetEndpointProperty(Handle handle, DWORD selector, DWORD flag, BSTR key,
                                                  VARIANT* value) override {
        return Run(
            L"GetEndpointProperty",
            [&]() -> HRESULT {
                const Endpoint* endpoint = Board().FindEndpoint(handle);
                if (!endpoint) return kUnknownHandle;
                if (!value) return E_POINTER;
                // Stays empty both for a key that isn't known and for an endpoint that has no such
                // text; the two end in the same ERROR_NOT_FOUND.
                std::wstring text;
                if (SameKey(key, kKeyEffectsClass))
                    text = endpoint->uiClass;
                else if (SameKey(key, kKeyEffectsSet))
                    text = endpoint->effects;
                else if (SameKey(key, kKeyIconPath))
                    text = IconPath(*endpoint);
                // Comes before VariantInit, so the caller's VARIANT is untouched when nothing is
                // found.
                if (text.empty()) return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
                // Overwrites the VARIANT without freeing what it held, so callers must pass one
                // that owns nothing. Afterwards the string is theirs, to be released with
                // VariantClear.
                VariantInit(value);
                value->vt = VT_BSTR;
                value->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
                return value->bstrVal ? S_OK : E_OUTOFMEMORY;
            },
            handle, selector, flag, static_cast<const wchar_t*>(key));
    }

  private:
    // This library carries an icon for each endpoint type.
    static std::wstring IconPath(const Endpoint& endpoint) {
        wchar_t path[MAX_PATH] = {};
        // Asks for the path of this library's module; a null module would give the path of the
        // host program instead.
        GetModuleFileNameW(ThisModule(), path, MAX_PATH);
        // In a Windows icon location a negative number is a resource id and not a position. An
        // endpoint of type 2 gets the library's path followed by ",-102", so the icon resources
        // must keep the numbering of the types.
        return Format(L"%s,-%d", path, kFirstIconResource + static_cast<int>(endpoint.type));
    }
};

}  // namespace

// The component classes are local to this file, so these five functions are the way for other code
// to get one. They differ only in the class they name.
HRESULT MakeStorageCtrl(REFIID iid, void** out) {
    return HandOut<StorageCtrl>(iid, out);
}
HRESULT MakeDeviceCtrl(REFIID iid, void** out) {
    return HandOut<DeviceCtrl>(iid, out);
}
HRESULT MakePortConfig(REFIID iid, void** out) {
    return HandOut<PortConfig>(iid, out);
}
HRESULT MakeEventManager(REFIID iid, void** out) {
    return HandOut<EventManager>(iid, out);
}
HRESULT MakeEndpointPropertyCtrl(REFIID iid, void** out) {
    return HandOut<EndpointPropertyCtrl>(iid, out);
}

}  // namespace zelk::sim
