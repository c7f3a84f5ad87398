// Reading small files whole: settings and skin descriptions, with a bound on their size.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelk {

enum class FileRead {
    Done,
    CannotOpen,
    TooLarge,  // larger than the caller's bound, or more than memory holds
};

// The bytes of the file; on failure the bytes are left empty.
FileRead ReadWholeFile(const std::wstring& path, size_t maxBytes, std::string& bytes);

// True when the path names a file; a folder is not one.
bool FileExists(const std::wstring& path);

// Turns UTF-8 bytes into text: a leading byte-order mark is dropped, a byte that is not UTF-8
// becomes the replacement character, and the text ends at the first zero byte.
std::wstring Utf8ToWide(std::string_view bytes);

}  // namespace zelk
