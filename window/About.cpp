/*
 * Shows the about box and, inside it, a scrollable panel of credit rows. The box reads the stored
 * credit bits, fills its labels from the module's version resource, and creates the panel when a
 * bit asks for a row; otherwise it cuts itself off above the panel's place. The panel hides the
 * rows whose bits are clear, shrinks to what is left and remembers that height as its scroll
 * content. Bar, wheel, keys and dragging all end in ScrollBy, which keeps m_position, the bar and
 * the content in step. The focus mark is shared work: the panel invalidates the strip around
 * itself and the box paints it.
 */
#include "window/About.h"

#include <dxdiag.h>

#include <algorithm>

#include "core/Localize.h"
#include "core/Storage.h"
#include "platform/Format.h"
#include "platform/Gdi.h"
#include "res/Resource.h"
#include "res/UiIds.h"
#include "ui/drawing/Layout.h"

namespace zelk {

namespace {

constexpr COLORREF kAboutText = 0xFFFFFF;
constexpr int kModuleNameCapacity = 1024;
constexpr int kLastLayoutMargin = 16;
constexpr int kMinimumStep = 5;
constexpr int kLineDivisor = 20;
constexpr int kPageDivisor = 10;
constexpr int kDragThreshold = 3;  // more shown controls than this make the content draggable
constexpr int kFocusMarkGap = 2;   // pixels between the credits panel and its focus mark
constexpr size_t kModelNameLength = 19;

constexpr DWORD kZelkVendor = 0x5A45;
constexpr DWORD kTrevikVendor = 0x5452;
constexpr DWORD kDeviceIdMask = 0xFFFF;  // a codec id: vendor in the upper, device in the lower half
constexpr DWORD kVersionRow = 0x800;
constexpr DWORD kDxDiagHeaderVersion = 111;
constexpr GUID kDxDiagProviderClass{
    0xA65B8071, 0x3BFE, 0x4213, {0x9A, 0x5B, 0x49, 0x1D, 0xA4, 0x46, 0x1C, 0xA7}};
constexpr GUID kDxDiagProviderInterface{
    0x9C6B4CB0, 0x23F8, 0x49CC, {0xA3, 0xED, 0x45, 0xA5, 0x50, 0x00, 0xA6, 0xD2}};

constexpr CodecModel kCodecModels[] = {
    {L"ZA 220 Stereo", 0x0020}, {L"ZA 671 HD", 0x0067},     {L"ZA 871 HD", 0x0071},
    {L"ZA 269 Mobile", 0x0269}, {L"ZA 280 Mobile", 0x0280},
};

// A row of the credits panel: shown when its bit is set, picture and text together.
struct CreditRow {
    DWORD bit;
    UINT picture;
    UINT text;
    const wchar_t* key;  // null: the version information
};
// The last row has controls and a bit of its own but shows the same text as the 0x10 row.
constexpr CreditRow kCreditRows[] = {
    {0x4, IDC_CREDIT_DOLBY_PIC, IDC_CREDIT_DOLBY_TXT, L"IDS_DOLBY_CREDIT_TXT"},
    {0x8, IDC_CREDIT_DOLBYMS_PIC, IDC_CREDIT_DOLBYMS_TXT, L"IDS_DOLBYMS_CREDIT_TXT"},
    {0x10, IDC_CREDIT_DOLBYHT_PIC, IDC_CREDIT_DOLBYHT_TXT, L"IDS_DOLBYHT_CREDIT_TXT"},
    {0x20, IDC_CREDIT_DOLBYSR_PIC, IDC_CREDIT_DOLBYSR_TXT, L"IDS_DOLBYSR_CREDIT_TXT"},
    {0x40, IDC_CREDIT_DOLBYDL_PIC, IDC_CREDIT_DOLBYDL_TXT, L"IDS_DOLBYDL_CREDIT_TXT"},
    {0x80, IDC_CREDIT_DOLBYPL_PIC, IDC_CREDIT_DOLBYPL_TXT, L"IDS_DOLBYPL_CREDIT_TXT"},
    {0x100, IDC_CREDIT_DOLBYPLX_PIC, IDC_CREDIT_DOLBYPLX_TXT, L"IDS_DOLBYPLX_CREDIT_TXT"},
    {0x200, IDC_CREDIT_DOLBYSPK_PIC, IDC_CREDIT_DOLBYSPK_TXT, L"IDS_DOLBYSPK_CREDIT_TXT"},
    {0x400, IDC_CREDIT_DOLBYHP_PIC, IDC_CREDIT_DOLBYHP_TXT, L"IDS_DOLBYHP_CREDIT_TXT"},
    {kVersionRow, IDC_CREDIT_VERSION_PIC, IDC_CREDIT_VERSION_TXT, nullptr},
    {0x1000, IDC_CREDIT_DOLBYHT2_PIC, IDC_CREDIT_DOLBYHT2_TXT, L"IDS_DOLBYHT_CREDIT_TXT"},
};

// The layout list: the frame first, then the rows from the top.
constexpr UINT kLayoutControls[] = {
    IDC_CREDITS_FRAME,       IDC_CREDIT_VERSION_TXT,  IDC_CREDIT_VERSION_PIC,  IDC_CREDIT_DOLBY_TXT,
    IDC_CREDIT_DOLBY_PIC,    IDC_CREDIT_DOLBYMS_TXT,  IDC_CREDIT_DOLBYMS_PIC,  IDC_CREDIT_DOLBYHT_TXT,
    IDC_CREDIT_DOLBYHT_PIC,  IDC_CREDIT_DOLBYSR_TXT,  IDC_CREDIT_DOLBYSR_PIC,  IDC_CREDIT_DOLBYDL_TXT,
    IDC_CREDIT_DOLBYDL_PIC,  IDC_CREDIT_DOLBYPL_TXT,  IDC_CREDIT_DOLBYPL_PIC,  IDC_CREDIT_DOLBYPLX_TXT,
    IDC_CREDIT_DOLBYPLX_PIC, IDC_CREDIT_DOLBYSPK_TXT, IDC_CREDIT_DOLBYSPK_PIC, IDC_CREDIT_DOLBYHP_TXT,
    IDC_CREDIT_DOLBYHP_PIC,  IDC_CREDIT_DOLBYHT2_TXT, IDC_CREDIT_DOLBYHT2_PIC,
};

// MapWindowPoints takes the rectangle as two points, its corners, and turns screen coordinates
// into the parent's client coordinates.
RECT RectInParent(HWND parent, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The height is that of the whole window, borders included. Position and width stay as they are.
void ResizeHeight(HWND window, int height) {
    RECT rect{};
    GetWindowRect(window, &rect);
    SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, height, SWP_NOMOVE | SWP_NOZORDER);
}

// Whether the bits ask for any row of the credits panel; the lowest two have none.
bool AsksForCreditRow(DWORD credits) {
    return std::ranges::any_of(kCreditRows,
                               [credits](const CreditRow& row) { return (credits & row.bit) != 0; });
}

// Null when the running application is of another type or has no main window yet, so callers must
// cope without an application.
CZelkCPLApp* AppOfMainWindow() {
    auto* app = dynamic_cast<CZelkCPLApp*>(CWinApp::Current());
    return app && app->GetMainWnd() ? app : nullptr;
}

}  // namespace

// A failed read leaves the block empty, and QueryValue relies on that to answer with an empty
// text. A second Read discards the first file's data.
bool CVersionInfo::Read(const std::wstring& file) {
    Free();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return false;
    m_block.resize(size);
    void* translation = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoW(file.c_str(), 0, size, m_block.data()) ||
        !VerQueryValueW(m_block.data(), L"\\VarFileInfo\\Translation", &translation, &length) ||
        length < sizeof(DWORD)) {
        Free();
        return false;
    }
    // The first translation entry holds the language word, then the code page word. 0x0409 and
    // 0x04B0 become 0x040904B0, which is the order that the string table names use.
    const auto* words = static_cast<const WORD*>(translation);
    m_translation = (static_cast<DWORD>(words[0]) << 16) | words[1];
    return true;
}

std::wstring CVersionInfo::QueryValue(const wchar_t* name) const {
    if (m_block.empty()) return {};
    const std::wstring path = Format(L"\\StringFileInfo\\%08lx\\%s", m_translation, name);
    void* value = nullptr;
    UINT length = 0;
    // The value points into m_block, so it is returned as a copy that outlives Free.
    if (!VerQueryValueW(m_block.data(), path.c_str(), &value, &length) || !value || length == 0) return {};
    return std::wstring(static_cast<const wchar_t*>(value));
}

HRESULT GetDirectXVersion(DWORD& major, DWORD& minor, wchar_t& letter) {
    // Declared first so that it is destroyed last, after the interface pointers and the variant
    // below have been released.
    const ComApartment com;
    bool gotMajor = false, gotMinor = false, gotLetter = false;
    ComPtr<IDxDiagProvider> provider;
    if (SUCCEEDED(CoCreateInstance(kDxDiagProviderClass, nullptr, CLSCTX_INPROC_SERVER,
                                   kDxDiagProviderInterface, reinterpret_cast<void**>(provider.Put())))) {
        // FALSE turns off the driver signature checks, which the version query does not need.
        DXDIAG_INIT_PARAMS parameters{sizeof parameters, kDxDiagHeaderVersion, FALSE, nullptr};
        ComPtr<IDxDiagContainer> root, system;
        if (SUCCEEDED(provider->Initialize(&parameters)) &&
            SUCCEEDED(provider->GetRootContainer(root.Put())) &&
            SUCCEEDED(root->GetChildContainer(L"DxDiag_SystemInfo", system.Put()))) {
            Variant value;
            // The type is tested before the union is read; a property of another type counts as
            // not found.
            if (SUCCEEDED(system->GetProp(L"dwDirectXVersionMajor", value.Put())) && (*value).vt == VT_UI4) {
                major = (*value).ulVal;
                gotMajor = true;
            }
            if (SUCCEEDED(system->GetProp(L"dwDirectXVersionMinor", value.Put())) && (*value).vt == VT_UI4) {
                minor = (*value).ulVal;
                gotMinor = true;
            }
            if (SUCCEEDED(system->GetProp(L"szDirectXVersionLetter", value.Put())) &&
                (*value).vt == VT_BSTR && (*value).bstrVal && (*value).bstrVal[0]) {
                letter = (*value).bstrVal[0];
                gotLetter = true;
            }
        }
    }
    // Success needs all three parts. On failure some of the outputs may already have been written,
    // so the caller should use them only after S_OK.
    return gotMajor && gotMinor && gotLetter ? S_OK : E_FAIL;
}

// The id 0x5A450269 splits into vendor 0x5A45 here and device 0x0269 in CodecModelName.
const wchar_t* CodecVendorName(DWORD id) {
    const DWORD vendor = id >> 16;
    return vendor == kZelkVendor ? L"Zelk" : vendor == kTrevikVendor ? L"Trevik" : L"Unknown";
}

std::wstring CodecModelName(DWORD id) {
    const DWORD device = id & kDeviceIdMask;
    for (const auto& model : kCodecModels)
        if (model.deviceId == device) return std::wstring(model.name).substr(0, kModelNameLength);
    // An unknown device has an empty name, so the codec line then ends after its dash.
    return {};
}

// The result has two line breaks even when a part is unknown, which keeps the DirectX text on the
// second line.
std::wstring BuildVersionText(CZelkCPLApp* app) {
    std::wstring codec;
    DWORD id = 0, word = 0;
    // Without a device component there is no id to name, so the line stays empty.
    if (app && app->HasDevices() && SUCCEEDED(app->GetDeviceVendorId(id, word)))
        codec = Format(L"%s %s - %s", LocalizeCString(L"IDS_CODEC_VERSION").c_str(), CodecVendorName(id),
                       CodecModelName(id).c_str());

    std::wstring directX;
    const std::wstring label = LocalizeCString(L"IDS_DIRECTX_VERSION");
    DWORD major = 0, minor = 0;
    wchar_t letter = L' ';
    if (SUCCEEDED(GetDirectXVersion(major, minor, letter))) {
        // Version 9, 0 and letter C give "9.0c"; a blank letter gives "9.0".
        letter = static_cast<wchar_t>(towlower(letter));
        const std::wstring version =
            letter == L' ' ? Format(L"%d.%d", major, minor) : Format(L"%d.%d%c", major, minor, letter);
        directX = Format(L"%s %s", label.c_str(), version.c_str());
    }
    return Format(L"%s\n%s\n", codec.c_str(), directX.c_str());
}

CDlgScrollable::CDlgScrollable() : CDialog(IDD_CREDITS) {
    On(WM_VSCROLL, &CDlgScrollable::OnVScroll);
    On(WM_SIZE, &CDlgScrollable::OnSize);
    On(WM_MOUSEWHEEL, &CDlgScrollable::OnMouseWheel);
    On(WM_LBUTTONDOWN, &CDlgScrollable::OnLButtonDown);
    On(WM_LBUTTONUP, &CDlgScrollable::OnLButtonUp);
    On(WM_MOUSEMOVE, &CDlgScrollable::OnMouseMove);
    On(WM_SETFOCUS, &CDlgScrollable::OnSetFocus);
    On(WM_KILLFOCUS, &CDlgScrollable::OnKillFocus);
    // The box's keys leave the arrows to the panel, which scrolls with them.
    On(WM_GETDLGCODE, [](WPARAM, LPARAM) -> Answer { return DLGC_WANTARROWS; });
    On(WM_SETCURSOR, &CDlgScrollable::OnSetCursor);
    On(WM_ERASEBKGND, &CDlgScrollable::OnEraseBkgnd);
    On(WM_CTLCOLORSTATIC, &CDlgScrollable::OnCtlColorStatic);
    // Nothing is drawn here: the white ground comes from the erase handler and the rows are child
    // controls that paint themselves.
    On(WM_PAINT, [this](WPARAM, LPARAM) -> Answer {
        const CPaintDC paint(*this);
        return 0;
    });
}

bool CDlgScrollable::OnInitDialog() {
    CDialog::OnInitDialog();
    // The about box sets the application before it creates the panel; the lookup serves a panel
    // created without one.
    if (!m_pApp) m_pApp = AppOfMainWindow();
    m_hand = LoadCursorW(ModuleInstance(), MAKEINTRESOURCEW(IDCUR_HAND));
    m_grab = LoadCursorW(ModuleInstance(), MAKEINTRESOURCEW(IDCUR_GRAB));
    m_content = GetWindowRect();
    m_position = 0;

    m_credits = m_pApp ? static_cast<DWORD>(m_pApp->m_config.Config_Credits) : 0;
    for (const auto& row : kCreditRows) {
        if (row.key)
            SetDlgItemTextW(GetSafeHwnd(), static_cast<int>(row.text), LocalizeCString(row.key).c_str());
        const int show = (m_credits & row.bit) ? SW_SHOW : SW_HIDE;
        ::ShowWindow(GetDlgItem(row.picture), show);
        ::ShowWindow(GetDlgItem(row.text), show);
    }
    // The version row has no text key and is filled here, and only when it is shown, because
    // building its text queries the devices and DirectX.
    if (m_credits & kVersionRow)
        SetDlgItemTextW(GetSafeHwnd(), IDC_CREDIT_VERSION_TXT, BuildVersionText(m_pApp).c_str());
    if (static_cast<LONG>(m_credits) > 0) CollapseControlGroup(GetSafeHwnd(), kLayoutControls);

    m_shown = 0;
    LONG bottom = 0;
    for (const UINT id : kLayoutControls) {
        const HWND control = GetDlgItem(id);
        // The style bit is tested instead of IsWindowVisible, which would also say no while the
        // panel or the box around it is still hidden.
        if (!control || !(GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE)) continue;
        // The frame counts too if it is visible, as it is hidden only after this loop. One credit
        // row then makes 3 controls, which is not above kDragThreshold; two rows make 5 and allow
        // dragging.
        ++m_shown;
        RECT rect{};
        GetCtrlRect(GetSafeHwnd(), id, rect);
        // Overwritten by each visible control, so the last one in the list decides the height. The
        // list therefore has to run from top to bottom.
        bottom = rect.bottom;
    }
    ResizeHeight(GetSafeHwnd(), bottom + kLastLayoutMargin);
    // Measured again after the shrink, since this height becomes the scroll range. The box then
    // moves the panel to its visible size, and the resulting OnSize sets up the bar from this
    // rectangle.
    m_content = GetWindowRect();
    ::ShowWindow(GetDlgItem(IDC_CREDITS_FRAME), SW_HIDE);

    // To the box's keys the panel is one stop, not a group of controls to walk into: none of its
    // rows takes the focus, so Tab stops on the panel itself and its keys scroll it.
    const HWND self = GetSafeHwnd();
    SetWindowLongPtrW(self, GWL_EXSTYLE, GetWindowLongPtrW(self, GWL_EXSTYLE) & ~WS_EX_CONTROLPARENT);
    SetWindowLongPtrW(self, GWL_STYLE, GetWindowLongPtrW(self, GWL_STYLE) | WS_TABSTOP);
    return true;
}

// A positive delta moves the content up. There is no clamping here: the limits are left to the
// callers. Scrolling the window without this method would leave m_position and the bar behind.
void CDlgScrollable::ScrollBy(int delta) {
    m_position += delta;
    SetScrollPos(GetSafeHwnd(), SB_VERT, m_position, TRUE);
    ScrollWindow(GetSafeHwnd(), 0, -delta, nullptr, nullptr);
}

// A range of 200 with divisor 20 steps by 10; a range of 60 would give 3 and is raised to
// kMinimumStep. At position 58 of 60 only the remaining 2 are scrolled. False means that the end
// was already reached, which is also the answer when the content fits.
bool CDlgScrollable::LineOrPage(bool down, int divisor) {
    const int range = Range();
    const int step = std::max(range / divisor, kMinimumStep);
    if (down) {
        if (m_position >= range) return false;
        ScrollBy(std::min(step, range - m_position));
    } else {
        if (m_position < 1) return false;
        ScrollBy(-std::min(step, m_position));
    }
    return true;
}

Answer CDlgScrollable::OnVScroll(WPARAM wParam, LPARAM) {
    switch (LOWORD(wParam)) {
        case SB_LINEUP:
        case SB_LINEDOWN:
            if (!LineOrPage(LOWORD(wParam) == SB_LINEDOWN, kLineDivisor)) return 0;
            break;
        case SB_PAGEUP:
        case SB_PAGEDOWN:
            if (!LineOrPage(LOWORD(wParam) == SB_PAGEDOWN, kPageDivisor)) return 0;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // The message carries an absolute position in 16 bits, so the current one is
            // subtracted to get the delta that ScrollBy expects.
            ScrollBy(static_cast<int>(static_cast<short>(HIWORD(wParam))) - m_position);
            break;
        default:
            return 0;
    }
    return kNotHandled;
}

Answer CDlgScrollable::OnSize(WPARAM, LPARAM lParam) {
    const LRESULT result = Default();
    m_visibleHeight = HIWORD(lParam);
    // The range is the full content height and the page the visible part, so the thumb shows their
    // proportion. SIF_DISABLENOSCROLL greys the bar when the content fits instead of removing it,
    // which keeps the client width constant.
    SCROLLINFO info{sizeof info,
                    SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                    0,
                    static_cast<int>(m_content.bottom - m_content.top),
                    static_cast<UINT>(m_visibleHeight),
                    0,
                    0};
    SetScrollInfo(GetSafeHwnd(), SB_VERT, &info, TRUE);
    m_position = 0;
    return result;
}

Answer CDlgScrollable::OnMouseWheel(WPARAM wParam, LPARAM) {
    // A negative delta means the wheel was turned towards the user, which scrolls down. One
    // message makes one line step, however large its delta.
    LineOrPage(GET_WHEEL_DELTA_WPARAM(wParam) < 0, kLineDivisor);
    return kNotHandled;
}

bool CDlgScrollable::PreTranslateMessage(MSG& message) {
    // Only keys sent to the panel itself scroll it. They are not swallowed: the base class still
    // sees the message afterwards.
    if (message.message == WM_KEYDOWN && message.hwnd == GetSafeHwnd()) {
        switch (message.wParam) {
            case VK_UP:
            case VK_DOWN:
                LineOrPage(message.wParam == VK_DOWN, kLineDivisor);
                break;
            case VK_PRIOR:
            case VK_NEXT:
                LineOrPage(message.wParam == VK_NEXT, kPageDivisor);
                break;
            default:
                break;
        }
    }
    return CDialog::PreTranslateMessage(message);
}

Answer CDlgScrollable::OnLButtonDown(WPARAM, LPARAM lParam) {
    if (m_shown > kDragThreshold) {
        m_dragging = 1;
        SetCapture(GetSafeHwnd());
        // The casts to short keep the sign. With the mouse captured the pointer can leave the
        // panel, and a y of 0xFFFB has to be read as -5, not 65531.
        m_last = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        SetCursor(m_grab);
    }
    return kNotHandled;
}

Answer CDlgScrollable::OnMouseMove(WPARAM, LPARAM lParam) {
    if (m_dragging) {
        const int y = static_cast<short>(HIWORD(lParam));
        const int range = Range();
        // The content follows the pointer: at position 10, a move up by 8 pixels gives target 18,
        // limited to the range. The inner max keeps the upper bound from falling below 0 when the
        // content is shorter than the panel, as std::clamp requires ordered bounds.
        const int target = std::clamp(m_position + static_cast<int>(m_last.y - y), 0, std::max(range, 0));
        ScrollBy(target - m_position);
        // Updated even when the target was clamped, so that reversing the drag at an end takes
        // effect at once.
        m_last = {static_cast<short>(LOWORD(lParam)), static_cast<short>(y)};
    }
    return kNotHandled;
}

// Also runs for a button release without a drag, so it must not assume that m_dragging was set.
void CDlgScrollable::EndDrag() {
    m_dragging = 0;
    ReleaseCapture();
    SetCursor(m_hand);
}

Answer CDlgScrollable::OnLButtonUp(WPARAM, LPARAM) {
    EndDrag();
    return kNotHandled;
}

void CDlgScrollable::RedrawFocusMark() {
    const HWND box = GetParentHandle();
    if (!box) return;
    RECT mark = RectInParent(box, GetSafeHwnd());
    // The box draws the mark kFocusMarkGap pixels outside the panel, 2 here; one pixel more, 3,
    // makes sure the whole mark lies in the redrawn area.
    InflateRect(&mark, kFocusMarkGap + 1, kFocusMarkGap + 1);
    ::RedrawWindow(box, &mark, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The focus stays on the panel itself; a dialog's default would hand it on to a row.
Answer CDlgScrollable::OnSetFocus(WPARAM, LPARAM) {
    RedrawFocusMark();
    return 0;
}

Answer CDlgScrollable::OnKillFocus(WPARAM, LPARAM) {
    const LRESULT result = Default();
    // A drag cut short by a focus change has to give up the capture here, since the button release
    // may go to another window.
    if (m_dragging) EndDrag();
    RedrawFocusMark();
    return result;
}

Answer CDlgScrollable::OnSetCursor(WPARAM, LPARAM lParam) {
    if (LOWORD(lParam) != HTCLIENT) return kNotHandled;
    // Wheel messages and keys go to the window with the focus, so the panel takes it as soon as
    // the pointer is over its client area. While the mouse is captured this message does not
    // arrive, and the grab cursor stays for the whole drag.
    SetFocus();
    SetCursor(m_hand);
    return FALSE;
}

LRESULT CDlgScrollable::OnEraseBkgnd(WPARAM dc, LPARAM) {
    const CDC target(reinterpret_cast<HDC>(dc));
    target.FillSolidRect(target.GetClipBox(), RGB(255, 255, 255));
    return TRUE;
}

LRESULT CDlgScrollable::OnCtlColorStatic(WPARAM dc, LPARAM) {
    // Transparent text and a hollow brush let the panel's white ground show through the texts. The
    // brush is a stock object, so nobody has to delete it.
    SetBkMode(reinterpret_cast<HDC>(dc), TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH));
}

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUT) {
    On(WM_ERASEBKGND, &CAboutDlg::OnEraseBkgnd);
    On(WM_CTLCOLORSTATIC, &CAboutDlg::OnCtlColorStatic);
    On(WM_PAINT, &CAboutDlg::OnPaint);
    // Reporting the client area as a caption lets the user move the box by its background.
    On(WM_NCHITTEST, [this](WPARAM, LPARAM) -> Answer {
        const LRESULT hit = Default();
        return hit == HTCLIENT ? HTCAPTION : hit;
    });
}

void CAboutDlg::DoDataExchange(CDataExchange& dx) {
    // The order must match that of m_labels, whose size drives the loop; a label added there needs
    // its id here.
    constexpr UINT kLabels[] = {IDC_ABOUT_VERSION_LABEL, IDC_ABOUT_LEGAL, IDC_ABOUT_VERSION,
                                IDC_ABOUT_TIME,          IDC_ABOUT_NAME,  IDC_ABOUT_DATE};
    for (size_t i = 0; i < m_labels.size(); ++i)
        dx.Control(kLabels[i], m_labels[i]);
}

bool CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_pApp = AppOfMainWindow();
    // Stays 0 without an application or a stored value, and 0 asks for no panel.
    int credits = 0;
    if (m_pApp)
        credits = static_cast<int>(
            m_pApp->ReadStoredInteger(Scope::Machine, Kind::Value, nullptr, L"Config_Credits").value_or(0));

    const HWND self = GetSafeHwnd();
    SetDlgItemTextW(self, IDC_ABOUT_VERSION_LABEL,
                    Format(L"%s:", LocalizeCString(L"IDS_VERSION_TXT").c_str()).c_str());
    const std::wstring name = LocalizeCString(L"IDS_GUI15_TITLE_CPL");
    SetDlgItemTextW(self, IDC_ABOUT_NAME, name.c_str());
    SetWindowText(name);
    SendDlgItemMessageW(self, IDC_ABOUT_ICON, STM_SETICON,
                        reinterpret_cast<WPARAM>(LoadIconW(ModuleInstance(), MAKEINTRESOURCEW(IDI_APPLET))),
                        0);

    wchar_t module[kModuleNameCapacity] = {};
    // If the path does not fit the buffer it is cut short, the version read fails and the label
    // stays empty.
    GetModuleFileNameW(ModuleInstance(), module, kModuleNameCapacity);
    CVersionInfo info;
    std::wstring version;
    if (info.Read(module)) version = info.GetFileVersion();
    info.Free();
    if (const size_t blank = version.find(L' '); blank != std::wstring::npos && blank >= 2)
        version.resize(blank);

    // LoadStringW cuts a longer notice to the buffer and still ends it with a zero; without the
    // resource the zeroed buffer gives an empty label.
    wchar_t legal[512] = {};
    LoadStringW(ModuleInstance(), IDS_LEGAL_NOTICE, legal, static_cast<int>(std::size(legal)));
    SetDlgItemTextW(self, IDC_ABOUT_LEGAL, legal);
    SetDlgItemTextW(self, IDC_ABOUT_VERSION, version.c_str());
    // Both macros are narrow literals, hence the A functions. They give the moment this source
    // file was compiled, so a build that does not recompile it keeps the old values.
    SetDlgItemTextA(self, IDC_ABOUT_DATE, __DATE__);
    SetDlgItemTextA(self, IDC_ABOUT_TIME, __TIME__);

    // A panel without a row would be an empty white box: bits that ask for none leave it out.
    const HWND place = GetDlgItem(IDC_CREDITS_PLACE);
    if (AsksForCreditRow(static_cast<DWORD>(credits)) && m_pApp) {
        m_credits = std::make_unique<CDlgScrollable>();
        // Must come before Create, which runs the panel's OnInitDialog, where the rows are chosen
        // from this application's settings.
        m_credits->m_pApp = m_pApp;
        m_credits->Create(IDD_CREDITS, this);
        m_credits->MoveWindow(RectInParent(self, place), true);
    } else {
        ::ShowWindow(place, SW_HIDE);
        RECT rect{};
        GetCtrlRect(self, IDC_CREDITS_PLACE, rect);
        // The top of the hidden placeholder becomes the box's new height, which removes the space
        // kept for the panel.
        ResizeHeight(self, rect.top);
    }
    // Over the panel, whichever way it was opened.
    CentreOverOwner(self);
    return true;
}

LRESULT CAboutDlg::OnEraseBkgnd(WPARAM dc, LPARAM) {
    const CDC target(reinterpret_cast<HDC>(dc));
    // The labels are painted in white with a transparent background and depend on this black
    // ground.
    target.FillSolidRect(GetClientRect(), RGB(0, 0, 0));
    return TRUE;
}

RECT CAboutDlg::CreditsFocusMark() const {
    if (!m_credits || !m_credits->GetSafeHwnd()) return {};
    RECT mark = RectInParent(GetSafeHwnd(), m_credits->GetSafeHwnd());
    InflateRect(&mark, kFocusMarkGap, kFocusMarkGap);
    return mark;
}

LRESULT CAboutDlg::OnPaint(WPARAM, LPARAM) {
    const CPaintDC paint(*this);
    // DrawFocusRect inverts pixels, so drawing it twice in one place would remove it.
    // RedrawFocusMark therefore asks for the background to be erased before this paint.
    if (m_credits && ::GetFocus() == m_credits->GetSafeHwnd()) paint.DrawFocusRect(CreditsFocusMark());
    return 0;
}

LRESULT CAboutDlg::OnCtlColorStatic(WPARAM dc, LPARAM) {
    SetBkMode(reinterpret_cast<HDC>(dc), TRANSPARENT);
    SetTextColor(reinterpret_cast<HDC>(dc), kAboutText);
    return reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH));
}

}  // namespace zelk
