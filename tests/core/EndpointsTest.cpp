#include <windows.h>

#include <algorithm>
#include <string>
#include <cstring>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Log.h"
#include "tests/core/DeviceFixture.h"
#include "tests/support/AppComponents.h"
#include "tests/core/ShapedAnswers.h"
#include "tests/support/AppComponents.h"
#include "tests/support/DebugOutput.h"

namespace zelk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The feature row of an endpoint, flags in index order: EQ, EQFFT, Bass, Dolby, DDL, Noise, Andrea.
struct FeatureRow {
    // An expected row is looked up by handle, so the order of the rows in a test does not matter.
    DWORD handle;
    std::array<int, kFeatureCount> flags;
};

// The loop index is cast to Feature, so the flags come out in the order of the enumerators and a
// row in a test must follow it.
std::array<int, kFeatureCount> FlagsOf(const CZelkCPLApp& app, DWORD handle) {
    std::array<int, kFeatureCount> flags{};
    for (int f = 0; f < kFeatureCount; ++f)
        flags[f] = app.HasEndpointFeature(handle, static_cast<Feature>(f));
    return flags;
}

class Endpoints : public DeviceTest {
  protected:
    // The beam-forming holder goes in before the scan, because the microphone's last flag depends
    // on it. The list must be read before the scan, which probes the endpoints listed by then.
    void Scan(const wchar_t* machine) {
        ASSERT_NO_FATAL_FAILURE(OpenAll(machine));
        test::BeamFormingOf(*m_app) = std::make_unique<CAndraApi>();
        ASSERT_TRUE(m_app->ReadEndpointList());
        m_app->ScanEndpoints();
    }
    // The list has a fixed capacity, so only the first m_endpointCount entries are copied; what
    // lies behind them is no endpoint.
    std::vector<DWORD> Listed() const {
        return {m_app->m_endpoints.begin(), m_app->m_endpoints.begin() + m_app->m_endpointCount};
    }
};

TEST_F(Endpoints, DesktopListIsSortedByTypeWithTheFeaturesOfEach) {
    ASSERT_NO_FATAL_FAILURE(Scan(L"desktop"));
    // Line in 0x20002 comes before microphone 0x20001, which shows that the order follows the type
    // and not the handle.
    EXPECT_THAT(Listed(), ElementsAre(0x10001, 0x10002, 0x10003, 0x10004, 0x20002, 0x20001, 0x20003));
    const FeatureRow rows[] = {
        {0x10001, {1, 1, 1, 1, 0, 0, 0}},  // speakers
        {0x10002, {1, 1, 1, 1, 0, 0, 0}},  // headphones: like a speaker
        {0x10003, {1, 1, 0, 0, 1, 0, 0}},  // S/PDIF out: never Bass or Dolby
        {0x10004, {0, 0, 0, 0, 0, 0, 0}},  // digital out without an equalizer or Dolby
        {0x20002, {0, 0, 0, 0, 0, 0, 0}},  // line in
        {0x20001, {0, 0, 0, 0, 0, 1, 1}},  // microphone
        {0x20003, {0, 0, 0, 0, 0, 0, 0}},  // S/PDIF in
        {0x30001, {0, 0, 0, 0, 0, 0, 0}},  // not listed
    };
    // The handle is printed in hex on a mismatch, since one loop checks all rows.
    for (const auto& row : rows)
        EXPECT_EQ(FlagsOf(*m_app, row.handle), row.flags) << std::hex << row.handle;
}

TEST_F(Endpoints, LaptopHasTheSliderEqualizerAndNoBeamForming) {
    ASSERT_NO_FATAL_FAILURE(Scan(L"laptop"));
    // The dock's line out 0x10002 precedes the speaker 0x10001 here, the reverse of their handles.
    EXPECT_THAT(Listed(), ElementsAre(0x10002, 0x10001, 0x20001));
    const FeatureRow rows[] = {
        {0x10002, {1, 0, 1, 0, 0, 0, 0}},  // the dock's line out
        {0x10001, {1, 0, 1, 1, 0, 0, 0}},  // the built-in speaker
        {0x20001, {0, 0, 0, 0, 0, 1, 0}},  // the microphone
    };
    for (const auto& row : rows)
        EXPECT_EQ(FlagsOf(*m_app, row.handle), row.flags) << std::hex << row.handle;
}

TEST_F(Endpoints, WithoutTheBeamFormingLibraryNoMicrophoneHasBeamForming) {
    ASSERT_NO_FATAL_FAILURE(OpenAll(L"desktop"));
    ASSERT_TRUE(m_app->ReadEndpointList());
    constexpr DWORD kMicrophone = 0x20001;
    // Both ways of lacking the library must look alike to callers: a holder whose library was
    // freed, and a null holder.
    for (const bool holder : {true, false}) {
        SCOPED_TRACE(holder ? "a holder without its library" : "no holder");
        // A reference to the application's own holder, so the assignment below replaces the object
        // that the application uses.
        auto& library = test::BeamFormingOf(*m_app);
        library = holder ? std::make_unique<CAndraApi>() : nullptr;
        if (holder) library->FreeLibrary();
        EXPECT_EQ(m_app->GetBeamFilter(), CAndraApi::kNotAvailable);
        EXPECT_EQ(m_app->SetBeamFilter(1), CAndraApi::kNotAvailable);
        const auto modes = m_app->AvailableBeamModes();
        EXPECT_FALSE(modes.voice || modes.directional || modes.speakerphone);
        // Scanned again in each round, so that the flags belong to the state of the holder just
        // set up.
        m_app->ScanEndpoints();
        // Noise reduction does not hang on the beam-forming library, so its flag stays set while
        // the other one is 0.
        EXPECT_EQ(m_app->HasEndpointFeature(kMicrophone, Feature::Noise), 1);
        EXPECT_EQ(m_app->HasEndpointFeature(kMicrophone, Feature::Andrea), 0);
    }
}

TEST_F(Endpoints, ScanLogsEveryFlagThatIsSet) {
    DebugOutput output;
    ASSERT_TRUE(output.Ready());
    // The level is raised before the scan, as the flag lines are written while the scan runs.
    SetDebugLevel(1);
    ASSERT_NO_FATAL_FAILURE(Scan(L"desktop"));
    const auto lines = output.Flush();
    const auto speaker = std::find_if(
        lines.begin(), lines.end(), [](const std::string& line) { return line.ends_with(" - Speakers\n"); });
    // Must hold before the iterator is dereferenced below; a missing line would otherwise read
    // past the end.
    ASSERT_NE(speaker, lines.end());
    EXPECT_EQ(*speaker, "ZELKCPL: 0x00010001      Front - Speakers\n");
    // The range below ends at speaker + 6, so the speaker's line and five more have to exist.
    ASSERT_GE(lines.end() - speaker, 6);
    // The fifth line already belongs to the next endpoint, which proves that the three flags that
    // are 0 for the speaker (DDL, Noise, Andrea) wrote no line.
    EXPECT_THAT(std::vector<std::string>(speaker + 1, speaker + 6),
                ElementsAre("ZELKCPL:     EQ\n", "ZELKCPL:     EQFFT\n", "ZELKCPL:     Bass\n",
                            "ZELKCPL:     Dolby\n", testing::StartsWith("ZELKCPL: 0x00010002 ")));
}

TEST_F(Endpoints, DemoModeOffersEveryProbedFeatureWithoutAsking) {
    // Only the device component is created, so the equalizer, bass and Dolby flags below cannot
    // come from a driver's answer.
    ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Device}));
    m_app->m_config.Config_Demo = 1;
    ASSERT_TRUE(m_app->ReadEndpointList());
    // Drops the calls of the enumeration, so that the loop at the end judges the calls of the scan
    // alone.
    Calls();
    m_app->ScanEndpoints();
    EXPECT_EQ(FlagsOf(*m_app, 0x10001), (std::array<int, kFeatureCount>{1, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(FlagsOf(*m_app, 0x20001), (std::array<int, kFeatureCount>{0, 0, 0, 0, 0, 1, 1}));
    // The scan may still ask for type and name; any other call would mean that a feature was
    // probed at the driver.
    for (const auto& call : Calls())
        EXPECT_TRUE(call.starts_with("DeviceCtrl::GetEndpointType") ||
                    call.starts_with("DeviceCtrl::GetFriendlyName"))
            << call;
}

// The probe has a side effect on the configuration: a level of 0 becomes 1 when the endpoint has
// Dolby, while a level already set, here 2, is kept.
TEST_F(Endpoints, DolbyFeatureRaisesAnUnsetDolbyLevel) {
    ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Dolby}));
    m_app->m_config.Config_Dolby = 0;
    EXPECT_EQ(m_app->ProbeEndpointFeature(0x10001, Feature::Dolby), 1);
    EXPECT_EQ(m_app->m_config.Config_Dolby, 1);
    m_app->m_config.Config_Dolby = 2;
    EXPECT_EQ(m_app->ProbeEndpointFeature(0x10001, Feature::Dolby), 1);
    EXPECT_EQ(m_app->m_config.Config_Dolby, 2);
}

TEST_F(Endpoints, CountsFromTheDriverAreHeldToCapacity) {
    ASSERT_NO_FATAL_FAILURE(OpenAll(L"desktop"));
    // The driver claims 99 endpoints; the count must stop at kMaxEndpoints, or later loops would
    // run past the fixed list.
    Answer(L"DeviceCtrl::EnumerateEndpoints", 99);
    ASSERT_TRUE(m_app->ReadEndpointList());
    EXPECT_EQ(m_app->m_endpointCount, kMaxEndpoints);
    Calls();
    m_app->ScanEndpoints();
    // One type query per listed endpoint shows that the scan uses the held count and not the 99.
    EXPECT_THAT(Calls("DeviceCtrl::GetEndpointType"), SizeIs(kMaxEndpoints));

    Answer(L"InputMonitor::EnumerateConnections", 99);
    // 7 is no state the call reports, so finding it again proves that the output was not written.
    int state = 7;
    m_app->GetInputMonitorState(0x10001, 0xDEAD, state);  // an id that is nowhere: nothing read past 20
    EXPECT_EQ(state, 7);
}

// After a failed enumeration the count is 0, so a scan has nothing to visit and features read as
// absent, even though the equalizer component exists.
TEST_F(Endpoints, AFailedEnumerationLeavesNoDevices) {
    ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Device, Part::Eq}));
    Fail(L"DeviceCtrl::EnumerateEndpoints", E_FAIL);
    EXPECT_FALSE(m_app->ReadEndpointList());
    EXPECT_EQ(m_app->m_endpointCount, 0);
    m_app->ScanEndpoints();
    EXPECT_EQ(m_app->HasEndpointFeature(0x10001, Feature::EQ), 0);
}

TEST_F(Endpoints, VendorIdComesFromTheFirstSpeaker) {
    ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Device}));
    DWORD id = 0;
    DWORD word = 0;
    EXPECT_HRESULT_SUCCEEDED(m_app->GetDeviceVendorId(id, word));
    // No list has been read yet, so there is no speaker to name and the query goes out with handle
    // 0.
    EXPECT_THAT(Calls(), ElementsAre("DeviceCtrl::GetDeviceVendorId 0x0"));
    EXPECT_EQ(id, 0x5A450071u);

    // Headphones listed first: the speaker still answers, not the default render endpoint.
    m_app->m_endpoints = {0x10002, 0x10001};
    // The count is set along with the entries, because entries beyond it do not belong to the
    // list.
    m_app->m_endpointCount = 2;
    Fail(L"DeviceCtrl::GetDefaultEndpoint", E_FAIL);
    EXPECT_HRESULT_SUCCEEDED(m_app->GetDeviceVendorId(id, word));
    EXPECT_EQ(Calls("DeviceCtrl::GetDeviceVendorId"),
              std::vector<std::string>{"DeviceCtrl::GetDeviceVendorId 0x10001"});

    test::ComponentsOf(*m_app).m_spDeviceCtrl.Reset();
    // S_FALSE is a success code, so a caller that tests only with SUCCEEDED cannot tell a missing
    // component from an answer; the test compares the exact value.
    EXPECT_EQ(m_app->GetDeviceVendorId(id, word), S_FALSE);
}

TEST_F(Endpoints, SlavedDeviceAndNoiseReducer) {
    ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Device}));
    NoiseReducerBlock block;
    // Zeroed first, so that the size checked below can only have been filled in by the call.
    block.size = 0;
    ASSERT_TRUE(m_app->GetNoiseReducerCtrls(0x20001, block));
    EXPECT_EQ(block.size, NoiseReducerBlock::kSize);
    EXPECT_EQ(block.control, NoiseReducerBlock::kControl);
    EXPECT_EQ(block.count, NoiseReducerBlock::kCount);
    EXPECT_THAT(Calls(), ElementsAre(testing::StartsWith("DeviceCtrl::GetControlsEx 0x20001")));

    // Failures of the driver and, further down, a missing component both come back as plain false.
    Fail(L"DeviceCtrl::GetControlsEx", E_FAIL);
    EXPECT_FALSE(m_app->GetNoiseReducerCtrls(0x20001, block));
    Fail(L"DeviceCtrl::HasSlavedDevice", E_FAIL);
    EXPECT_FALSE(m_app->HasSlavedDevice(0x10002));

    test::ComponentsOf(*m_app).m_spDeviceCtrl.Reset();
    EXPECT_FALSE(m_app->GetNoiseReducerCtrls(0x20001, block));
    EXPECT_FALSE(m_app->HasSlavedDevice(0x10002));
}

TEST_F(Endpoints, ExtensionTabFollowsTheStoredBitOfTheEffectsSet) {
    ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Properties}));
    // Starts at a value that is neither answer, so each check proves that the call wrote the
    // output.
    int enabled = 7;
    EXPECT_EQ(m_app->IsExtTabEnabled(0x10001, enabled), S_OK);
    EXPECT_EQ(enabled, 1);  // ZelkFX stores 0x80
    EXPECT_EQ(m_app->IsExtTabEnabled(0x10004, enabled), S_OK);
    EXPECT_EQ(enabled, 0);  // no page class of ours

    test::ComponentsOf(*m_app).m_spEndpointPropertyCtrl.Reset();
    // Without the component the result is a failure, and the output is still written as 0 instead
    // of keeping the earlier value.
    EXPECT_EQ(m_app->IsExtTabEnabled(0x10001, enabled), E_FAIL);
    EXPECT_EQ(enabled, 0);
}

TEST_F(Endpoints, InputMonitorStateIsWhetherTheInputIsRouted) {
    ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Monitor}));
    // A plain pointer that holds no reference; it must not be used after the holder is reset at
    // the end of the test.
    auto* monitor = test::ComponentsOf(*m_app).m_spInputMonitor.Get();
    ASSERT_HRESULT_SUCCEEDED(monitor->SetConnectionState(0x10001, 0x20001, 1, 1));
    int state = 7;
    EXPECT_HRESULT_SUCCEEDED(m_app->GetInputMonitorState(0x10001, 0x20001, state));
    EXPECT_EQ(state, 1);
    // A pair that was never connected is a successful read of 0, not an error.
    EXPECT_HRESULT_SUCCEEDED(m_app->GetInputMonitorState(0x10002, 0x20002, state));
    EXPECT_EQ(state, 0);
    ASSERT_HRESULT_SUCCEEDED(monitor->SetConnectionState(0x10001, 0x20001, 1, 0));
    EXPECT_HRESULT_SUCCEEDED(m_app->GetInputMonitorState(0x10001, 0x20001, state));
    EXPECT_EQ(state, 0);

    // For an endpoint that the monitor does not list the output keeps its old value, so callers
    // have to initialise it.
    state = 7;
    m_app->GetInputMonitorState(0x10001, 0x20003, state);  // not an input of the monitor
    EXPECT_EQ(state, 7);
    test::ComponentsOf(*m_app).m_spInputMonitor.Reset();
    EXPECT_EQ(m_app->GetInputMonitorState(0x10001, 0x20001, state), E_FAIL);
}

TEST_F(Endpoints, FormatsGoBackAndForthAsFortyByteRecords) {
    ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Device}));
    std::vector<FormatRecord> formats;
    ASSERT_HRESULT_SUCCEEDED(m_app->GetSupportedFormats(0x10003, formats));
    ASSERT_THAT(formats, SizeIs(5));
    // Removes the call of the format query from the log, so that exactly one call is expected
    // after setting the format.
    Calls();
    ASSERT_HRESULT_SUCCEEDED(m_app->SetDeviceFormat(0x10003, formats[2]));
    EXPECT_THAT(Calls(), ElementsAre("DeviceCtrl::SetDeviceFormat 0x10003 [40 bytes] 0x0"));
    FormatRecord current;
    ASSERT_HRESULT_SUCCEEDED(m_app->GetSpdifFormat(0x10003, current));
    // The record that was set comes back byte for byte, including the fields behind the plain wave
    // format.
    EXPECT_EQ(std::memcmp(&current, &formats[2], kFormatRecordSize), 0);

    // Without the device component nothing is sent, and that is a failure.
    test::ComponentsOf(*m_app).m_spDeviceCtrl.Reset();
    // Empties the log so that the last check proves that none of the three calls reached the
    // driver.
    Calls();
    EXPECT_HRESULT_FAILED(m_app->SetDeviceFormat(0x10003, formats[0]));
    EXPECT_HRESULT_FAILED(m_app->GetSpdifFormat(0x10003, current));
    EXPECT_HRESULT_FAILED(m_app->GetSupportedFormats(0x10003, formats));
    // The vector held five records before; a failed read clears it and leaves no stale formats.
    EXPECT_THAT(formats, IsEmpty());
    EXPECT_THAT(Calls(), IsEmpty());
}

// A driver may answer with fewer or more bytes than whole 40-byte records: a plain 18-byte record of the
// current format still reads as Dolby Digital, and a list counts only its whole records.
TEST_F(Endpoints, FormatsOfOtherLengthsKeepTheirWholeRecords) {
    ASSERT_NO_FATAL_FAILURE(Open(L"desktop", {Part::Device}));
    constexpr DWORD kSpdifOut = 0x10003;
    constexpr WORD kDolbyDigital = 0x92;
    std::vector<FormatRecord> formats;
    ASSERT_HRESULT_SUCCEEDED(m_app->GetSupportedFormats(kSpdifOut, formats));
    ASSERT_THAT(formats, SizeIs(5));
    ASSERT_EQ(formats[4].Format.wFormatTag, kDolbyDigital);
    // Makes the Dolby Digital record the current format, so that the shortened reads below have a
    // known tag to find.
    ASSERT_HRESULT_SUCCEEDED(m_app->SetDeviceFormat(kSpdifOut, formats[4]));

    // The record's first bytes as the driver gave them, the rest zero; bytes behind 40 are left out.
    constexpr size_t kPlainRecord = 18;
    // One length falls short of a record (18) and one exceeds it by a byte (41).
    for (const size_t length : {kPlainRecord, kFormatRecordSize + 1}) {
        // For this method the simulator's value is used as the length of the answer in bytes.
        Answer(L"DeviceCtrl::GetSpdifFormat", static_cast<double>(length));
        FormatRecord current;
        // Filled with a pattern, so that zeros behind the given bytes must come from the call and
        // not from the test.
        std::memset(&current, 0x55, sizeof current);
        ASSERT_EQ(m_app->GetSpdifFormat(kSpdifOut, current), S_OK) << length;
        EXPECT_EQ(current.Format.wFormatTag, kDolbyDigital) << length;
        // For 18 bytes, 18 are compared and the other 22 must be zero; for 41 bytes, 40 are
        // compared and no zero tail is left to check.
        const size_t given = std::min(length, kFormatRecordSize);
        const auto* bytes = reinterpret_cast<const BYTE*>(&current);
        EXPECT_EQ(std::memcmp(bytes, &formats[4], given), 0) << length;
        EXPECT_TRUE(std::all_of(bytes + given, bytes + kFormatRecordSize, [](BYTE b) { return b == 0; }))
            << length;
    }

    // With 40-byte records, 98 bytes hold 2 whole ones, 239 bytes hold 5 with 39 bytes over, and
    // 39 bytes hold none.
    const struct {
        size_t bytes;
        size_t records;
    } lists[] = {{2 * kFormatRecordSize + kPlainRecord, 2}, {6 * kFormatRecordSize - 1, 5}, {39, 0}};
    for (const auto& list : lists) {
        Answer(L"DeviceCtrl::GetSupportedFormats", static_cast<double>(list.bytes));
        // Starts with seven records, more than any answer yields, so that entries left over would
        // show in the size.
        std::vector<FormatRecord> read(7);
        EXPECT_EQ(m_app->GetSupportedFormats(kSpdifOut, read), S_OK) << list.bytes;
        ASSERT_THAT(read, SizeIs(list.records)) << list.bytes;
        // The reference list has five records, so the index is held to that number.
        for (size_t i = 0; i < std::min<size_t>(list.records, 5); ++i)
            EXPECT_EQ(std::memcmp(&read[i], &formats[i], kFormatRecordSize), 0) << list.bytes << " " << i;
    }
}

// Fills the variant with a one-dimensional array of bytes, each 0xAB, which the variant then owns.
// Earlier content is overwritten without being freed, so the variant has to come in empty.
void PutByteArray(VARIANT* value, ULONG count) {
    V_VT(value) = VT_ARRAY | VT_UI1;
    V_ARRAY(value) = SafeArrayCreateVector(VT_UI1, 0, count);
    void* data = nullptr;
    // Locks the array while its data is written; the matching unaccess must follow, as a locked
    // array cannot be destroyed.
    SafeArrayAccessData(V_ARRAY(value), &data);
    std::memset(data, 0xAB, count);
    SafeArrayUnaccessData(V_ARRAY(value));
}

// The filler is a plain function pointer, so the lambdas in the table cannot capture anything.
struct AnswerShape {
    const char* name;
    void (*fill)(VARIANT*);
};

// Several entries have the right amount but the wrong type: the number is 40, the text has 40
// characters, and 20 words make 40 bytes. A reader that checks only the size would accept them.
const AnswerShape kWrongShapes[] = {
    {"number",
     [](VARIANT* v) {
         V_VT(v) = VT_I4;
         V_I4(v) = 40;
     }},
    {"text",
     [](VARIANT* v) {
         V_VT(v) = VT_BSTR;
         V_BSTR(v) = SysAllocString(L"0123456789012345678901234567890123456789");
     }},
    {"array of words",
     [](VARIANT* v) {
         V_VT(v) = VT_ARRAY | VT_UI2;
         V_ARRAY(v) = SafeArrayCreateVector(VT_UI2, 0, 20);
     }},
    {"no array",
     [](VARIANT* v) {
         // The type promises an array but the pointer is null, so a reader must test the pointer
         // before asking for bounds.
         V_VT(v) = VT_ARRAY | VT_UI1;
         V_ARRAY(v) = nullptr;
     }},
    {"two dimensions",
     [](VARIANT* v) {
         // Each bound is an element count followed by a lower index: 40 by 2 bytes, both from 0.
         SAFEARRAYBOUND bounds[2] = {{40, 0}, {2, 0}};
         V_VT(v) = VT_ARRAY | VT_UI1;
         V_ARRAY(v) = SafeArrayCreate(VT_UI1, 2, bounds);
     }},
    {"39 bytes", [](VARIANT* v) { PutByteArray(v, 39); }},
    {"41 bytes", [](VARIANT* v) { PutByteArray(v, 41); }},
};

TEST(PropertyReads, UseOnlyAText) {
    CZelkCPLApp app;
    for (const auto& shape : kWrongShapes) {
        // A text is the valid shape for a property, so it is left out here.
        if (std::string(shape.name) == "text") continue;
        PropertyAnswers properties(shape.fill);
        *test::ComponentsOf(app).m_spEndpointPropertyCtrl.Put() = &properties;
        EXPECT_EQ(app.HasAndreaEndpointPage(0x20001), 0) << shape.name;
        int enabled = 7;
        // An answer of the wrong type counts as a property that is not set: the call succeeds and
        // reports 0.
        EXPECT_EQ(app.IsExtTabEnabled(0x20001, enabled), S_OK) << shape.name;
        EXPECT_EQ(enabled, 0) << shape.name;
        // The holder points at an object local to this iteration, so it is emptied before that
        // object goes out of scope.
        test::ComponentsOf(app).m_spEndpointPropertyCtrl.Reset();
    }
}

// An extension-page key of the test's own, gone again with the test.
class ExtensionPages {
  public:
    static constexpr wchar_t kSet[] = L"ZelkTestPages";
    // The last part repeats kSet, the name that the property answer gives; the two must stay equal
    // for the application to find this key.
    static constexpr wchar_t kParent[] = L"Software\\ZELK\\APO\\UI\\ZelkTestPages";

    // Removes what an aborted run may have left, then creates the parent and its ExtPages key in
    // one call. Writing below HKEY_LOCAL_MACHINE usually needs elevation, so tests assert Ready
    // first.
    ExtensionPages() {
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kParent);
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, (std::wstring(kParent) + L"\\ExtPages").c_str(), 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, m_key.Put(), nullptr);
    }
    ~ExtensionPages() {
        // Closed before the deletion, because the registry keeps a deleted key until its last
        // handle is closed.
        m_key.Reset();
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kParent);
    }
    bool Ready() const { return static_cast<bool>(m_key); }
    // The text's characters only, without a terminating zero.
    void Put(const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ) {
        // The size is in bytes and covers the characters only, so the stored text has no
        // terminating zero and a reader has to rely on the length.
        RegSetValueExW(m_key, name, 0, type, reinterpret_cast<const BYTE*>(text.data()),
                       static_cast<DWORD>(text.size() * sizeof(wchar_t)));
    }

  private:
    RegKey m_key;
};

TEST(PropertyReads, ExtensionPagesMayNameTheVendorsPageWithoutBracesOrZero) {
    ExtensionPages pages;
    ASSERT_TRUE(pages.Ready());
    CZelkCPLApp app;
    // The answer depends on the property key: one that ends in ",3" gets an id, any other gets the
    // name of the test's page set, which leads to the registry key above.
    PropertyAnswers properties([](const std::wstring& key, VARIANT* value) {
        V_VT(value) = VT_BSTR;
        V_BSTR(value) = SysAllocString(key.ends_with(L",3") ? L"{09ed2575-2ec1-488b-b005-e13ae21c80e6}"
                                                            : ExtensionPages::kSet);
    });
    *test::ComponentsOf(app).m_spEndpointPropertyCtrl.Put() = &properties;

    pages.Put(L"other", L"{8E1FB1B2-4D8A-4A6B-9F50-1C9F2A3E7D11}");
    EXPECT_EQ(app.HasAndreaEndpointPage(0x20001), 0);
    // 9000 characters make 18000 bytes, a value far longer than an id, which must be passed over
    // without a match.
    pages.Put(L"huge", std::wstring(9000, L'{'));
    // The id is the one that counts, but the type is not text, so it must not match.
    pages.Put(L"number", L"69FECE29-7728-43bd-BEBE-7801EDD846D6", REG_BINARY);
    EXPECT_EQ(app.HasAndreaEndpointPage(0x20001), 0);
    // The same id as a text, in other letter case and without braces, now matches while the three
    // unfit values are still in the key.
    pages.Put(L"vendor", L"69fece29-7728-43BD-bebe-7801edd846d6");
    EXPECT_EQ(app.HasAndreaEndpointPage(0x20001), 1);
    test::ComponentsOf(app).m_spEndpointPropertyCtrl.Reset();
}

TEST(FormatReads, UseOnlyAVariantOfBytes) {
    CZelkCPLApp app;
    for (const auto& shape : kWrongShapes) {
        // Bytes of any count are format records: whole ones, or one cut short.
        if (std::string(shape.name).ends_with(" bytes")) continue;
        FormatAnswers device(shape.fill);
        *test::ComponentsOf(app).m_spDeviceCtrl.Put() = &device;
        FormatRecord format;
        // The pattern makes sure that the zeros found below were written by the failing call.
        std::memset(&format, 0x55, sizeof(format));
        EXPECT_HRESULT_FAILED(app.GetSpdifFormat(0x10003, format)) << shape.name;
        const FormatRecord zero{};
        EXPECT_EQ(std::memcmp(&format, &zero, sizeof(format)), 0) << shape.name;
        std::vector<FormatRecord> formats(3);
        // Three records go in and none may remain, so a failed read cannot pass for an old list.
        EXPECT_HRESULT_FAILED(app.GetSupportedFormats(0x10003, formats)) << shape.name;
        EXPECT_THAT(formats, IsEmpty()) << shape.name;
        test::ComponentsOf(app).m_spDeviceCtrl.Reset();
    }

    // This filler leaves the variant as it came. An empty answer means a list without formats and
    // succeeds, unlike a wrong shape, which fails.
    FormatAnswers empty([](VARIANT*) {});
    *test::ComponentsOf(app).m_spDeviceCtrl.Put() = &empty;
    std::vector<FormatRecord> formats(3);
    EXPECT_EQ(app.GetSupportedFormats(0x10003, formats), S_OK);
    EXPECT_THAT(formats, IsEmpty());

    // 80 bytes are cut into two records; the tag of the second is read from two 0xAB bytes and
    // gives 0xABAB.
    FormatAnswers two([](VARIANT* v) { PutByteArray(v, 2 * kFormatRecordSize); });
    *test::ComponentsOf(app).m_spDeviceCtrl.Put() = &two;
    EXPECT_EQ(app.GetSupportedFormats(0x10003, formats), S_OK);
    ASSERT_THAT(formats, SizeIs(2));
    EXPECT_EQ(formats[1].Format.wFormatTag, 0xABAB);

    FormatAnswers one([](VARIANT* v) { PutByteArray(v, kFormatRecordSize); });
    *test::ComponentsOf(app).m_spDeviceCtrl.Put() = &one;
    FormatRecord format{};
    EXPECT_EQ(app.GetSpdifFormat(0x10003, format), S_OK);
    EXPECT_EQ(format.dwChannelMask, 0xABABABABu);
    test::ComponentsOf(app).m_spDeviceCtrl.Reset();
}

}  // namespace
}  // namespace zelk::test
