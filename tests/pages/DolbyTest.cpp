// The surround pages: what each shows at each surround level, and that every switch reaches the
// driver in order and is still there after a restart.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Localize.h"
#include "platform/Format.h"
#include "res/pages/dolby.h"
#include "tests/support/AppComponents.h"
#include "tests/support/Panel.h"

namespace zelk {
namespace {

using driver::Kind;
using driver::Scope;
using Calls = std::vector<std::wstring>;

// Endpoint numbers as the recorded calls print them. Some expected texts below spell them out, as
// 0x10001 or 0x10003.
constexpr DWORD kSpeakers = 0x10001;
constexpr DWORD kHeadphones = 0x10002;
constexpr DWORD kDigitalOut = 0x10003;
constexpr DWORD kRearPort = 0x15, kCentrePort = 0x16, kSidePort = 0x17;

// A panel on the desktop at the surround level, on the page. Of the surround jacks only those that the
// case confirms count as plugged; the service holds the others' speakers unconfirmed.
struct DolbyPanel {
    explicit DolbyPanel(int level, std::vector<DWORD> confirmed = {kRearPort, kCentrePort, kSidePort})
        : confirmed(std::move(confirmed)) {
        // The level is stored at construction and Open is a separate call, so a case can still set
        // the simulated driver's answers in between.
        panel.Store(Scope::Machine, Kind::Value, L"Config_Dolby", static_cast<DWORD>(level));
    }
    bool Open(int page) {
        if (!panel.Open()) return false;
        // The jacks can be set only once the panel runs, because the event manager belongs to its
        // application, and they are set before GoTo so that the page opens on the final state.
        // Each port gets an explicit 1 or 0, which leaves nothing to the machine's defaults.
        for (const DWORD port : {kRearPort, kCentrePort, kSidePort})
            test::ComponentsOf(panel.App())
                .m_spEventManager->SetJackVerify(
                    port, std::ranges::find(confirmed, port) != confirmed.end() ? 1 : 0);
        // Drops what starting up and setting the jacks recorded, so Sets() begins with the opening
        // of the page.
        panel.ClearCalls();
        return panel.GoTo(NavTab::Playback, page);
    }
    bool Shown(UINT id) { return IsWindowVisible(panel.Control(id)) != FALSE; }
    bool Enabled(UINT id) { return IsWindowEnabled(panel.Control(id)) != FALSE; }
    // The top of the control in the page.
    LONG Top(UINT id) {
        RECT rect{};
        const HWND control = panel.Control(id);
        GetWindowRect(control, &rect);
        // GetWindowRect gives screen coordinates. The rectangle is converted as two points into
        // the parent's client area, so the result does not depend on where the panel stands on the
        // screen.
        MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
        return rect.top;
    }
    bool Checked(UINT id) {
        auto* check = dynamic_cast<CGlyphButton*>(CWnd::FromHandle(panel.Control(id)));
        // A control that is not a CGlyphButton counts as unchecked.
        return check && check->m_checked;
    }
    int Selected(UINT id) { return static_cast<int>(SendMessageW(panel.Control(id), CB_GETCURSEL, 0, 0)); }
    // Lets the page paint, which applies its enabling rules.
    void Paint() {
        // The condition is never true, so messages are pumped for the whole 50 milliseconds. Call
        // this before asking Enabled, or the answer may be from before the last change.
        panel.PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    }
    // Calls that change a setting.
    Calls Sets() {
        Calls sets;
        // The Pro Logic mode setter is named DPLIIxSetPLIIxMode and so does not contain "::Set";
        // it needs a test of its own. Reads such as DPLIIxGetPLIIxMode match none of the three.
        for (auto& call : panel.Calls())
            if (call.find(L"::Set") != std::wstring::npos ||
                call.find(L"::DPLIIxSet") != std::wstring::npos || call.find(L"::put_") != std::wstring::npos)
                sets.push_back(call);
        return sets;
    }

    std::vector<DWORD> confirmed;
    test::Panel panel;
};

// A full send is four calls in a fixed order: mode, panorama, dimension, centre width. In the
// tests below mode 0 is off, 1 is Music and 2 is Movie.
Calls PLIIx(DWORD handle, int mode, int panorama, int dimension, int width) {
    const std::wstring h = Format(L" 0x%x ", handle);
    return {L"DolbyMSCtrls::DPLIIxSetPLIIxMode" + h + Format(L"0x%x", mode),
            L"DolbyMSCtrls::SetPLIIxPanorama" + h + Format(L"0x%x", panorama),
            L"DolbyMSCtrls::SetPLIIxDimension" + h + Format(L"0x%x", dimension),
            L"DolbyMSCtrls::SetPLIIxCenterWidth" + h + Format(L"0x%x", width)};
}
// Switching on sets the virtualiser's mode before enabling it and then puts Pro Logic into mode 2.
// Switching off has no mode call of its own: it disables and sets Pro Logic to 0.
Calls VirtualizerOn(DWORD handle) {
    const std::wstring h = Format(L" 0x%x ", handle);
    return {L"DolbyMSCtrls::SetVirtualizerMode" + h + L"0x1",
            L"DolbyMSCtrls::SetVirtualizerEnable" + h + L"0x1",
            L"DolbyMSCtrls::DPLIIxSetPLIIxMode" + h + L"0x2"};
}
Calls VirtualizerOff(DWORD handle) {
    const std::wstring h = Format(L" 0x%x ", handle);
    return {L"DolbyMSCtrls::SetVirtualizerEnable" + h + L"0x0",
            L"DolbyMSCtrls::DPLIIxSetPLIIxMode" + h + L"0x0"};
}
// The left list is taken by value and extended, so sums can be chained and the operands stay as
// they were.
Calls operator+(Calls first, const Calls& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// --- Which controls show ------------------------------------------------------------------------

struct SpeakerCase {
    int level;
    std::vector<DWORD> confirmed;
    // Whole groups, except that mode also covers the panorama box. The three are checked apart
    // from the rest because level 5 shows Pro Logic without them.
    bool virtualizer, pliix, mode, bass;
    LONG firstTop;  // of the first visible control
    // Null when the Pro Logic box is expected to have no tip.
    const wchar_t* pliixTip;
};

TEST(SpeakerDolbyTest, EachLevelShowsItsGroupsFromTheTopWithoutChangingASetting) {
    const std::vector<DWORD> all = {kRearPort, kCentrePort, kSidePort}, fiveOne = {kRearPort, kCentrePort};
    // At level 1 the jacks change nothing but the tip. At level 5 they choose the groups: with the
    // rear and centre jacks confirmed the page shows Pro Logic, and with none it shows the
    // virtualiser and the bass instead.
    const SpeakerCase cases[] = {
        {1, all, true, true, true, false, 30, L"IDS_TIP_DOLBY_PROLOGIC_ENABLE"},
        {1, {}, true, true, true, false, 30, L"IDS_TIP_DOLBY_PROLOGIC_51ENABLE"},
        {2, all, true, false, false, false, 90, nullptr},
        {3, all, true, false, false, false, 90, nullptr},
        {4, all, true, false, false, false, 90, nullptr},
        {5, all, false, true, false, false, 30, L"IDS_TIP_DOLBY_PROLOGIC_ENABLE"},
        {5, fiveOne, false, true, false, false, 30, L"IDS_TIP_DOLBY_PROLOGIC_51ENABLE"},
        {5, {}, true, false, false, true, 30, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", confirmed " << c.confirmed.size());
        DolbyPanel p(c.level, c.confirmed);
        ASSERT_TRUE(p.Open(PageIndex::SpeakerDolby));
        EXPECT_EQ(p.Shown(IDC_DOLBY_SPEAKER_VIRTUALIZER), c.virtualizer);
        for (UINT id : {IDC_DOLBY_PLIIX_ENABLE, IDC_DOLBY_PLIIX_DIMENSION, IDC_DOLBY_PLIIX_WIDTH_TXT})
            EXPECT_EQ(p.Shown(id), c.pliix) << id;
        for (UINT id : {IDC_DOLBY_PLIIX_MODE, IDC_DOLBY_PLIIX_MODE_TXT, IDC_DOLBY_PLIIX_PANORAMA})
            EXPECT_EQ(p.Shown(id), c.mode) << id;
        for (UINT id : {IDC_DOLBY_BASS_ENABLE, IDC_DOLBY_BASS_BOOST, IDC_DOLBY_SPEAKER_BOOST_TXT})
            EXPECT_EQ(p.Shown(id), c.bass) << id;
        EXPECT_FALSE(p.Shown(IDC_DOLBY_SPEAKER_ACTIVE));
        // The virtualiser stands above Pro Logic, so it is the first visible control wherever it
        // is shown.
        const UINT first = c.virtualizer ? IDC_DOLBY_SPEAKER_VIRTUALIZER : IDC_DOLBY_PLIIX_ENABLE;
        EXPECT_EQ(p.Top(first), c.firstTop);

        auto* page = static_cast<CDolbyPage*>(p.panel.Page(PageIndex::SpeakerDolby));
        EXPECT_EQ(page->ToolTipOf(IDC_DOLBY_PLIIX_ENABLE), c.pliixTip ? LocalizeCString(c.pliixTip) : L"");
        // Filling the controls from the driver while the page opens must not send the values back.
        EXPECT_EQ(p.Sets(), Calls{});
    }
}

TEST(SpeakerDolbyTest, TheTipsWindowComesWhenThePointerFirstReachesATip) {
    DolbyPanel p(1);
    ASSERT_TRUE(p.Open(PageIndex::SpeakerDolby));
    const HWND page = p.panel.Page(PageIndex::SpeakerDolby)->GetSafeHwnd();
    const HWND control = p.panel.Control(IDC_DOLBY_PLIIX_ENABLE);
    // The tip is looked up by the page's window and the control's handle, the way a tool that is
    // itself a window is identified.
    const auto tip = [&] { return test::ToolTipText(page, reinterpret_cast<UINT_PTR>(control)); };
    EXPECT_EQ(tip(), L"");

    // The pointer over the page's frame, where no tip is, makes no window.
    PostMessageW(page, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    p.Paint();
    EXPECT_EQ(tip(), L"");

    PostMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    const std::wstring expected = LocalizeCString(L"IDS_TIP_DOLBY_PROLOGIC_ENABLE");
    EXPECT_TRUE(p.panel.PumpUntil([&] { return tip() == expected; })) << tip();
}

TEST(SpeakerDolbyTest, TheLogoFollowsTheLevel) {
    const struct {
        int level;
        SIZE size;  // of the logo button; the template's own when there is none
    } cases[] = {{1, {72, 102}}, {2, {72, 102}}, {3, {72, 102}}, {5, {72, 101}}, {4, {0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        DolbyPanel p(c.level);
        ASSERT_TRUE(p.Open(PageIndex::SpeakerDolby));
        RECT rect{};
        GetWindowRect(p.panel.Control(IDC_DOLBY_LOGO), &rect);
        if (c.size.cx) {
            EXPECT_EQ(rect.right - rect.left, c.size.cx);
            EXPECT_EQ(rect.bottom - rect.top, c.size.cy);
        } else {
            // Without a logo the button keeps the size from the template, which is not known here,
            // so the test only rules out the logo's height.
            EXPECT_NE(rect.bottom - rect.top, 102);
        }
    }
}

TEST(HeadphoneDolbyTest, EachLevelShowsItsGroups) {
    const struct {
        int level;
        bool room, pliix, bass;
        LONG top;
    } cases[] = {
        {1, true, true, false, 30},
        {2, false, false, false, 90},
        {5, false, false, true, 30},
    };
    // All three jacks count as confirmed here, since the panel gets no list. At level 5 this page
    // still shows the bass group, where the speakers' page with the same jacks shows Pro Logic.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        DolbyPanel p(c.level);
        ASSERT_TRUE(p.Open(PageIndex::HeadphoneDolby));
        EXPECT_TRUE(p.Shown(IDC_DOLBY_HP_VIRTUALIZER));
        EXPECT_EQ(p.Top(IDC_DOLBY_HP_VIRTUALIZER), c.top);
        for (UINT id : {IDC_DOLBY_HP_ROOM, IDC_DOLBY_HP_ROOM_TXT})
            EXPECT_EQ(p.Shown(id), c.room) << id;
        for (UINT id :
             {IDC_DOLBY_PLIIX_ENABLE, IDC_DOLBY_PLIIX_MODE, IDC_DOLBY_PLIIX_PANORAMA, IDC_DOLBY_PLIIX_WIDTH})
            EXPECT_EQ(p.Shown(id), c.pliix) << id;
        for (UINT id : {IDC_DOLBY_BASS_ENABLE, IDC_DOLBY_BASS_BOOST, IDC_DOLBY_HP_BOOST_TXT})
            EXPECT_EQ(p.Shown(id), c.bass) << id;
        EXPECT_EQ(p.Sets(), Calls{});
    }
}

// --- Switching ----------------------------------------------------------------------------------

TEST(SpeakerDolbyTest, TheVirtualiserSwitchesProLogicWithItAndStays) {
    DolbyPanel p(2);
    ASSERT_TRUE(p.Open(PageIndex::SpeakerDolby));
    ASSERT_TRUE(p.Checked(IDC_DOLBY_SPEAKER_VIRTUALIZER));  // the machine starts with it on

    p.panel.Click(IDC_DOLBY_SPEAKER_VIRTUALIZER);
    EXPECT_EQ(p.Sets(), VirtualizerOff(kSpeakers));
    p.panel.ClearCalls();
    p.panel.Click(IDC_DOLBY_SPEAKER_VIRTUALIZER);
    EXPECT_EQ(p.Sets(), VirtualizerOn(kSpeakers));
    // The third click leaves the virtualiser off, the opposite of how the machine starts, so an
    // unchecked box after the restart can only come from the stored setting.
    p.panel.Click(IDC_DOLBY_SPEAKER_VIRTUALIZER);

    ASSERT_TRUE(p.panel.Reopen());
    ASSERT_TRUE(p.panel.GoTo(NavTab::Playback, PageIndex::SpeakerDolby));
    EXPECT_FALSE(p.Checked(IDC_DOLBY_SPEAKER_VIRTUALIZER));
}

TEST(SpeakerDolbyTest, ProLogicOptionsReachTheDriverAndMovieGreysTheMusicOptions) {
    DolbyPanel p(1);
    ASSERT_TRUE(p.Open(PageIndex::SpeakerDolby));
    // The machine's defaults: Music, dimension "0", centre width 3.
    ASSERT_TRUE(p.Checked(IDC_DOLBY_PLIIX_ENABLE));
    ASSERT_EQ(p.Selected(IDC_DOLBY_PLIIX_MODE), 0);
    ASSERT_EQ(p.Selected(IDC_DOLBY_PLIIX_DIMENSION), 3);

    p.panel.Choose(IDC_DOLBY_PLIIX_DIMENSION, 6);
    p.panel.Click(IDC_DOLBY_PLIIX_PANORAMA);
    // Each change sends all four values, not just the one that moved. The dimension goes to 6
    // while the panorama is still 1; the click then clears the panorama and repeats the 6.
    EXPECT_EQ(p.Sets(), PLIIx(kSpeakers, 1, 1, 6, 3) + PLIIx(kSpeakers, 1, 0, 6, 3));
    p.panel.ClearCalls();

    p.panel.Choose(IDC_DOLBY_PLIIX_MODE, 1);
    // List position 1 is Movie and goes out as mode 2, as position 0, Music, goes out as 1: mode 0
    // is kept for off.
    EXPECT_EQ(p.Sets(), PLIIx(kSpeakers, 2, 0, 6, 3));
    p.Paint();
    EXPECT_TRUE(p.Enabled(IDC_DOLBY_PLIIX_MODE));
    for (UINT id : {IDC_DOLBY_PLIIX_DIMENSION, IDC_DOLBY_PLIIX_WIDTH, IDC_DOLBY_PLIIX_PANORAMA})
        EXPECT_FALSE(p.Enabled(id)) << id;

    ASSERT_TRUE(p.panel.Reopen());
    ASSERT_TRUE(p.panel.GoTo(NavTab::Playback, PageIndex::SpeakerDolby));
    EXPECT_EQ(p.Selected(IDC_DOLBY_PLIIX_MODE), 1);
    EXPECT_EQ(p.Selected(IDC_DOLBY_PLIIX_DIMENSION), 6);
    EXPECT_FALSE(p.Checked(IDC_DOLBY_PLIIX_PANORAMA));

    p.panel.ClearCalls();
    p.panel.Click(IDC_DOLBY_PLIIX_ENABLE);
    // Switching off changes the mode to 0 and sends the options as they stand, so the dimension of
    // 6 and the width of 3 are still there when it is switched on again.
    EXPECT_EQ(p.Sets(), PLIIx(kSpeakers, 0, 0, 6, 3));
    p.Paint();
    EXPECT_FALSE(p.Enabled(IDC_DOLBY_PLIIX_MODE));
}

TEST(SpeakerDolbyTest, AListWithoutASelectionSendsNothingForItsValue) {
    DolbyPanel p(1);
    ASSERT_TRUE(p.Open(PageIndex::SpeakerDolby));
    // CB_SETCURSEL does not notify the parent, so clearing the two lists sends nothing. The choice
    // in the width list below is what sets off the calls, and the dimension's call is absent from
    // them.
    SendMessageW(p.panel.Control(IDC_DOLBY_PLIIX_DIMENSION), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageW(p.panel.Control(IDC_DOLBY_PLIIX_MODE), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    p.panel.Choose(IDC_DOLBY_PLIIX_WIDTH, 5);
    // A mode list without a selection still counts as Movie.
    EXPECT_EQ(p.Sets(), (Calls{L"DolbyMSCtrls::DPLIIxSetPLIIxMode 0x10001 0x2",
                               L"DolbyMSCtrls::SetPLIIxPanorama 0x10001 0x1",
                               L"DolbyMSCtrls::SetPLIIxCenterWidth 0x10001 0x5"}));
}

TEST(SpeakerDolbyTest, AnUnknownDriverModeShowsProLogicOffWithMusic) {
    DolbyPanel p(1);
    // The modes that the page sends are 0, 1 and 2. For a 3 it must fall back to a definite state:
    // the box clear and the list on its first entry, not without a selection.
    p.panel.Sim().SetReturnValue(L"DolbyMSCtrls::DPLIIxGetPLIIxMode", 3);
    ASSERT_TRUE(p.Open(PageIndex::SpeakerDolby));
    EXPECT_FALSE(p.Checked(IDC_DOLBY_PLIIX_ENABLE));
    EXPECT_EQ(p.Selected(IDC_DOLBY_PLIIX_MODE), 0);
}

TEST(SpeakerDolbyTest, AtTheSecondHomeTheaterLevelProLogicSwitchesTheVirtualiserFirst) {
    DolbyPanel p(5);
    ASSERT_TRUE(p.Open(PageIndex::SpeakerDolby));
    ASSERT_TRUE(p.Checked(IDC_DOLBY_PLIIX_ENABLE));
    // The first click switches off and the second on. VirtualizerOn ends by setting mode 2 and the
    // values after it set mode 1, so the order decides the result: the other way round, the driver
    // would be left in Movie while the list shows Music.
    p.panel.Click(IDC_DOLBY_PLIIX_ENABLE);
    p.panel.Click(IDC_DOLBY_PLIIX_ENABLE);
    // The mode list stands at Music, which the Pro Logic IIx values send last.
    EXPECT_EQ(p.Sets(), VirtualizerOff(kSpeakers) + PLIIx(kSpeakers, 0, 1, 3, 3) + VirtualizerOn(kSpeakers) +
                            PLIIx(kSpeakers, 1, 1, 3, 3));
}

TEST(SpeakerDolbyTest, NaturalBassSwitchesWithItsBoostAndTheBoostGreysWithIt) {
    // With no jack confirmed, level 5 shows the bass group on the speakers' page.
    DolbyPanel p(5, {});
    p.panel.Sim().SetReturnValue(L"BassMgrHDA2::get_BassBoostDb", 2);
    ASSERT_TRUE(p.Open(PageIndex::SpeakerDolby));
    ASSERT_TRUE(p.Shown(IDC_DOLBY_BASS_ENABLE));
    EXPECT_TRUE(p.Checked(IDC_DOLBY_BASS_ENABLE));
    EXPECT_EQ(p.Selected(IDC_DOLBY_BASS_BOOST), 2);  // the item "3"
    // The fixed answer has served for the opening. From here the driver must answer with what was
    // last sent, or the switch at the end would read 2 and not the 6 chosen below.
    p.panel.Sim().ClearReturnValue(L"BassMgrHDA2::get_BassBoostDb");

    p.panel.Click(IDC_DOLBY_BASS_ENABLE);
    p.panel.Choose(IDC_DOLBY_BASS_BOOST, 6);
    EXPECT_EQ(
        p.Sets(),
        (Calls{L"BassMgrHDA2::put_Bypass 0x10001 0x2 0x1", L"BassMgrHDA2::put_BassBoostDb 0x10001 0x2 2",
               L"BassMgrHDA2::put_Bypass 0x10001 0x2 0x1", L"BassMgrHDA2::put_BassBoostDb 0x10001 0x2 6"}));
    p.Paint();
    EXPECT_FALSE(p.Enabled(IDC_DOLBY_BASS_BOOST));

    // Without a chosen step the driver's own goes back with the switch.
    SendMessageW(p.panel.Control(IDC_DOLBY_BASS_BOOST), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // Cleared after the selection is removed, so the two calls below belong to the click. The
    // bypass is the reverse of the box, so switching the bass on sends 0x0.
    p.panel.ClearCalls();
    p.panel.Click(IDC_DOLBY_BASS_ENABLE);
    EXPECT_EQ(p.Sets(), (Calls{L"BassMgrHDA2::put_Bypass 0x10001 0x2 0x0",
                               L"BassMgrHDA2::put_BassBoostDb 0x10001 0x2 6"}));
    p.Paint();
    EXPECT_TRUE(p.Enabled(IDC_DOLBY_BASS_BOOST));

    ASSERT_TRUE(p.panel.Reopen());
    ASSERT_TRUE(p.panel.GoTo(NavTab::Playback, PageIndex::SpeakerDolby));
    EXPECT_TRUE(p.Checked(IDC_DOLBY_BASS_ENABLE));
    EXPECT_EQ(p.Selected(IDC_DOLBY_BASS_BOOST), 6);
}

TEST(HeadphoneDolbyTest, TheVirtualiserSwitchesProLogicWithItAndGreysTheRoom) {
    DolbyPanel p(1);
    ASSERT_TRUE(p.Open(PageIndex::HeadphoneDolby));
    ASSERT_TRUE(p.Checked(IDC_DOLBY_HP_VIRTUALIZER));
    p.panel.Click(IDC_DOLBY_HP_VIRTUALIZER);
    EXPECT_EQ(p.Sets(), VirtualizerOff(kHeadphones));
    p.Paint();
    EXPECT_FALSE(p.Enabled(IDC_DOLBY_HP_ROOM));
    EXPECT_FALSE(p.Enabled(IDC_DOLBY_HP_ROOM_TXT));

    // The second half starts from a stored "off", so the click has to send the full switching-on
    // sequence and the paint after it has to enable the room controls again.
    ASSERT_TRUE(p.panel.Reopen());
    ASSERT_TRUE(p.panel.GoTo(NavTab::Playback, PageIndex::HeadphoneDolby));
    EXPECT_FALSE(p.Checked(IDC_DOLBY_HP_VIRTUALIZER));
    p.panel.ClearCalls();
    p.panel.Click(IDC_DOLBY_HP_VIRTUALIZER);
    EXPECT_EQ(p.Sets(), VirtualizerOn(kHeadphones));
    p.Paint();
    EXPECT_TRUE(p.Enabled(IDC_DOLBY_HP_ROOM));
}

// --- The digital output -------------------------------------------------------------------------

WORD CurrentTag(test::Panel& panel) {
    // The record starts zeroed, so a read that fails gives tag 0 and cannot pass for Dolby
    // Digital.
    FormatRecord format{};
    panel.App().GetSpdifFormat(kDigitalOut, format);
    return format.Format.wFormatTag;
}

TEST(SpdifOutDolbyTest, DolbyDigitalIsTheOutputFormatAndStays) {
    DolbyPanel p(2);
    ASSERT_TRUE(p.Open(PageIndex::SpdifOutDolby));
    EXPECT_EQ(p.Sets(), Calls{});
    EXPECT_FALSE(p.Checked(IDC_DOLBY_DIGITAL_ENABLE));
    EXPECT_EQ(p.Top(IDC_DOLBY_DIGITAL_ENABLE), 90);
    for (UINT id : {IDC_DOLBY_PLIIX_ENABLE, IDC_DOLBY_PLIIX_MODE, IDC_DOLBY_PLIIX_PANORAMA,
                    IDC_DOLBY_BASS_ENABLE, IDC_DOLBY_BASS_BOOST})
        EXPECT_FALSE(p.Shown(id)) << id;

    // The desktop's list ends with its one Dolby Digital format.
    p.panel.Click(IDC_DOLBY_DIGITAL_ENABLE);
    EXPECT_EQ(p.Sets(), Calls{L"DeviceCtrl::SetDeviceFormat 0x10003 [40 bytes] 0x0"});
    // The recorded call shows only the size of the record, so the format is read back. Tag 0x92 is
    // WAVE_FORMAT_DOLBY_AC3_SPDIF.
    EXPECT_EQ(CurrentTag(p.panel), 0x92);
    EXPECT_TRUE(p.Checked(IDC_DOLBY_DIGITAL_ENABLE));

    ASSERT_TRUE(p.panel.Reopen());
    ASSERT_TRUE(p.panel.GoTo(NavTab::Playback, PageIndex::SpdifOutDolby));
    EXPECT_TRUE(p.Checked(IDC_DOLBY_DIGITAL_ENABLE));
    // There is no separate "off" for Dolby Digital: clearing the box has to choose another format,
    // and 44100 Hz shows that the first in the list was taken.
    p.panel.Click(IDC_DOLBY_DIGITAL_ENABLE);
    FormatRecord format{};
    p.panel.App().GetSpdifFormat(kDigitalOut, format);
    EXPECT_EQ(format.Format.nSamplesPerSec, 44100u);  // the list's first
    EXPECT_FALSE(p.Checked(IDC_DOLBY_DIGITAL_ENABLE));
}

TEST(SpdifOutDolbyTest, WithoutAFormatListNothingIsSentAndTheBoxShowsTheFormatInUse) {
    DolbyPanel p(2);
    ASSERT_TRUE(p.Open(PageIndex::SpdifOutDolby));
    // Set after the page has opened, so the page itself is built normally and the click is what
    // meets the missing list. The box must then return to clear, because the format in use has not
    // changed.
    p.panel.Sim().FailMethod(L"DeviceCtrl::GetSupportedFormats", E_FAIL);
    p.panel.Click(IDC_DOLBY_DIGITAL_ENABLE);
    EXPECT_EQ(p.Sets(), Calls{});
    EXPECT_FALSE(p.Checked(IDC_DOLBY_DIGITAL_ENABLE));
}

}  // namespace
}  // namespace zelk
