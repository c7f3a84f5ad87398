// The jack layouts and the port services of the application object, acting on the simulated driver.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "core/App.h"
#include "core/Log.h"
#include "core/Storage.h"
#include "core/driver/DriverIds.h"
#include "core/jacks/Names.h"
#include "tests/support/AppComponents.h"
#include "tests/support/DebugOutput.h"
#include "tests/support/Simulator.h"

// Lets a failed comparison show which rectangle differs.
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// gtest finds this function, like the comparison above, by argument-dependent lookup. Both must
// therefore stay at global scope, where RECT is declared, and not move into the namespace below.
inline void PrintTo(const RECT& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace zelk {

namespace {

using Seed = std::variant<DWORD, const wchar_t*>;

// One value to put into the machine's storage before a test. The type held by the variant decides
// whether it is written as an integer or as a string.
struct StoredValue {
    const wchar_t* subKey;
    const wchar_t* name;
    Seed value;
};

// A device entry of a jack reduced to its two numbers, so that whole lists can be compared and
// printed.
struct Entry {
    int code;
    int sequence;
};

// Goes through DeviceList(), so it sees the entries in use in their order, the first being the
// assigned device.
std::vector<Entry> EntriesOf(const JackInfo& jack) {
    std::vector<Entry> entries;
    for (const JackDevice& device : jack.DeviceList())
        entries.push_back({device.code, device.sequence});
    return entries;
}

// Comparing two vectors of entries uses this operator. It stands in the namespace of Entry so that
// the library's templates can find it.
bool operator==(const Entry& a, const Entry& b) {
    return a.code == b.code && a.sequence == b.sequence;
}
void PrintTo(const Entry& e, std::ostream* out) {
    *out << "{" << e.code << "/" << e.sequence << "}";
}

// A call is needed because the preprocessor splits macro arguments at commas inside braces but not
// inside parentheses. The vector literals in the checks below are wrapped in parentheses for the
// same reason.
RECT Rect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}

// Each test gets its own simulator and application object. Start prepares a machine, ReadAndBind
// brings the object to its state after start-up, and CallsTo shows what reached the simulated
// driver.
class JackServices : public testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a simulator
    // that did not load.
    void SetUp() override { ASSERT_TRUE(sim.Loaded()); }
    void TearDown() override {
        // The components go while COM is still up for them.
        if (app) test::ComponentsOf(*app) = Components{};
        app.reset();
        // This comes last, when the application object no longer holds on to the machine.
        sim.ResetMachine();
    }

    // The application object on a fresh machine, with the port component and the event manager.
    void Start(const wchar_t* machine, const std::vector<StoredValue>& stored = {}) {
        // The machine is reset before the application object is made, so that the object starts on
        // the fresh one. A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_EQ(sim.ResetMachine(machine), S_OK);
        app = std::make_unique<CZelkCPLApp>();
        ASSERT_EQ(test::ComponentsOf(*app).m_spPortConfig.CreateInstance(driver::kPortConfig.clsid), S_OK);
        ASSERT_EQ(test::ComponentsOf(*app).m_spEventManager.CreateInstance(driver::kEventManager.clsid),
                  S_OK);
        // The values go through the application's own storage component, so the object has to
        // exist first. Nothing reads them until the test calls ReadLayoutConfig.
        for (const StoredValue& value : stored) {
            auto* storage = test::ComponentsOf(*app).m_spStorage.Get();
            if (const auto* number = std::get_if<DWORD>(&value.value))
                SetStorageInteger(storage, Scope::Machine, Kind::Value, value.subKey, value.name, *number);
            else
                SetStorageString(storage, Scope::Machine, Kind::Value, value.subKey, value.name,
                                 std::get<const wchar_t*>(value.value));
        }
        // Creating the object and storing values can leave calls in the log. Clearing it lets a
        // test compare complete call lists.
        sim.ClearCalls();
    }

    // The calls that reached one component, in order.
    std::vector<std::wstring> CallsTo(const std::wstring& component) {
        // The component name is matched together with its "::", so another component whose name
        // merely begins alike is not counted.
        std::vector<std::wstring> calls;
        for (const std::wstring& call : sim.Calls())
            if (call.starts_with(component + L"::")) calls.push_back(call);
        return calls;
    }

    // at() throws on a missing layout, which fails the test instead of reading outside the vector.
    CMapInfo& Layout(size_t index) { return app->m_jacks.layouts.at(index); }

    // Asks the simulated driver itself and not the application's copy. The question is logged as a
    // call too, so take the call list before using this.
    DWORD DeviceTypeOf(driver::PortId port) {
        DWORD type = 0, status = 0;
        test::ComponentsOf(*app).m_spPortConfig->GetPortDeviceType(0, port, &type, 0, &status);
        return type;
    }

    // Reads the stored layouts and binds the ports to the current one, as the start-up does.
    void ReadAndBind() {
        // The order matters: validation compares the layouts with the ports, so both must be
        // there. Its result is not checked, because it is false for the stereo layout below, which
        // offers the pink port a device it cannot be.
        ASSERT_TRUE(app->ReadLayoutConfig());
        DWORD reported = 0;
        ASSERT_EQ(app->EnumerateAllPorts(reported), S_OK);
        app->ValidatePorts();
        sim.ClearCalls();
    }

    // Members are destroyed in reverse order, so the simulator, declared first, outlives the
    // application object.
    test::Simulator sim;
    std::unique_ptr<CZelkCPLApp> app;
};

// Port ids of the stereo machine. They show up again in the expected texts, as 0x14 in the call
// log and as 0014 in the debug lines.
constexpr driver::PortId kGreen = 0x14, kPink = 0x18, kBlue = 0x1A;

// A layout for the stereo codec: two panels, a schema with three jacks, an empty schema and one more.
const std::vector<StoredValue> kStereoLayout = {
    {L"Layout\\Panel[0]", L"Location", L"Rear"},
    {L"Layout\\Panel[0]", L"Size", L"3x1"},
    {L"Layout\\Panel[1]", L"Location", L"front"},
    {L"Layout\\Panel[1]", L"Size", L"1X3"},
    {L"Layout\\Panel[2]", L"Location", L"reserved0"},
    {L"Layout\\Panel[2]", L"Size", L"2x2"},
    {L"Layout\\Schema[0]", L"Desc", L"IDS_CONFIG_51"},
    {L"Layout\\Schema[0]\\Jack[0]", L"Panel", DWORD{0}},
    {L"Layout\\Schema[0]\\Jack[0]", L"Row", DWORD{0}},
    {L"Layout\\Schema[0]\\Jack[0]", L"Col", DWORD{0}},
    {L"Layout\\Schema[0]\\Jack[0]", L"Color", L"Green"},
    {L"Layout\\Schema[0]\\Jack[0]", L"Port", kGreen},
    {L"Layout\\Schema[0]\\Jack[0]", L"Dev[0]", L"speaker_front"},
    {L"Layout\\Schema[0]\\Jack[0]", L"Dev[1]", L"hp"},
    {L"Layout\\Schema[0]\\Jack[1]", L"Panel", DWORD{0}},
    {L"Layout\\Schema[0]\\Jack[1]", L"Row", DWORD{1}},
    {L"Layout\\Schema[0]\\Jack[1]", L"Col", DWORD{0}},
    {L"Layout\\Schema[0]\\Jack[1]", L"Color", L"pink"},
    {L"Layout\\Schema[0]\\Jack[1]", L"Port", kPink},
    {L"Layout\\Schema[0]\\Jack[1]", L"Dev[1]", L"linein"},
    {L"Layout\\Schema[0]\\Jack[1]", L"Dev[2]", L"mic"},
    {L"Layout\\Schema[0]\\Jack[2]", L"Panel", DWORD{1}},
    {L"Layout\\Schema[0]\\Jack[2]", L"Row", DWORD{0}},
    {L"Layout\\Schema[0]\\Jack[2]", L"Col", DWORD{2}},
    {L"Layout\\Schema[0]\\Jack[2]", L"Color", L"blue"},
    {L"Layout\\Schema[0]\\Jack[2]", L"Port", kBlue},
    {L"Layout\\Schema[0]\\Jack[2]", L"Dev[0]", L"linein"},
    {L"Layout\\Schema[2]", L"Desc", L"IDS_CONFIG_OPEN"},
    {L"Layout\\Schema[2]\\Jack[0]", L"Panel", DWORD{0}},
    {L"Layout\\Schema[2]\\Jack[0]", L"Row", DWORD{2}},
    {L"Layout\\Schema[2]\\Jack[0]", L"Col", DWORD{0}},
    {L"Layout\\Schema[2]\\Jack[0]", L"Color", L"green"},
    {L"Layout\\Schema[2]\\Jack[0]", L"Port", kGreen},
    {L"Layout\\Schema[2]\\Jack[0]", L"Dev[0]", L"lineout_front"},
};

// Follows the stored texts into the model. Numbering gaps, mixed case, a missing first device and
// an invalid panel are all part of the data above.
TEST_F(JackServices, StoredLayoutReadsBackWhole) {
    Start(L"stereo", kStereoLayout);
    // The message about the bad panel needs the debug level, which must be set before the layout
    // is read.
    SetDebugLevel(1);
    test::DebugOutput output;
    ASSERT_TRUE(app->ReadLayoutConfig());

    const auto lines = output.Flush();
    // The third panel's "reserved0" parses to location 0, which names no panel. The other two
    // locations are valid, so exactly one line is written.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ZELKCPL:  Invalid Jack Location in Panel[2]\n");
    // The layouts are only read.
    for (const std::wstring& call : sim.Calls())
        EXPECT_FALSE(call.find(L"::Set") != std::wstring::npos) << "stored by reading: " << call.size();

    // Schema[2] therefore becomes layout 1: an index into the layouts is not a schema number, and
    // a gap in the numbering does not end the reading.
    ASSERT_EQ(app->m_jacks.layouts.size(), 2u);  // the empty schema adds none
    const CMapInfo& five = Layout(0);
    EXPECT_EQ(five.description, L"IDS_CONFIG_51");
    EXPECT_EQ(five.nameKey, L"IDS_CONFIG_51");
    ASSERT_EQ(five.jackCount, 3);
    // The panels are indexed by location code and not by their stored number. One column is 34
    // wide, so left is (150 - 34) / 2 = 58; three rows are 92 high, from 50 to 142.
    EXPECT_EQ(five.panels[1], Rect(58, 50, 92, 142));    // rear, 3 by 1
    EXPECT_EQ(five.panels[2], Rect(29, 166, 121, 200));  // front, 1 by 3, 24 below the rear
    for (const int unused : {0, 3, 15})
        EXPECT_EQ(five.panels[unused], Rect(0, 0, 0, 0)) << unused;

    // The stored "Green" has become colour 4, and "speaker_front" and "hp" have become the entries
    // 1/0 and 2/255. A headphone has no channel pair, hence 255.
    const JackInfo& speaker = five.jacks[0];
    EXPECT_EQ(speaker.location, 1);
    EXPECT_EQ(speaker.color, 4);
    EXPECT_EQ(speaker.portId, kGreen);
    // Row 0 and column 0 give 5, 5 whatever the panel's place in the window, since jack rectangles
    // count from the corner of their panel.
    EXPECT_EQ(speaker.rect, Rect(5, 5, 29, 29));
    EXPECT_EQ(speaker.labelSide, label::Left);
    EXPECT_EQ(EntriesOf(speaker), (std::vector<Entry>{{1, 0}, {2, 255}}));
    EXPECT_EQ(speaker.deviceType, 1);
    EXPECT_EQ(speaker.sequence, 0);
    // The stored layout names neither the impedance nor the connection type, so these two are the
    // values a jack has without them.
    EXPECT_EQ(speaker.impedance, -1);
    EXPECT_EQ(speaker.connectionType, 1);

    // Entry 0 is missing: the list closes up and its first entry is the assigned device.
    const JackInfo& input = five.jacks[1];
    // Row 1 moves the jack down by one cell, from 5 to 34.
    EXPECT_EQ(input.rect, Rect(5, 34, 29, 58));
    EXPECT_EQ(EntriesOf(input), (std::vector<Entry>{{8, 255}, {10, 255}}));
    EXPECT_EQ(input.deviceType, 8);

    const JackInfo& line = five.jacks[2];
    EXPECT_EQ(line.location, 2);
    EXPECT_EQ(line.color, 3);
    // Column 2 puts the left edge at 5 + 2 * 29 = 63. The panel has three columns, so the label
    // goes below.
    EXPECT_EQ(line.rect, Rect(63, 5, 87, 29));
    EXPECT_EQ(line.labelSide, label::Below);

    const CMapInfo& open = Layout(1);
    EXPECT_EQ(open.nameKey, L"IDS_CONFIG_OPEN");
    ASSERT_EQ(open.jackCount, 1);
    // The rear panel has the same rectangle as in the first layout, although this layout has a
    // single jack in its third row. The stored size counts, not the number of jacks.
    EXPECT_EQ(open.panels[1], Rect(58, 50, 92, 142));
    EXPECT_EQ(open.jacks[0].rect, Rect(5, 63, 29, 87));
    EXPECT_EQ(EntriesOf(open.jacks[0]), (std::vector<Entry>{{0, 0}}));
}

// Nothing in this data makes reading fail. Values out of range are pulled into range and unknown
// names get their fallback codes, so no jack is dropped.
TEST_F(JackServices, BadStoredLayoutKeepsEveryJackInBounds) {
    std::vector<StoredValue> stored = {
        {L"Layout\\Panel[0]", L"Location", L"rear"},
        {L"Layout\\Panel[0]", L"Size", L"5x2"},
        {L"Layout\\Panel[1]", L"Location", L"front"},
        {L"Layout\\Panel[1]", L"Size", L"99999999999999999999x7"},
        // Panel numbers that name no panel, and no Row or Col.
        {L"Layout\\Schema[0]\\Jack[0]", L"Panel", DWORD{20}},
        {L"Layout\\Schema[0]\\Jack[0]", L"Color", L"red"},
        {L"Layout\\Schema[0]\\Jack[0]", L"Dev[0]", L"theremin"},
        {L"Layout\\Schema[0]\\Jack[0]", L"Dev[1]", L"mic"},
        {L"Layout\\Schema[0]\\Jack[1]", L"Panel", DWORD{0xFFFFFFFF}},
        // Rows and columns far off the grid.
        {L"Layout\\Schema[0]\\Jack[2]", L"Panel", DWORD{1}},
        {L"Layout\\Schema[0]\\Jack[2]", L"Row", DWORD{0xFFFFFFFF}},
        {L"Layout\\Schema[0]\\Jack[2]", L"Col", DWORD{0x7FFFFFFF}},
    };
    // Ten jacks at the rear.
    static const wchar_t* const kRearJacks[] = {
        L"Layout\\Schema[0]\\Jack[3]",  L"Layout\\Schema[0]\\Jack[4]",  L"Layout\\Schema[0]\\Jack[5]",
        L"Layout\\Schema[0]\\Jack[6]",  L"Layout\\Schema[0]\\Jack[7]",  L"Layout\\Schema[0]\\Jack[8]",
        L"Layout\\Schema[0]\\Jack[9]",  L"Layout\\Schema[0]\\Jack[10]", L"Layout\\Schema[0]\\Jack[11]",
        L"Layout\\Schema[0]\\Jack[12]",
    };
    // Fills the 5 by 2 panel column by column: n = 7 gives row 2 and column 1.
    for (DWORD n = 0; n < std::size(kRearJacks); ++n) {
        stored.push_back({kRearJacks[n], L"Panel", DWORD{0}});
        stored.push_back({kRearJacks[n], L"Row", n % 5});
        stored.push_back({kRearJacks[n], L"Col", n / 5});
        stored.push_back({kRearJacks[n], L"Dev[0]", L"speaker_rear"});
    }
    Start(L"stereo", stored);
    ASSERT_TRUE(app->ReadLayoutConfig());

    ASSERT_EQ(app->m_jacks.layouts.size(), 1u);
    const CMapInfo& layout = Layout(0);
    // The three odd jacks and the ten at the rear all count.
    EXPECT_EQ(layout.jackCount, 13);
    EXPECT_TRUE(layout.description.empty());

    // A jack of no panel is a jack of location 0 on a panel of no rows and columns.
    const JackInfo& stray = layout.jacks[0];
    EXPECT_EQ(stray.location, 0);
    // The panel without cells still takes a place in the stack, 5 by 5 units at the first panel's
    // top. The next one starts 24 below it, at 79.
    EXPECT_EQ(layout.panels[0], Rect(72, 50, 77, 55));
    EXPECT_EQ(stray.rect, Rect(5, 5, 29, 29));
    EXPECT_EQ(stray.color, 5);
    // The unknown device name is kept as 15/255 instead of being skipped. As the first entry it is
    // also the assigned device, although a valid microphone follows.
    EXPECT_EQ(EntriesOf(stray), (std::vector<Entry>{{15, 255}, {10, 255}}));
    EXPECT_EQ(stray.deviceType, 15);
    EXPECT_EQ(stray.sequence, 255);
    EXPECT_EQ(layout.jacks[1].location, 0);

    const JackInfo& offGrid = layout.jacks[2];
    EXPECT_EQ(offGrid.location, 2);
    // Sixteen rows are 16 * 29 + 5 = 469 high, from 79 to 548. Seven columns are 208 wide, more
    // than the 150 available, so centring gives the negative left edge (150 - 208) / 2 = -29.
    EXPECT_EQ(layout.panels[2], Rect(-29, 79, 179, 548));  // held to 16 rows, by 7 columns
    // The row 0xFFFFFFFF ends up as 0 and the huge column as the highest index. The column is held
    // to the model's limit and not to the panel's seven columns.
    EXPECT_EQ(offGrid.rect, JackRect(0, kMaxJacks - 1));
    EXPECT_EQ(offGrid.labelSide, label::Below);

    // The rear panel comes last here, as its jacks come after the others: it starts at 548 + 48 =
    // 596. Its 5 rows are 150 high and its 2 columns 63 wide.
    EXPECT_EQ(layout.panels[1], Rect(43, 596, 106, 746));
    for (int n = 0; n < 10; ++n) {
        // The rear jacks start at index 3, behind the three odd ones.
        const JackInfo& jack = layout.jacks[static_cast<size_t>(n) + 3];
        EXPECT_EQ(jack.rect, JackRect(n % 5, n / 5)) << n;
        // Column 0 has its label at the left and column 1 at the right, and the label codes equal
        // the column numbers here.
        EXPECT_EQ(jack.labelSide, n / 5) << n;
    }
}

TEST_F(JackServices, NoValidPanelMeansNoStoredLayout) {
    Start(L"stereo", {{L"Layout\\Panel[0]", L"Location", L"nowhere"},
                      {L"Layout\\Schema[0]\\Jack[0]", L"Panel", DWORD{0}}});
    // The schema does hold a jack, but with no panel of a known location the whole stored layout
    // is refused and nothing is left behind in the model.
    EXPECT_FALSE(app->ReadLayoutConfig());
    EXPECT_TRUE(app->m_jacks.layouts.empty());
}

// The automatic layout is built from what the driver reports about its ports, in two passes. The
// first collects the port list, and the second asks each port what it can be.
TEST_F(JackServices, AutomaticLayoutOfTheLaptop) {
    Start(L"laptop");
    // The laptop stores no layout, which is the case the automatic one is for.
    ASSERT_FALSE(app->ReadLayoutConfig());
    sim.ClearCalls();
    ASSERT_TRUE(app->AutoLayoutConfig());

    // The whole call list is compared because the order carries meaning. A port that could be a
    // speaker but is not one now has its type read, set to 1, its sequence read, and the old type
    // put back. The microphone port 0x18 is asked for its capabilities but not re-tasked.
    EXPECT_EQ(CallsTo(L"PortConfig"), (std::vector<std::wstring>{
                                          L"PortConfig::EnumeratePorts 0x0 0x10 0x0",
                                          L"PortConfig::GetPortInfo 0x0 0x14 0x1 0x0",
                                          L"PortConfig::GetPortInfo 0x0 0x15 0x1 0x0",
                                          L"PortConfig::GetPortInfo 0x0 0x18 0x1 0x0",
                                          L"PortConfig::GetPortInfo 0x0 0x12 0x1 0x0",
                                          L"PortConfig::GetPortInfo 0x0 0x1c 0x1 0x0",
                                          // The built-in speaker is no jack.
                                          L"PortConfig::GetPortInfo 0x0 0x14 0x1 0x0",
                                          L"PortConfig::GetPortSequence 0x0 0x14 0x0",
                                          // The headphone jack can be a speaker: it is one for a moment.
                                          L"PortConfig::GetPortInfo 0x0 0x15 0x1 0x0",
                                          L"PortConfig::GetPortSequence 0x0 0x15 0x0",
                                          L"PortConfig::GetPortCapabilities 0x0 0x15 0x0",
                                          L"PortConfig::GetPortDeviceType 0x0 0x15 0x0",
                                          L"PortConfig::SetPortDeviceType 0x0 0x15 0x1 0x0",
                                          L"PortConfig::GetPortSequence 0x0 0x15 0x0",
                                          L"PortConfig::SetPortDeviceType 0x0 0x15 0x2 0x0",
                                          L"PortConfig::GetPortInfo 0x0 0x18 0x1 0x0",
                                          L"PortConfig::GetPortSequence 0x0 0x18 0x0",
                                          L"PortConfig::GetPortCapabilities 0x0 0x18 0x0",
                                          L"PortConfig::GetPortInfo 0x0 0x12 0x1 0x0",
                                          L"PortConfig::GetPortSequence 0x0 0x12 0x0",
                                          L"PortConfig::GetPortInfo 0x0 0x1c 0x1 0x0",
                                          L"PortConfig::GetPortSequence 0x0 0x1c 0x0",
                                          L"PortConfig::GetPortCapabilities 0x0 0x1c 0x0",
                                          L"PortConfig::GetPortDeviceType 0x0 0x1c 0x0",
                                          L"PortConfig::SetPortDeviceType 0x0 0x1c 0x1 0x0",
                                          L"PortConfig::GetPortSequence 0x0 0x1c 0x0",
                                          L"PortConfig::SetPortDeviceType 0x0 0x1c 0x0 0x0",
                                      }));
    // The brief change to speaker must leave no trace: 0x15 is a headphone again and 0x1C a line
    // out.
    EXPECT_EQ(DeviceTypeOf(0x15), 2u);
    EXPECT_EQ(DeviceTypeOf(0x1C), 0u);
    // The built-in ports stay in the port list although they get no jack. Port indexes and jack
    // indexes therefore need not agree in an automatic layout.
    EXPECT_EQ(app->m_ports.count, 5u);

    ASSERT_EQ(app->m_jacks.layouts.size(), 1u);
    const CMapInfo& layout = Layout(0);
    EXPECT_EQ(layout.description, L"Open Configuration");
    EXPECT_EQ(layout.nameKey, L"IDS_CONFIG_OPEN");
    ASSERT_EQ(layout.jackCount, 3);
    // The rear panel is placed first although its jack is the last in the list. It ends at 84, so
    // the left panel starts 24 lower at 108, and its 2 rows take 63 more.
    EXPECT_EQ(layout.panels[1], Rect(58, 50, 92, 84));    // the dock's line out, 1 by 1
    EXPECT_EQ(layout.panels[3], Rect(58, 108, 92, 171));  // headphone and microphone at the left, 2 by 1
    EXPECT_EQ(layout.panels[0], Rect(0, 0, 0, 0));        // built-in ports have no panel

    const JackInfo& headphone = layout.jacks[0];
    EXPECT_EQ(headphone.portId, 0x15u);
    EXPECT_EQ(headphone.color, 1);
    EXPECT_EQ(headphone.location, 3);
    EXPECT_EQ(headphone.rect, Rect(5, 5, 29, 29));
    // The present type, headphone, comes first and so becomes the assigned device. The speaker and
    // line out entries follow from the port's capabilities.
    EXPECT_EQ(EntriesOf(headphone), (std::vector<Entry>{{2, 0}, {1, 0}, {0, 0}}));
    EXPECT_EQ(headphone.deviceType, 2);

    const JackInfo& mic = layout.jacks[1];
    EXPECT_EQ(mic.portId, 0x18u);
    // The second jack at location 3 takes the next row of that panel.
    EXPECT_EQ(mic.rect, Rect(5, 34, 29, 58));
    EXPECT_EQ(mic.labelSide, label::Left);
    EXPECT_EQ(EntriesOf(mic), (std::vector<Entry>{{8, 0}, {10, 0}}));

    const JackInfo& dock = layout.jacks[2];
    EXPECT_EQ(dock.portId, 0x1Cu);
    EXPECT_EQ(dock.location, 1);
    // Cells are counted for each panel on its own, so the dock's jack starts again in the first
    // cell.
    EXPECT_EQ(dock.rect, Rect(5, 5, 29, 29));
}

TEST_F(JackServices, AutomaticLayoutNeedsPorts) {
    Start(L"laptop");
    // The simulator now answers with no ports, and the layout must fail without adding an empty
    // one.
    sim.SetReturnValue(L"PortConfig::EnumeratePorts", 0);
    EXPECT_FALSE(app->AutoLayoutConfig());
    EXPECT_TRUE(app->m_jacks.layouts.empty());

    // A count beyond the list's capacity is held to it.
    sim.SetReturnValue(L"PortConfig::EnumeratePorts", 40);
    DWORD reported = 0;
    app->EnumerateAllPorts(reported);
    // The caller gets the driver's own number, while the list holds no more than its 16 places,
    // the 0x10 that the call log shows being passed to EnumeratePorts.
    EXPECT_EQ(reported, 40u);
    EXPECT_EQ(app->m_ports.count, 16u);
}

// Reconfiguring goes from the model to the driver: the port is given the type that its jack has in
// the layout.
TEST_F(JackServices, ReconfigureRefusedForATypeThePortLacks) {
    Start(L"stereo", kStereoLayout);
    ReadAndBind();
    SetDebugLevel(1);
    test::DebugOutput output;

    // The pink jack is assigned the line input, which the microphone port cannot be.
    EXPECT_FALSE(app->ReconfigurePorts(1));
    // The capability test for type 8 fails, so the present type is read to see whether the port
    // has it already. It does not, and the call ends in false without a SetPortDeviceType.
    EXPECT_EQ(CallsTo(L"PortConfig"), (std::vector<std::wstring>{
                                          L"PortConfig::TestPortCapability 0x0 0x18 0x8 0x0",
                                          L"PortConfig::GetPortDeviceType 0x0 0x18 0x0",
                                      }));
    EXPECT_EQ(output.Flush(),
              (std::vector<std::string>{"ZELKCPL:  Reconfiguring Port 1\n",
                                        "ZELKCPL:  Capability Test for Port 0018 returned 0\n"}));

    // The green jack becomes the headphone, with the headphone's flag.
    sim.ClearCalls();
    // Changing the jack in the layout alone does nothing to the driver; the call below carries it
    // over.
    Layout(0).jacks[0].deviceType = device::Headphone;
    EXPECT_TRUE(app->ReconfigurePorts(0));
    const auto calls = CallsTo(L"PortConfig");
    // The arguments are the port 0x14, the new type 2 and the flag 1. Reading the type back from
    // the driver confirms that it took effect.
    EXPECT_EQ(calls.back(), L"PortConfig::SetPortDeviceType 0x0 0x14 0x2 0x1");
    EXPECT_EQ(DeviceTypeOf(kGreen), 2u);

    // A port index beyond the ports touches nothing.
    sim.ClearCalls();
    EXPECT_FALSE(app->ReconfigurePorts(3));
    EXPECT_TRUE(sim.Calls().empty());
    // The output still holds the lines from reconfiguring the green jack, so just the last one is
    // compared.
    EXPECT_EQ(output.Flush().back(), "ZELKCPL:  Reconfiguring Port 3 invalid!\n");
}

TEST_F(JackServices, ReconfigureAllLeavesAPortThatHasTheTypeAlone) {
    Start(L"stereo", kStereoLayout);
    ReadAndBind();
    // Refused by the test, but the port already is what the jack shows.
    Layout(0).jacks[1].deviceType = device::Mic;
    // The argument -1 means all ports instead of one index. Having the wanted type already counts
    // as success, even for a type that the capability test refuses.
    EXPECT_TRUE(app->ReconfigurePorts(-1));
    for (const std::wstring& call : CallsTo(L"PortConfig"))
        EXPECT_FALSE(call.starts_with(L"PortConfig::SetPortDeviceType")) << "re-tasked";
}

// The value's name joins the layout index and the port id in hex, so the green port is published
// once for each layout that has it.
TEST_F(JackServices, CapabilitiesArePublishedForEveryJackOfEveryLayout) {
    Start(L"stereo", kStereoLayout);
    ReadAndBind();
    app->WriteJackCapabilities();
    // The masks have one bit for each device code: codes 1 and 2 give 0x6, codes 8 and 10 give
    // 0x500. They come from the layout's device lists and not from the driver, as the pink port
    // still shows the line input it cannot be.
    EXPECT_EQ(CallsTo(L"RegCtrl"),
              (std::vector<std::wstring>{
                  L"RegCtrl::SetStorageInteger 0x0 0x8 null \"JackCapabilities[0]14\" 0x6",
                  L"RegCtrl::SetStorageInteger 0x0 0x8 null \"JackCapabilities[0]18\" 0x500",
                  L"RegCtrl::SetStorageInteger 0x0 0x8 null \"JackCapabilities[0]1a\" 0x100",
                  L"RegCtrl::SetStorageInteger 0x0 0x8 null \"JackCapabilities[1]14\" 0x1",
              }));
}

TEST_F(JackServices, ValidationNamesWhatAPortCannotBe) {
    Start(L"stereo", kStereoLayout);
    // These steps are written out instead of calling ReadAndBind, which would validate before the
    // output is being captured.
    ASSERT_TRUE(app->ReadLayoutConfig());
    DWORD reported = 0;
    app->EnumerateAllPorts(reported);
    SetDebugLevel(1);
    test::DebugOutput output;
    // The pink port can only be a microphone; the layout offers it the line input too.
    EXPECT_FALSE(app->ValidatePorts());
    const auto lines = output.Flush();
    // The line is searched for and not compared with the whole output, as validation may write
    // other lines too. Panel, colour and device appear by their localised names.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "ZELKCPL:  Config[0]: Port 0018: <Rear panel>  <Pink>  <Line in> is not supported\n"),
              lines.end());
    EXPECT_EQ(app->m_jacks.locations[1], 1);
    EXPECT_EQ(app->m_jacks.locations[2], 0);
}

// The plugged and verified flags belong to the jacks of the layouts. UpdatePorts brings them in
// line with the driver.
TEST_F(JackServices, PlugAndUnplugReachTheJacks) {
    Start(L"stereo", kStereoLayout);
    ReadAndBind();
    app->SetJackVerified(1, device::Mic, sequence::None, true);
    EXPECT_TRUE(Layout(0).jacks[1].verified);

    // Plugging changes the simulated machine alone. The jack's flag follows when UpdatePorts asks
    // the driver.
    ASSERT_EQ(sim.PlugJack(kPink, L"mic"), S_OK);
    EXPECT_TRUE(app->UpdatePorts(app->m_config.CheckMask, false));
    EXPECT_TRUE(Layout(0).jacks[1].plugged);

    ASSERT_EQ(sim.PlugJack(kPink, L"none"), S_OK);
    test::ComponentsOf(*app).m_spEventManager.Reset();  // the flags now live only in the layouts
    Layout(0).jacks[1].verified = true;
    // The second layout has one jack, so this slot lies beyond its count. The flag is set there to
    // show that unplugging clears it at the port's index in each layout, not just in the current
    // one.
    Layout(1).jacks[1].verified = true;
    EXPECT_TRUE(app->UpdatePorts(app->m_config.CheckMask, true));
    EXPECT_FALSE(Layout(0).jacks[1].plugged);
    EXPECT_FALSE(Layout(0).jacks[1].verified);
    EXPECT_FALSE(Layout(1).jacks[1].verified);
}

// The second argument of UpdatePorts decides who wins when the model and the driver differ: true
// keeps the type chosen in the layout, false takes the driver's.
TEST_F(JackServices, DriverTypeIsAdoptedOnlyAfterStartUp) {
    Start(L"stereo", kStereoLayout);
    ReadAndBind();
    JackInfo& green = Layout(0).jacks[0];
    green.deviceType = device::Headphone;  // chosen, while the port is still the front speaker
    green.sequence = sequence::None;

    // The port still reports a front speaker, yet the chosen headphone stays.
    EXPECT_TRUE(app->UpdatePorts(1, true));
    EXPECT_EQ(green.deviceType, device::Headphone);
    // The impedance is read only when the mask asks for it.
    for (const std::wstring& call : CallsTo(L"PortConfig"))
        EXPECT_FALSE(call.starts_with(L"PortConfig::GetImpedance")) << "impedance read";

    // The same state with false: both the type and the sequence are now taken from the driver, and
    // the choice is gone.
    EXPECT_TRUE(app->UpdatePorts(1, false));
    EXPECT_EQ(green.deviceType, device::Speaker);
    EXPECT_EQ(green.sequence, sequence::Front);

    sim.ClearCalls();
    // Mask 3 adds bit 1 to the mask used before, and that bit asks for the impedance. The green
    // port must be measured once and not repeatedly.
    app->UpdatePorts(3, true);
    const auto calls = CallsTo(L"PortConfig");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), L"PortConfig::GetImpedance 0x0 0x14 0x0"), 1);
}

// A verified flag holds as long as the driver's type equals the jack's type. CheckVerifiedDevices
// drops the flag where they differ and leaves the types as they are.
TEST_F(JackServices, VerifiedFlagGoesWhenTheDriverDisagrees) {
    Start(L"stereo", kStereoLayout);
    ReadAndBind();
    JackInfo& green = Layout(0).jacks[0];
    // The port itself is not reconfigured, so the driver goes on reporting a speaker, 1, against
    // the jack's headphone, 2.
    green.deviceType = device::Headphone;
    green.verified = true;
    // The microphone port agrees with its jack.
    Layout(0).jacks[1].deviceType = device::Mic;
    Layout(0).jacks[1].verified = true;

    SetDebugLevel(1);
    test::DebugOutput output;
    // True means that a flag was taken back.
    EXPECT_TRUE(app->CheckVerifiedDevices());
    EXPECT_FALSE(green.verified);
    EXPECT_TRUE(Layout(0).jacks[1].verified);
    EXPECT_EQ(output.Flush(),
              (std::vector<std::string>{"ZELKCPL:  Port 0014: Unverified device (1 != 2)\n"}));
    // Nothing is left to take back on the second run, so it returns false.
    EXPECT_FALSE(app->CheckVerifiedDevices());
}

TEST_F(JackServices, ShutdownUpdatesThePortsBeforeReleasingThem) {
    Start(L"stereo", kStereoLayout);
    ReadAndBind();
    // The jack is plugged without an UpdatePorts after it, so the model does not know of it until
    // OnExit runs.
    ASSERT_EQ(sim.PlugJack(kPink, L"mic"), S_OK);
    sim.ClearCalls();
    app->OnExit();
    const auto calls = sim.Calls();
    ASSERT_FALSE(calls.empty());
    // The first call on exit reads the first port. Were the component released before the update,
    // there would be nothing left to ask.
    EXPECT_EQ(calls.front(), L"PortConfig::GetPortInfo 0x0 0x14 0x1 0x0");
    // The flag can only have come from the update inside OnExit.
    EXPECT_TRUE(Layout(0).jacks[1].plugged);
    EXPECT_FALSE(test::ComponentsOf(*app).m_spPortConfig);
}

// For a speaker the sequence must match as well as the device, since several speaker jacks differ
// just in their channel pair.
TEST_F(JackServices, SpeakerVerifiesOnlyItsChannelPair) {
    Start(L"stereo", kStereoLayout);
    ReadAndBind();
    // The jack is the front speaker, so a verification for the rear pair must not touch it.
    app->SetJackVerified(0, device::Speaker, sequence::Rear, true);
    EXPECT_FALSE(Layout(0).jacks[0].verified);
    app->SetJackVerified(0, device::Speaker, sequence::Front, true);
    EXPECT_TRUE(Layout(0).jacks[0].verified);
    app->SetJackVerified(0, device::Speaker, sequence::Front, false);
    EXPECT_FALSE(Layout(0).jacks[0].verified);
    // kMaxJacks is the first index past the jacks; the call has to return without writing
    // anything.
    app->SetJackVerified(kMaxJacks, device::Speaker, sequence::Front, true);  // no such jack
}

TEST_F(JackServices, PortLookupsAskTheDriverOnlyOfKnownPorts) {
    Start(L"laptop");
    // The automatic layout also fills the port list, which the lookups below check first.
    app->AutoLayoutConfig();
    sim.ClearCalls();
    // Port 0x77 is not in the list, so the answer is false without a question to the driver.
    EXPECT_FALSE(app->JackPluggedIn(0x77));
    EXPECT_TRUE(sim.Calls().empty());

    ASSERT_EQ(sim.PlugJack(0x15, L"headphone"), S_OK);
    sim.ClearCalls();
    EXPECT_TRUE(app->JackPluggedIn(0x15));
    EXPECT_FALSE(app->JackPluggedIn(0x14));  // built in: no presence sense

    // The first built-in port that can be a speaker.
    sim.ClearCalls();
    // On the laptop this is port 0x14. The event manager gets the port id and the mute state, 0x1
    // for muted.
    EXPECT_TRUE(app->MuteInternalSpeaker(true));
    EXPECT_EQ(CallsTo(L"EventManager"),
              (std::vector<std::wstring>{L"EventManager::SetInternalSpeakerMute 0x14 0x1"}));
}

// A code is turned into a key first and the key into a localised text. An empty key gives an empty
// text and not an error.
TEST_F(JackServices, NamesComeFromTheLocalisationLibrary) {
    Start(L"stereo");
    EXPECT_EQ(app->GetPanelLocationName(0), L"");
    EXPECT_EQ(app->GetPanelLocationName(2), L"Front panel");
    EXPECT_EQ(app->GetJackDeviceName(0, sequence::Rear), L"Line out");
    EXPECT_EQ(app->GetJackShortName(0, sequence::Rear), L"LineOut");
    // The portmap is read at each call, so the same code and sequence now give the name of the
    // channel pair.
    app->m_config.Config_Portmap = kPortmapLineOutPairs;
    EXPECT_EQ(app->GetJackDeviceName(0, sequence::Rear), L"Line out, rear");
    EXPECT_EQ(app->GetJackShortName(0, sequence::Rear), L"Rear");
    EXPECT_EQ(app->GetJackDeviceName(1, sequence::None), L"");
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

// Stands in for the main window: records the layouts that it was asked to select.
struct RecordingPanel : IPanelWindow {
    // Reports success, as a window that could select the layout would, and keeps the index so that
    // the order of the requests can be checked.
    bool SelectJackLayout(int layout) override {
        selected.push_back(layout);
        return true;
    }
    // The remaining notices are of no interest here and do nothing.
    void ShowRememberedDevice() override {}
    void JacksChanged() override {}
    void ReapplySkin() override {}
    void BringToFront() override {}
    std::vector<int> selected;
};

TEST_F(JackServices, ASpeakerConfigurationSelectsItsLayoutThroughTheJackMap) {
    // The desktop machine brings its own stored layouts, so no values are passed.
    Start(L"desktop");
    ASSERT_TRUE(app->ReadLayoutConfig());
    ASSERT_GE(app->m_jacks.layouts.size(), 2u);
    // With no panel set this call must return quietly. The recording panel comes later and so sees
    // none of it.
    app->SelectSchemaForSpeakers(6);  // before the main window exists: nothing to select with

    RecordingPanel panel;
    // The application holds a plain pointer to this local object and does not own it.
    app->m_panel = &panel;
    // The desktop stores a layout for each configuration it offers; stereo takes the open one.
    const struct {
        // The speaker configuration's code and the key of the layout expected for it.
        int code;
        const wchar_t* layout;
    } choices[] = {
        {6, L"IDS_CONFIG_51"}, {3, L"IDS_CONFIG_QUAD"}, {4, L"IDS_CONFIG_OPEN"}, {8, L"IDS_CONFIG_71"}};
    for (const auto& choice : choices)
        app->SelectSchemaForSpeakers(choice.code);
    // Each choice must lead to exactly one request. This is checked first because the loop below
    // uses the same index for both lists.
    ASSERT_EQ(panel.selected.size(), std::size(choices));
    // The recorded number is an index into the layouts. It is turned back into a key so that the
    // test does not depend on the order in which the desktop stores them.
    for (size_t i = 0; i < std::size(choices); ++i)
        EXPECT_EQ(Layout(static_cast<size_t>(panel.selected[i])).nameKey, choices[i].layout)
            << choices[i].code;
    // The panel is destroyed when the test returns, but the application object lives on until
    // TearDown and must not keep the pointer.
    app->m_panel = nullptr;
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

// Seeded mutations of a good stored layout: values left out, or given as another kind, as numbers out of
// every range, or as long and broken texts. Reading and binding never faults and stays in the model.
TEST_F(JackServices, MutatedLayoutsStayWithinTheModel) {
    constexpr int kRounds = 40;
    // A fixed seed gives the same mutations on each run, so a round number in a failure message is
    // enough to repeat it. The numbers are reduced with % because the standard fixes the output of
    // mt19937 but not that of its distributions.
    constexpr unsigned kSeed = 20261229;
    // Sizes too large, negative or with one half missing, an overlong text, a control character,
    // and format specifiers, which would do harm if a stored text were ever used as a format
    // string.
    const std::wstring texts[] = {L"",         L"9999999999x9999999999",
                                  L"-1x-1",    std::wstring(5000, L'x'),
                                  L"Rear\x1f", L"1X",
                                  L"x3",       L"lineout_front,mic",
                                  L"IDS_",     L"%s%s%n",
                                  L"Jack[0]"};
    // The numbers sit at the edges: 15 and 16 around the number of jacks, 255 as the end of a
    // byte, and the last two as the largest int and as -1 when read as signed.
    const DWORD numbers[] = {0, 15, 16, 255, 0x7FFFFFFF, 0xFFFFFFFF};
    std::mt19937 random(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        Start(L"stereo");
        // Start makes a new application object in each round, so the storage pointer has to be
        // fetched again after it.
        auto* storage = test::ComponentsOf(*app).m_spStorage.Get();
        for (const StoredValue& value : kStereoLayout) {
            // Four equally likely fates for each value. With case 1 about a quarter stays intact,
            // so that some rounds get past the panels and into the jacks.
            switch (random() % 4) {
                case 0:
                    break;  // left out
                case 1:
                    if (const auto* number = std::get_if<DWORD>(&value.value))
                        SetStorageInteger(storage, Scope::Machine, Kind::Value, value.subKey, value.name,
                                          *number);
                    else
                        SetStorageString(storage, Scope::Machine, Kind::Value, value.subKey, value.name,
                                         std::get<const wchar_t*>(value.value));
                    break;
                case 2:
                    // The number is written whatever kind the good value had, so a text such as a
                    // colour or a device name may now be stored as an integer.
                    SetStorageInteger(storage, Scope::Machine, Kind::Value, value.subKey, value.name,
                                      numbers[random() % std::size(numbers)]);
                    break;
                default:
                    SetStorageString(storage, Scope::Machine, Kind::Value, value.subKey, value.name,
                                     texts[random() % std::size(texts)]);
                    break;
            }
        }
        // The result is ignored, as a mutated layout may rightly be refused. The ports are
        // enumerated and validated even then, so that binding also runs with no layouts.
        app->ReadLayoutConfig();
        DWORD reported = 0;
        app->EnumerateAllPorts(reported);
        app->ValidatePorts();
        ASSERT_LE(app->m_jacks.layouts.size(), static_cast<size_t>(kMaxLayouts)) << "round " << round;
        for (const CMapInfo& layout : app->m_jacks.layouts) {
            // The count is asserted before the loop over Jacks(), which relies on it. A bad count
            // ends the test here instead of sending the loop out of the array.
            ASSERT_GE(layout.jackCount, 0) << "round " << round;
            ASSERT_LE(layout.jackCount, kMaxJacks) << "round " << round;
            for (const JackInfo& jack : layout.Jacks())
                EXPECT_LE(jack.DeviceList().size(), static_cast<size_t>(kMaxJackDevices))
                    << "round " << round;
        }
    }
}

}  // namespace
}  // namespace zelk
