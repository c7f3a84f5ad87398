#include "platform/File.h"

#include <windows.h>

#include <new>

#include "platform/Owner.h"

namespace zelk {

FileRead ReadWholeFile(const std::wstring& path, size_t maxBytes, std::string& bytes) {
    bytes.clear();
    const KernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return FileRead::CannotOpen;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart < 0) return FileRead::CannotOpen;
    if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) return FileRead::TooLarge;
    try {
        bytes.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return FileRead::TooLarge;
    }
    DWORD read = 0;
    if (!bytes.empty() && !ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
        bytes.clear();
        return FileRead::CannotOpen;
    }
    bytes.resize(read);
    return FileRead::Done;
}

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring Utf8ToWide(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    bytes = bytes.substr(0, bytes.find('\0'));
    if (bytes.empty()) return {};
    const int length = static_cast<int>(bytes.size());
    std::wstring text(bytes.size(), L'\0');  // UTF-8 never gives more characters than bytes
    const int written = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, text.data(), length);
    text.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return text;
}

}  // namespace zelk
