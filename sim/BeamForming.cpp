/*
 * Turns an export's name and one argument into a DWORD answer, holding the computer's lock for the
 * whole call. The call is logged before anything can cut it short; an injected fault wins over a
 * forced value, and both win over the computed answer. The filter itself sits in Computer under
 * one key, where a set and a later get meet.
 */
#include "sim/BeamForming.h"

#include <mutex>
#include <string>

#include "platform/Format.h"
#include "sim/Computer.h"

namespace zelk::sim {
namespace {

constexpr wchar_t kLibrary[] = L"AEQimCo64::";
constexpr wchar_t kFilterKey[] = L"beam filter";
constexpr DWORD kNoFilter = 0;
constexpr DWORD kVoice = 1;
constexpr DWORD kBeam = 2;
constexpr DWORD kPhone = 3;
constexpr DWORD kSetDone = 0;

// A filter this switch does not list counts as unavailable, so it is refused before anything is
// written.
bool Available(const Machine& machine, DWORD filter) {
    switch (filter) {
        case kNoFilter:
            return true;
        case kVoice:
            return machine.andreaVoice != 0;
        case kBeam:
            return machine.andreaBeam != 0;
        case kPhone:
            return machine.andreaPhone != 0;
        default:
            return false;
    }
}

}  // namespace

DWORD AnswerBeamForming(std::wstring_view function, DWORD value) {
    Computer& computer = Computer::Get();
    std::lock_guard lock(computer.Mutex());
    const Machine& machine = computer.GetMachine();
    const std::wstring method = kLibrary + std::wstring(function);
    const bool setting = function == L"AESetFilter";
    computer.Log(setting ? method + Format(L" 0x%x", value) : method);
    if (const auto fault = computer.Fault(method)) return static_cast<DWORD>(*fault);
    if (const auto forced = computer.Override(method)) return static_cast<DWORD>(*forced);

    const bool present = machine.andreaFilter != kBeamNotAvailable;
    // Until a filter has been written, the machine's own value is the answer.
    if (function == L"AEGetFilter")
        return present ? computer.Number(kFilterKey, machine.andreaFilter) : kBeamNotAvailable;
    if (setting) {
        if (!present || !Available(machine, value)) return kBeamNotAvailable;
        computer.Write(kFilterKey, value);
        return kSetDone;
    }
    // These three answer 1 or 0, so without the library they give 0, not kBeamNotAvailable.
    if (function == L"AEIsVoiceRecordingAvailable") return present && machine.andreaVoice;
    if (function == L"AEIsDirectionalBeamAvailable") return present && machine.andreaBeam;
    if (function == L"AEIsSpeakerPhoneAvailable") return present && machine.andreaPhone;
    return kBeamNotAvailable;
}

}  // namespace zelk::sim
