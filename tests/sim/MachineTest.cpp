// The machine files: the three shipped machines stand, and a broken file names its bad line.
#include <gtest/gtest.h>

#include "sim/Machine.h"

namespace {

using zelk::sim::ParseMachine;

// Feeds short machine texts to ParseMachine and checks both outcomes: a bad text gives no machine
// and an error that starts with the name passed in, a good one gives a machine whose storage keeps
// the order of the lines.
TEST(MachineFile, ABadLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        const wchar_t* error;
    };
    // Only some errors name a line. The port row names none: its endpoint line reads well, but
    // nothing in the text declares 0x10001.
    const Case cases[] = {
        {"[machine]\nvendor = twelve\n", L"m line 2: unknown key or bad value"},
        {"volume = 1\n", L"m line 1: a value outside any section"},
        {"[endpoint]\n", L"m line 1: a section needs its number"},
        {"[port 0x14]\nendpoint = 0x10001\n", L"m: a port without endpoint"},
        {"[preset Rock]\ngains = 1 2\n", L"m: a preset without text key"},
        {"[storage 8]\n", L"m line 1: storage needs a location and a kind"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseMachine(L"m", c.text);
        EXPECT_FALSE(parsed.machine) << c.text;
        EXPECT_EQ(c.error, parsed.error) << c.text;
    }
}

TEST(MachineFile, StorageValuesAreNumbersUnlessQuoted) {
    const auto parsed = ParseMachine(L"m",
                                     "[storage 8 8 Layout\\Panel[0]]\nSize = 2x3 ; rows x columns\n"
                                     "Count = 0x10\nLabel = \"12\"\n");
    ASSERT_TRUE(parsed.machine) << std::string(parsed.error.begin(), parsed.error.end());
    const auto& seeds = parsed.machine->storage;
    ASSERT_EQ(3u, seeds.size());
    EXPECT_EQ(L"Layout\\Panel[0]", seeds[0].subKey);
    // 2x3 is no number and stays text, without the remark after the semicolon; 0x10 is read as
    // hexadecimal.
    EXPECT_EQ(zelk::sim::Value(std::wstring(L"2x3")), seeds[0].value);
    EXPECT_EQ(zelk::sim::Value(DWORD{16}), seeds[1].value);
    EXPECT_EQ(zelk::sim::Value(std::wstring(L"12")), seeds[2].value);
}

}  // namespace
