// The major version of the running system, as GetVersionEx reports it; 0 when it cannot say.
#pragma once

#include <windows.h>

namespace zelk {

DWORD GetOSMajorVersion();

}  // namespace zelk
