// The major version of the running system.
#pragma once

namespace zelk {

int GetOSMajorVersion();

}  // namespace zelk
