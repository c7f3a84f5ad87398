// The in-process COM server: its entry points, the class factory and the registration.
#include <windows.h>
#include <objbase.h>

#include <string>

#include "core/driver/DriverIds.h"
#include "platform/ComObject.h"
#include "platform/Format.h"
#include "platform/Owner.h"
#include "sim/Component.h"
#include "sim/Computer.h"

namespace zelk::sim {
namespace {

HMODULE g_module = nullptr;

struct ClassRow {
    const driver::ComponentId* id;
    Maker make;
};

constexpr ClassRow kClasses[] = {
    {&driver::kRegCtrl, MakeStorageCtrl},
    {&driver::kDeviceCtrl, MakeDeviceCtrl},
    {&driver::kPortConfig, MakePortConfig},
    {&driver::kEventManager, MakeEventManager},
    {&driver::kDolbyDLCtrls, MakeDolbyDLCtrls},
    {&driver::kDolbyMSCtrls, MakeDolbyMSCtrls},
    {&driver::kBassMgrHDA2, MakeBassMgrHDA2},
    {&driver::kCODECCtrls, MakeCODECCtrls},
    {&driver::kEQCtrl, MakeEQCtrl},
    {&driver::kAnalysis, MakeAnalysis},
    {&driver::kSpkrNode2, MakeSpkrNode2},
    {&driver::kMixerCtrl, MakeMixerCtrl},
    {&driver::kEndpointPropertyCtrl, MakeEndpointPropertyCtrl},
    {&driver::kInputMonitor, MakeInputMonitor},
};
static_assert(std::size(kClasses) == std::size(driver::kAllComponents));

constexpr wchar_t kThreadingModel[] = L"Apartment";
constexpr wchar_t kExtensionPages[] = L"Software\\ZELK\\APO\\UI\\%s\\ExtPages";
constexpr wchar_t kMachineResourceType[] = L"MACHINE";

class ClassFactory final : public ComObject<IClassFactory> {
  public:
    explicit ClassFactory(const ClassRow& row) : ComObject(IID_IClassFactory), m_row(row) {
        ++Computer::Get().liveObjects;
    }
    ~ClassFactory() override { --Computer::Get().liveObjects; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        if (!Computer::Get().CanCreate(m_row.id->name)) return CLASS_E_CLASSNOTAVAILABLE;
        return m_row.make(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock)
            ++Computer::Get().serverLocks;
        else
            --Computer::Get().serverLocks;
        return S_OK;
    }

  private:
    const ClassRow& m_row;
};

std::wstring GuidText(const GUID& guid) {
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, static_cast<int>(std::size(text)));
    return text;
}

LSTATUS SetText(HKEY key, const wchar_t* name, const std::wstring& text) {
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

bool RegisterComponent(const driver::ComponentId& id, const std::wstring& path) {
    const std::wstring classKey = L"CLSID\\" + GuidText(id.clsid);
    RegKey key, server;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, classKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, key.Put(),
                        nullptr) != ERROR_SUCCESS)
        return false;
    SetText(key, nullptr, id.name);
    if (RegCreateKeyExW(key, L"InprocServer32", 0, nullptr, 0, KEY_WRITE, nullptr, server.Put(), nullptr) !=
        ERROR_SUCCESS)
        return false;
    return SetText(server, nullptr, path) == ERROR_SUCCESS &&
           SetText(server, L"ThreadingModel", kThreadingModel) == ERROR_SUCCESS;
}

// The extension pages that the machines' effects sets install, as the driver package's setup would.
BOOL CALLBACK InstallPagesOf(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR) {
    if (IS_INTRESOURCE(name)) return TRUE;
    HRSRC found = FindResourceW(module, name, kMachineResourceType);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes) return TRUE;
    const auto parsed = ParseMachine(name, std::string_view(bytes, SizeofResource(module, found)));
    if (!parsed.machine) return TRUE;
    for (const auto& endpoint : parsed.machine->endpoints) {
        if (endpoint.extPages.empty()) continue;
        RegKey key;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, Format(kExtensionPages, endpoint.effects.c_str()).c_str(), 0,
                            nullptr, 0, KEY_WRITE, nullptr, key.Put(), nullptr) != ERROR_SUCCESS)
            continue;
        for (size_t i = 0; i < endpoint.extPages.size(); ++i)
            SetText(key, Format(L"%zu", i).c_str(), endpoint.extPages[i]);
    }
    return TRUE;
}

}  // namespace

HMODULE ThisModule() {
    return g_module;
}

}  // namespace zelk::sim

using namespace zelk::sim;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    for (const auto& row : kClasses) {
        if (!IsEqualCLSID(clsid, row.id->clsid)) continue;
        if (!Computer::Get().CanCreate(row.id->name)) return CLASS_E_CLASSNOTAVAILABLE;
        return zelk::HandOut<ClassFactory>(iid, out, row);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT WINAPI DllCanUnloadNow() {
    const Computer& computer = Computer::Get();
    return computer.liveObjects == 0 && computer.serverLocks == 0 ? S_OK : S_FALSE;
}

extern "C" HRESULT WINAPI DllRegisterServer() {
    wchar_t path[MAX_PATH] = {};
    if (!GetModuleFileNameW(ThisModule(), path, MAX_PATH)) return E_FAIL;
    for (const auto& row : kClasses)
        if (!RegisterComponent(*row.id, path)) return E_FAIL;
    EnumResourceNamesW(ThisModule(), L"MACHINE", InstallPagesOf, 0);
    return S_OK;
}

extern "C" HRESULT WINAPI DllUnregisterServer() {
    for (const auto& row : kClasses)
        RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"CLSID\\" + GuidText(row.id->clsid)).c_str());
    return S_OK;
}
