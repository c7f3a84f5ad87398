// A top-level window painted in one colour, to put owner-drawn controls on: it records the
// notifications that reach it in order, and reads pixels back from its controls.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/Format.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "tests/platform/Windowing.h"

namespace zelk::testing {

inline constexpr COLORREF kHostColor = RGB(30, 70, 120);

class PaintedHost : public CWnd {
  public:
    // The control whose commands are recorded.
    static constexpr UINT kControlId = 100;

    explicit PaintedHost(SIZE size = {420, 300}) {
        static const ATOM registered = [] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.hInstance = ModuleInstance();
            windowClass.lpszClassName = L"ZelkPaintedHost";
            windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            return RegisterClassW(&windowClass);
        }();
        (void)registered;
        On(WM_ERASEBKGND, [this](WPARAM wParam, LPARAM) -> Answer {
            CDC(reinterpret_cast<HDC>(wParam)).FillSolidRect(GetClientRect(), color);
            return TRUE;
        });
        On(WM_HSCROLL, [this](WPARAM wParam, LPARAM lParam) { return Scroll(L"hscroll", wParam, lParam); });
        On(WM_VSCROLL, [this](WPARAM wParam, LPARAM lParam) { return Scroll(L"vscroll", wParam, lParam); });
        OnCommand(kControlId, CBN_SELCHANGE, &PaintedHost::OnSelChange);
        OnCommand(kControlId, BN_CLICKED, &PaintedHost::OnCodeZero);
        Create(L"ZelkPaintedHost", L"", WS_POPUP | WS_VISIBLE, {0, 0, size.cx, size.cy}, nullptr, 0,
               WS_EX_TOPMOST);
    }
    ~PaintedHost() override { DestroyWindow(); }

    // Paints everything, and again for the controls that copied their background meanwhile.
    void Settle() const {
        for (int round = 0; round < 3; ++round) {
            RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            PumpPending();
        }
    }
    // Paints what is invalid, without invalidating anything.
    void Update() const {
        for (int round = 0; round < 3; ++round) {
            ::RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            PumpPending();
        }
    }

    void Record(std::wstring note) { notes.push_back(std::move(note)); }

    COLORREF color = kHostColor;
    Calls notes;

  private:
    void OnSelChange() { Record(L"selchange"); }
    // Code 0 is a button's click, with the state that the button shows to the handler, or another
    // control's change of a check state.
    void OnCodeZero(WPARAM, LPARAM control) {
        const HWND sender = reinterpret_cast<HWND>(control);
        wchar_t name[16] = {};
        GetClassNameW(sender, name, 16);
        if (std::wstring_view(name) != WC_BUTTONW) return Record(L"check changed");
        Record(Format(L"clicked %d", static_cast<int>(::SendMessageW(sender, BM_GETCHECK, 0, 0))));
    }
    LRESULT Scroll(const wchar_t* name, WPARAM wParam, LPARAM lParam) {
        const auto position = ::SendMessageW(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0);
        Record(Format(L"%s %u pos %d", name, LOWORD(wParam), static_cast<int>(position)));
        return 0;
    }
};

// The colour of a control's pixel as it shows on the screen.
inline COLORREF PixelOf(const CWnd& control, int x, int y) {
    const CClientDC dc(control.GetSafeHwnd());
    return dc.GetPixel(x, y);
}

inline LPARAM PointParam(int x, int y) {
    return MAKELPARAM(x, y);
}

}  // namespace zelk::testing
