#include "platform/Dialog.h"

#include <commctrl.h>

#include "platform/Controls.h"
#include "platform/Format.h"
#include "platform/WinApp.h"

namespace zelk {

namespace {

// How the integer value of each kind of control is read and written; the slider takes its redraw flag
// where the others take the value.
constexpr CDataExchange::IntegerAccess kCheckAccess{BM_GETCHECK, BM_SETCHECK, false};
constexpr CDataExchange::IntegerAccess kSliderAccess{TBM_GETPOS, TBM_SETPOS, true};
constexpr CDataExchange::IntegerAccess kComboAccess{CB_GETCURSEL, CB_SETCURSEL, false};

// The atom of the system's dialog window class.
constexpr ULONG_PTR kDialogClassAtom = 0x8002;

bool IsRadioButton(HWND window) {
    const auto type = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// The radio buttons of the group that starts at the first one: up to the next window with WS_GROUP.
template <class Visit>
void ForEachRadio(HWND first, Visit visit) {
    int index = 0;
    for (HWND button = first; button && IsRadioButton(button); button = GetWindow(button, GW_HWNDNEXT)) {
        if (button != first && (GetWindowLongPtrW(button, GWL_STYLE) & WS_GROUP)) break;
        visit(button, index++);
    }
}

}  // namespace

HWND CDataExchange::Item(UINT id) {
    const HWND item = m_dialog.GetDlgItem(id);
    if (!item) {
        m_failed = true;
        ReportError(L"data exchange", Format(L"the dialog has no control %u", id).c_str());
    }
    return item;
}

void CDataExchange::Control(UINT id, CWnd& control) {
    if (control.GetSafeHwnd()) return;
    if (const HWND item = Item(id); item && !control.SubclassWindow(item)) {
        m_failed = true;
        ReportError(L"data exchange", Format(L"control %u is bound already", id).c_str());
    }
}

void CDataExchange::Text(UINT id, std::wstring& value) {
    const HWND item = Item(id);
    if (!item) return;
    if (m_saving) {
        value = WindowText(item);
    } else if (WindowText(item) != value) {
        SetWindowTextW(item, value.c_str());
    }
}

void CDataExchange::Check(UINT id, int& state) {
    Integer(id, state, kCheckAccess);
}

void CDataExchange::Radio(UINT firstId, int& index) {
    const HWND first = Item(firstId);
    if (!first) return;
    if (m_saving) index = -1;
    ForEachRadio(first, [&](HWND button, int position) {
        const bool checked = SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (m_saving) {
            if (checked && index < 0) index = position;
        } else if (checked != (position == index)) {
            SendMessageW(button, BM_SETCHECK, position == index ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    });
}

void CDataExchange::SliderPos(UINT id, int& position) {
    Integer(id, position, kSliderAccess);
}

void CDataExchange::ComboIndex(UINT id, int& index) {
    Integer(id, index, kComboAccess);
}

void CDataExchange::Integer(UINT id, int& value, const IntegerAccess& access) {
    const HWND item = Item(id);
    if (!item) return;
    const auto current = static_cast<int>(SendMessageW(item, access.get, 0, 0));
    if (m_saving) {
        value = current;
        return;
    }
    if (current == value) return;
    if (access.valueInLParam) {
        SendMessageW(item, access.set, TRUE, value);
    } else {
        SendMessageW(item, access.set, static_cast<WPARAM>(value), 0);
    }
}

INT_PTR CALLBACK CDialog::StartProcedure(HWND window, UINT message, WPARAM, LPARAM lParam) {
    // Until the first message the dialog's object is not bound; from then on its own procedure answers
    // first and this one is the system dialog's default, which adds nothing.
    if (message != WM_INITDIALOG) return FALSE;
    auto* self = reinterpret_cast<CDialog*>(lParam);
    if (!self->SubclassWindow(window)) return TRUE;
    bool setFocus = true;
    Guarded(L"OnInitDialog", [&] { setFocus = self->OnInitDialog(); });
    return setFocus;
}

bool CDialog::CreateFromTemplate(UINT templateId, HWND parent) {
    if (GetSafeHwnd()) return false;
    return CreateDialogParamW(ModuleInstance(), MAKEINTRESOURCEW(templateId), parent, &StartProcedure,
                              reinterpret_cast<LPARAM>(this)) != nullptr;
}

bool CDialog::Create(UINT templateId, CWnd* parent) {
    m_templateId = templateId;
    m_parent = parent;
    return CreateFromTemplate(templateId, parent ? parent->GetSafeHwnd() : nullptr);
}

INT_PTR CDialog::DoModal() {
    HWND owner = m_parent ? GetAncestor(m_parent->GetSafeHwnd(), GA_ROOT) : nullptr;
    if (!owner && CWinApp::Current() && CWinApp::Current()->GetMainWnd()) {
        owner = CWinApp::Current()->GetMainWnd()->GetSafeHwnd();
    }
    // The owner is disabled first, so that no input reaches it while the dialog initialises.
    const bool disableOwner = owner && ::IsWindowEnabled(owner);
    if (disableOwner) ::EnableWindow(owner, FALSE);
    m_modal = {true, false, -1};
    if (!CreateFromTemplate(m_templateId, owner)) {
        m_modal.running = false;
        if (disableOwner) ::EnableWindow(owner, TRUE);
        return -1;
    }
    if (!m_modal.ended) ShowWindow(SW_SHOW);

    bool quit = false;
    while (!m_modal.ended && GetSafeHwnd()) {
        if (!CWinApp::PumpMessage()) {
            quit = true;
            break;
        }
    }
    // The owner is enabled before the dialog goes, so that the activation returns to it.
    if (disableOwner) ::EnableWindow(owner, TRUE);
    DestroyWindow();
    m_modal.running = false;
    if (quit) PostQuitMessage(0);
    return m_modal.result;
}

void CDialog::EndDialog(INT_PTR result) {
    if (!m_modal.running) return;
    m_modal.ended = true;
    m_modal.result = result;
    // Wakes the modal pump, should the end come from a message that was sent rather than posted.
    PostMessage(WM_NULL);
}

bool CDialog::UpdateData(bool save) {
    CDataExchange exchange(*this, save);
    DoDataExchange(exchange);
    return !exchange.Failed();
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (!IsModal()) return;
    if (UpdateData(true)) EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

bool CDialog::IsNested() const {
    if (!(GetStyle() & WS_CHILD)) return false;
    const HWND parent = GetParentHandle();
    return parent && GetClassLongPtrW(parent, GCW_ATOM) == kDialogClassAtom;
}

bool CDialog::PreTranslateMessage(MSG& message) {
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
    if (IsNested()) return false;
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && PressFocusedButton()) return true;
    return IsDialogMessageW(GetSafeHwnd(), &message) != FALSE;
}

bool CDialog::PressFocusedButton() const {
    const HWND focus = GetFocus();
    if (!focus || !IsChild(GetSafeHwnd(), focus) || !::IsWindowEnabled(focus) || !IsPushButton(focus))
        return false;
    // To the button's own parent, as a click is: the system would tell this dialog, even of a page's button.
    ::SendMessageW(::GetParent(focus), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(focus), BN_CLICKED),
                   reinterpret_cast<LPARAM>(focus));
    return true;
}

}  // namespace zelk
