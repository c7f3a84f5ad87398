// What the class layer's tests share: a record of the calls that reached handlers, the common
// controls that the test templates use, and a pump that runs the queue through the class layer.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/WinApp.h"

namespace zelk::testing {

using Calls = std::vector<std::wstring>;

// Pumps through CWinApp::PumpMessage until the queue is empty.
inline void PumpPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!CWinApp::PumpMessage()) break;
    }
}

// Real input, as the system queues it for the window with the focus or under the pointer; then the
// queue is run.
inline void PressKey(WORD key) {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = key;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
    PumpPending();
}
// Moves the pointer to a point of the screen, then sends each button event given there.
inline void PointerAt(POINT screen, std::initializer_list<DWORD> buttons = {}) {
    const int width = GetSystemMetrics(SM_CXSCREEN) - 1, height = GetSystemMetrics(SM_CYSCREEN) - 1;
    std::vector<INPUT> inputs(1 + buttons.size());
    auto button = buttons.begin();
    for (size_t i = 0; i < inputs.size(); ++i) {
        inputs[i].type = INPUT_MOUSE;
        inputs[i].mi.dx = screen.x * 65535 / width;
        inputs[i].mi.dy = screen.y * 65535 / height;
        inputs[i].mi.dwFlags = MOUSEEVENTF_ABSOLUTE | (i == 0 ? MOUSEEVENTF_MOVE : *button++);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    PumpPending();
}
// A left click at a point of a window's client area.
inline void ClickIn(HWND window, POINT point) {
    ClientToScreen(window, &point);
    PointerAt(point, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

class WindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const INITCOMMONCONTROLSEX classes{sizeof classes,
                                           ICC_BAR_CLASSES | ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&classes);
    }
    void TearDown() override { PumpPending(); }
};

}  // namespace zelk::testing
