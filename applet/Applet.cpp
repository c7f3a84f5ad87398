// The Control Panel entry. The host talks to the applet only through CPlApplet.
#include <windows.h>
#include <cpl.h>

#include <memory>

#include "core/App.h"
#include "core/Log.h"

namespace {

// Made at the host's first message and unmade after CPL_EXIT, so that loading or unloading the library
// alone starts no COM and creates nothing: both are forbidden under the loader lock.
std::unique_ptr<zelk::CZelkCPLApp> theApp;

// The host sends this first and, when it is answered with 0, sends CPL_DBLCLK as well.
constexpr UINT kStartWindow = 10;  // CPL_STARTWND

constexpr LONG kHandled = 1;

LONG Open(HWND controlPanel) {
    if (theApp->InitInstance(controlPanel))
        while (theApp->PumpMessage()) {
        }
    return 0;
}

// The first parameter of every message is the applet's number, and there is only one applet.
LONG Dispatch(HWND controlPanel, UINT message, LPARAM second) {
    switch (message) {
        case CPL_INIT:
        case CPL_GETCOUNT:
            return 1;
        case CPL_INQUIRE:
            zelk::DebugLog(L" OnInquire");
            if (second) *reinterpret_cast<CPLINFO*>(second) = CPLINFO{};
            return 0;
        case CPL_DBLCLK:
            return Open(controlPanel);
        case kStartWindow:
            Open(controlPanel);
            return kHandled;
        case CPL_EXIT:
            theApp->OnExit();
            theApp.reset();
            return 0;
        case CPL_NEWINQUIRE:
            return theApp->OnNewInquire(reinterpret_cast<NEWCPLINFOW*>(second));
        default:
            return 1;
    }
}

}  // namespace

extern "C" LONG APIENTRY CPlApplet(HWND controlPanel, UINT message, LPARAM first, LPARAM second) {
    try {
        if (!theApp) theApp = std::make_unique<zelk::CZelkCPLApp>();
        zelk::DebugLog(L" CPlApplet uMsg = %x, lParam1 = %x, lParam2 = %x", message,
                       static_cast<unsigned>(first), static_cast<unsigned>(second));
        return Dispatch(controlPanel, message, second);
    } catch (...) {
        zelk::DebugLog(L" CPlApplet: unexpected error with uMsg = %x\n", message);
        return 0;
    }
}
