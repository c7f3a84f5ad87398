// Bounded wide printf-style formatting. MinGW's swprintf reads %s as a narrow string; these take the
// platform's wide conventions (%s is a wide string) and never write past the buffer.
#pragma once

#include <cstdarg>
#include <span>
#include <string>

namespace zelk {

// Formats into the buffer, cutting the text at its size; always zero-terminated when not empty.
void FormatTextV(std::span<wchar_t> buffer, const wchar_t* format, va_list args);
void FormatText(std::span<wchar_t> buffer, const wchar_t* format, ...);

// The formatted text, whole.
std::wstring Format(const wchar_t* format, ...);
std::wstring FormatV(const wchar_t* format, va_list args);

}  // namespace zelk
