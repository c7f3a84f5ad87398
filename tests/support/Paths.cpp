/*
 * Turns a file name into a path in the bin folder beside the running test program's own folder.
 */
#include "tests/support/Paths.h"

#include <windows.h>

#include <vector>

namespace zelk::test {

std::wstring BinFile(const wchar_t* name) {
    std::vector<wchar_t> buffer(MAX_PATH);
    DWORD length = 0;
    // A result that fills the buffer means the path was cut short, so the buffer doubles until the
    // path fits.
    while ((length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()))) >=
           buffer.size())
        buffer.resize(buffer.size() * 2);
    std::wstring path(buffer.data(), length);
    path.erase(path.find_last_of(L'\\') + 1);  // build\tests\ .
    return path + L"..\\bin\\" + name;
}

}  // namespace zelk::test
