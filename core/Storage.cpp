/*
 * Reads and writes integers and strings through the driver's storage interface, turning enums and
 * wide strings into the codes and BSTRs it takes. The free functions take the interface as an
 * argument and answer E_POINTER when it is null. The two CZelkCPLApp methods pass the
 * application's own storage to them and reduce the HRESULT to an optional or a bool.
 */
#include "core/Storage.h"

#include "core/App.h"
#include "core/Log.h"
#include "platform/Com.h"

namespace zelk {

namespace {

DWORD Code(Scope location) {
    return static_cast<DWORD>(location);
}
DWORD Code(Kind kind) {
    return static_cast<DWORD>(kind);
}
// A null sub-key is allowed and becomes an empty Bstr, whereas value names go straight to
// MakeBstr.
Bstr OptionalBstr(const wchar_t* text) {
    return text ? MakeBstr(text) : Bstr();
}

}  // namespace

HRESULT GetStorageInteger(driver::IStorageCtrl* storage, Scope location, Kind kind, const wchar_t* subKey,
                          const wchar_t* name, DWORD* value) {
    if (!storage) {
        DebugLog(L" GetStorageInteger(): Error - IStorageCtrl* is NULL!");
        return E_POINTER;
    }
    const Bstr sub = OptionalBstr(subKey);
    const Bstr valueName = MakeBstr(name);
    DWORD read = 0;
    const HRESULT hr = storage->GetStorageInteger(Code(location), Code(kind), sub, valueName, &read);
    // The caller's variable is written only on success, so a default put there beforehand survives
    // a failed read.
    if (SUCCEEDED(hr)) *value = read;
    return hr;
}

// Goes through the DWORD overload and reinterprets the bits, so a stored 0xFFFFFFFF comes back as
// -1.
HRESULT GetStorageInteger(driver::IStorageCtrl* storage, Scope location, Kind kind, const wchar_t* subKey,
                          const wchar_t* name, int* value) {
    DWORD read = 0;
    const HRESULT hr = GetStorageInteger(storage, location, kind, subKey, name, &read);
    if (SUCCEEDED(hr)) *value = static_cast<int>(read);
    return hr;
}

// The kind argument is unnamed and has no effect: the read asks for Kind::Value whatever is
// passed.
HRESULT GetStorageString(driver::IStorageCtrl* storage, Scope location, Kind, const wchar_t* subKey,
                         const wchar_t* name, std::wstring* value) {
    if (!storage) {
        DebugLog(L" GetStorageString(): Error - IStorageCtrl* is NULL!");
        return E_POINTER;
    }
    const Bstr sub = OptionalBstr(subKey);
    const Bstr valueName = MakeBstr(name);
    Bstr read;
    const HRESULT hr =
        storage->GetStorageString(Code(location), Code(Kind::Value), sub, valueName, read.Put());
    if (SUCCEEDED(hr)) *value = ToString(read);
    return hr;
}

HRESULT SetStorageInteger(driver::IStorageCtrl* storage, Scope location, Kind kind, const wchar_t* subKey,
                          const wchar_t* name, DWORD value) {
    if (!storage) {
        DebugLog(L" SetStorageInteger(): Error - IStorageCtrl* is NULL!");
        return E_POINTER;
    }
    const Bstr sub = OptionalBstr(subKey);
    const Bstr valueName = MakeBstr(name);
    return storage->SetStorageInteger(Code(location), Code(kind), sub, valueName, value);
}

HRESULT SetStorageString(driver::IStorageCtrl* storage, Scope location, Kind kind, const wchar_t* subKey,
                         const wchar_t* name, const std::wstring& value) {
    if (!storage) {
        DebugLog(L" SetStorageString(): Error - IStorageCtrl* is NULL!");
        return E_POINTER;
    }
    const Bstr sub = OptionalBstr(subKey);
    const Bstr valueName = MakeBstr(name);
    const Bstr text = MakeBstr(value);
    return storage->SetStorageString(Code(location), Code(kind), sub, valueName, text);
}

// An empty result covers both a failed read and a null storage interface, which keeps them apart
// from a stored 0.
std::optional<DWORD> CZelkCPLApp::ReadStoredInteger(Scope location, Kind kind, const wchar_t* subKey,
                                                    const wchar_t* name) const {
    DWORD value = 0;
    if (FAILED(GetStorageInteger(m_components.m_spStorage.Get(), location, kind, subKey, name, &value)))
        return std::nullopt;
    return value;
}

// False likewise covers a null interface and a refused write; the HRESULT is not kept.
bool CZelkCPLApp::StoreInteger(Scope location, Kind kind, const wchar_t* subKey, const wchar_t* name,
                               DWORD value) const {
    return SUCCEEDED(SetStorageInteger(m_components.m_spStorage.Get(), location, kind, subKey, name, value));
}

}  // namespace zelk
