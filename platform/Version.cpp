#include "platform/Version.h"

#include <windows.h>

namespace zelk {

int GetOSMajorVersion() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    return GetVersionExW(&info) ? static_cast<int>(info.dwMajorVersion) : 0;
}

}  // namespace zelk
