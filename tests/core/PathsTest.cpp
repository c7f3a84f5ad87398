/*
 * Checks path cleaning with a table of step combinations, then with overlong input and environment
 * variables, and ends with the helpers for a path's folder and the running program. CleanPath
 * works on the string it is given and also returns the result, so the tests look at either one.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "core/Paths.h"

namespace zelk {
namespace {

struct CleanCase {
    const wchar_t* input;
    // PathStep flags joined with |. With 0 the text comes back unchanged, spaces and slashes
    // included.
    unsigned steps;
    const wchar_t* expected;
};

class CleanPathCases : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanPathCases, GivesTheCleanText) {
    std::wstring path = GetParam().input;
    EXPECT_EQ(CleanPath(path, GetParam().steps), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CleanPathCases,
    testing::Values(CleanCase{L"  \"C:\\A\\..\\B\\x.txt\"  ", PathStep::Standard, L"C:\\B\\x.txt"},
                    CleanCase{L"\\\\?\\C:\\x", PathStep::Standard, L"C:\\x"},
                    CleanCase{L"\\\\?\\UNC\\srv\\share\\f", PathStep::Standard, L"\\\\srv\\share\\f"},
                    CleanCase{L"\\\\?\\unc\\srv\\f", PathStep::Standard, L"\\\\srv\\f"},
                    CleanCase{L"\\\\?\\ab", PathStep::Standard, L"\\\\?\\ab"},
                    CleanCase{L"\"", PathStep::Unquote, L""},
                    CleanCase{L"\" a \"", PathStep::TrimQuoted, L"\" a \""},
                    CleanCase{L"\" a \"", PathStep::Unquote | PathStep::TrimQuoted, L"a"},
                    CleanCase{L"C:/a/b", PathStep::Backslashes, L"C:\\a\\b"},
                    CleanCase{L" C:/a/b ", 0, L" C:/a/b "},
                    CleanCase{L"  C:\\a.exe -x", PathStep::RemoveArgs | PathStep::Trim, L"C:\\a.exe"},
                    CleanCase{L"C:\\icons.dll,-3", PathStep::RemoveIcon, L"C:\\icons.dll"}));

TEST(CleanPath, MakesCapitalsPretty) {
    std::wstring path = L"C:\\WINDOWS\\SYSTEM";
    // Comparing just the end leaves the case of the drive letter open.
    EXPECT_TRUE(CleanPath(path, PathStep::Pretty).ends_with(L"\\windows\\system"));
}

TEST(CleanPath, TakesPathsOfAnyLength) {
    std::wstring deep = L"C:";
    // Each turn adds 9 characters, so the path ends a little above 40000. Its \. parts would
    // vanish if it were canonicalised, so an unchanged text shows that the step was passed over.
    while (deep.size() < 40000)
        deep += L"\\folder\\.";
    deep += L"\\file.txt";
    std::wstring path = deep;
    CleanPath(path, PathStep::Standard);  // too long for the platform's canonicaliser: left as it was
    EXPECT_EQ(path.size(), deep.size());
    EXPECT_TRUE(path == deep) << path.substr(0, 80).c_str();

    std::wstring quoted = L"\"" + std::wstring(5000, L'a') + L"\"";
    EXPECT_EQ(MakeCleanPath(quoted).size(), 5000u);
}

TEST(CleanPath, ExpandsVariables) {
    // The value itself holds a .. part, so variables must be expanded before the path is
    // canonicalised.
    SetEnvironmentVariableW(L"ZELK_TEST_FOLDER", L"C:\\a\\..\\zelk");
    EXPECT_EQ(MakeCleanPath(L"%ZELK_TEST_FOLDER%\\x.xml"), L"C:\\zelk\\x.xml");
    // Far longer than MAX_PATH, so an expansion buffer of that size would cut it.
    const std::wstring longValue(3000, L'v');
    SetEnvironmentVariableW(L"ZELK_TEST_LONG", longValue.c_str());
    EXPECT_EQ(MakeCleanPath(L"%ZELK_TEST_LONG%"), longValue);
}

TEST(PathDirectoryOf, KeepsTheBackslash) {
    EXPECT_EQ(PathDirectoryOf(L"C:\\Windows\\System32\\control.exe"), L"C:\\Windows\\System32\\");
    // A bare file name has no folder, and the answer is empty rather than a dot.
    EXPECT_EQ(PathDirectoryOf(L"control.exe"), L"");
}

TEST(HostExecutablePath, NamesThisProgram) {
    const std::wstring path = HostExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(path.ends_with(L"core_tests.exe")) << path;
}

}  // namespace
}  // namespace zelk
