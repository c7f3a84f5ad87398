#include "platform/Window.h"

#include <algorithm>
#include <exception>

#include "platform/Format.h"
#include "platform/WinApp.h"

namespace zelk {

namespace {

// The window property that holds a window's object.
constexpr wchar_t kObjectProperty[] = L"ZelkWindowObject";

ErrorReporter g_reporter = nullptr;

// The window procedure is handed to the system as the pointer-sized value that subclassing takes.
LONG_PTR ProcedureValue(WNDPROC procedure) {
    return reinterpret_cast<LONG_PTR>(procedure);
}

bool IsControlColor(UINT message) {
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The child window that sent a notification, or null when the message is none or came from no child.
HWND SenderOf(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
        case WM_HSCROLL:
        case WM_VSCROLL:
            return reinterpret_cast<HWND>(lParam);
        case WM_NOTIFY:
            return lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            return item && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
        }
        case WM_MEASUREITEM: {
            const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
            return item && item->CtlType != ODT_MENU ? ::GetDlgItem(parent, static_cast<int>(wParam))
                                                     : nullptr;
        }
        default:
            return IsControlColor(message) ? reinterpret_cast<HWND>(lParam) : nullptr;
    }
}

UINT NotificationCode(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) return HIWORD(wParam);
    if (message == WM_NOTIFY) return reinterpret_cast<const NMHDR*>(lParam)->code;
    return 0;
}

UINT ChildId(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) return LOWORD(wParam);
    if (message == WM_NOTIFY) return static_cast<UINT>(reinterpret_cast<const NMHDR*>(lParam)->idFrom);
    return 0;
}

std::wstring Widen(const char* text) {
    std::wstring wide;
    for (; text && *text; ++text)
        wide.push_back(static_cast<unsigned char>(*text));
    return wide;
}

}  // namespace

void SetErrorReporter(ErrorReporter reporter) {
    g_reporter = reporter;
}

void ReportError(const wchar_t* what, const wchar_t* detail) {
    const std::wstring text = Format(L"%s: %s\n", what, detail);
    if (g_reporter) {
        g_reporter(text.c_str());
    } else {
        OutputDebugStringW(text.c_str());
    }
}

void ReportCurrentException(const wchar_t* where) {
    try {
        throw;
    } catch (const std::exception& error) {
        ReportError(where, Format(L"exception: %s", Widen(error.what()).c_str()).c_str());
    } catch (...) {
        ReportError(where, L"an exception of unknown type");
    }
}

// Keeps one message on the object's list of open frames while it is handled.
class CWnd::FrameScope {
  public:
    FrameScope(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam, bool reflected)
        : m_window(window), m_frame{message, wParam, lParam, reflected, true, window.m_frames} {
        window.m_frames = &m_frame;
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
    ~FrameScope() {
        if (m_frame.alive) m_window.m_frames = m_frame.outer;
    }
    bool Alive() const { return m_frame.alive; }

  private:
    CWnd& m_window;
    Frame m_frame;
};

CWnd::~CWnd() {
    for (Frame* frame = m_frames; frame; frame = frame->outer)
        frame->alive = false;
    if (const HWND window = UnsubclassWindow()) ::DestroyWindow(window);
}

CWnd* CWnd::FromHandle(HWND window) {
    return window ? static_cast<CWnd*>(GetPropW(window, kObjectProperty)) : nullptr;
}

bool CWnd::Create(const wchar_t* windowClass, std::wstring_view text, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, DWORD exStyle) {
    if (m_hWnd) return false;
    const std::wstring caption(text);
    const HWND window =
        CreateWindowExW(exStyle, windowClass, caption.c_str(), style, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ModuleInstance(), nullptr);
    if (!window) return false;
    if (SubclassWindow(window)) return true;
    ::DestroyWindow(window);
    return false;
}

bool CWnd::SubclassWindow(HWND window) {
    if (!window || m_hWnd || !IsWindow(window) || FromHandle(window)) return false;
    m_hWnd = window;
    PreSubclassWindow();
    Register(window);
    m_previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, ProcedureValue(&WindowProcedure)));
    return true;
}

bool CWnd::SubclassDlgItem(UINT id, const CWnd& parent) {
    return SubclassWindow(parent.GetDlgItem(id));
}

HWND CWnd::UnsubclassWindow() {
    const HWND window = m_hWnd;
    if (!window) return nullptr;
    Unregister();
    // Someone who subclassed the window after us keeps his procedure; ours then finds no object.
    if (GetWindowLongPtrW(window, GWLP_WNDPROC) == ProcedureValue(&WindowProcedure)) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, ProcedureValue(m_previous));
    }
    m_previous = nullptr;
    m_hWnd = nullptr;
    return window;
}

void CWnd::DestroyWindow() {
    if (m_hWnd) ::DestroyWindow(m_hWnd);
}

void CWnd::Register(HWND window) {
    SetPropW(window, kObjectProperty, this);
}

void CWnd::Unregister() {
    if (m_hWnd) RemovePropW(m_hWnd, kObjectProperty);
}

bool CWnd::PreTranslateMessage(MSG&) {
    return false;
}

bool CWnd::WalkPreTranslateTree(MSG& message) {
    for (HWND window = message.hwnd; window;) {
        // Taken first: the target may destroy itself while it looks at the message.
        const HWND parent =
            (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) ? GetAncestor(window, GA_PARENT) : nullptr;
        if (CWnd* target = FromHandle(window)) {
            bool consumed = false;
            Guarded(L"PreTranslateMessage", [&] { consumed = target->PreTranslateMessage(message); });
            if (consumed) return true;
        }
        window = parent && IsWindow(parent) ? parent : nullptr;
    }
    return false;
}

void CWnd::AddRoute(Route route, Handler handler) {
    m_routes.emplace_back(route, std::move(handler));
}

Answer CWnd::Handle(const Route& key, const FrameScope& scope, WPARAM wParam, LPARAM lParam) {
    for (auto index = m_routes.size(); index-- > 0;) {
        if (!(m_routes[index].first == key)) continue;
        const Answer answer = m_routes[index].second(wParam, lParam);
        if (answer || !scope.Alive()) return answer;
    }
    return kNotHandled;
}

Answer CWnd::Respond(UINT message, WPARAM wParam, LPARAM lParam) {
    const FrameScope scope(*this, message, wParam, lParam, false);
    const UINT code = NotificationCode(message, wParam, lParam);
    CWnd* control = FromHandle(SenderOf(m_hWnd, message, wParam, lParam));
    if (control && control != this) {
        const FrameScope reflected(*control, message, wParam, lParam, true);
        if (const Answer answer = control->Handle({message, true, 0, code}, reflected, wParam, lParam))
            return answer;
        if (!scope.Alive()) return kNotHandled;
    }
    return Handle({message, false, ChildId(message, wParam, lParam), code}, scope, wParam, lParam);
}

LRESULT CWnd::Default() {
    const Frame* frame = m_frames;
    if (!frame || frame->reflected || !m_hWnd) return 0;
    return CallWindowProcW(m_previous, m_hWnd, frame->message, frame->wParam, frame->lParam);
}

LRESULT CALLBACK CWnd::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* self = FromHandle(window);
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    const WNDPROC previous = self->m_previous;
    if (message == WM_NCDESTROY) {
        self->UnsubclassWindow();
        const LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
        Guarded(L"PostNcDestroy", [self] { self->PostNcDestroy(); });
        return result;
    }
    Answer answer;
    Guarded(L"window procedure", [&] { answer = self->Respond(message, wParam, lParam); });
    return answer ? *answer : CallWindowProcW(previous, window, message, wParam, lParam);
}

void CWnd::MoveWindow(const RECT& rect, bool repaint) const {
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

void CWnd::SetWindowText(std::wstring_view text) const {
    ::SetWindowTextW(m_hWnd, std::wstring(text).c_str());
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void CentreOverOwner(HWND window) {
    const HWND owner = GetWindow(window, GW_OWNER);
    if (!owner) return;
    RECT over{}, self{};
    GetWindowRect(owner, &over);
    GetWindowRect(window, &self);
    const LONG width = self.right - self.left, height = self.bottom - self.top;
    POINT at{(over.left + over.right - width) / 2, (over.top + over.bottom - height) / 2};
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &screen)) {
        // The top-left corner wins where the window is larger than the work area.
        const RECT& work = screen.rcWork;
        at.x = std::max(work.left, std::min(at.x, work.right - width));
        at.y = std::max(work.top, std::min(at.y, work.bottom - height));
    }
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT CWnd::GetClientRect() const {
    RECT rect{};
    ::GetClientRect(m_hWnd, &rect);
    return rect;
}

RECT CWnd::GetWindowRect() const {
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    return rect;
}

RECT CWnd::GetRectInParent() const {
    RECT rect = GetWindowRect();
    MapWindowPoints(nullptr, GetParentHandle(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

POINT CWnd::ClientToScreen(POINT point) const {
    ::ClientToScreen(m_hWnd, &point);
    return point;
}

POINT CWnd::ScreenToClient(POINT point) const {
    ::ScreenToClient(m_hWnd, &point);
    return point;
}

void CWnd::SetFont(HFONT font, bool redraw) const {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

void CWnd::ModifyStyle(DWORD remove, DWORD add) const {
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>((GetStyle() & ~remove) | add));
}

void CWnd::SetWindowRgn(GdiRegion region, bool redraw) const {
    if (::SetWindowRgn(m_hWnd, region.Get(), redraw)) (void)region.Release();
}

}  // namespace zelk
