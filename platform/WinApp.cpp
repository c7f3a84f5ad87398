#include "platform/WinApp.h"

#include "platform/Window.h"

namespace zelk {

HINSTANCE ModuleInstance() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ModuleInstance), &module);
    return module;
}

namespace {
CWinApp* g_current = nullptr;
}  // namespace

CWinApp::CWinApp() {
    g_current = this;
}

CWinApp::~CWinApp() {
    if (g_current == this) g_current = nullptr;
}

CWinApp* CWinApp::Current() {
    return g_current;
}

bool CWinApp::PumpMessage() {
    MSG message;
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) return false;
    if (!CWnd::WalkPreTranslateTree(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

}  // namespace zelk
