// What the class layer's tests share: a record of the calls that reached handlers, the common
// controls that the test templates use, and a pump that runs the queue through the class layer.
#pragma once

#include <windows.h>
#include <commctrl.h>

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
