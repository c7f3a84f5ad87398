// Stand-in for the beam-forming vendor's library: its five exports, each answered by the simulated
// computer in zelksim.dll.
#include <windows.h>

extern "C" DWORD WINAPI SimBeamForming(const wchar_t* function, DWORD value);

extern "C" {

DWORD WINAPI AEGetFilter() {
    return SimBeamForming(L"AEGetFilter", 0);
}
DWORD WINAPI AESetFilter(DWORD filter) {
    return SimBeamForming(L"AESetFilter", filter);
}
DWORD WINAPI AEIsVoiceRecordingAvailable() {
    return SimBeamForming(L"AEIsVoiceRecordingAvailable", 0);
}
DWORD WINAPI AEIsDirectionalBeamAvailable() {
    return SimBeamForming(L"AEIsDirectionalBeamAvailable", 0);
}
DWORD WINAPI AEIsSpeakerPhoneAvailable() {
    return SimBeamForming(L"AEIsSpeakerPhoneAvailable", 0);
}
}
