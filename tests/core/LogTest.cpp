/*
 * Checks which stored levels let a debug text out, that a missing line break is supplied and that
 * long texts are cut. The level is kept between calls, so the order of the SetDebugLevel calls
 * decides what each DebugLog call does.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Log.h"
#include "tests/support/DebugOutput.h"

namespace zelk {
namespace {

TEST(DebugLog, WritesOnlyAtAStoredLevelOfOneToThree) {
    test::DebugOutput output;
    ASSERT_TRUE(output.Ready());

    // Expects silence before this test has set a level, so none from 1 to 3 may be stored by then.
    DebugLog(L" UpdatePorts returned %d\n", 1);
    SetDebugLevel(4);
    DebugLog(L" UpdatePorts returned %d\n", 1);
    SetDebugLevel(0);
    DebugLog(L" UpdatePorts returned %d\n", 1);
    EXPECT_TRUE(output.Flush().empty());

    SetDebugLevel(2);
    DebugLog(L" UpdatePorts returned %d\n", 1);
    SetDebugLevel(0);  // leaves the level as it is
    // A text without its line break ends its line all the same.
    DebugLog(L" %s", L"still on");
    const auto lines = output.Flush();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ZELKCPL:  UpdatePorts returned 1\n");
    EXPECT_EQ(lines[1], "ZELKCPL:  still on\n");
}

TEST(DebugLog, CutsALongTextAtItsBuffer) {
    test::DebugOutput output;
    SetDebugLevel(1);
    const std::wstring longText(5000, L'x');
    DebugLog(L" %s", longText.c_str());
    // The 3000 characters of the format fill the buffer before %d, so the 7 is lost.
    const std::wstring longFormat = std::wstring(3000, L'y') + L"%d";
    DebugLog(longFormat.c_str(), 7);
    const auto lines = output.Flush();
    ASSERT_EQ(lines.size(), 2u);
    // The 1023 characters include the 9 of the prefix and the final line break, which leaves 1013
    // for the text.
    EXPECT_EQ(lines[0].size(), 1023u);
    EXPECT_EQ(lines[0].substr(0, 11), "ZELKCPL:  x");
    EXPECT_EQ(lines[1].size(), 1023u);
    for (const auto& line : lines)
        EXPECT_EQ(line.back(), '\n');
}

}  // namespace
}  // namespace zelk
