// A fault inside a window procedure must fail the test that caused it, although the window manager
// may swallow it: the test program is run again on a test that faults and must end with the fault code.
#include <gtest/gtest.h>

#include <string>

#include "platform/Controls.h"
#include "platform/Format.h"
#include "platform/Owner.h"

namespace zelk {
namespace {

// The exit code with which the test programs' fault trap ends the process.
constexpr DWORD kFaultExitCode = 0xFA;
constexpr DWORD kChildTimeoutMs = 30000;

class FaultingLabel : public CStatic {
  public:
    FaultingLabel() { On(WM_SIZE, &FaultingLabel::OnSize); }

  private:
    void OnSize() {
        volatile int* nowhere = m_nowhere;
        *nowhere = 1;
    }
    int* m_nowhere = nullptr;
};

// Run only by the test below, in a program of its own.
TEST(WindowFault, DISABLED_WritesThroughNullInsideSize) {
    FaultingLabel label;
    ASSERT_TRUE(label.Create(L"", WS_POPUP, {0, 0, 40, 20}, nullptr, 0));
    label.SetWindowPos(nullptr, 0, 0, 80, 30, SWP_NOMOVE | SWP_NOZORDER);
}

struct ChildRun {
    DWORD exitCode = 0;
    std::string output;
};

// Runs this program again on one test, with its output on a pipe.
ChildRun RunThisProgramOn(const wchar_t* filter) {
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring command =
        Format(L"\"%s\" --gtest_also_run_disabled_tests --gtest_filter=%s", program, filter);

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    KernelHandle reading, writing;
    EXPECT_TRUE(CreatePipe(reading.Put(), writing.Put(), &inherit, 0));
    SetHandleInformation(reading.Get(), HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writing.Get();
    startup.hStdError = writing.Get();
    PROCESS_INFORMATION process{};
    ChildRun run;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        ADD_FAILURE() << "the test program could not be started again";
        return run;
    }
    const KernelHandle child(process.hProcess);
    const KernelHandle thread(process.hThread);
    writing.Reset();

    char buffer[512];
    DWORD got = 0;
    while (ReadFile(reading.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        run.output.append(buffer, got);
    EXPECT_EQ(WaitForSingleObject(child.Get(), kChildTimeoutMs), WAIT_OBJECT_0);
    GetExitCodeProcess(child.Get(), &run.exitCode);
    return run;
}

TEST(WindowFault, AFaultInsideAWindowProcedureEndsTheProgramWithTheFaultCode) {
    const ChildRun run = RunThisProgramOn(L"WindowFault.DISABLED_WritesThroughNullInsideSize");
    EXPECT_EQ(run.exitCode, kFaultExitCode);
    EXPECT_NE(run.output.find("FAULT"), std::string::npos) << "the trap names the fault";
}

}  // namespace
}  // namespace zelk
