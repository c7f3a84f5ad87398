// Output formats of a device, exchanged with the driver as 40-byte records inside VARIANTs.
#include <algorithm>
#include <cstring>
#include <new>
#include <span>
#include <vector>

#include "core/App.h"
#include "core/Log.h"
#include "platform/VariantData.h"

namespace zelk {

namespace {

// What a read answers when the driver's VARIANT is not an array of bytes.
constexpr HRESULT kNotFormatRecords = E_UNEXPECTED;

std::span<const BYTE> BytesOfRecord(const FormatRecord& format) {
    return {reinterpret_cast<const BYTE*>(&format), kFormatRecordSize};
}

}  // namespace

HRESULT CZelkCPLApp::SetDeviceFormat(DWORD handle, const FormatRecord& format) {
    auto* device = m_components.m_spDeviceCtrl.Get();
    if (!device) return E_FAIL;  // nothing was sent
    Variant value;
    HRESULT hr = PutBytes(BytesOfRecord(format), value.Put());
    if (FAILED(hr)) return hr;
    hr = device->SetDeviceFormat(handle, value.Get(), 0);
    if (FAILED(hr)) DebugLog(L" SetDeviceFormat hr = 0x%x", hr);
    return hr;
}

HRESULT CZelkCPLApp::GetSpdifFormat(DWORD handle, FormatRecord& format) {
    format = FormatRecord{};
    auto* device = m_components.m_spDeviceCtrl.Get();
    if (!device) return E_FAIL;
    Variant value;
    const HRESULT hr = device->GetSpdifFormat(handle, 0, value.Put());
    if (FAILED(hr)) {
        DebugLog(L" GetSpdifFormat hr = 0x%x", hr);
        return hr;
    }
    if (V_VT(&*value) == VT_EMPTY) return hr;
    const auto bytes = BytesOf(*value);
    if (!bytes) {
        DebugLog(L" GetSpdifFormat: the driver's answer is not a format record");
        return kNotFormatRecords;
    }
    // A driver may hand out a shorter record, such as a plain 18-byte one; what it leaves out stays zero.
    std::memcpy(&format, bytes->data(), std::min(bytes->size(), kFormatRecordSize));
    return hr;
}

HRESULT CZelkCPLApp::GetSupportedFormats(DWORD handle, std::vector<FormatRecord>& formats) {
    formats.clear();
    auto* device = m_components.m_spDeviceCtrl.Get();
    if (!device) return E_FAIL;
    Variant value;
    const HRESULT hr = device->GetSupportedFormats(handle, value.Put());
    if (FAILED(hr)) {
        DebugLog(L" GetSupportedFormats hr = 0x%x", hr);
        return hr;
    }
    if (V_VT(&*value) == VT_EMPTY) return hr;
    try {
        const auto bytes = BytesOf(*value);
        if (!bytes) {
            DebugLog(L" GetSupportedFormats: the driver's answer is not a list of format records");
            return kNotFormatRecords;
        }
        // Whole records only: bytes behind the last of them are left out.
        formats.resize(bytes->size() / kFormatRecordSize);
        if (!formats.empty()) std::memcpy(formats.data(), bytes->data(), formats.size() * kFormatRecordSize);
    } catch (const std::bad_alloc&) {
        formats.clear();
        return E_OUTOFMEMORY;
    }
    return hr;
}

}  // namespace zelk
