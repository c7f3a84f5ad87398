// What the tests of the set-up pages share: the user's mouse on a page, the modal dialogs that a click
// opens, and reading the driver's calls and the lists.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/Panel.h"

namespace zelk::test {

using Calls = std::vector<std::wstring>;

// The calls that change something in the driver.
Calls Changes(const Calls& calls);
// How many calls begin with the text.
size_t Matching(const Calls& calls, const std::wstring& start);

// Marks the jacks as confirmed, as the jack map does once the user has said what is plugged in.
void VerifyJacks(std::initializer_list<DWORD> ports);

// Chooses the device's root in the tree, as the user does, which makes it the current endpoint.
void SelectDevice(Panel& panel, DWORD handle);

// Runs the action on the next modal dialog of the panel, once it shows; the action ends the dialog.
void WhenModal(std::function<void(HWND dialog)> action);
// While it lives, a modal dialog still open after a few seconds is closed, and that is recorded.
class ModalGuard {
  public:
    ModalGuard();
    ~ModalGuard();
    ModalGuard(const ModalGuard&) = delete;
    ModalGuard& operator=(const ModalGuard&) = delete;
    bool Forced() const;
};

// The pointer rests on the pop-up's border, which closes it.
void LeavePopUp(HWND popup);

void LeftClick(HWND window, POINT at);
void RightClick(HWND window, POINT at);
// Presses the left button at one point, moves in even steps to the other and lets go there.
void Drag(HWND window, POINT from, POINT to, int steps);
// Moves a track bar as the user does and tells its parent.
void SlideTo(HWND slider, int position);

Calls ListItems(HWND combo);
std::wstring Selected(HWND combo);
// Selects the item with the text and tells the list's parent.
void ChooseText(HWND combo, const std::wstring& text);

}  // namespace zelk::test
