// A jack layout as the configuration needs it: its jacks, each with the driver's port id and the
// user's verified flag. The layout model fills in the rest of each record.
#pragma once

#include <windows.h>

#include <array>

namespace zelk {

inline constexpr int kMaxJacks = 16;

struct JackInfo {
    DWORD portId = 0;
    bool verified = false;  // the user confirmed the device plugged into this jack
};

struct CMapInfo {
    int jackCount = 0;  // only the first jackCount records are used
    std::array<JackInfo, kMaxJacks> jacks{};
};

}  // namespace zelk
