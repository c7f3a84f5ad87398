// Where the built programs are, seen from a test program in build/tests.
#pragma once

#include <string>

namespace zelk::test {

// A file of build/bin, by name.
std::wstring BinFile(const wchar_t* name);

}  // namespace zelk::test
