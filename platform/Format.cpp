#include "platform/Format.h"

#include <cwchar>
#include <vector>

namespace zelk {

void FormatTextV(std::span<wchar_t> buffer, const wchar_t* format, va_list args) {
    if (buffer.empty()) return;
    // _vsnwprintf leaves the text unterminated when it fills the buffer, so keep the last place for the zero.
    _vsnwprintf(buffer.data(), buffer.size() - 1, format, args);
    buffer.back() = L'\0';
}

void FormatText(std::span<wchar_t> buffer, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatTextV(buffer, format, args);
    va_end(args);
}

std::wstring FormatV(const wchar_t* format, va_list args) {
    // msvcrt answers -1 both for "too small" and for a bad format, so the growth is bounded.
    constexpr size_t kLargest = 1 << 20;
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list attempt;
        va_copy(attempt, args);
        const int written = _vsnwprintf(buffer.data(), buffer.size(), format, attempt);
        va_end(attempt);
        if (written >= 0 && static_cast<size_t>(written) < buffer.size())
            return std::wstring(buffer.data(), written);
        if (buffer.size() >= kLargest)
            return std::wstring(buffer.data(), wcsnlen(buffer.data(), buffer.size()));
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring Format(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring text = FormatV(format, args);
    va_end(args);
    return text;
}

}  // namespace zelk
