/*
 * Runs the dialog classes on real windows built from test templates, covering modal and modeless
 * life, data exchange and keyboard routing. Small subclasses act as probes: they note what they
 * saw in members, which the tests read after creating a dialog, sending it messages or pumping the
 * queue. Data exchange goes through each dialog's DoDataExchange, one function for both
 * directions: loading fills the controls from the members, saving does the reverse. Posted
 * messages take effect only once a loop runs, either the modal one or PumpPending.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "tests/platform/TestDialogs.h"
#include "tests/platform/Windowing.h"

namespace zelk {
namespace {

using testing::Calls;
using testing::PumpPending;
using testing::WindowTest;

// A modal dialog that presses one of its buttons as soon as it runs, and notes what it saw meanwhile.
class Question : public CDialog {
  public:
    Question(UINT command, CWnd* parent) : CDialog(IDD_MODAL, parent), m_command(command) {}

    std::wstring m_answer = L"before";
    // Starts as true, so the test also fails if OnInitDialog never ran.
    bool m_ownerWasEnabled = true;

  private:
    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        m_ownerWasEnabled = ::IsWindowEnabled(GetWindow(GetSafeHwnd(), GW_OWNER)) != FALSE;
        // Set after the base call, whose load has just written "before" into the edit; the other
        // way round, the load would overwrite "typed".
        SetDlgItemTextW(GetSafeHwnd(), IDC_EDIT, L"typed");
        // Posted rather than sent, so that the button press waits in the queue until
        // initialisation is over and the modal loop fetches it.
        PostMessage(WM_COMMAND, MAKEWPARAM(m_command, BN_CLICKED));
        return true;
    }
    void DoDataExchange(CDataExchange& exchange) override { exchange.Text(IDC_EDIT, m_answer); }

    UINT m_command;
};

TEST_F(WindowTest, AModalDialogRunsUntilItEndsWithItsOwnerDisabled) {
    struct Case {
        UINT command;
        INT_PTR result;
        const wchar_t* answer;  // saved only on OK
    };
    // OK saves the edit, so "before" becomes "typed"; Cancel ends without saving, and the member
    // keeps "before" although the edit held "typed".
    for (const Case& row : {Case{IDOK, IDOK, L"typed"}, Case{IDCANCEL, IDCANCEL, L"before"}}) {
        CDialog owner(0);
        ASSERT_TRUE(owner.Create(IDD_HOST));
        Question question(row.command, &owner);
        EXPECT_EQ(question.DoModal(), row.result);
        EXPECT_EQ(question.m_answer, row.answer);
        EXPECT_FALSE(question.m_ownerWasEnabled);
        EXPECT_TRUE(owner.IsWindowEnabled());
        // The window is gone but the object lives on, which is why its members can still be read
        // after DoModal.
        EXPECT_EQ(question.GetSafeHwnd(), nullptr);
    }
}

// A page: a modeless child dialog.
class Page : public CDialog {
  public:
    bool m_initialised = false;

  private:
    bool OnInitDialog() override {
        m_initialised = true;
        return CDialog::OnInitDialog();
    }
};

TEST_F(WindowTest, AModelessPageIsAChildThatEnterAndEscapeDoNotClose) {
    CDialog host(0);
    ASSERT_TRUE(host.Create(IDD_HOST));
    Page page;
    ASSERT_TRUE(page.Create(IDD_PAGE, &host));
    EXPECT_TRUE(page.m_initialised);
    EXPECT_EQ(page.GetParentHandle(), host.GetSafeHwnd());
    EXPECT_EQ(CWnd::FromHandle(page.GetSafeHwnd()), &page);

    // A child counts as visible only while its parents are, so the host must be shown too for the
    // check below to hold.
    host.ShowWindow(SW_SHOW);
    page.ShowWindow(SW_SHOW);
    // Sent, not posted: the commands have been handled by the time the checks run.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_NE(page.GetSafeHwnd(), nullptr);
}

// A form whose members the data exchange moves; it counts the texts written into its first edit.
class Form : public CDialog {
  public:
    Form() {
        // Counts the write and passes it on: with kNotHandled the edit still receives its text.
        m_edit.On(WM_SETTEXT, [this](WPARAM, LPARAM) -> Answer {
            ++m_textsWritten;
            return kNotHandled;
        });
    }

    std::wstring m_name = L"Rear";
    int m_check = BST_CHECKED;
    // A zero-based index within the group that starts at IDC_RADIO1, so 2 stands for IDC_RADIO3.
    int m_radio = 2;
    int m_position = 40;
    int m_selection = 1;
    int m_textsWritten = 0;

  private:
    // An edit whose routes the form fills.
    class Edit : public CWnd {
      public:
        using CWnd::On;
    };

    bool OnInitDialog() override {
        // Bound before the base loads the data, which needs the range and the items.
        m_slider.SubclassDlgItem(IDC_SLIDER, *this);
        m_slider.SetRange(0, 100);
        m_combo.SubclassDlgItem(IDC_COMBO, *this);
        for (const wchar_t* item : {L"Stereo", L"Quad", L"5.1"})
            m_combo.AddString(item);
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange& exchange) override {
        // The edit is bound before its text is exchanged; otherwise the first load would bypass
        // the counting route.
        exchange.Control(IDC_EDIT, m_edit);
        exchange.Control(IDC_SLIDER, m_slider);
        exchange.Control(IDC_COMBO, m_combo);
        exchange.Text(IDC_EDIT, m_name);
        exchange.Check(IDC_CHECK, m_check);
        exchange.Radio(IDC_RADIO1, m_radio);
        exchange.SliderPos(IDC_SLIDER, m_position);
        exchange.ComboIndex(IDC_COMBO, m_selection);
    }

    Edit m_edit;
    CSliderCtrl m_slider;
    CComboBox m_combo;
};

TEST_F(WindowTest, DataExchangeMovesValuesBothWaysAndWritesOnlyWhatDiffers) {
    Form form;
    ASSERT_TRUE(form.Create(IDD_FORM));
    const HWND dialog = form.GetSafeHwnd();
    // The single write is "Rear", loaded while the dialog was initialised.
    EXPECT_EQ(form.m_textsWritten, 1);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CHECK), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO3), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_SLIDER, TBM_GETPOS, 0, 0), 40);
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_COMBO, CB_GETCURSEL, 0, 0), 1);

    ASSERT_TRUE(form.UpdateData(false));
    EXPECT_EQ(form.m_textsWritten, 1) << "loading the same text again writes nothing";

    SetDlgItemTextW(dialog, IDC_EDIT, L"Side");
    CheckDlgButton(dialog, IDC_CHECK, BST_UNCHECKED);
    CheckRadioButton(dialog, IDC_RADIO1, IDC_RADIO3, IDC_RADIO1);
    SendDlgItemMessageW(dialog, IDC_SLIDER, TBM_SETPOS, TRUE, 75);
    SendDlgItemMessageW(dialog, IDC_COMBO, CB_SETCURSEL, 2, 0);
    ASSERT_TRUE(form.UpdateData(true));
    EXPECT_EQ(form.m_name, L"Side");
    EXPECT_EQ(form.m_check, BST_UNCHECKED);
    EXPECT_EQ(form.m_radio, 0);
    EXPECT_EQ(form.m_position, 75);
    EXPECT_EQ(form.m_selection, 2);

    form.m_name = L"Centre";
    // The count is taken afresh because SetDlgItemTextW above also sent WM_SETTEXT to the edit and
    // was counted. Only the step from "Side" to "Centre" should add one.
    const int written = form.m_textsWritten;
    ASSERT_TRUE(form.UpdateData(false));
    EXPECT_EQ(form.m_textsWritten, written + 1);
    EXPECT_EQ(WindowText(form.GetDlgItem(IDC_EDIT)), L"Centre");
}

TEST_F(WindowTest, DataExchangeWithAControlTheTemplateLacksFails) {
    class Broken : public CDialog {
        void DoDataExchange(CDataExchange& exchange) override {
            std::wstring text;
            exchange.Text(IDC_MISSING, text);
        }
    };
    CDialog host(0);
    ASSERT_TRUE(host.Create(IDD_HOST));
    Broken dialog;
    // Creation must succeed even though the exchange names a control that is not there; the
    // failure shows in the result of UpdateData.
    ASSERT_TRUE(dialog.Create(IDD_PAGE, &host));
    EXPECT_FALSE(dialog.UpdateData(true));
}

// A window that records the messages offered to it for pre-translation, consuming them when told.
template <class Base>
class Offered : public Base {
  public:
    Offered(Calls& calls, const wchar_t* name, bool consume)
        : m_calls(calls), m_name(name), m_consume(consume) {}
    bool PreTranslateMessage(MSG& message) override {
        // Only key presses are recorded, as the pump may carry other messages that would blur the
        // expected order.
        if (message.message != WM_KEYDOWN) return Base::PreTranslateMessage(message);
        m_calls.push_back(m_name);
        return m_consume || Base::PreTranslateMessage(message);
    }

  private:
    Calls& m_calls;
    const wchar_t* m_name;
    bool m_consume;
};

TEST_F(WindowTest, APumpedMessageIsOfferedToItsWindowThenEachParentUntilOneConsumesIt) {
    for (const bool editConsumes : {false, true}) {
        Calls calls;
        Offered<CDialog> host(calls, L"host", false);
        ASSERT_TRUE(host.Create(IDD_HOST));
        Offered<CDialog> page(calls, L"page", false);
        ASSERT_TRUE(page.Create(IDD_PAGE, &host));
        Offered<CWnd> edit(calls, L"edit", editConsumes);
        ASSERT_TRUE(edit.SubclassDlgItem(IDC_EDIT, page));
        // Has to go through the queue: a sent message would reach the window procedure directly
        // and never be offered for pre-translation.
        edit.PostMessage(WM_KEYDOWN, 'A');
        PumpPending();
        // The parentheses keep the macro from taking the commas inside the braces as argument
        // separators.
        EXPECT_EQ(calls, editConsumes ? Calls{L"edit"} : (Calls{L"edit", L"page", L"host"}));
    }
}

TEST_F(WindowTest, AModelessDialogGetsKeyboardNavigation) {
    Form form;
    ASSERT_TRUE(form.Create(IDD_FORM));
    form.ShowWindow(SW_SHOW);
    SetForegroundWindow(form.GetSafeHwnd());
    const HWND first = form.GetDlgItem(IDC_EDIT);
    ::SetFocus(first);
    ASSERT_EQ(GetFocus(), first);
    // An edit given this key directly would not move the focus; the move to IDC_EDIT2 shows that
    // the pump applies dialog navigation to a modeless dialog.
    PostMessageW(first, WM_KEYDOWN, VK_TAB, 0);
    PumpPending();
    EXPECT_EQ(GetFocus(), form.GetDlgItem(IDC_EDIT2));
}

}  // namespace
}  // namespace zelk
