#include "core/AndraApi.h"

namespace zelk {

namespace {
using Query0 = DWORD(WINAPI*)();
using Query1 = DWORD(WINAPI*)(DWORD);

template <class Function>
Function Export(HMODULE module, const char* name) {
    if (!module) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
}  // namespace

CAndraApi::CAndraApi() : m_module(LoadLibraryW(kLibrary)) {}

DWORD CAndraApi::Query(const char* name, DWORD missing) const {
    const auto function = Export<Query0>(m_module, name);
    return function ? function() : missing;
}

DWORD CAndraApi::GetFilter() const {
    return Query("AEGetFilter", kNotAvailable);
}

DWORD CAndraApi::SetFilter(DWORD value) {
    const auto function = Export<Query1>(m_module, "AESetFilter");
    return function ? function(value) : kNotAvailable;
}

bool CAndraApi::IsVoiceRecordingAvailable() const {
    return Query("AEIsVoiceRecordingAvailable", 0) != 0;
}
bool CAndraApi::IsDirectionalBeamAvailable() const {
    return Query("AEIsDirectionalBeamAvailable", 0) != 0;
}
bool CAndraApi::IsSpeakerPhoneAvailable() const {
    return Query("AEIsSpeakerPhoneAvailable", 0) != 0;
}

}  // namespace zelk
