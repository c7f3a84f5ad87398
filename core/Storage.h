// Access to the service's storage. Each wrapper tolerates a missing storage object: it logs and
// answers E_POINTER. A read stores into the caller's variable only when it succeeds.
#pragma once

#include <string>

#include "core/driver/Interfaces.h"
#include "core/driver/Service.h"

namespace zelk {

using driver::Kind;
using driver::Scope;

HRESULT GetStorageInteger(driver::IStorageCtrl* storage, Scope location, Kind kind, const wchar_t* subKey,
                          const wchar_t* name, DWORD* value);
HRESULT GetStorageInteger(driver::IStorageCtrl* storage, Scope location, Kind kind, const wchar_t* subKey,
                          const wchar_t* name, int* value);
// Always asks for kind 8, whatever the caller passes.
HRESULT GetStorageString(driver::IStorageCtrl* storage, Scope location, Kind kind, const wchar_t* subKey,
                         const wchar_t* name, std::wstring* value);
HRESULT SetStorageInteger(driver::IStorageCtrl* storage, Scope location, Kind kind, const wchar_t* subKey,
                          const wchar_t* name, DWORD value);
// Only the configuration writer stores strings.
HRESULT SetStorageString(driver::IStorageCtrl* storage, Scope location, Kind kind, const wchar_t* subKey,
                         const wchar_t* name, const std::wstring& value);

}  // namespace zelk
