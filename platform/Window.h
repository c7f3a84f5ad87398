// Windows of the class layer. A CWnd is the C++ object of one window: it subclasses the window, answers
// the messages that its class declares in its constructor and passes everything else to the window's
// previous procedure. A class says what it answers to in a table of routes, each with a typed handler:
//
//     CSpeakerSetup::CSpeakerSetup() {
//         On(WM_PAINT, &CSpeakerSetup::OnPaint);
//         OnCommand(IDC_TEST_SPEAKERS, BN_CLICKED, &CSpeakerSetup::OnTestSpeakers);
//     }
//
// A handler takes nothing, (WPARAM, LPARAM), or for notifications (NMHDR&), and returns nothing (the
// message is answered with 0), a result, or an Answer that may be kNotHandled. Routes registered later
// are asked first, so a derived class's route comes before its base's; a handler that answers
// kNotHandled lets the next route, and finally the default processing, have the message; one that calls
// Default() answers with its result. Routes are filled in the constructors, never while messages flow.
// A handler may destroy its window, or delete its object in PostNcDestroy: nothing of the object is
// touched after that.
//
// Notifications (WM_COMMAND, WM_NOTIFY, WM_HSCROLL, WM_VSCROLL, WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR*)
// are first offered to the control that sent them, as reflected messages, and reach the parent's own
// routes only when the control leaves them unanswered.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Owner.h"

namespace zelk {

// What a handler answers: a result, or kNotHandled.
using Answer = std::optional<LRESULT>;
inline constexpr std::nullopt_t kNotHandled = std::nullopt;

// The point that a mouse message carries, signed, as it may lie left of or above the origin.
inline POINT MessagePoint(LPARAM at) {
    return {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
}

// Where the class layer tells of exceptions that it stopped and of binding errors, as "where: what";
// the debugger output until a reporter is set.
using ErrorReporter = void (*)(const wchar_t* text);
void SetErrorReporter(ErrorReporter reporter);
void ReportError(const wchar_t* where, const wchar_t* detail);
// Inside a catch block: reports the exception being handled.
void ReportCurrentException(const wchar_t* where);

std::wstring WindowText(HWND window);
// Moves the window, keeping its size, so that it stands centred over the window that owns it and whole
// on the work area of the owner's screen; nothing for a window without an owner.
void CentreOverOwner(HWND window);

class CWnd {
  public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Unregisters the object, unsubclasses the window, then destroys it.
    virtual ~CWnd();

    // The object of a window that a CWnd has subclassed, else null.
    static CWnd* FromHandle(HWND window);

    // Offers a message to the window it is for and then to each parent in turn; true when one of
    // them consumed it, so that it is not dispatched.
    static bool WalkPreTranslateTree(MSG& message);

    HWND GetSafeHwnd() const { return m_hWnd; }

    // Creates a window of the class (a system control class such as WC_BUTTONW) and subclasses it.
    bool Create(const wchar_t* windowClass, std::wstring_view text, DWORD style, const RECT& rect,
                CWnd* parent, UINT id, DWORD exStyle = 0);
    // Binds this object to an existing window; false when the window is missing or already bound.
    bool SubclassWindow(HWND window);
    bool SubclassDlgItem(UINT id, const CWnd& parent);
    // Unbinds the object and gives the window back its previous procedure; returns the window.
    HWND UnsubclassWindow();
    void DestroyWindow();

    // Offered each message before it is dispatched; true consumes it.
    virtual bool PreTranslateMessage(MSG& message);

    // Window operations.
    bool ShowWindow(int command) const { return ::ShowWindow(m_hWnd, command) != FALSE; }
    bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd) != FALSE; }
    bool EnableWindow(bool enable = true) const { return ::EnableWindow(m_hWnd, enable) != FALSE; }
    bool IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd) != FALSE; }
    void MoveWindow(const RECT& rect, bool repaint = true) const;
    void SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) const {
        ::SetWindowPos(m_hWnd, insertAfter, x, y, width, height, flags);
    }
    void SetWindowText(std::wstring_view text) const;
    std::wstring GetWindowText() const { return WindowText(m_hWnd); }
    void Invalidate(bool erase = true) const { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(const RECT& rect, bool erase = true) const { ::InvalidateRect(m_hWnd, &rect, erase); }
    void UpdateWindow() const { ::UpdateWindow(m_hWnd); }
    void RedrawWindow(UINT flags) const { ::RedrawWindow(m_hWnd, nullptr, nullptr, flags); }
    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds) const {
        return ::SetTimer(m_hWnd, id, milliseconds, nullptr);
    }
    bool KillTimer(UINT_PTR id) const { return ::KillTimer(m_hWnd, id) != FALSE; }
    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    // The window rectangle in the parent's client coordinates.
    RECT GetRectInParent() const;
    POINT ClientToScreen(POINT point) const;
    POINT ScreenToClient(POINT point) const;
    HWND GetParentHandle() const { return ::GetParent(m_hWnd); }
    CWnd* GetParent() const { return FromHandle(GetParentHandle()); }
    HWND GetDlgItem(UINT id) const { return ::GetDlgItem(m_hWnd, static_cast<int>(id)); }
    UINT GetDlgCtrlID() const { return static_cast<UINT>(::GetDlgCtrlID(m_hWnd)); }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageW(m_hWnd, message, wParam, lParam) != FALSE;
    }
    HWND SetFocus() const { return ::SetFocus(m_hWnd); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    // The window keeps using the font, so its owner must outlive the window's use of it.
    void SetFont(HFONT font, bool redraw = true) const;
    DWORD GetStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
    void ModifyStyle(DWORD remove, DWORD add) const;
    // The window takes the region over.
    void SetWindowRgn(GdiRegion region, bool redraw = true) const;

  protected:
    using Handler = std::function<Answer(WPARAM, LPARAM)>;

    // What this window answers to. T is the registering class; its handler is a member function.
    template <class T, class Member>
    void On(UINT message, Member T::*handler) {
        AddRoute({message, false, 0, 0}, MakeHandler(static_cast<T*>(this), handler));
    }
    void On(UINT message, Handler handler) { AddRoute({message, false, 0, 0}, std::move(handler)); }
    // WM_COMMAND from the child with this id and notification code (BN_CLICKED, CBN_SELCHANGE...).
    template <class T, class Member>
    void OnCommand(UINT id, UINT code, Member T::*handler) {
        AddRoute({WM_COMMAND, false, id, code}, MakeHandler(static_cast<T*>(this), handler));
    }
    // The same with a handler of its own, for a range of ids that one member answers.
    void OnCommand(UINT id, UINT code, Handler handler) {
        AddRoute({WM_COMMAND, false, id, code}, std::move(handler));
    }
    // WM_NOTIFY from the child with this id and notification code.
    template <class T, class Member>
    void OnNotify(UINT id, UINT code, Member T::*handler) {
        AddRoute({WM_NOTIFY, false, id, code}, MakeHandler(static_cast<T*>(this), handler));
    }
    // A notification that this control sent to its parent, offered here first.
    template <class T, class Member>
    void OnReflected(UINT message, Member T::*handler) {
        AddRoute({message, true, 0, 0}, MakeHandler(static_cast<T*>(this), handler));
    }
    void OnReflected(UINT message, Handler handler) { AddRoute({message, true, 0, 0}, std::move(handler)); }
    template <class T, class Member>
    void OnReflectedCommand(UINT code, Member T::*handler) {
        AddRoute({WM_COMMAND, true, 0, code}, MakeHandler(static_cast<T*>(this), handler));
    }
    template <class T, class Member>
    void OnReflectedNotify(UINT code, Member T::*handler) {
        AddRoute({WM_NOTIFY, true, 0, code}, MakeHandler(static_cast<T*>(this), handler));
    }

    // The default processing of the message being handled (0 for a reflected one).
    LRESULT Default();

    // Runs the body; an exception stops there and is reported with the place's name. False when one did.
    template <class Body>
    static bool Guarded(const wchar_t* where, Body&& body) {
        try {
            body();
            return true;
        } catch (...) {
            ReportCurrentException(where);
            return false;
        }
    }

    // Called before the window is bound, and after its last message (the object may delete itself).
    virtual void PreSubclassWindow() {}
    virtual void PostNcDestroy() {}

  private:
    struct Route {
        UINT message;
        bool reflected;
        UINT id;    // of the child, for commands and notifications that the parent receives
        UINT code;  // of the notification, for commands and notifications
        bool operator==(const Route&) const = default;
    };
    // One message being handled by this object; the destructor marks every open one as gone.
    struct Frame {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool reflected;
        bool alive = true;
        Frame* outer = nullptr;
    };

    template <class Self, class Member>
    static Handler MakeHandler(Self* self, Member handler) {
        return [self, handler](WPARAM wParam, LPARAM lParam) -> Answer {
            if constexpr (std::is_invocable_v<Member, Self*, WPARAM, LPARAM>) {
                return AnswerOf([&] { return std::invoke(handler, self, wParam, lParam); });
            } else if constexpr (std::is_invocable_v<Member, Self*, NMHDR&>) {
                return AnswerOf(
                    [&] { return std::invoke(handler, self, *reinterpret_cast<NMHDR*>(lParam)); });
            } else {
                static_assert(std::is_invocable_v<Member, Self*>,
                              "a handler takes (), (WPARAM, LPARAM) or (NMHDR&)");
                return AnswerOf([&] { return std::invoke(handler, self); });
            }
        };
    }
    template <class Call>
    static Answer AnswerOf(Call call) {
        using Result = decltype(call());
        if constexpr (std::is_void_v<Result>) {
            call();
            return LRESULT{0};
        } else if constexpr (std::is_same_v<Result, Answer>) {
            return call();
        } else {
            return static_cast<LRESULT>(call());
        }
    }

    class FrameScope;

    void AddRoute(Route route, Handler handler);
    // Asks the routes that match, newest first; kNotHandled when none answers.
    Answer Handle(const Route& key, const FrameScope& scope, WPARAM wParam, LPARAM lParam);
    // The whole answer of this window: the sending control first, then the own routes.
    Answer Respond(UINT message, WPARAM wParam, LPARAM lParam);
    void Register(HWND window);
    void Unregister();

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    WNDPROC m_previous = nullptr;
    std::vector<std::pair<Route, Handler>> m_routes;
    Frame* m_frames = nullptr;
};

}  // namespace zelk
