// Dialogs of the class layer: a window made from a dialog template, modeless (a page, the main window) or
// modal (run on the class layer's own message pump, so that its windows pre-translate as well), with data
// exchange between the controls and the dialog's members.
#pragma once

#include <windows.h>

#include <string>

#include "platform/Window.h"

namespace zelk {

// One run of a dialog's data exchange: loading writes members into the controls, saving reads them back.
// Loading writes a control only when its value differs, because pages exchange data while they paint.
class CDataExchange {
  public:
    CDataExchange(const CWnd& dialog, bool saving) : m_dialog(dialog), m_saving(saving) {}

    bool Saving() const { return m_saving; }
    // A control that the dialog's template lacks marks the run as failed and is reported.
    bool Failed() const { return m_failed; }

    // Binds the control object to the template's control, the first time only.
    void Control(UINT id, CWnd& control);
    void Text(UINT id, std::wstring& value);
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    void Check(UINT id, int& state);
    // The index of the checked button in the group of radio buttons that starts at this id; -1 for none.
    void Radio(UINT firstId, int& index);
    void SliderPos(UINT id, int& position);
    // The selected item of a combo box; -1 for none.
    void ComboIndex(UINT id, int& index);

    struct IntegerAccess {
        UINT get;
        UINT set;
        bool valueInLParam;
    };

  private:
    HWND Item(UINT id);
    void Integer(UINT id, int& value, const IntegerAccess& access);

    const CWnd& m_dialog;
    const bool m_saving;
    bool m_failed = false;
};

class CDialog : public CWnd {
  public:
    // The template and parent of a modal run; a modeless dialog names its own in Create.
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr)
        : m_templateId(templateId), m_parent(parent) {
        OnCommand(IDOK, BN_CLICKED, &CDialog::OnOK);
        OnCommand(IDCANCEL, BN_CLICKED, &CDialog::OnCancel);
    }

    // A modeless dialog from the template, a child of the parent when the template says so.
    bool Create(UINT templateId, CWnd* parent = nullptr);
    // Runs the dialog until EndDialog; the owner is disabled meanwhile. -1 when it could not be made.
    INT_PTR DoModal();
    // Ends a modal run with the result; a modeless dialog stays as it is.
    void EndDialog(INT_PTR result);
    bool IsModal() const { return m_modal.running; }
    // The template of the last Create, or the one given at construction.
    UINT TemplateId() const { return m_templateId; }

    // Runs the data exchange: true saves the controls into the members, false loads them.
    bool UpdateData(bool save = true);

    bool PreTranslateMessage(MSG& message) override;

  protected:
    // After the controls exist; the base loads the data. True lets the system set the focus.
    virtual bool OnInitDialog();
    // Enter and Esc. A modal dialog saves its data and ends with IDOK, or ends with IDCANCEL; a
    // modeless one ignores both, so that a page never closes itself.
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange&) {}

  private:
    static INT_PTR CALLBACK StartProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateFromTemplate(UINT templateId, HWND parent);
    // A child dialog inside another dialog leaves the keyboard navigation to the outer one.
    bool IsNested() const;
    // Enter presses the focused push button of this dialog or of a page inside it; false when the focus
    // is on anything else, which leaves Enter to the dialog.
    bool PressFocusedButton() const;

    UINT m_templateId;
    CWnd* m_parent;
    struct {
        bool running = false;
        bool ended = false;
        INT_PTR result = -1;
    } m_modal;
};

}  // namespace zelk
