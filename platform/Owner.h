// One move-only owner for every kind of handle: a handle type and the function that closes it.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <utility>

namespace zelk {

template <class H, auto Close>
class Owner {
  public:
    Owner() = default;
    explicit Owner(H handle) : m_handle(handle) {}
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    Owner(Owner&& other) noexcept : m_handle(std::exchange(other.m_handle, H{})) {}
    Owner& operator=(Owner&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.m_handle, H{}));
        return *this;
    }
    ~Owner() { Reset(); }

    H Get() const { return m_handle; }
    operator H() const { return m_handle; }
    explicit operator bool() const { return m_handle != H{}; }

    // The out-parameter form: what was held is closed first.
    H* Put() {
        Reset();
        return &m_handle;
    }
    void Reset(H handle = H{}) {
        if (m_handle != H{}) Close(m_handle);
        m_handle = handle;
    }
    [[nodiscard]] H Release() { return std::exchange(m_handle, H{}); }

  private:
    H m_handle{};
};

namespace detail {
inline void CloseKernelHandle(HANDLE handle) {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
}
}  // namespace detail

using GdiFont = Owner<HFONT, &DeleteObject>;
using GdiBrush = Owner<HBRUSH, &DeleteObject>;
using GdiPen = Owner<HPEN, &DeleteObject>;
using GdiBitmap = Owner<HBITMAP, &DeleteObject>;
using GdiRegion = Owner<HRGN, &DeleteObject>;
using IconHandle = Owner<HICON, &DestroyIcon>;
using CursorHandle = Owner<HCURSOR, &DestroyCursor>;
using MenuHandle = Owner<HMENU, &DestroyMenu>;
using ModuleHandle = Owner<HMODULE, &FreeLibrary>;
using RegKey = Owner<HKEY, &RegCloseKey>;
using KernelHandle = Owner<HANDLE, &detail::CloseKernelHandle>;
using MemoryDC = Owner<HDC, &DeleteDC>;

}  // namespace zelk
