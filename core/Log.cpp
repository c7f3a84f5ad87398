#include "core/Log.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cwchar>

#include "platform/Format.h"

namespace zelk {

namespace {

constexpr int kHighestLevel = 3;
constexpr size_t kLogChars = 1024;
constexpr wchar_t kPrefixPattern[] = L"ZELKCPL: %s";

int g_level = 0;
// The caller's format behind the prefix; only the user-interface thread logs.
std::array<wchar_t, kLogChars> g_prefixed{};

// Every message is one line: a text without its line break gets one, in place of its last character
// when the buffer is full.
void EndLine(std::array<wchar_t, kLogChars>& text) {
    const size_t length = std::wcslen(text.data());
    if (length > 0 && text[length - 1] == L'\n') return;
    const size_t end = std::min(length, kLogChars - 2);
    text[end] = L'\n';
    text[end + 1] = L'\0';
}

}  // namespace

void SetDebugLevel(int stored) {
    if (stored >= 1 && stored <= kHighestLevel) g_level = stored;
}

void DebugLog(const wchar_t* format, ...) {
    if (g_level == 0 || !format) return;
    FormatText(g_prefixed, kPrefixPattern, format);

    std::array<wchar_t, kLogChars> text;
    va_list args;
    va_start(args, format);
    FormatTextV(text, g_prefixed.data(), args);
    va_end(args);
    EndLine(text);
    OutputDebugStringW(text.data());
}

}  // namespace zelk
