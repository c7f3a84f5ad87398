// The beam-forming vendor library's filter, kept by the simulated computer so that it is per machine
// and survives a restart like the rest. AEQimCo64.dll hands each of its exports here by name.
#pragma once

#include <windows.h>

#include <string_view>

namespace zelk::sim {

inline constexpr DWORD kBeamNotAvailable = 0x80000000;

// Filter values: 0 none, 1 voice recording, 2 directional beam, 3 speakerphone.
DWORD AnswerBeamForming(std::wstring_view function, DWORD value);

}  // namespace zelk::sim
