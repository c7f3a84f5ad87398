// The reference counting of an object that this program hands out through COM: one interface, plus
// IUnknown. An object lives for as long as anyone holds a reference.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <atomic>
#include <new>
#include <utility>

namespace zelk {

template <class Interface>
class ComObject : public Interface {
  public:
    explicit ComObject(const GUID& iid) : m_iid(iid) {}
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    virtual ~ComObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, m_iid)) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --m_references;
        if (left == 0) delete this;
        return left;
    }

  private:
    const GUID m_iid;
    std::atomic<ULONG> m_references{1};
};

// Makes a T and hands it out as the asked-for interface; the caller then holds the only reference.
template <class T, class... Args>
HRESULT HandOut(REFIID iid, void** out, Args&&... args) {
    if (!out) return E_POINTER;
    *out = nullptr;
    auto* object = new (std::nothrow) T(std::forward<Args>(args)...);
    if (!object) return E_OUTOFMEMORY;
    const HRESULT result = object->QueryInterface(iid, out);
    object->Release();
    return result;
}

}  // namespace zelk
