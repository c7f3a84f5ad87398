/*
 * Checks the XML reader, the UTF-8 conversion and the bounded file read. The XML tests share a
 * fixture that holds a COM apartment; the others need none. Refusals matter as much as results
 * here: a document that is malformed, declares a DTD or nests too deeply must give no document at
 * all.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Com.h"
#include "platform/File.h"
#include "platform/Xml.h"

namespace zelk {
namespace {

class XmlTest : public testing::Test {
    // A member of the fixture, so the apartment outlives the documents that a test body holds.
    ComApartment m_com;
};

TEST_F(XmlTest, ReadsElementsTextsAndAttributes) {
    const auto document =
        XmlDocument::Parse(L"\xFEFF<root><a name=\"one\">1</a><!-- note --><b>2</b>text<a>3</a></root>");
    ASSERT_TRUE(document);
    const XmlElement root = document->Root();
    EXPECT_EQ(root.Tag(), L"root");
    // The elements a, b and a count; the comment and the loose text do not.
    ASSERT_EQ(root.Children().size(), 3u);
    const auto named = root.Children(L"a");
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].Text(), L"1");
    EXPECT_EQ(named[0].Attribute(L"name"), L"one");
    EXPECT_FALSE(named[1].Attribute(L"name"));
    EXPECT_EQ(named[1].Text(), L"3");
    EXPECT_TRUE(root.Children(L"A").empty());  // tags are compared exactly
}

// Nested(2) gives <e><e></e></e>.
std::wstring Nested(int depth) {
    std::wstring text;
    for (int i = 0; i < depth; ++i)
        text += L"<e>";
    for (int i = 0; i < depth; ++i)
        text += L"</e>";
    return text;
}

TEST_F(XmlTest, RefusesWhatIsNoPlainDocument) {
    // A failure prints the index in this list, counted from 0: case 2 is the entity declared
    // inside the document.
    const std::wstring refused[] = {
        L"",
        L"\xFEFF",
        L"<!DOCTYPE r [<!ENTITY x \"boom\">]><r>&x;</r>",
        L"<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"r.dtd\"><r/>",
        L"<r><a>1</a><b>",
        L"<r>",
        L"just text",
        std::wstring(L"\x0001\x0002\xFFFD<\x0000", 5),
        Nested(XmlDocument::kMaxDepth + 1),
        Nested(5000),
    };
    for (size_t i = 0; i < std::size(refused); ++i)
        EXPECT_FALSE(XmlDocument::Parse(refused[i])) << "case " << i;
    // The limit itself is still accepted; one level more is refused above.
    EXPECT_TRUE(XmlDocument::Parse(Nested(XmlDocument::kMaxDepth)));
}

TEST(Utf8ToWide, DropsTheByteOrderMarkAndEndsAtAZero) {
    // The three bytes of the mark vanish, and C3 A9 becomes the single character U+00E9.
    EXPECT_EQ(Utf8ToWide("\xEF\xBB\xBF<r>\xC3\xA9</r>"), L"<r>\u00E9</r>");
    EXPECT_EQ(Utf8ToWide(std::string("ab\0cd", 5)), L"ab");
    // FF cannot occur in UTF-8 and turns into the replacement character; the conversion goes on.
    EXPECT_EQ(Utf8ToWide("a\xFF"), L"a\xFFFD");
    EXPECT_EQ(Utf8ToWide(""), L"");
}

TEST(ReadWholeFile, KeepsToItsBound) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"zelk-read-test.bin";
    // Opened without sharing, so it must be closed before ReadWholeFile can open it.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "12345", 5, &written, nullptr);
    CloseHandle(file);

    std::string bytes;
    EXPECT_EQ(ReadWholeFile(path, 5, bytes), FileRead::Done);
    EXPECT_EQ(bytes, "12345");
    // Five bytes exceed a bound of 4, and the text left from the previous read must be cleared.
    EXPECT_EQ(ReadWholeFile(path, 4, bytes), FileRead::TooLarge);
    EXPECT_TRUE(bytes.empty());
    DeleteFileW(path.c_str());
    EXPECT_EQ(ReadWholeFile(path, 5, bytes), FileRead::CannotOpen);
    EXPECT_FALSE(FileExists(path));
    // A folder exists but does not count as a file.
    EXPECT_FALSE(FileExists(folder));
}

}  // namespace
}  // namespace zelk
