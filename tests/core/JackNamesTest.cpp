// The jack code tables, the stored layout's name parsers, jack lookup and the panel geometry.
#include <gtest/gtest.h>

#include "core/jacks/Layout.h"
#include "core/jacks/Names.h"

namespace zelk {
namespace {

// One row of the name table: the three inputs of the lookups, then the two texts expected from
// them. An expected empty text stands for a code that is known with a sequence that has no name,
// whereas a code outside the table gives the undefined entry.
struct DeviceNameCase {
    int code;
    BYTE sequence;
    int portmap;
    const wchar_t* key;
    const wchar_t* shortText;
};

class DeviceNames : public testing::TestWithParam<DeviceNameCase> {};

// Both lookups get the same three inputs, so key and short text are held to one choice.
// EXPECT_STREQ compares the characters, not the pointers.
TEST_P(DeviceNames, GiveTheKeyAndTheShortText) {
    const auto& c = GetParam();
    EXPECT_STREQ(JackDeviceKey(c.code, c.sequence, c.portmap), c.key);
    EXPECT_STREQ(JackShortText(c.code, c.sequence, c.portmap), c.shortText);
}

// With this portmap a line out is named after its channel pair: sequence 2 is plain "LineOut" with
// portmap 0 and "Rear" with this one.
constexpr int kPairs = kPortmapLineOutPairs;

// Code 13 is the highest one here with a name of its own; 14, -1 and 99 check that both ends fall
// to the undefined entry. The headphone row passes sequence 7 to show that its name does not
// depend on the sequence.
INSTANTIATE_TEST_SUITE_P(Table, DeviceNames,
                         testing::Values(DeviceNameCase{0, 2, 0, L"IDS_JACK_LINEOUT", L"LineOut"},
                                         DeviceNameCase{0, 2, kPairs, L"IDS_JACK_LINEOUT_REAR", L"Rear"},
                                         DeviceNameCase{0, 1, kPairs, L"IDS_JACK_LINEOUT_CENTER", L"C/Sub"},
                                         DeviceNameCase{0, 3, kPairs, L"", L""},
                                         DeviceNameCase{1, 0, 0, L"IDS_JACK_FRONT", L"Front"},
                                         DeviceNameCase{1, 4, 0, L"IDS_JACK_SIDE", L"Side"},
                                         DeviceNameCase{1, 255, 0, L"", L""},
                                         DeviceNameCase{2, 7, 0, L"IDS_JACK_HP", L"HP"},
                                         DeviceNameCase{7, 0, 0, L"IDS_JACK_MODEMHAND", L"Mdm"},
                                         DeviceNameCase{13, 0, 0, L"IDS_JACK_ADATIN", L"ADAT"},
                                         DeviceNameCase{14, 0, 0, L"IDS_JACK_UNDEFINED", L"Undef"},
                                         DeviceNameCase{-1, 0, 0, L"IDS_JACK_UNDEFINED", L"Undef"},
                                         DeviceNameCase{99, 0, 0, L"IDS_JACK_UNDEFINED", L"Undef"}));

// Location codes 1 and 15 are the ends of the named range. Code 0 and the codes outside, 16 and
// -3, give an empty key instead of a read past the table.
TEST(JackNames, PanelAndColourTextsCoverEveryCode) {
    EXPECT_STREQ(PanelLocationKey(0), L"");
    EXPECT_STREQ(PanelLocationKey(1), L"IDS_PANEL_REAR");
    EXPECT_STREQ(PanelLocationKey(9), L"IDS_PANEL_SPECIAL2");
    EXPECT_STREQ(PanelLocationKey(15), L"IDS_PANEL_RESERVED6");
    EXPECT_STREQ(PanelLocationKey(16), L"");
    EXPECT_STREQ(PanelLocationKey(-3), L"");

    EXPECT_STREQ(GetJackColorName(2), L"Grey");
    EXPECT_STREQ(GetJackColorName(14), L"White");
    // Codes without a colour name of their own and codes outside the range share one text, so a
    // caller need not check the code first.
    for (const int other : {0, 10, 13, 15, 16, -1})
        EXPECT_STREQ(GetJackColorName(other), L"Other") << other;
}

// The fallbacks differ: an unknown colour or location becomes 0, an unknown device becomes 15 with
// sequence 255.
TEST(JackNames, ParsersIgnoreCaseAndFallBack) {
    EXPECT_EQ(ParseColorName(L"Grey"), 2);
    // Both spellings parse to 2, the code for which GetJackColorName returns "Grey".
    EXPECT_EQ(ParseColorName(L"GRAY"), 2);
    EXPECT_EQ(ParseColorName(L"reserved3"), 13);
    EXPECT_EQ(ParseColorName(L"mauve"), 0);
    EXPECT_EQ(ParseLocationName(L"Rear"), 1);
    EXPECT_EQ(ParseLocationName(L"reserved6"), 15);
    EXPECT_EQ(ParseLocationName(L"reserved0"), 0);
    EXPECT_EQ(ParseLocationName(L""), 0);

    // The parser writes the sequence through this reference. It starts at 0 so that the 2 of a
    // rear speaker can come from nowhere but the call.
    BYTE sequence = 0;
    EXPECT_EQ(ParseDeviceName(L"Speaker_Rear", sequence), 1);
    EXPECT_EQ(sequence, 2);
    EXPECT_EQ(ParseDeviceName(L"i2sout", sequence), 5);
    EXPECT_EQ(sequence, 255);
    // The call before left 255 here. Without the reset the last check would pass even if the
    // parser did not touch the sequence for an unknown name.
    sequence = 0;
    EXPECT_EQ(ParseDeviceName(L"theremin", sequence), 15);
    EXPECT_EQ(sequence, 255);
}

// Appends the jacks in list order, so a jack's place in the list is the index that FindJackIn
// returns for it.
CMapInfo LayoutOf(std::initializer_list<JackInfo> jacks) {
    CMapInfo layout;
    for (const JackInfo& jack : jacks)
        layout.jacks[static_cast<size_t>(layout.jackCount++)] = jack;
    return layout;
}

// Sets just the three fields that the lookup is tested on; the others keep their defaults.
JackInfo Jack(int color, int location, DWORD port) {
    JackInfo jack;
    jack.color = color;
    jack.location = location;
    jack.portId = port;
    return jack;
}

// Colour and location are matched first. The port id comes into play when more than one jack fits
// both.
TEST(FindJack, PortIdDecidesOnlyBetweenTwins) {
    constexpr int kGreen = 4, kPink = 9, kRear = 1, kFront = 2;
    const CMapInfo twins =
        LayoutOf({Jack(kPink, kRear, 0x0A), Jack(kGreen, kRear, 0x0B), Jack(kGreen, kRear, 0x0C)});
    EXPECT_EQ(FindJackIn(twins, kGreen, kRear, 0x0C), 2);
    // Two green rear jacks fit but neither has port 0x0D, so the lookup fails rather than pick one
    // of them.
    EXPECT_EQ(FindJackIn(twins, kGreen, kRear, 0x0D), -1);
    // Among twins the first jack with the port id wins, even of another colour.
    EXPECT_EQ(FindJackIn(twins, kGreen, kRear, 0x0A), 0);
    // There is a single pink rear jack, so the wrong port id 0x77 does not matter.
    EXPECT_EQ(FindJackIn(twins, kPink, kRear, 0x77), 0);
    // The port id belongs to jack 0, but no jack is pink and at the front, and a port id alone
    // finds nothing.
    EXPECT_EQ(FindJackIn(twins, kPink, kFront, 0x0A), -1);

    // Jacks beyond the count take no part.
    CMapInfo counted = twins;
    counted.jackCount = 2;
    // With jack 2 out of the count, jack 1 is the one green rear jack left. It is returned
    // although its port is 0x0B and not 0x0C.
    EXPECT_EQ(FindJackIn(counted, kGreen, kRear, 0x0C), 1);
}

// The first device added becomes the assigned one; later ones extend the list and leave deviceType
// as it is.
TEST(JackDevices, ListHoldsNineAndFirstIsAssigned) {
    JackInfo jack;
    AddJackDevice(jack, device::Mic, sequence::None);
    AddJackDevice(jack, device::LineIn, sequence::None);
    EXPECT_EQ(jack.deviceType, device::Mic);
    EXPECT_EQ(jack.deviceCount, 2);
    // Two entries are in the list already, so twenty more run past its capacity. The surplus must
    // be dropped without moving the count.
    for (int i = 0; i < 20; ++i)
        AddJackDevice(jack, device::Aux, 1);
    EXPECT_EQ(jack.deviceCount, kMaxJackDevices);

    JackInfo front;
    AddJackDevice(front, device::LineOut, sequence::Front);
    AddJackDevice(front, device::Speaker, sequence::Front);
    AddJackDevice(front, 99, 0);  // names no capability
    // Each device code sets the bit of its number: line out is bit 0 and speaker bit 1, together
    // 0x3. Code 99 has no bit in the mask.
    EXPECT_EQ(DeviceMask(front), 0x3u);
}

// A size text with the rows and columns expected from it; zeros stand for a part that could not be
// read.
struct SizeCase {
    const wchar_t* text;
    int rows;
    int columns;
};

class PanelSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(PanelSizes, ParseRowsThenColumns) {
    const PanelSize size = ParsePanelSize(GetParam().text);
    EXPECT_EQ(size.rows, GetParam().rows);
    EXPECT_EQ(size.columns, GetParam().columns);
}

// A leading x does not separate: "x2" gives 0 by 0, while in "x2x3" the second x does, leaving no
// number for the rows and 3 for the columns. Text after the number is ignored. The value
// 4294967296 is 2 to the 32nd and would wrap to 0 in 32 bits, so numbers have to be capped and not
// cut.
INSTANTIATE_TEST_SUITE_P(Texts, PanelSizes,
                         testing::Values(SizeCase{L"2x3", 2, 3}, SizeCase{L"3X2", 3, 2},
                                         SizeCase{L"x2", 0, 0}, SizeCase{L"32", 0, 0},
                                         SizeCase{L"4x1 wide", 4, 1}, SizeCase{L"ax2", 0, 2},
                                         SizeCase{L"x2x3", 0, 3}, SizeCase{L"", 0, 0},
                                         SizeCase{L"99999999999x4294967296", kMaxJacks, kMaxJacks}));

// A cell takes 29 units and the panel adds 5, so 3 columns are 3 * 29 + 5 = 92 wide and 2 rows are
// 63 high. Panels are centred in a width of 150.
TEST(PanelGeometry, PanelsAreCentredAndJacksSitInCells) {
    const RECT panel = PanelRect({2, 3}, kFirstPanelTop);
    EXPECT_EQ(panel.left, (150 - 92) / 2);
    EXPECT_EQ(panel.right - panel.left, 92);
    EXPECT_EQ(panel.bottom, 50 + 63);
    // After three columns the gap to the next panel is 48 instead of 24. Three columns is also
    // where the label goes below the jack, as the last check shows.
    EXPECT_EQ(NextPanelTop({2, 3}, panel), panel.bottom + 48);
    EXPECT_EQ(NextPanelTop({2, 2}, panel), panel.bottom + 24);

    // Without cells just the 5 units remain, and (150 - 5) / 2 is cut to 72.
    const RECT empty = PanelRect({0, 0}, 10);
    EXPECT_EQ(empty.right - empty.left, 5);
    EXPECT_EQ(empty.left, 72);

    // Row 1, column 2: left is 5 + 2 * 29 = 63 and top is 5 + 29 = 34. A jack is 24 square, and
    // its rectangle is relative to the panel.
    const RECT jack = JackRect(1, 2);
    EXPECT_EQ(jack.left, 63);
    EXPECT_EQ(jack.top, 34);
    EXPECT_EQ(jack.right, 87);
    EXPECT_EQ(jack.bottom, 58);

    EXPECT_EQ(LabelSide({4, 2}, 0), label::Left);
    EXPECT_EQ(LabelSide({4, 2}, 1), label::Right);
    EXPECT_EQ(LabelSide({1, 3}, 0), label::Below);
}

TEST(PanelGeometry, AutomaticPanelSizes) {
    struct Row {
        int jacks, location, rearColumns, rows, columns;
    };
    // Two jacks at location 2 go side by side when the rear panel has two columns, else one above
    // the other; location 3 stacks them even then. From four jacks on there are two columns and
    // the rows are rounded up, so 5 jacks give 3 rows and 9 give 5.
    constexpr Row kRows[] = {
        {1, 1, 0, 1, 1}, {2, 1, 0, 2, 1}, {2, 2, 1, 2, 1}, {2, 2, 2, 1, 2}, {2, 3, 2, 2, 1}, {3, 2, 2, 3, 1},
        {4, 1, 0, 2, 2}, {5, 1, 0, 3, 2}, {6, 1, 0, 3, 2}, {8, 1, 0, 4, 2}, {9, 1, 0, 5, 2}, {16, 1, 0, 8, 2},
    };
    for (const Row& row : kRows) {
        const PanelSize size = AutoPanelSize(row.jacks, row.location, {2, row.rearColumns});
        EXPECT_EQ(size.rows, row.rows) << row.jacks << " jacks at " << row.location;
        EXPECT_EQ(size.columns, row.columns) << row.jacks << " jacks at " << row.location;
    }
}

// Layouts 0 and 3 share a key, so code 8 must give the later one, 3. Codes 9 and 6 both settle on
// layout 1 here.
TEST(SchemaChoice, LastMatchingLayoutElseOpen) {
    std::vector<CMapInfo> layouts(5);
    const wchar_t* keys[] = {L"IDS_CONFIG_71", L"IDS_CONFIG_51S", L"IDS_CONFIG_OPEN", L"IDS_CONFIG_71",
                             L"ids_config_quad"};
    for (size_t i = 0; i < layouts.size(); ++i)
        layouts[i].nameKey = keys[i];
    EXPECT_EQ(SchemaForSpeakers(layouts, 8), 3);
    EXPECT_EQ(SchemaForSpeakers(layouts, 9), 1);
    EXPECT_EQ(SchemaForSpeakers(layouts, 6), 1);
    EXPECT_EQ(SchemaForSpeakers(layouts, 3), 2);  // the key is compared with its case
    EXPECT_EQ(SchemaForSpeakers(layouts, 4), 2);
    // This removes the open layout that served as the fallback. Code 3 now finds its own key at
    // index 2, while code 4 has neither a match nor a fallback and gives -1.
    layouts[2].nameKey = L"IDS_CONFIG_QUAD";
    EXPECT_EQ(SchemaForSpeakers(layouts, 3), 2);
    EXPECT_EQ(SchemaForSpeakers(layouts, 4), -1);
}

}  // namespace
}  // namespace zelk
