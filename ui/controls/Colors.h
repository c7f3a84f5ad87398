// Colour rules that the owner-drawn controls share.
#pragma once

#include <windows.h>

namespace zelk {

// The disabled colour of a text colour. Each channel moves across the middle by at least a quarter of
// its range, so that a disabled label never looks like an enabled one: 128 or more is halved, less is
// halved and raised by 128. White gives 0x7F7F7F and black 0x808080.
constexpr COLORREF DisabledColorOf(COLORREF color) {
    constexpr unsigned kHalf = 128;
    const auto channel = [](unsigned value) { return value >= kHalf ? value >> 1 : kHalf + (value >> 1); };
    return RGB(channel(GetRValue(color)), channel(GetGValue(color)), channel(GetBValue(color)));
}

}  // namespace zelk
