// The yardstick of ./dev bench: an applet that only creates one 750 by 500 window with 26 child dialogs
// of 14 stock controls each, the first of them shown, and runs its messages until the window closes.
#include <windows.h>
#include <commctrl.h>
#include <cpl.h>

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr int kPageCount = 26;
constexpr int kWidth = 750;
constexpr int kHeight = 500;
constexpr UINT kStartWindow = 10;  // the host's first message; non-zero means handled

// Control classes as a dialog template names them: the six with atoms, the others by name.
struct StockControl {
    WORD atom;  // 0 for a named class
    const wchar_t* className;
    DWORD style;
};
constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082, kListBox = 0x0083, kScrollBar = 0x0084,
               kComboBox = 0x0085;
constexpr std::array<StockControl, 14> kControls{{
    {kStatic, nullptr, SS_LEFT},
    {kButton, nullptr, BS_PUSHBUTTON | WS_TABSTOP},
    {kButton, nullptr, BS_AUTOCHECKBOX | WS_TABSTOP},
    {kButton, nullptr, BS_AUTORADIOBUTTON},
    {kButton, nullptr, BS_GROUPBOX},
    {kEdit, nullptr, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {kListBox, nullptr, LBS_NOTIFY | WS_BORDER | WS_VSCROLL},
    {kComboBox, nullptr, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {kScrollBar, nullptr, SBS_HORZ},
    {0, TRACKBAR_CLASSW, TBS_HORZ | WS_TABSTOP},
    {0, PROGRESS_CLASSW, 0},
    {0, UPDOWN_CLASSW, 0},
    {0, WC_LISTVIEWW, LVS_REPORT | WS_BORDER},
    {0, WC_TREEVIEWW, TVS_HASLINES | WS_BORDER},
}};

// A DLGTEMPLATE with its items, laid out in a buffer as the dialog manager reads it.
class TemplateBuffer {
  public:
    void Words(std::initializer_list<WORD> words) {
        for (const WORD word : words)
            Put(&word, sizeof word);
    }
    void Text(std::wstring_view text) {
        Put(text.data(), text.size() * sizeof(wchar_t));
        Words({0});
    }
    void Put(const void* data, size_t size) {
        const size_t at = m_bytes.size();
        m_bytes.resize(at + size);
        std::memcpy(m_bytes.data() + at, data, size);
    }
    void AlignToDword() { m_bytes.resize((m_bytes.size() + 3) & ~size_t{3}); }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_bytes.data()); }

  private:
    std::vector<BYTE> m_bytes;
};

TemplateBuffer PageTemplate() {
    TemplateBuffer buffer;
    const DLGTEMPLATE header{
        DS_CONTROL | DS_SETFONT | WS_CHILD, 0, static_cast<WORD>(kControls.size()), 0, 0, 300, 158};
    buffer.Put(&header, sizeof header);
    buffer.Words({0, 0});  // no menu, the default class
    buffer.Text(L"");      // no title
    buffer.Words({8});
    buffer.Text(L"MS Sans Serif");
    short y = 4;
    for (size_t index = 0; index < kControls.size(); ++index) {
        buffer.AlignToDword();
        const auto& control = kControls[index];
        const DLGITEMTEMPLATE item{WS_CHILD | WS_VISIBLE | control.style, 0, 4, y, 120, 10,
                                   static_cast<WORD>(1000 + index)};
        buffer.Put(&item, sizeof item);
        if (control.atom)
            buffer.Words({0xFFFF, control.atom});
        else
            buffer.Text(control.className);
        buffer.Text(L"Control");
        buffer.Words({0});  // no creation data
        y = static_cast<short>(y + 11);
    }
    return buffer;
}

INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

void Open() {
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSW frameClass{};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = ThisModule();
    frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    frameClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    frameClass.lpszClassName = L"ZelkBenchBaseline";
    RegisterClassW(&frameClass);
    const HWND frame =
        CreateWindowExW(0, frameClass.lpszClassName, L"Baseline", WS_POPUP | WS_SYSMENU, CW_USEDEFAULT,
                        CW_USEDEFAULT, kWidth, kHeight, nullptr, nullptr, frameClass.hInstance, nullptr);
    const TemplateBuffer page = PageTemplate();
    for (int index = 0; index < kPageCount; ++index) {
        const HWND child = CreateDialogIndirectW(frameClass.hInstance, page.Get(), frame, PageProc);
        SetWindowPos(child, nullptr, 130, 70, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | (index == 0 ? SWP_SHOWWINDOW : 0));
    }
    ShowWindow(frame, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

extern "C" LONG APIENTRY CPlApplet(HWND, UINT message, LPARAM, LPARAM second) {
    switch (message) {
        case CPL_INIT:
        case CPL_GETCOUNT:
            return 1;
        case CPL_NEWINQUIRE: {
            auto* info = reinterpret_cast<NEWCPLINFOW*>(second);
            *info = NEWCPLINFOW{};
            info->dwSize = sizeof *info;
            wcscpy_s(info->szName, L"Baseline");
            return 0;
        }
        case kStartWindow:
            Open();
            return 1;
        case CPL_DBLCLK:
            Open();
            return 0;
        default:
            return 0;
    }
}
