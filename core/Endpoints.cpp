// The endpoint list, the feature table and the device questions that the main window and the pages ask.
#include "core/Endpoints.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Log.h"
#include "core/Storage.h"
#include "platform/Format.h"
#include "platform/VariantData.h"

namespace zelk {

namespace {

// Endpoint property keys and the page classes that the effects user-interface class is compared with.
constexpr wchar_t kEffectsPageKey[] = L"{D04E05A6-594B-4FB6-A80D-01AF5EED7D1D},3";
// The text under this key picks the registry path of the extension pages and the storage entry
// that holds Config_ExTab.
constexpr wchar_t kEffectsSetKey[] = L"{D04E05A6-594B-4FB6-A80D-01AF5EED7D1D},9";
constexpr wchar_t kVendorPageClass[] = L"{69FECE29-7728-43bd-BEBE-7801EDD846D6}";
constexpr wchar_t kOwnPageClass[] = L"{09ED2575-2EC1-488b-B005-E13AE21C80E6}";
constexpr DWORD kPropertySelector = 2;

constexpr wchar_t kExtPagesKey[] = L"Software\\ZELK\\APO\\UI\\%s\\ExtPages";
constexpr DWORD kValueNameChars = 256;  // 255 and the terminating zero
// Values with more data than this are skipped by the enumeration, not cut short.
constexpr DWORD kValueDataBytes = 16383;

// Tested in the stored Config_ExTab value: 0x85 has the bit, 0x7F does not.
constexpr DWORD kExtTabBit = 0x80;
// Size of both connection arrays and the limit passed to the driver; the two must stay equal.
constexpr DWORD kMaxConnections = 20;
// Position in a connection record of the byte that GetInputMonitorState passes on to
// GetConnection.
constexpr size_t kFedConnectionByte = 1;

// The shift is the flag's index in a feature row, so Feature::Dolby, index 3, gives 8.
constexpr unsigned Bit(Feature feature) {
    return 1u << static_cast<int>(feature);
}

// Which flags an endpoint of a type gets as given, and which are asked of the driver.
struct FeatureSet {
    // Set without a driver call; a flag in both masks counts as given.
    unsigned given;
    unsigned probed;
};
constexpr FeatureSet kAnalogOutput{Bit(Feature::Bass),
                                   Bit(Feature::EQ) | Bit(Feature::EQFFT) | Bit(Feature::Dolby)};
constexpr FeatureSet kDigitalOutput{0, Bit(Feature::EQ) | Bit(Feature::EQFFT) | Bit(Feature::DDL)};
constexpr FeatureSet kMicrophone{0, Bit(Feature::Noise) | Bit(Feature::Andrea)};
constexpr FeatureSet kNoFeatures{0, 0};

// By default-device code 0 to 15.
constexpr FeatureSet kFeaturesOfType[16] = {
    kAnalogOutput, kAnalogOutput, kAnalogOutput, kNoFeatures, kDigitalOutput, kDigitalOutput,
    kNoFeatures,   kNoFeatures,   kNoFeatures,   kNoFeatures, kMicrophone,    kNoFeatures,
    kNoFeatures,   kNoFeatures,   kNoFeatures,   kNoFeatures,
};

// Indexed by Feature, so the order must follow the enumerators.
constexpr const wchar_t* kFeatureNames[kFeatureCount] = {L"EQ",  L"EQFFT", L"Bass",  L"Dolby",
                                                         L"DDL", L"Noise", L"Andrea"};

// Types past the table, such as 16, get the empty set instead of an access beyond its end.
const FeatureSet& FeaturesOfType(DWORD type) {
    return type < std::size(kFeaturesOfType) ? kFeaturesOfType[type] : kNoFeatures;
}

// An ordinal comparison, independent of the user's locale. Case must not matter because the class
// constants themselves mix upper and lower case hex digits. If the comparison itself fails, it
// returns 0, which counts as different.
bool SameIgnoringCase(const std::wstring& a, const wchar_t* b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b, -1, TRUE) == CSTR_EQUAL;
}

// Returns nothing both when the driver refuses the property and when its value is not a text; only
// the second case is logged here.
std::optional<std::wstring> ReadEndpointText(driver::IEndpointPropertyCtrl* properties, DWORD handle,
                                             DWORD flag, const wchar_t* key) {
    const Bstr keyText = MakeBstr(key);
    Variant value;
    if (FAILED(properties->GetEndpointProperty(handle, kPropertySelector, flag, keyText, value.Put())))
        return std::nullopt;
    auto text = TextOf(*value);
    if (!text) DebugLog(L" Endpoint property %s of 0x%x is not a text", key, handle);
    return text;
}

// A registry value's data as text: it need not end in a zero, and ends at the first one.
std::wstring TextOfValueData(const std::vector<BYTE>& data, DWORD bytes) {
    // An odd last byte is dropped by the division: 7 bytes give 3 characters.
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    std::copy_n(data.data(), text.size() * sizeof(wchar_t), reinterpret_cast<BYTE*>(text.data()));
    // Without a zero, find returns npos and the minimum keeps the full length; with one, "AB",
    // zero, "C" is cut to "AB".
    text.resize(std::min(text.size(), text.find(L'\0')));
    return text;
}

// Whether a value of the extension-page key names the vendor's page, with or without braces.
bool ExtensionPagesNameVendor(const std::wstring& effectsSet) {
    // Walks the values under the key that the effects set names, and stops at the first match. A
    // key that cannot be opened counts as no match.
    RegKey key;
    const std::wstring path = Format(kExtPagesKey, effectsSet.c_str());
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS)
        return false;

    std::vector<wchar_t> name(kValueNameChars);
    std::vector<BYTE> data(kValueDataBytes);
    for (DWORD index = 0;; ++index) {
        // RegEnumValueW replaces both sizes with the lengths it found, so they are set back to the
        // full capacity on every pass. Otherwise a short value would shrink the room for the next
        // one.
        DWORD nameChars = kValueNameChars;
        DWORD dataBytes = kValueDataBytes;
        DWORD type = REG_NONE;
        const LSTATUS status =
            RegEnumValueW(key, index, name.data(), &nameChars, nullptr, &type, data.data(), &dataBytes);
        if (status == ERROR_MORE_DATA) continue;  // too long to be a page class
        // The normal end of the loop: ERROR_NO_MORE_ITEMS arrives here, as does any other error.
        if (status != ERROR_SUCCESS) return false;
        if (type != REG_SZ && type != REG_EXPAND_SZ) continue;

        std::wstring pageClass = TextOfValueData(data, dataBytes);
        // The constant has braces, so a bare class gets them before the comparison; an empty text
        // becomes "{}" and matches nothing.
        if (!pageClass.starts_with(L'{')) pageClass.insert(0, 1, L'{').push_back(L'}');
        if (SameIgnoringCase(pageClass, kVendorPageClass)) return true;
    }
}

}  // namespace

// Without the device component the list stays as it was; a failed enumeration leaves it empty. The
// feature rows are not touched here, so ScanEndpoints has to run afterwards to bring them in line
// with the new order.
bool CZelkCPLApp::ReadEndpointList() {
    auto* device = m_components.m_spDeviceCtrl.Get();
    if (!device) return false;
    m_endpointCount = 0;
    DWORD count = 0;
    const HRESULT hr = device->EnumerateEndpoints(kMaxEndpoints, m_endpoints.data(), &count);
    if (FAILED(hr)) {
        DebugLog(L" EnumerateEndpoints failed hr = 0x%x", hr);
        return false;
    }
    DebugLog(L" EnumerateEndpoints found %d devices", count);
    // The count later bounds loops over m_endpoints, so it must not exceed the capacity of that
    // array.
    if (count > kMaxEndpoints) {
        DebugLog(L" Found more endpoints[%d] than supported by application[%d].", count, kMaxEndpoints);
        count = kMaxEndpoints;
    }
    m_endpointCount = static_cast<int>(count);
    SortEndpoints();
    return true;
}

// Orders the handles by rising type. False means that nothing was sorted, either because there are
// fewer than two endpoints or because there is no driver to ask.
bool CZelkCPLApp::SortEndpoints() {
    auto* device = m_components.m_spDeviceCtrl.Get();
    if (m_endpointCount < 2 || !device) return false;

    // Each type is read once; an endpoint whose type cannot be read goes last.
    struct Entry {
        DWORD type;
        DWORD handle;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < m_endpointCount; ++i) {
        DWORD type = 0;
        // The largest DWORD sorts behind every other type, and it replaces whatever the failed
        // call may have left.
        if (FAILED(device->GetEndpointType(m_endpoints[i], &type))) type = MAXDWORD;
        entries.push_back({type, m_endpoints[i]});
    }
    // The stable sort keeps the driver's order within a type: handles A, B, C, D with types 4, 0,
    // unreadable, 0 end as B, D, A, C.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.type < b.type; });
    std::transform(entries.begin(), entries.end(), m_endpoints.begin(),
                   [](const Entry& e) { return e.handle; });
    return true;
}

// The endpoint asked about is the first speaker in the list, else the default playback endpoint,
// else handle 0. With an empty list handle 0 is used directly. S_FALSE passes a SUCCEEDED test
// although neither output was written, so callers must give both a value first.
HRESULT CZelkCPLApp::GetDeviceVendorId(DWORD& vendorDevice, DWORD& word) {
    auto* device = m_components.m_spDeviceCtrl.Get();
    if (!device) return S_FALSE;  // no driver to ask: the caller goes on

    DWORD handle = 0;
    if (m_endpointCount > 0) {
        if (FAILED(device->GetDefaultEndpoint(driver::DataFlow::Render, &handle))) handle = 0;
        for (int i = 0; i < m_endpointCount; ++i) {
            DWORD type = 0;
            if (SUCCEEDED(device->GetEndpointType(m_endpoints[i], &type)) &&
                type == static_cast<DWORD>(device::Speaker)) {
                handle = m_endpoints[i];
                break;
            }
        }
    }
    return device->GetDeviceVendorId(handle, &vendorDevice, &word);
}

// Fills row i of the feature table for the endpoint at position i. HasEndpointFeature relies on
// this pairing, so the scan has to be repeated whenever the list is read or sorted again.
void CZelkCPLApp::ScanEndpoints() {
    DebugLog(L"Endpoints:");
    auto* device = m_components.m_spDeviceCtrl.Get();
    if (!device) return;

    for (int i = 0; i < m_endpointCount; ++i) {
        const DWORD handle = m_endpoints[i];
        // Stands if the type call fails without writing, as its result is not checked.
        DWORD type = device::Other;
        device->GetEndpointType(handle, &type);
        Bstr name;
        device->GetFriendlyName(handle, name.Put());
        DebugLog(L"0x%08x %10s - %s", handle,
                 GetJackShortName(static_cast<int>(type), sequence::Front).c_str(), ToString(name).c_str());

        const FeatureSet& set = FeaturesOfType(type);
        auto& row = m_features[i];
        for (int f = 0; f < kFeatureCount; ++f) {
            const auto feature = static_cast<Feature>(f);
            if (set.given & Bit(feature))
                row[f] = 1;
            else
                row[f] = (set.probed & Bit(feature)) ? ProbeEndpointFeature(handle, feature) : 0;
        }
        for (int f = 0; f < kFeatureCount; ++f)
            if (row[f]) DebugLog(L"    %s", kFeatureNames[f]);
    }
}

// Answers from the table of the last scan without asking the driver. An unknown handle or a
// feature outside the table gives 0.
int CZelkCPLApp::HasEndpointFeature(DWORD handle, Feature feature) const {
    const int index = static_cast<int>(feature);
    if (index < 0 || index >= kFeatureCount) return 0;
    // Only the filled part is searched; entries behind the count may be left from a longer list.
    const auto end = m_endpoints.begin() + m_endpointCount;
    const auto found = std::find(m_endpoints.begin(), end, handle);
    return found == end ? 0 : static_cast<int>(m_features[found - m_endpoints.begin()][index]);
}

// Asks the components whether they support one feature, where a missing component means no. In
// demo mode every feature is reported as present before any component is touched. A successful
// Dolby probe also changes the configuration.
int CZelkCPLApp::ProbeEndpointFeature(DWORD handle, Feature feature) {
    if (m_config.Config_Demo != 0) return 1;
    const auto& c = m_components;
    const auto hasEqualizer = [&] {
        DWORD bands = 0;
        return c.m_spEQCtrl && SUCCEEDED(c.m_spEQCtrl->GetBandCount(handle, &bands)) && bands > 0;
    };
    DWORD dolby = 0;
    switch (feature) {
        case Feature::EQ:
            return hasEqualizer();
        case Feature::EQFFT:
            return hasEqualizer() && c.m_spAnalysis;
        case Feature::Bass:
            return 1;
        case Feature::Dolby:
            if (!c.m_spDolbyMSCtrls || FAILED(c.m_spDolbyMSCtrls->GetDolbyFeature(handle, &dolby)) ||
                dolby == 0)
                return 0;
            // Only a zero is raised, so any other configured value survives the scan.
            if (m_config.Config_Dolby == 0) m_config.Config_Dolby = 1;
            return 1;
        case Feature::DDL:
            return c.m_spDolbyMSCtrls && SUCCEEDED(c.m_spDolbyMSCtrls->GetDolbyFeature(handle, &dolby));
        case Feature::Noise: {
            // Support is judged by whether the control block can be read; its contents are
            // dropped.
            NoiseReducerBlock block;
            return GetNoiseReducerCtrls(handle, block);
        }
        case Feature::Andrea:
            // The pointer test must come first, since GetFilter is called through it.
            return m_andra && HasAndreaEndpointPage(handle) &&
                   m_andra->GetFilter() != CAndraApi::kNotAvailable;
    }
    return 0;
}

// The vendor's page counts in two forms: registered directly as the endpoint's effects page, or
// listed among the extension pages while this program's own page is the registered one.
int CZelkCPLApp::HasAndreaEndpointPage(DWORD handle) {
    auto* properties = m_components.m_spEndpointPropertyCtrl.Get();
    if (!properties) return 0;
    constexpr DWORD kFlag = 1;
    const auto pageClass = ReadEndpointText(properties, handle, kFlag, kEffectsPageKey);
    if (!pageClass) return 0;

    if (SameIgnoringCase(*pageClass, kVendorPageClass)) {
        DebugLog(L" Andrea EP CPL registered on endpoint %04x", handle);
        return 1;
    }
    if (!SameIgnoringCase(*pageClass, kOwnPageClass)) return 0;

    DebugLog(L" ZELK EP CPL registered on endpoint %04x", handle);
    const auto effectsSet = ReadEndpointText(properties, handle, kFlag, kEffectsSetKey);
    if (!effectsSet || !ExtensionPagesNameVendor(*effectsSet)) return 0;
    DebugLog(L" Andrea EP CPL wrapped on endpoint %04x [%s]", handle, effectsSet->c_str());
    return 1;
}

// E_FAIL means only that the property component is missing. A different page class, an absent
// effects set or a failed storage read all give S_OK with enabled at 0, so the caller must look at
// both results.
HRESULT CZelkCPLApp::IsExtTabEnabled(DWORD handle, int& enabled) {
    enabled = 0;
    auto* properties = m_components.m_spEndpointPropertyCtrl.Get();
    if (!properties) return E_FAIL;
    constexpr DWORD kFlag = 0;
    const auto pageClass = ReadEndpointText(properties, handle, kFlag, kEffectsPageKey);
    if (!pageClass || *pageClass != kOwnPageClass) return S_OK;

    const auto effectsSet = ReadEndpointText(properties, handle, kFlag, kEffectsSetKey);
    auto* storage = m_components.m_spStorage.Get();
    DWORD value = 0;
    if (effectsSet && storage &&
        SUCCEEDED(GetStorageInteger(storage, Scope::Machine, Kind::Value, effectsSet->c_str(),
                                    L"Config_ExTab", &value)))
        enabled = (value & kExtTabBit) ? 1 : 0;
    return S_OK;
}

// True only when the driver reports a slaved device that is also plugged in; a failed call counts
// as no.
bool CZelkCPLApp::HasSlavedDevice(DWORD handle) {
    auto* device = m_components.m_spDeviceCtrl.Get();
    if (!device) return false;
    DWORD has = 0;
    DWORD plugged = 0;
    const HRESULT hr = device->HasSlavedDevice(handle, &has, &plugged);
    if (FAILED(hr)) {
        DebugLog(L" HasSlavedDevice - failed! hr = %x", hr);
        return false;
    }
    DebugLog(L" HasSlavedDevice - hasSlavedDevice = %d   isPlugged = %d", has, plugged);
    return has && plugged;
}

// The header is written again before the call, so a block can be reused for further reads whatever
// it held. Its size must match the length passed to GetControlsEx.
bool CZelkCPLApp::GetNoiseReducerCtrls(DWORD handle, NoiseReducerBlock& block) {
    block.size = NoiseReducerBlock::kSize;
    block.control = NoiseReducerBlock::kControl;
    block.count = NoiseReducerBlock::kCount;
    auto* device = m_components.m_spDeviceCtrl.Get();
    if (!device) return false;
    DWORD status = 0;
    const HRESULT hr = device->GetControlsEx(handle, block.Bytes(), NoiseReducerBlock::kSize, &status);
    if (FAILED(hr)) {
        DebugLog(L" GetNoiseReducerCtrls: GetControls(Ex) hDevice 0x%x failed! hr = %x", handle, hr);
        return false;
    }
    return true;
}

// Sends the block as it stands, header included. Start from one that GetNoiseReducerCtrls has
// filled and change only the bypass bit, so that the driver's other bits go back intact.
HRESULT CZelkCPLApp::SetNoiseReducerCtrls(DWORD handle, NoiseReducerBlock& block) {
    auto* device = m_components.m_spDeviceCtrl.Get();
    return device ? device->SetControlsEx(handle, block.Bytes()) : E_FAIL;
}

// Finds the connection in the driver's list, then asks through its record which connection is
// routed; state becomes 1 if that is the same one, else 0. A connection that is not listed returns
// success and leaves state alone, so the caller must set it beforehand.
HRESULT CZelkCPLApp::GetInputMonitorState(DWORD, DWORD connection, int& state) {
    auto* monitor = m_components.m_spInputMonitor.Get();
    if (!monitor) return E_FAIL;
    std::array<DWORD, kMaxConnections> ids{};
    std::array<driver::ConnectionRecord, kMaxConnections> records{};
    DWORD count = 0;
    HRESULT hr = monitor->EnumerateConnections(kMaxConnections, ids.data(), records.data(), &count);
    if (FAILED(hr)) return hr;
    // Keeps the search inside the arrays even if the driver reports more connections than fit.
    count = std::min(count, kMaxConnections);

    const auto end = ids.begin() + count;
    const auto found = std::find(ids.begin(), end, connection);
    if (found == end) return hr;
    DWORD routed = 0;
    // The ids and records run in parallel, so the position of the id selects its record.
    hr = monitor->GetConnection(records[found - ids.begin()].bytes[kFedConnectionByte], &routed);
    if (SUCCEEDED(hr)) state = routed == connection ? 1 : 0;
    return hr;
}

}  // namespace zelk
