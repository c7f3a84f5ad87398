/*
 * Checks how skin texts become numbers, how a skin file fills the application's m_skin records,
 * and how those records trade values with the theme levels. Files are written to a temporary
 * folder, loaded with LoadSkin and judged by its result and by the records. Whole records are
 * compared where a file must not touch more than it names. The last test feeds randomly damaged
 * files through the same path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "core/App.h"
#include "core/Log.h"
#include "core/Skin.h"
#include "tests/core/TempFolder.h"
#include "tests/support/DebugOutput.h"
#include "tests/support/Paths.h"

namespace zelk {
namespace {

TEST(ParseHexValue, ReadsColourTexts) {
    // Digits are hex with or without a prefix, so "255" gives 0x255. Reading stops at the first
    // character that does not fit: "12zz" gives 0x12 and "00ff0x" gives 0xFF0. A text without
    // digits gives 0.
    const std::pair<const wchar_t*, DWORD> cases[] = {
        {L"0x0000ff", 0x0000FF},
        {L"ff", 0xFF},
        {L"0X00FF00", 0xFF00},
        {L"255", 0x255},
        {L"", 0},
        {L"0x", 0},
        {L"zz", 0},
        {L"12zz", 0x12},
        {L"00ff0x", 0xFF0},
        {L"fffffffff", 0xFFFFFFFF},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseHexValue(text), value) << text;
}

TEST(ParseSkinNumber, ReadsDecimalTexts) {
    // Leading spaces and one sign are accepted, but a space after the sign leaves no number, so "-
    // 4" gives 0. Values beyond 32 bits stop at the nearest limit instead of wrapping.
    const std::pair<const wchar_t*, int32_t> cases[] = {
        {L" 12", 12},
        {L"-3x", -3},
        {L"+7", 7},
        {L"abc", 0},
        {L"", 0},
        {L"- 4", 0},
        {L"99999999999", INT32_MAX},
        {L"-99999999999", INT32_MIN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseSkinNumber(text), value) << text;
}

class SkinTest : public testing::Test {
  protected:
    CZelkCPLApp app;
    test::TempFolder folder;
};

// Holds cases that must leave no trace beside those that must: a panel of another name, a control
// with nothing but an ID, and IDs just outside the records. In "texts" the X stands before the ID
// and is not stored. The panel's name differs in case from the one in the other tests and still
// matches.
constexpr char kSkin[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<RIDUZARE>
  <PANEL name="other"><BACKGROUND>not-ours.png</BACKGROUND></PANEL>
  <PANEL name="zelkCPL">
    <TITLE>t</TITLE>
    <BACKGROUND>back.png</BACKGROUND>
    <CONTROL name="texts"><X>5</X><ID>8</ID><C1>0x0000ff</C1><C2>ff</C2><C3>255</C3><C4 r="300" g="0" b="0"/></CONTROL>
    <CONTROL name="only id"><ID>9</ID></CONTROL>
    <CONTROL name="far"><ID>26</ID><C1>1</C1><ID>x</ID></CONTROL>
    <CONTROL name="below"><ID>-1</ID><C1>1</C1></CONTROL>
    <CONTROL name="jack"><ID>18</ID><IM1>jacks\green.png</IM1><IM2>C:\abs.png</IM2><A2> -12x</A2><W>+40</W></CONTROL>
    <OTHER>x</OTHER>
  </PANEL>
</RIDUZARE>)";

TEST_F(SkinTest, AppliesOurPanelsToTheRecords) {
    test::DebugOutput output;
    SetDebugLevel(1);
    const std::wstring path = folder.Write(L"skin.xml", kSkin);
    ASSERT_EQ(app.LoadSkin(path), SkinLoad::Parsed);

    // Starts from empty records, so a field not set below is expected to stay empty. Record 9 has
    // no entry: a control that brings only its ID does not even store its name.
    SkinElements expected{};
    expected[SkinId::Background].im[0] = folder.Path() + L"back.png";
    auto& texts = expected[SkinId::Texts];
    texts.name = L"texts";
    texts.c[0] = 0x0000FF;
    texts.c[1] = 0x0000FF;
    texts.c[2] = 0x255;
    // 300 is 0x12C. Its low byte 0x2C lands in red, the lowest byte of a COLORREF.
    texts.c[3] = 0x00002C;  // r 300 cut to 8 bits
    // ID 0 would be named "far": a record of an ID out of range is never touched.
    auto& jack = expected[SkinId::FirstJack + 3];
    // The file calls this record ID 18, so the first jack has ID 15. Tags count from 1 and the
    // arrays from 0: A2 is a[1].
    jack.name = L"jack";
    jack.im[0] = folder.Path() + L"jacks\\green.png";
    // The folder is put in front of an absolute path as well.
    jack.im[1] = folder.Path() + L"C:\\abs.png";
    jack.a[1] = -12;
    jack.w = 40;
    for (int id = 0; id < kSkinElementCount; ++id)
        EXPECT_TRUE(app.m_skin[id] == expected[id]) << "element " << id;

    // The log holds a line for other tags too, so the two lines are searched for and not compared
    // as a list.
    const auto lines = output.Flush();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "ZELKCPL: ParseSkin: control: texts, Tag: C1,  Data: 0x0000ff\n"),
              lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "ZELKCPL: ParseSkin: Panel: zelkCPL, Tag: TITLE,  Data: t\n"),
        lines.end());
}

std::string Deep(int depth) {
    // Deep(2) gives two nested panels inside the root. The text is well formed, so a large depth
    // is refused for its nesting alone.
    std::string text = "<RIDUZARE>";
    for (int i = 0; i < depth; ++i)
        text += "<PANEL name=\"ZELKCPL\">";
    for (int i = 0; i < depth; ++i)
        text += "</PANEL>";
    return text + "</RIDUZARE>";
}

TEST_F(SkinTest, BadFilesChangeNothing) {
    // Covers a document type with an entity, a file cut short, an empty one, a lone byte order
    // mark, binary data, deep nesting, a root in the wrong case and one byte too many. The binary
    // text contains zeros, so its length of 18 is given explicitly.
    const std::pair<std::string, int> files[] = {
        {"<!DOCTYPE RIDUZARE [<!ENTITY b \"x.png\">]><RIDUZARE><PANEL "
         "name=\"ZELKCPL\"><BACKGROUND>&b;</BACKGROUND>"
         "</PANEL></RIDUZARE>",
         SkinLoad::NotASkin},
        {"<RIDUZARE><PANEL name=\"ZELKCPL\"><BACKGROUND>x.png", SkinLoad::NotASkin},
        {"", SkinLoad::NotASkin},
        {"\xEF\xBB\xBF", SkinLoad::NotASkin},
        {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\xFE", 18), SkinLoad::NotASkin},
        {Deep(5000), SkinLoad::NotASkin},
        {"<riduzare><PANEL name=\"ZELKCPL\"><BACKGROUND>x.png</BACKGROUND></PANEL></riduzare>",
         SkinLoad::NotASkin},
        {std::string(kMaxSkinFileBytes + 1, ' '), SkinLoad::TooLarge},
    };
    // A value set beforehand also reveals a loader that clears the records before it refuses a
    // file.
    app.m_skin[SkinId::Background].im[0] = L"kept.png";
    const SkinElements before = app.m_skin;
    for (size_t i = 0; i < std::size(files); ++i) {
        const std::wstring path = folder.Write(L"bad" + std::to_wstring(i) + L".xml", files[i].first);
        EXPECT_EQ(app.LoadSkin(path), files[i].second) << "file " << i;
        EXPECT_TRUE(app.m_skin == before) << "file " << i;
    }
    EXPECT_EQ(app.LoadSkin(folder.Path() + L"missing.xml"), SkinLoad::CannotOpen);
    // A folder in place of a file gives the same answer as a missing file.
    EXPECT_EQ(app.LoadSkin(folder.Path()), SkinLoad::CannotOpen);
    EXPECT_TRUE(app.m_skin == before);
}

TEST_F(SkinTest, AcceptsAByteOrderMark) {
    const std::wstring path = folder.Write(
        L"bom.xml",
        "\xEF\xBB\xBF<RIDUZARE><PANEL name=\"ZELKCPL\"><BACKGROUND>b.png</BACKGROUND></PANEL></RIDUZARE>");
    EXPECT_EQ(app.LoadSkin(path), SkinLoad::Parsed);
    EXPECT_EQ(app.m_skin[SkinId::Background].im[0], folder.Path() + L"b.png");
}

TEST_F(SkinTest, TheExampleSkinLoads) {
    // Reads the example from the folder that BinFile points to, so changing these colours or the
    // slider value there means changing this test.
    ASSERT_EQ(app.LoadSkin(test::BinFile(L"skins\\example.xml")), SkinLoad::Parsed);
    EXPECT_EQ(app.m_skin[SkinId::Texts].c[0], 0xE0D8B0u);
    EXPECT_EQ(app.m_skin[SkinId::Texts].c[3], RGB(40, 40, 40));
    EXPECT_EQ(app.m_skin[SkinId::Sliders].a[0], 230);
}

TEST_F(SkinTest, RecordsCarryALevelThereAndBack) {
    ThemeLevel& machine = app.m_theme.m_machine;
    machine.values.treeTextColor2 = 0x010203;
    machine.values.groupStyle = 7;
    machine.images.recordOff = L"r-off.png";
    // Jack images do not follow the order of the records: slot 14 goes to record 24 and slot 10 to
    // record 25.
    machine.jackImages[14] = {L"white1.png", L"white2.png"};
    machine.jackImages[10] = {L"square1.png", L"square2.png"};
    // The brand's name and logo are kept in the configuration and not in a theme level, yet they
    // travel through the records too.
    app.m_config.Config_OemName = L"Brand";
    app.ApplyThemeToSkinSlots(SkinLevel::Machine);
    EXPECT_EQ(app.m_skin[SkinId::Tree].c[5], 0x010203u);
    EXPECT_EQ(app.m_skin[SkinId::GroupBoxes].a[0], 7);
    EXPECT_EQ(app.m_skin[SkinId::RecordTab].im[1], L"r-off.png");
    EXPECT_EQ(app.m_skin[24].im[1], L"white2.png");
    EXPECT_EQ(app.m_skin[25].im[0], L"square1.png");
    EXPECT_EQ(app.m_skin[SkinId::Brand].name, L"Brand");

    app.m_skin[SkinId::Texts].c[2] = 0x0A0B0C;
    app.m_skin[SkinId::Brand].im[0] = L"logo.png";
    // Writes the records as they now stand to the user level. It therefore receives the changed
    // colour and also the values that came from the machine level, such as treeTextColor2.
    app.StoreSkinSlotsToTheme(SkinLevel::User);
    const ThemeLevel& user = app.m_theme.m_user;
    EXPECT_EQ(user.values.navTextColor1, 0x0A0B0Cu);
    EXPECT_EQ(user.values.treeTextColor2, 0x010203u);
    EXPECT_EQ(user.images.recordOff, L"r-off.png");
    EXPECT_EQ(user.jackImages[14][0], L"white1.png");
    EXPECT_EQ(app.m_config.Config_OemLogo, L"logo.png");
    EXPECT_EQ(machine.values.navTextColor1, 0u);  // the other level is left alone
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

// Seeded mutations of a good skin file: bytes flipped, dropped, doubled and the file cut short. Each
// either parses or is refused as no skin; nothing else, and never a fault.
TEST_F(SkinTest, MutatedFilesParseOrAreRefused) {
    constexpr int kRounds = 200;
    // A fixed seed makes a failing round repeatable. The standard fixes the numbers of mt19937,
    // and taking remainders avoids distributions, whose results differ between libraries.
    constexpr unsigned kSeed = 20261229;
    std::mt19937 random(kSeed);
    const std::string good = kSkin;
    for (int round = 0; round < kRounds; ++round) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(random() % 8);
        // Stops once the text is empty, because the remainder by its size below would divide by
        // zero.
        for (int edit = 0; edit < edits && !text.empty(); ++edit) {
            const size_t at = random() % text.size();
            switch (random() % 4) {
                case 0:
                    text[at] = static_cast<char>(random() % 256);
                    break;
                case 1:
                    // Drops 1 to 16 characters; erase stops at the end of the text if fewer are
                    // left.
                    text.erase(at, 1 + random() % 16);
                    break;
                case 2:
                    // Doubles a piece of up to 64 characters in place. Eight edits add at most
                    // 512, so the file stays small.
                    text.insert(at, text.substr(at, 1 + random() % 64));
                    break;
                default:
                    // Cuts the file at the chosen place. At 0 nothing remains, which ends the
                    // edits of this round.
                    text.resize(at);
                    break;
            }
        }
        const std::wstring path = folder.Write(L"mutated.xml", text);
        const int result = app.LoadSkin(path);
        // CannotOpen and TooLarge count as failures here. The round number in the message,
        // together with the seed, leads back to the text that caused one.
        EXPECT_TRUE(result == SkinLoad::Parsed || result == SkinLoad::NotASkin)
            << "round " << round << ": " << result;
    }
}

}  // namespace
}  // namespace zelk
