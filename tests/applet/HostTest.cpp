// Loads the built applet as the Control Panel host does and talks to it through CPlApplet alone.
#include <windows.h>
#include <cpl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/driver/Interfaces.h"
#include "core/driver/Service.h"
#include "platform/Com.h"
#include "platform/Owner.h"
#include "platform/Window.h"
#include "tests/support/DebugOutput.h"
#include "tests/support/Paths.h"
#include "tests/support/Simulator.h"

namespace zelk {
namespace {

constexpr UINT kStartWindow = 10;
constexpr UINT kUnknownMessage = 99;
constexpr size_t kNewInquireSize = 476;

// Closes the panel's window as a user would, from a timer of the thread whose message loop runs it.
BOOL CALLBACK CloseIfPanel(HWND window, LPARAM) {
    if (IsWindowVisible(window) && WindowText(window) == L"Zelk Audio Manager")
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
}
void CALLBACK ClosePanel(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), CloseIfPanel, 0);
}
constexpr UINT kCloseCheckMs = 200;

class HostTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_simulator.Loaded());
        ASSERT_EQ(m_simulator.ResetMachine(), S_OK);
    }

    void Load() {
        m_applet.Reset(LoadLibraryW(test::BinFile(L"zelkcpl.cpl").c_str()));
        ASSERT_TRUE(m_applet);
        m_entry =
            reinterpret_cast<APPLET_PROC>(reinterpret_cast<void*>(GetProcAddress(m_applet, "CPlApplet")));
        ASSERT_NE(m_entry, nullptr);
    }
    void Unload() {
        m_entry = nullptr;
        m_applet.Reset();
    }

    LONG Send(UINT message, LPARAM first = 0, LPARAM second = 0) {
        return m_entry(GetDesktopWindow(), message, first, second);
    }

    // Stores a value as the service would, through a storage object of the test's own.
    void Store(driver::Scope scope, driver::Kind kind, const wchar_t* name, DWORD value) {
        ComPtr<driver::IStorageCtrl> storage;
        ASSERT_EQ(storage.CreateInstance(driver::kRegCtrl.clsid), S_OK);
        const Bstr valueName = MakeBstr(name);
        ASSERT_EQ(storage->SetStorageInteger(static_cast<DWORD>(scope), static_cast<DWORD>(kind), nullptr,
                                             valueName, value),
                  S_OK);
    }

    WORD AppletLanguage() const {
        using GetLanguage = WORD(WINAPI*)();
        const auto get = reinterpret_cast<GetLanguage>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"Lorvang64.dll"), "LocalizeGetLangID")));
        return get ? get() : 0;
    }

    const ComApartment m_apartment;
    test::Simulator m_simulator;
    ModuleHandle m_applet;
    APPLET_PROC m_entry = nullptr;
};

TEST_F(HostTest, AnswersEachMessage) {
    Load();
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

    // A host that gets 0 for message 10 sends CPL_DBLCLK as well, opening the panel twice. Each opening
    // runs the window until it is closed.
    const UINT_PTR closer = SetTimer(nullptr, 0, kCloseCheckMs, ClosePanel);
    EXPECT_EQ(Send(kStartWindow), 1);
    EXPECT_EQ(Send(CPL_DBLCLK), 0);
    KillTimer(nullptr, closer);
    EXPECT_EQ(Send(CPL_EXIT), 0);
}

// The applet holds the storage object from the host's first message to CPL_EXIT, and nothing after that.
TEST_F(HostTest, LeavesNoComObjectBehindWithAndWithoutStorage) {
    for (const bool storage : {true, false}) {
        SCOPED_TRACE(storage ? "with storage" : "without storage");
        m_simulator.RemoveComponent(L"RegCtrl", !storage);
        m_simulator.ClearCalls();
        Load();
        EXPECT_EQ(m_simulator.LiveObjects(), 0);
        EXPECT_EQ(Send(CPL_INIT), 1);
        EXPECT_EQ(m_simulator.LiveObjects(), storage ? 1 : 0);
        NEWCPLINFOW info{};
        EXPECT_EQ(Send(CPL_NEWINQUIRE, 0, reinterpret_cast<LPARAM>(&info)), 0);
        const IconHandle icon(info.hIcon);
        EXPECT_STREQ(info.szName, L"Zelk Audio Manager");
        EXPECT_EQ(Send(CPL_EXIT), 0);
        EXPECT_EQ(m_simulator.LiveObjects(), 0);
        Unload();

        // Only the language is asked for, and only from a storage that is there.
        const auto calls = m_simulator.Calls();
        if (storage)
            EXPECT_EQ(calls,
                      std::vector<std::wstring>{L"RegCtrl::GetStorageInteger 0x0 0x4 null \"Config_Lang\""});
        else
            EXPECT_TRUE(calls.empty());
    }
}

// Loading and freeing the library, with no message between, runs under the loader lock alone: it must
// neither start COM on the loading thread nor create or call anything of the driver's.
TEST_F(HostTest, LoadingAndFreeingAloneStartsNoComAndCallsNothing) {
    m_simulator.ClearCalls();
    HRESULT apartment = E_FAIL;
    LONG alive = -1;
    std::thread loader([&] {
        Load();
        alive = m_simulator.LiveObjects();
        apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (SUCCEEDED(apartment)) CoUninitialize();
        Unload();
    });
    loader.join();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(apartment, S_OK) << "the library started COM on the thread that loaded it";
    EXPECT_TRUE(m_simulator.Calls().empty());
    EXPECT_EQ(m_simulator.LiveObjects(), 0);
}

TEST_F(HostTest, AppliesTheStoredLanguageOnlyWhenOneIsSet) {
    constexpr WORD kGerman = 0x407, kLibraryChoice = 0x409;
    for (const DWORD stored : {DWORD{0}, DWORD{kGerman}}) {
        Store(driver::Scope::Shared, driver::Kind::Word, L"Config_Lang", stored);
        Load();
        NEWCPLINFOW info{};
        Send(CPL_NEWINQUIRE, 0, reinterpret_cast<LPARAM>(&info));
        const IconHandle icon(info.hIcon);
        EXPECT_EQ(AppletLanguage(), stored ? kGerman : kLibraryChoice);
        Send(CPL_EXIT);
        Unload();
    }
}

// With logging on, a whole opening and closing as the host drives it reads as one text a line, each
// text as the applet gives it.
TEST_F(HostTest, TheStartUpAndShutdownTraceIsOneTextALine) {
    Store(driver::Scope::Machine, driver::Kind::Word, L"DefDebug", 1);
    test::DebugOutput output;
    ASSERT_TRUE(output.Ready());
    Load();
    Send(CPL_INIT);
    const UINT_PTR closer = SetTimer(nullptr, 0, kCloseCheckMs, ClosePanel);
    EXPECT_EQ(Send(CPL_DBLCLK), 0);
    KillTimer(nullptr, closer);
    Send(CPL_STOP);
    Send(CPL_EXIT);
    Unload();

    std::string trace;
    for (const std::string& text : output.Flush())
        trace += text;
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = trace.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(trace.substr(start, end - start));
    EXPECT_TRUE(trace.ends_with('\n'));
    for (const std::string& line : lines)
        EXPECT_TRUE(line.starts_with("ZELKCPL: ") && line.find("ZELKCPL:", 1) == std::string::npos) << line;
    for (const char* text :
         {" Connected to DeviceCtrl COM interface", " Connected to EventManager COM interface",
          " Connected to PortConfig COM interface.", " Connected to SpkrNod2 COM interface.",
          " Released DeviceCtrl COM interface", " Released ImputMonitor COM interface.",
          " Released PortConfig COM interface."}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("ZELKCPL: ") + text), lines.end())
            << text;
    }
}

}  // namespace
}  // namespace zelk
