/*
 * Checks that formatting takes wide strings, cuts at a fixed buffer and still returns long results
 * whole.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/Format.h"

namespace zelk {
namespace {

TEST(Format, TakesWideStringsAndCutsAtTheBuffer) {
    EXPECT_EQ(Format(L"%s=%d", L"Config_Theme", 4), L"Config_Theme=4");

    std::array<wchar_t, 8> small;
    FormatText(small, L"%s", L"abcdefghijkl");
    // Eight places hold seven characters and the terminator.
    EXPECT_STREQ(small.data(), L"abcdefg");

    const std::wstring large(5000, L'x');
    EXPECT_EQ(Format(L"[%s]", large.c_str()).size(), large.size() + 2);
}

}  // namespace
}  // namespace zelk
