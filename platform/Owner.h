// One move-only owner for every kind of handle: a handle type and the function that closes it.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <utility>

namespace zelk {

namespace detail {
template <class H>
constexpr bool IsNull(H handle) {
    return handle == H{};
}
}  // namespace detail

// None tells a value that holds nothing; for most kinds of handle that is only null.
template <class H, auto Close, auto None = &detail::IsNull<H>>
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
    explicit operator bool() const { return !None(m_handle); }

    // The out-parameter form: what was held is closed first.
    H* Put() {
        Reset();
        return &m_handle;
    }
    void Reset(H handle = H{}) {
        if (!None(m_handle)) Close(m_handle);
        m_handle = handle;
    }
    [[nodiscard]] H Release() { return std::exchange(m_handle, H{}); }

  private:
    H m_handle{};
};

namespace detail {
// What a failed CreateFile or CreateNamedPipe returns is no handle either.
inline bool IsNoKernelHandle(HANDLE handle) {
    return !handle || handle == INVALID_HANDLE_VALUE;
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
using KernelHandle = Owner<HANDLE, &CloseHandle, &detail::IsNoKernelHandle>;
using MemoryDC = Owner<HDC, &DeleteDC>;

}  // namespace zelk
