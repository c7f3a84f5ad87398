// What every page does as it initialises: it takes the page's fixed size with its frame filling it,
// swaps its template texts for the localised ones, and flows its groups down the page.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <span>

#include "core/Localize.h"
#include "platform/Window.h"

namespace zelk {

inline constexpr int kPageWidth = 450;
inline constexpr int kPageHeight = 240;
// How the pages flow their groups down (and, past the limit, across) the page.
inline constexpr int kGroupGap = 8;
inline constexpr int kGroupBottomLimit = 426;

// A control's text key.
struct LocalizedText {
    UINT id;
    const wchar_t* key;
};

// Sizes the page without moving it and lays its frame over the whole of it, caption cleared.
inline void FitPageFrame(const CWnd& page, const CWnd& frame) {
    frame.SetWindowText(L"");
    page.SetWindowPos(nullptr, 0, 0, kPageWidth, kPageHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame.SetWindowPos(nullptr, 0, 0, kPageWidth, kPageHeight, SWP_NOZORDER | SWP_NOACTIVATE);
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
