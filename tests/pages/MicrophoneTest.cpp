// The microphone's noise suppression and beam-forming pages: each click reaches the driver or the
// vendor's library and survives a restart; a failing driver never leaves a change on screen that did
// not happen.
#include <gtest/gtest.h>

#include "res/Resource.h"
#include "res/pages/microphone.h"
#include "tests/support/Panel.h"

namespace zelk {
namespace {

using Calls = std::vector<std::wstring>;

// Endpoint handle of the microphone; it appears in this form as the first argument of the recorded
// driver calls.
constexpr DWORD kMicrophone = 0x20001;
// The bypass bit is clear in 0x10, so suppression is on. One click must turn it into 0x11 and
// leave the 0x10 bit alone.
constexpr DWORD kMachineWord = 0x10;    // the desktop's: suppression on, and a bit of the driver's
constexpr DWORD kMachineTail = 0xC0DE;  // the block's last four bytes on the desktop

// The state comes from the CGlyphButton object behind the window. The answer is false for an
// unchecked button and also for a control that is no CGlyphButton, so a true result proves both
// the type and the state.
bool Checked(test::Panel& panel, UINT id) {
    auto* button = dynamic_cast<CGlyphButton*>(CWnd::FromHandle(panel.Control(id)));
    return button && button->m_checked;
}

// Asks the driver through the application object and not through the page, so the tests compare
// what was really written with what the box shows. A failed read is recorded as a test failure,
// but the test goes on.
NoiseReducerBlock DriverBlock(test::Panel& panel) {
    NoiseReducerBlock block;
    EXPECT_TRUE(panel.App().GetNoiseReducerCtrls(kMicrophone, block));
    return block;
}

// Keeps the calls that contain the part and drops all others, in their order. With "::Set" the
// result is the list of setter calls, so comparing it with an empty list proves that nothing was
// written.
Calls Without(Calls calls, const std::wstring& part) {
    std::erase_if(calls, [&](const std::wstring& call) { return call.find(part) == std::wstring::npos; });
    return calls;
}

// --- Noise suppression --------------------------------------------------------------------------

TEST(MicEnhancementsTest, AClickFlipsOnlyTheBypassBitAndStays) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    // Opening the panel makes calls of its own; clearing them here leaves only those of going to
    // the page.
    panel.ClearCalls();
    ASSERT_TRUE(panel.GoTo(NavTab::Record, PageIndex::MicEnhancements));
    EXPECT_EQ(Without(panel.Calls(), L"::Set"), Calls{});
    EXPECT_TRUE(Checked(panel, IDC_NOISE_ENABLE));

    panel.Click(IDC_NOISE_ENABLE);
    EXPECT_FALSE(Checked(panel, IDC_NOISE_ENABLE));
    // Comparing the whole list also proves that the click wrote exactly once.
    EXPECT_EQ(Without(panel.Calls(), L"::Set"), Calls{L"DeviceCtrl::SetControlsEx 0x20001 [16 bytes]"});
    const NoiseReducerBlock block = DriverBlock(panel);
    EXPECT_EQ(block.word, kMachineWord | NoiseReducerBlock::kBypassBit);
    EXPECT_EQ(block.tail, kMachineTail);

    // The new panel has to take the state from what was kept, not from the old page's button.
    ASSERT_TRUE(panel.Reopen());
    ASSERT_TRUE(panel.GoTo(NavTab::Record, PageIndex::MicEnhancements));
    EXPECT_FALSE(Checked(panel, IDC_NOISE_ENABLE));
}

// The box is the inverse of the lowest bit, and a click flips that bit alone: 0x6 has it clear, so
// the box is checked and 0x7 is written; 0x1 has it set, so the box is unchecked and 0x0 is
// written. 0xFFFFFFFE shows that the upper 31 bits survive too.
TEST(MicEnhancementsTest, TheDriversWordDecidesTheBoxAndTheOtherBitsGoBackAsRead) {
    const struct {
        DWORD word;
        bool checked;
        DWORD written;
    } cases[] = {{0x6, true, 0x7}, {0x1, false, 0x0}, {0xFFFFFFFE, true, 0xFFFFFFFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        test::Panel panel;
        // Set before the panel opens, so that no read can see the desktop's own word first.
        panel.Sim().SetReturnValue(L"DeviceCtrl::GetControlsEx", c.word);
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Record, PageIndex::MicEnhancements));
        EXPECT_EQ(Checked(panel, IDC_NOISE_ENABLE), c.checked);
        panel.Click(IDC_NOISE_ENABLE);
        EXPECT_EQ(Checked(panel, IDC_NOISE_ENABLE), !c.checked);
        // While the value is forced, each read would return c.word again. It has to go before
        // DriverBlock can see what the click wrote.
        panel.Sim().ClearReturnValue(L"DeviceCtrl::GetControlsEx");
        const NoiseReducerBlock block = DriverBlock(panel);
        EXPECT_EQ(block.word, c.written);
        EXPECT_EQ(block.tail, kMachineTail);
    }
}

TEST(MicEnhancementsTest, AFailingReadOrWriteLeavesTheBoxAtTheDriversState) {
    {
        test::Panel panel;
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Record, PageIndex::MicEnhancements));
        // The failure starts only after the page has shown the driver's state, so it is the
        // click's write that fails and the box must come back to checked.
        panel.Sim().FailMethod(L"DeviceCtrl::SetControlsEx", E_FAIL);
        panel.Click(IDC_NOISE_ENABLE);
        EXPECT_TRUE(Checked(panel, IDC_NOISE_ENABLE));
    }
    {
        test::Panel panel;
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Record, PageIndex::MicEnhancements));
        // The click reads the block again before it writes. When that read fails there are no
        // other bits to send back, so no setter may be called, and the box ends unchecked.
        panel.Sim().FailMethod(L"DeviceCtrl::GetControlsEx", E_FAIL);
        panel.ClearCalls();
        panel.Click(IDC_NOISE_ENABLE);
        EXPECT_FALSE(Checked(panel, IDC_NOISE_ENABLE));
        EXPECT_EQ(Without(panel.Calls(), L"::Set"), Calls{});
    }
}

// --- Beam forming -------------------------------------------------------------------------------

RECT RectInPage(test::Panel& panel, UINT id) {
    RECT rect{};
    const HWND control = GetDlgItem(panel.Page(PageIndex::BeamForming)->GetSafeHwnd(), static_cast<int>(id));
    GetWindowRect(control, &rect);
    // GetWindowRect gives screen coordinates. Mapping the rectangle as two points turns them into
    // the parent's client coordinates, in which the layout's fixed distances can be compared.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The order of the cases matters: voice is the filter at the start and therefore comes last, so
// that each click is a change from the mode before it.
TEST(MicBeamFormingTest, EachModeGoesToTheLibraryAndStays) {
    const struct {
        UINT radio;
        const wchar_t* call;
    } cases[] = {
        {IDC_BEAM_DIRECTIONAL, L"AEQimCo64::AESetFilter 0x2"},
        {IDC_BEAM_SPEAKERPHONE, L"AEQimCo64::AESetFilter 0x3"},
        {IDC_BEAM_OFF, L"AEQimCo64::AESetFilter 0x0"},
        {IDC_BEAM_VOICE, L"AEQimCo64::AESetFilter 0x1"},
    };
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    panel.ClearCalls();
    ASSERT_TRUE(panel.GoTo(NavTab::Record, PageIndex::BeamForming));
    EXPECT_EQ(Without(panel.Calls(), L"SetFilter"), Calls{});
    EXPECT_TRUE(Checked(panel, IDC_BEAM_VOICE));  // the desktop's filter

    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        panel.ClearCalls();
        panel.Click(c.radio);
        EXPECT_EQ(Without(panel.Calls(), L"SetFilter"), Calls{c.call});
        ASSERT_TRUE(panel.Reopen());
        ASSERT_TRUE(panel.GoTo(NavTab::Record, PageIndex::BeamForming));
        // The selection may show a moment after the page does. The result of the wait is ignored
        // because the checks below name the radio button that is wrong.
        panel.PumpUntil([&] { return Checked(panel, c.radio); }, std::chrono::milliseconds(500));
        for (const UINT radio : {IDC_BEAM_OFF, IDC_BEAM_SPEAKERPHONE, IDC_BEAM_VOICE, IDC_BEAM_DIRECTIONAL})
            EXPECT_EQ(Checked(panel, radio), radio == c.radio) << radio;
    }
}

TEST(MicBeamFormingTest, OnlyTheOfferedModesAreListedAndTheVendorStandsBelowThem) {
    test::Panel panel;
    // The library's answers have to be in place before the panel opens. 7 is outside the modes 0
    // to 3 that the page can send.
    panel.Sim().SetReturnValue(L"AEQimCo64::AEIsSpeakerPhoneAvailable", 0);
    panel.Sim().SetReturnValue(L"AEQimCo64::AEIsVoiceRecordingAvailable", 0);
    panel.Sim().SetReturnValue(L"AEQimCo64::AEGetFilter", 7);
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Record, PageIndex::BeamForming));
    EXPECT_FALSE(IsWindowVisible(panel.Control(IDC_BEAM_SPEAKERPHONE)));
    EXPECT_FALSE(IsWindowVisible(panel.Control(IDC_BEAM_VOICE)));
    EXPECT_FALSE(IsWindowVisible(panel.Control(IDC_BEAM_GROUP)));
    // An unknown filter shows no enhancement.
    EXPECT_TRUE(Checked(panel, IDC_BEAM_OFF));

    const RECT off = RectInPage(panel, IDC_BEAM_OFF), beam = RectInPage(panel, IDC_BEAM_DIRECTIONAL);
    // The group is hidden, but its rectangle still fixes where the vendor's picture and link go.
    const RECT group = RectInPage(panel, IDC_BEAM_GROUP);
    EXPECT_TRUE(IsWindowVisible(panel.Control(IDC_BEAM_DIRECTIONAL)));
    EXPECT_LT(beam.top - off.bottom, off.bottom - off.top);  // no gap where the hidden ones were

    // The vendor's picture 20 pixels below the group's end, and the link 4 below it.
    const int end = group.bottom + 8;
    // The end counted from lies 8 pixels below the group window's bottom, so the picture starts 28
    // pixels below that bottom.
    const RECT picture = RectInPage(panel, IDC_BEAM_VENDOR_PICTURE);
    EXPECT_EQ(picture.left, 20);
    EXPECT_EQ(picture.top, end + 20);
    EXPECT_EQ(picture.right - picture.left, 150);
    EXPECT_EQ(picture.bottom - picture.top, 36);
    const RECT link = RectInPage(panel, IDC_BEAM_VENDOR_LINK);
    EXPECT_EQ(link.left, 20);
    // The picture starts at end + 20 and is 36 high, so it stops at end + 56; 4 more pixels give
    // end + 60.
    EXPECT_EQ(link.top, end + 60);
}

TEST(MicBeamFormingTest, TheDemonstrationOffersEveryModeWhateverTheLibrarySays) {
    test::Panel panel;
    // With this value stored before the panel opens, all four modes show although every probe
    // answers 0. The unavailable filter then falls back to off.
    panel.Store(driver::Scope::Machine, driver::Kind::Value, L"Config_Demo", 1);
    for (const wchar_t* probe :
         {L"AEQimCo64::AEIsSpeakerPhoneAvailable", L"AEQimCo64::AEIsVoiceRecordingAvailable",
          L"AEQimCo64::AEIsDirectionalBeamAvailable"})
        panel.Sim().SetReturnValue(probe, 0);
    panel.Sim().SetReturnValue(L"AEQimCo64::AEGetFilter", CAndraApi::kNotAvailable);
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Record, PageIndex::BeamForming));
    for (const UINT radio : {IDC_BEAM_OFF, IDC_BEAM_SPEAKERPHONE, IDC_BEAM_VOICE, IDC_BEAM_DIRECTIONAL})
        EXPECT_TRUE(IsWindowVisible(panel.Control(radio))) << radio;
    EXPECT_TRUE(Checked(panel, IDC_BEAM_OFF));
}

}  // namespace
}  // namespace zelk
