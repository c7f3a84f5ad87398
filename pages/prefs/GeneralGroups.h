// What the two halves of the general preferences page share: the power options, and how a box takes a
// state that the page has read. The feature bits that show its groups are Config_Adv's (core/App.h).
#pragma once

#include <windows.h>

#include "ui/controls/Skinned.h"

namespace zelk {

// Bits of Config_Pwr: which controls of the power group show, and how the driver encodes the switch.
namespace PowerOption {
inline constexpr int Enable = 0x1;
inline constexpr int Latency = 0x2;
inline constexpr int AmpPowerdown = 0x4;
inline constexpr int Notice = 0x8;
inline constexpr int TwoBits = 0x10;
}  // namespace PowerOption
inline constexpr int kDefaultPowerOptions = 0x7;

// Sets the box's state and repaints it when the state changes.
inline void SetChecked(CVekcheck& box, BOOL checked) {
    checked = checked ? TRUE : FALSE;
    if (box.m_checked == checked) return;
    box.m_checked = checked;
    if (box.GetSafeHwnd()) box.Invalidate(true);
}

}  // namespace zelk
