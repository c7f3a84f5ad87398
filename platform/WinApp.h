// The application class: the module the program lives in, its main window, and one pump of the message loop.
#pragma once

#include <windows.h>

namespace zelk {

class CWnd;

// The module that this code is linked into: the applet, or a test program.
HINSTANCE ModuleInstance();

class CWinApp {
  public:
    CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    // The application object of this module, while one exists.
    static CWinApp* Current();
    CWnd* GetMainWnd() const { return m_pMainWnd; }

    // Gets one message, lets the windows pre-translate it, then translates and dispatches it.
    // False once the quit message has arrived. Modal dialogs pump with it too.
    static bool PumpMessage();
    virtual int ExitInstance() { return 0; }

    CWnd* m_pMainWnd = nullptr;
};

}  // namespace zelk
