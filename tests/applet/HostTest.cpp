// Loads the built applet as the Control Panel host does and talks to it through CPlApplet alone.
#include <windows.h>
#include <cpl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/Owner.h"
#include "tests/support/Paths.h"

namespace zelk {
namespace {

constexpr UINT kStartWindow = 10;
constexpr UINT kUnknownMessage = 99;
constexpr size_t kNewInquireSize = 476;

class HostTest : public testing::Test {
  protected:
    void SetUp() override {
        m_applet.Reset(LoadLibraryW(test::BinFile(L"zelkcpl.cpl").c_str()));
        ASSERT_TRUE(m_applet);
        m_entry =
            reinterpret_cast<APPLET_PROC>(reinterpret_cast<void*>(GetProcAddress(m_applet, "CPlApplet")));
        ASSERT_NE(m_entry, nullptr);
    }

    LONG Send(UINT message, LPARAM first = 0, LPARAM second = 0) {
        return m_entry(GetDesktopWindow(), message, first, second);
    }

    ModuleHandle m_applet;
    APPLET_PROC m_entry = nullptr;
};

TEST_F(HostTest, AnswersEachMessage) {
    EXPECT_EQ(Send(CPL_INIT), 1);
    EXPECT_EQ(Send(CPL_GETCOUNT), 1);
    EXPECT_EQ(Send(CPL_SELECT), 1);
    EXPECT_EQ(Send(CPL_STOP), 1);
    EXPECT_EQ(Send(kUnknownMessage), 1);

    CPLINFO info;
    std::memset(&info, 0xCC, sizeof info);
    EXPECT_EQ(Send(CPL_INQUIRE, 0, reinterpret_cast<LPARAM>(&info)), 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&info);
    EXPECT_EQ(sizeof info, 20u);
    EXPECT_TRUE(std::all_of(bytes, bytes + sizeof info, [](unsigned char b) { return b == 0; }));

    NEWCPLINFOW newInfo;
    std::memset(&newInfo, 0xCC, sizeof newInfo);
    EXPECT_EQ(Send(CPL_NEWINQUIRE, 0, reinterpret_cast<LPARAM>(&newInfo)), 0);
    // The record is packed: read its fields by value, never through a reference.
    const DWORD size = newInfo.dwSize, flags = newInfo.dwFlags, helpContext = newInfo.dwHelpContext;
    const LONG_PTR data = newInfo.lData;
    const HICON appletIcon = newInfo.hIcon;
    EXPECT_EQ(sizeof newInfo, kNewInquireSize);
    EXPECT_EQ(size, kNewInquireSize);
    EXPECT_EQ(flags | helpContext, 0u);
    EXPECT_EQ(data, 0);
    ASSERT_NE(appletIcon, nullptr);
    const IconHandle ownedIcon(appletIcon);
    ICONINFO icon{};
    ASSERT_TRUE(GetIconInfo(appletIcon, &icon));
    const GdiBitmap color(icon.hbmColor), mask(icon.hbmMask);
    BITMAP picture{};
    GetObjectW(color ? color.Get() : mask.Get(), sizeof picture, &picture);
    EXPECT_EQ(picture.bmWidth, 128);
    EXPECT_STREQ(newInfo.szName, L"Zelk Audio Manager");
    EXPECT_STREQ(newInfo.szInfo, L"Set up speakers, jacks, levels, the equalizer and microphones.");
    EXPECT_STREQ(newInfo.szHelpFile, L"");

    // A host that gets 0 for message 10 sends CPL_DBLCLK as well, opening the panel twice.
    EXPECT_EQ(Send(kStartWindow), 1);
    EXPECT_EQ(Send(CPL_DBLCLK), 0);
    EXPECT_EQ(Send(CPL_EXIT), 0);
}

}  // namespace
}  // namespace zelk
