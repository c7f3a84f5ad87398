#include "platform/Version.h"

namespace zelk {

DWORD GetOSMajorVersion() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    return GetVersionExW(&info) ? info.dwMajorVersion : 0;
}

}  // namespace zelk
