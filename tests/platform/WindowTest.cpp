/*
 * Drives real windows through the class layer's message routing and compares the calls and window
 * texts that result. Handlers append short names to a Calls vector, and comparing the whole vector
 * checks order as well as presence. An Answer of kNotHandled passes a message on: from a control
 * to its parent, from a derived class to its base, and at last to the default processing; another
 * value ends its way. Further tests cover binding an object to a window, teardown, and exceptions
 * thrown by a handler.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Window.h"
#include "tests/platform/TestDialogs.h"
#include "tests/platform/Windowing.h"

namespace zelk {
namespace {

using testing::Calls;
using testing::WindowTest;

// A control that answers one reflected notification as told and records that it saw it.
template <class Control>
class Reflecting : public Control {
  public:
    // Command, scroll message and WM_NOTIFY are the three ways in which a control reports to its
    // parent. All three routes are registered, so one template serves the button, the slider and
    // the tree.
    Reflecting(Calls& calls, Answer answer) : m_calls(calls), m_answer(answer) {
        // The base class is a template parameter, so its members are found only through this->.
        this->OnReflectedCommand(BN_CLICKED, &Reflecting::OnNotification);
        this->OnReflected(WM_HSCROLL, [this](WPARAM, LPARAM) { return OnNotification(); });
        this->OnReflectedNotify(TVN_SELCHANGEDW, &Reflecting::OnNotification);
    }

  private:
    Answer OnNotification() {
        m_calls.push_back(L"control");
        return m_answer;
    }
    // The test owns the vector, which must outlive the control.
    Calls& m_calls;
    Answer m_answer;
};

// The host dialog: a button, a slider and a tree, each of which reflects its notification.
class Host : public CDialog {
  public:
    // Gives the same answer to all three controls; a test then stirs just one of them. The
    // parent's own routes are registered here too, and write "parent" when a notification gets as
    // far as the dialog.
    Host(Calls& calls, Answer controlAnswer)
        : m_calls(calls),
          m_button(calls, controlAnswer),
          m_slider(calls, controlAnswer),
          m_tree(calls, controlAnswer) {
        OnCommand(IDC_BUTTON, BN_CLICKED, &Host::OnButton);
        On(WM_HSCROLL, &Host::OnScroll);
        OnNotify(IDC_TREE, TVN_SELCHANGEDW, &Host::OnTreeSelection);
    }
    // Ties each member object to the dialog's control with that id, so that the control's
    // notifications can reach the object.
    void DoDataExchange(CDataExchange& exchange) override {
        exchange.Control(IDC_BUTTON, m_button);
        exchange.Control(IDC_SLIDER, m_slider);
        exchange.Control(IDC_TREE, m_tree);
    }

    Reflecting<CButton>& Button() { return m_button; }
    Reflecting<CSliderCtrl>& Slider() { return m_slider; }
    Reflecting<CTreeCtrl>& Tree() { return m_tree; }

  private:
    void OnButton() { m_calls.push_back(L"parent"); }
    void OnScroll(WPARAM, LPARAM) { m_calls.push_back(L"parent"); }
    LRESULT OnTreeSelection(NMHDR&) {
        m_calls.push_back(L"parent");
        return 0;
    }

    Calls& m_calls;
    Reflecting<CButton> m_button;
    Reflecting<CSliderCtrl> m_slider;
    Reflecting<CTreeCtrl> m_tree;
};

struct ReflectionCase {
    const char* name;
    // Makes the control raise its notification itself: a right arrow key, for example, moves the
    // slider, which then sends WM_HSCROLL to its parent.
    std::function<void(Host&)> notify;
    Answer controlAnswer;
    Calls expected;
};

class Reflection : public WindowTest, public ::testing::WithParamInterface<ReflectionCase> {};

// With kNotHandled the record must read control, parent; with 0 it ends after control, since zero
// is an answer like any other.
TEST_P(Reflection, ReachesTheControlFirstAndTheParentOnlyWhenLeftUnanswered) {
    Calls calls;
    Host host(calls, GetParam().controlAnswer);
    ASSERT_TRUE(host.Create(IDD_HOST));
    GetParam().notify(host);
    EXPECT_EQ(calls, GetParam().expected);
}

const ReflectionCase kReflectionCases[] = {
    {"ClickPassedOn",
     [](Host& host) { host.Button().SendMessage(BM_CLICK); },
     kNotHandled,
     {L"control", L"parent"}},
    {"ClickKept", [](Host& host) { host.Button().SendMessage(BM_CLICK); }, 0, {L"control"}},
    {"ScrollPassedOn",
     [](Host& host) { host.Slider().SendMessage(WM_KEYDOWN, VK_RIGHT); },
     kNotHandled,
     {L"control", L"parent"}},
    {"TreeSelectionKept",
     [](Host& host) { host.Tree().SelectItem(host.Tree().InsertItem(L"Speakers")); },
     0,
     {L"control"}},
};
// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Notifications, Reflection, ::testing::ValuesIn(kReflectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The request for an item's height is sent to the combo box's parent. It must come back to the
// control's MeasureItem without touching the parent's own route, so the two counters end at 1 and
// 0.
TEST_F(WindowTest, AnOwnerDrawnComboBoxMeasuresItsOwnItems) {
    constexpr UINT kItemHeight = 21;
    class Measured : public CComboBox {
      public:
        int m_measured = 0;

      private:
        void MeasureItem(MEASUREITEMSTRUCT& item) override {
            item.itemHeight = kItemHeight;
            ++m_measured;
        }
    };
    class Parent : public CDialog {
      public:
        Parent() {
            // Counts the requests that get as far as the parent and passes them on, so that
            // counting changes nothing.
            On(WM_MEASUREITEM, [this](WPARAM, LPARAM) -> Answer {
                ++m_measured;
                return kNotHandled;
            });
        }
        void DoDataExchange(CDataExchange& exchange) override { exchange.Control(IDC_COMBO, m_combo); }
        Measured m_combo;
        int m_measured = 0;
    };
    Parent parent;
    ASSERT_TRUE(parent.Create(IDD_HOST));
    // The system can ask for heights while the dialog is being created, before m_combo is bound to
    // its window. Those requests reach the parent and are dropped from its count here.
    parent.m_measured = 0;
    parent.m_combo.AddString(L"Stereo");
    EXPECT_EQ(parent.m_combo.m_measured, 1);
    EXPECT_EQ(parent.m_measured, 0);
    EXPECT_EQ(parent.m_combo.SendMessage(CB_GETITEMHEIGHT, 0), static_cast<LRESULT>(kItemHeight));
}

// A label whose base class and derived class both answer WM_SETTEXT, each as told.
class BaseLabel : public CStatic {
  public:
    // The route keeps a reference to calls, which must outlive the label, and a copy of the
    // answer.
    BaseLabel(Calls& calls, Answer answer) {
        On(WM_SETTEXT, [&calls, answer](WPARAM, LPARAM) {
            calls.push_back(L"base");
            return answer;
        });
    }
};
class DerivedLabel : public BaseLabel {
  public:
    // The base constructor has run by now, so this route is added second and yet has to be tried
    // first.
    DerivedLabel(Calls& calls, Answer derived, Answer base) : BaseLabel(calls, base) {
        On(WM_SETTEXT, [&calls, derived](WPARAM, LPARAM) {
            calls.push_back(L"derived");
            return derived;
        });
    }
};

// The text tells whether the default processing ran. If either class answers TRUE, the control
// never stores the new text and keeps "old"; only when both pass the message on does it become
// "new".
TEST_F(WindowTest, DerivedRoutesComeFirstAndNotHandledFallsThroughToTheDefault) {
    struct Case {
        Answer derived, base;
        Calls expected;
        const wchar_t* text;  // what the window holds afterwards
    };
    const Case cases[] = {
        {TRUE, kNotHandled, {L"derived"}, L"old"},
        {kNotHandled, TRUE, {L"derived", L"base"}, L"old"},
        {kNotHandled, kNotHandled, {L"derived", L"base"}, L"new"},
    };
    for (const Case& row : cases) {
        Calls calls;
        DerivedLabel label(calls, row.derived, row.base);
        ASSERT_TRUE(label.Create(L"old", WS_POPUP, {0, 0, 80, 20}, nullptr, 0));
        // Drops anything recorded during creation, so that the row compares a single
        // SetWindowText.
        calls.clear();
        label.SetWindowText(L"new");
        EXPECT_EQ(calls, row.expected);
        EXPECT_EQ(label.GetWindowText(), row.text);
    }
}

TEST_F(WindowTest, AHandlerCanRunTheDefaultProcessingFirst) {
    class Label : public CStatic {
      public:
        Label() {
            On(WM_SETTEXT, [this](WPARAM, LPARAM) {
                // The default processing runs inside this call, so the next line already reads the
                // new text. Returning its result answers the message.
                const LRESULT result = Default();
                m_seen = GetWindowText();
                return result;
            });
        }
        std::wstring m_seen;
    };
    Label label;
    ASSERT_TRUE(label.Create(L"old", WS_POPUP, {0, 0, 80, 20}, nullptr, 0));
    label.SetWindowText(L"new");
    EXPECT_EQ(label.m_seen, L"new");
}

// Follows the binding through what FromHandle finds and through the window procedure, which
// changes with SubclassWindow and must be the original again afterwards.
TEST_F(WindowTest, SubclassingBindsTheObjectAndUnsubclassingGivesTheWindowBack) {
    // Made with the plain API, so the window belongs to the test, which destroys it at the end.
    const HWND window =
        CreateWindowExW(0, WC_STATICW, L"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    const LONG_PTR original = GetWindowLongPtrW(window, GWLP_WNDPROC);
    Calls calls;
    {
        CWnd object;
        ASSERT_TRUE(object.SubclassWindow(window));
        EXPECT_EQ(CWnd::FromHandle(window), &object);
        EXPECT_NE(GetWindowLongPtrW(window, GWLP_WNDPROC), original);
        EXPECT_FALSE(CWnd().SubclassWindow(window)) << "a window has one object";

        // Unbound before the block ends, so the destructor has no window left to take along.
        EXPECT_EQ(object.UnsubclassWindow(), window);
        EXPECT_EQ(CWnd::FromHandle(window), nullptr);
        EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), original);
    }
    EXPECT_TRUE(IsWindow(window)) << "an unbound window outlives the object";
    DestroyWindow(window);
}

// Notes two stages of a window's end: WM_DESTROY through a route and PostNcDestroy through the
// virtual method.
class Recorder : public CStatic {
  public:
    explicit Recorder(Calls& calls) : m_calls(calls) {
        On(WM_DESTROY, [this](WPARAM, LPARAM) -> Answer {
            m_calls.push_back(L"destroy");
            return kNotHandled;
        });
    }
    void PostNcDestroy() override { m_calls.push_back(L"last message"); }

  private:
    Calls& m_calls;
};

// Ends a window in two ways. In the block the object goes first: its window is destroyed with it
// and nothing is recorded. Then DestroyWindow is called on a living object: both stages are
// recorded in order, and the object no longer holds a handle.
TEST_F(WindowTest, TeardownUnregistersBeforeItDestroysAndAClosedWindowLetsGo) {
    Calls calls;
    HWND window = nullptr;
    {
        Recorder label(calls);
        ASSERT_TRUE(label.Create(L"", WS_POPUP, {0, 0, 50, 20}, nullptr, 0));
        window = label.GetSafeHwnd();
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(calls.empty()) << "no handler runs on an object that is being destroyed";

    Recorder label(calls);
    ASSERT_TRUE(label.Create(L"", WS_POPUP, {0, 0, 50, 20}, nullptr, 0));
    window = label.GetSafeHwnd();
    label.DestroyWindow();
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(calls, (Calls{L"destroy", L"last message"}));
    EXPECT_EQ(label.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandle(window), nullptr);
}

// Collect is a plain function without an object to write to, so the reports go to a global, which
// is cleared before use.
Calls g_reports;
void Collect(const wchar_t* text) {
    g_reports.push_back(text);
}

TEST_F(WindowTest, AnExceptionStopsAtTheWindowProcedureAndTheMessageGetsItsDefault) {
    class Thrower : public CStatic {
      public:
        Thrower() {
            On(WM_SETTEXT, [](WPARAM, LPARAM) -> Answer { throw std::runtime_error("no such speaker"); });
        }
    };
    g_reports.clear();
    SetErrorReporter(&Collect);
    Thrower label;
    ASSERT_TRUE(label.Create(L"old", WS_POPUP, {0, 0, 50, 20}, nullptr, 0));
    label.SetWindowText(L"new");
    SetErrorReporter(nullptr);

    // The handler threw before it could answer, yet the text changed: the message was treated as
    // if it had been passed on.
    EXPECT_EQ(label.GetWindowText(), L"new");
    ASSERT_EQ(g_reports.size(), 1u);
    // The report carries the exception's own text, widened.
    EXPECT_NE(g_reports[0].find(L"no such speaker"), std::wstring::npos);
}

}  // namespace
}  // namespace zelk
