// What every page does as it initialises: it takes the page's fixed size with its frame filling it,
// swaps its template texts for the localised ones, and flows its groups down the page.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <initializer_list>
#include <span>

#include "core/Localize.h"
#include "platform/Window.h"

namespace zelk {

inline constexpr int kPageWidth = 450;
inline constexpr int kPageHeight = 240;
// The preference pages are larger than the device pages.
inline constexpr SIZE kPreferencePageSize{610, 425};
// How the pages flow their groups down (and, past the limit, across) the page.
inline constexpr int kGroupGap = 8;
inline constexpr int kGroupBottomLimit = 426;

// A control's text key.
struct LocalizedText {
    UINT id;
    const wchar_t* key;
};

// Sizes the page without moving it and lays its frame over the whole of it, caption cleared.
inline void FitPageFrame(const CWnd& page, const CWnd& frame, SIZE size = {kPageWidth, kPageHeight}) {
    frame.SetWindowText(L"");
    page.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Shows or hides a control; the lists below name theirs by object or by identifier.
inline void ShowControl(HWND control, bool shown) {
    ::ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
}
inline void ShowControls(std::initializer_list<const CWnd*> controls, bool shown) {
    for (const CWnd* control : controls)
        ShowControl(control->GetSafeHwnd(), shown);
}
inline void ShowControls(HWND dialog, std::span<const UINT> ids, bool shown) {
    for (const UINT id : ids)
        ShowControl(::GetDlgItem(dialog, static_cast<int>(id)), shown);
}

// The position that a slider's scroll message tells of: the one it carries while the thumb is dragged,
// else the slider's own.
inline int SliderPosition(WPARAM request, LPARAM slider) {
    if (LOWORD(request) == SB_THUMBTRACK) return static_cast<short>(HIWORD(request));
    return static_cast<int>(::SendMessageW(reinterpret_cast<HWND>(slider), TBM_GETPOS, 0, 0));
}

inline void SetLocalizedTexts(const CWnd& page, std::span<const LocalizedText> texts) {
    for (const auto& text : texts)
        ::SetWindowTextW(page.GetDlgItem(text.id), LocalizeCString(text.key).c_str());
}

}  // namespace zelk
