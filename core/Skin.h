// Reading the numbers of a skin description file.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelk {

// What LoadSkin answers.
namespace SkinLoad {
inline constexpr int Parsed = 0;  // also when no panel of the file is ours
inline constexpr int CannotOpen = 1;
inline constexpr int TooLarge = 2;
inline constexpr int NotASkin = 3;  // empty, malformed, or without the skin's root element
}  // namespace SkinLoad

// The largest skin file that is read; real ones are a few kilobytes.
inline constexpr size_t kMaxSkinFileBytes = 1 << 20;

// A colour text: hexadecimal, with or without "0x", in any case; reading stops at the first
// character that is not a hexadecimal digit, and a value beyond 32 bits saturates.
DWORD ParseHexValue(std::wstring_view text);

// A decimal text: leading blanks and a sign, then digits up to the first other character; no digits
// give 0, and a value beyond 32 bits saturates.
int32_t ParseSkinNumber(std::wstring_view text);

}  // namespace zelk
