// Owners for what COM hands out: interface pointers, BSTRs, VARIANTs and task-memory blocks.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/Owner.h"

namespace zelk {

// A reference-counting holder. Interfaces name their own id as T::kIid.
template <class T>
class ComPtr {
  public:
    ComPtr() = default;
    ComPtr(const ComPtr& other) : m_ptr(other.m_ptr) { AddRef(); }
    ComPtr(ComPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(m_ptr, other.m_ptr);
        return *this;
    }
    ~ComPtr() { Reset(); }

    T* Get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

    // The out-parameter form: the interface that was held is released first.
    T** Put() {
        Reset();
        return &m_ptr;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    void Reset() {
        if (auto* held = std::exchange(m_ptr, nullptr)) held->Release();
    }

    HRESULT CreateInstance(const GUID& clsid, DWORD context = CLSCTX_ALL) {
        return CoCreateInstance(clsid, nullptr, context, T::kIid, PutVoid());
    }

  private:
    void AddRef() const {
        if (m_ptr) m_ptr->AddRef();
    }
    T* m_ptr = nullptr;
};

using Bstr = Owner<BSTR, &SysFreeString>;

inline Bstr MakeBstr(std::wstring_view text) {
    return Bstr(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
}
inline std::wstring ToString(BSTR text) {
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

// A VARIANT that is cleared when it goes, and before it is filled again.
class Variant {
  public:
    Variant() { VariantInit(&m_value); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&m_value); }

    VARIANT* Put() {
        VariantClear(&m_value);
        return &m_value;
    }
    VARIANT* Get() { return &m_value; }
    const VARIANT& operator*() const { return m_value; }

  private:
    VARIANT m_value;
};

namespace detail {
inline void FreeTaskMemory(void* block) {
    CoTaskMemFree(block);
}
}  // namespace detail
using TaskMemory = Owner<void*, &detail::FreeTaskMemory>;

// Initialises COM for the calling thread for the owner's lifetime, when it succeeds.
class ComApartment {
  public:
    ComApartment() : m_result(CoInitialize(nullptr)) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (SUCCEEDED(m_result)) CoUninitialize();
    }

  private:
    HRESULT m_result;
};

}  // namespace zelk
