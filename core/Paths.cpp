#include "core/Paths.h"

#include <windows.h>
#include <shlwapi.h>

#include <algorithm>
#include <cwctype>
#include <vector>

namespace zelk {

namespace {

void TrimFront(std::wstring& text) {
    size_t first = 0;
    while (first < text.size() && std::iswspace(text[first]))
        ++first;
    text.erase(0, first);
}

void TrimBack(std::wstring& text) {
    size_t end = text.size();
    while (end > 0 && std::iswspace(text[end - 1]))
        --end;
    text.erase(end);
}

void TrimBoth(std::wstring& text) {
    TrimBack(text);
    TrimFront(text);
}

// The shell's in-place helpers write only within the text; they need it terminated and writable.
template <class Step>
void InPlace(std::wstring& text, Step step) {
    std::vector<wchar_t> buffer(text.begin(), text.end());
    buffer.push_back(L'\0');
    step(buffer.data());
    text.assign(buffer.data());
}

void RemoveQuotes(std::wstring& text) {
    if (!text.empty() && text.front() == L'"' && text.back() == L'"')
        text = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::wstring();
}

void Canonicalise(std::wstring& text) {
    if (text.empty() || text.find(L"\\.") == std::wstring::npos) return;
    // The platform's call writes into a buffer of MAX_PATH characters: a longer path is left as it is.
    if (text.size() >= MAX_PATH) return;
    wchar_t result[MAX_PATH] = {};
    if (PathCanonicalizeW(result, text.c_str())) text = result;
}

bool IsDriveLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

void RemoveLongPrefix(std::wstring& text) {
    constexpr std::wstring_view kLong = L"\\\\?\\";
    constexpr std::wstring_view kUnc = L"UNC\\";
    constexpr std::wstring_view kShare = L"\\\\";
    constexpr size_t kDriveLength = 2;  // a letter and a colon
    constexpr int kUncLength = static_cast<int>(kUnc.size());
    if (!text.starts_with(kLong)) return;
    const size_t rest = kLong.size();
    if (text.size() >= rest + kDriveLength && IsDriveLetter(text[rest]) && text[rest + 1] == L':') {
        text.erase(0, rest);
    } else if (text.size() >= rest + kUnc.size() &&
               CompareStringOrdinal(text.c_str() + rest, kUncLength, kUnc.data(), kUncLength, TRUE) ==
                   CSTR_EQUAL) {
        text = std::wstring(kShare) + text.substr(rest + kUnc.size());
    }
}

}  // namespace

std::wstring& CleanPath(std::wstring& path, unsigned steps) {
    if (steps & PathStep::RemoveArgs) {
        if (steps & PathStep::Trim) TrimFront(path);
        InPlace(path, [](wchar_t* text) { PathRemoveArgsW(text); });
    }
    if (steps & PathStep::RemoveIcon) InPlace(path, [](wchar_t* text) { PathParseIconLocationW(text); });
    if (steps & PathStep::Trim) TrimBoth(path);
    if (steps & PathStep::Unquote) {
        RemoveQuotes(path);
        if (steps & PathStep::TrimQuoted) TrimBoth(path);
    }
    if (steps & PathStep::Expand) ExpandPathVariables(path);
    if (steps & PathStep::Canonical) Canonicalise(path);
    if (steps & PathStep::NoLongPrefix) RemoveLongPrefix(path);
    if (steps & PathStep::Backslashes) std::replace(path.begin(), path.end(), L'/', L'\\');
    if (steps & PathStep::Pretty) InPlace(path, [](wchar_t* text) { PathMakePrettyW(text); });
    return path;
}

std::wstring MakeCleanPath(std::wstring path) {
    return std::move(CleanPath(path, PathStep::Standard));
}

std::wstring CopyPath(std::wstring path) {
    return std::move(CleanPath(path, 0));
}

std::wstring PathDirectoryOf(const std::wstring& path) {
    const wchar_t* name = PathFindFileNameW(path.c_str());
    return MakeCleanPath(path.substr(0, static_cast<size_t>(name - path.c_str())));
}

std::wstring HostExecutablePath() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) return {};
    return MakeCleanPath(std::wstring(buffer, length));
}

void ExpandPathVariables(std::wstring& path) {
    // The platform expands at most 32767 characters and cuts what lies beyond.
    constexpr size_t kLargestExpansion = 32767;
    if (path.find(L'%') == std::wstring::npos || path.size() >= kLargestExpansion) return;
    std::vector<wchar_t> buffer(path.size() + 1);
    DWORD needed = ExpandEnvironmentStringsW(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (needed > buffer.size()) {
        buffer.assign(needed + 1, L'\0');
        needed = ExpandEnvironmentStringsW(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    }
    if (needed == 0 || needed > buffer.size() || needed > kLargestExpansion) return;
    path = CopyPath(buffer.data());
}

}  // namespace zelk
