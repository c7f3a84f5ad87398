// The main of every test program. A fault inside a window procedure can be swallowed by the window
// manager's own handler, so a vectored handler ends the process first: the test that caused it fails.
#include <windows.h>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

bool IsFault(DWORD code) {
    switch (code) {
        case EXCEPTION_ACCESS_VIOLATION:
        case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
        case EXCEPTION_DATATYPE_MISALIGNMENT:
        case EXCEPTION_ILLEGAL_INSTRUCTION:  // also what a failed run-time check traps with
        case EXCEPTION_IN_PAGE_ERROR:
        case EXCEPTION_INT_DIVIDE_BY_ZERO:
        case EXCEPTION_PRIV_INSTRUCTION:
        case EXCEPTION_STACK_OVERFLOW:
        case STATUS_HEAP_CORRUPTION:
        case STATUS_STACK_BUFFER_OVERRUN:
            return true;
        default:
            return false;
    }
}

LONG CALLBACK EndOnFault(EXCEPTION_POINTERS* info) {
    const auto* record = info->ExceptionRecord;
    if (!IsFault(record->ExceptionCode)) return EXCEPTION_CONTINUE_SEARCH;
    std::fprintf(stderr, "\nFAULT 0x%08lX at %p in test %s\n", record->ExceptionCode,
                 record->ExceptionAddress,
                 testing::UnitTest::GetInstance()->current_test_info()
                     ? testing::UnitTest::GetInstance()->current_test_info()->name()
                     : "(none)");
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 0xFA);
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

int main(int argc, char** argv) {
    AddVectoredExceptionHandler(1, EndOnFault);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
