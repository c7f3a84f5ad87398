// The holder of the beam-forming vendor's library. Every query looks its export up at the moment of the
// call, so a missing library or export simply answers "not available".
#pragma once

#include <windows.h>

#include "platform/Owner.h"

namespace zelk {

class CAndraApi {
  public:
    static constexpr DWORD kNotAvailable = 0x80000000;
    static constexpr wchar_t kLibrary[] = L"AEQimCo64.dll";

    // Loads the library; without it the holder still exists and every answer means "not available".
    CAndraApi();

    void FreeLibrary() { m_module.Reset(); }

    DWORD GetFilter() const;
    DWORD SetFilter(DWORD value);
    bool IsVoiceRecordingAvailable() const;
    bool IsDirectionalBeamAvailable() const;
    bool IsSpeakerPhoneAvailable() const;

  private:
    DWORD Query(const char* name, DWORD missing) const;

    ModuleHandle m_module;
};

}  // namespace zelk
