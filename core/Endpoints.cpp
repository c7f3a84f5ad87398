// The endpoint list: its order, the driver's vendor query, the feature table and the redirected
// headphone.
#include <algorithm>

#include "core/App.h"
#include "core/Log.h"

namespace zelk {

namespace {

constexpr HRESULT kNoDeviceComponent = 1;  // a success code: without the component the caller goes on

}  // namespace

bool CZelkCPLApp::SortEndpoints() {
    const auto& device = m_components.m_spDeviceCtrl;
    if (m_endpointCount < 2 || !device) return false;
    const auto typeOf = [&](DWORD handle) {
        DWORD type = 0;
        device->GetEndpointType(handle, &type);
        return type;
    };
    std::stable_sort(m_endpoints.begin(), m_endpoints.begin() + m_endpointCount,
                     [&](DWORD a, DWORD b) { return typeOf(a) < typeOf(b); });
    return true;
}

HRESULT CZelkCPLApp::GetDeviceVendorId(DWORD& id, DWORD& word) {
    const auto& device = m_components.m_spDeviceCtrl;
    if (!device) return kNoDeviceComponent;
    DWORD handle = 0;
    if (m_endpointCount > 0) {
        if (FAILED(device->GetDefaultEndpoint(0, &handle))) handle = 0;
        for (int i = 0; i < m_endpointCount; ++i) {
            DWORD type = 0;
            if (SUCCEEDED(device->GetEndpointType(m_endpoints[static_cast<size_t>(i)], &type)) &&
                type == EndpointType::Speaker) {
                handle = m_endpoints[static_cast<size_t>(i)];
                break;
            }
        }
    }
    return device->GetDeviceVendorId(handle, &id, &word);
}

void CZelkCPLApp::ScanEndpoints() {
    DebugLog(L"Endpoints:");
    const auto& device = m_components.m_spDeviceCtrl;
    if (!device) return;
    for (int i = 0; i < m_endpointCount; ++i) {
        auto& row = m_features[static_cast<size_t>(i)];
        row = {};
        DWORD type = 0;
        device->GetEndpointType(m_endpoints[static_cast<size_t>(i)], &type);
        // Until the probes are in, a component's presence stands for its feature.
        const bool equalizer = static_cast<bool>(m_components.m_spEQCtrl);
        switch (type) {
            case EndpointType::LineOut:
            case EndpointType::Speaker:
            case EndpointType::Headphone:
                row[Feature::Bass] = 1;
                row[Feature::EQ] = equalizer;
                row[Feature::EQFFT] = equalizer && static_cast<bool>(m_components.m_spAnalysis);
                row[Feature::Dolby] = static_cast<bool>(m_components.m_spDolbyMSCtrls);
                break;
            case EndpointType::SpdifOut:
            case EndpointType::DigitalOut:
                row[Feature::EQ] = equalizer;
                row[Feature::EQFFT] = equalizer && static_cast<bool>(m_components.m_spAnalysis);
                row[Feature::DDL] = static_cast<bool>(m_components.m_spDolbyMSCtrls);
                break;
            default:
                break;
        }
    }
}

int CZelkCPLApp::HasEndpointFeature(DWORD handle, int index) const {
    if (index < 0 || index >= kFeatureCount) return 0;
    for (int i = 0; i < m_endpointCount; ++i)
        if (m_endpoints[static_cast<size_t>(i)] == handle)
            return static_cast<int>(m_features[static_cast<size_t>(i)][static_cast<size_t>(index)]);
    return 0;
}

bool CZelkCPLApp::HasSlavedDevice(DWORD handle) {
    const auto& device = m_components.m_spDeviceCtrl;
    if (!device) return false;
    DWORD has = 0, plugged = 0;
    const HRESULT result = device->HasSlavedDevice(handle, &has, &plugged);
    if (FAILED(result)) {
        DebugLog(L" HasSlavedDevice - failed! hr = %x", static_cast<unsigned>(result));
        return false;
    }
    DebugLog(L" HasSlavedDevice - hasSlavedDevice = %d   isPlugged = %d", has, plugged);
    return has && plugged;
}

}  // namespace zelk
