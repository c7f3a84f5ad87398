// Colour rules that the owner-drawn controls share.
#pragma once

#include <windows.h>

namespace zelk {

// The disabled colour of a text colour: each channel of 128 or more halved, a smaller one doubled.
constexpr COLORREF DisabledColorOf(COLORREF color) {
    constexpr unsigned kHalf = 128;
    const auto channel = [](unsigned value) { return value >= kHalf ? value >> 1 : value << 1; };
    return RGB(channel(GetRValue(color)), channel(GetGValue(color)), channel(GetBValue(color)));
}

}  // namespace zelk
