#include "core/ServicePipe.h"

#include <windows.h>

#include <array>
#include <cstdio>

#include "core/driver/Service.h"

namespace zelk {
namespace {

constexpr size_t kCommandSize = 80;

}  // namespace

bool SendTrayIconCommand(bool hide) {
    std::array<char, kCommandSize> command{};
    const int length =
        std::snprintf(command.data(), command.size(), "%s %d", driver::kTrayIconCommand, hide ? 1 : 0);
    if (length <= 0) return false;
    std::array<char, driver::kPipeReplySize> reply{};
    DWORD read = 0;
    // The terminating zero goes with the command.
    return CallNamedPipeW(driver::kServicePipe, command.data(), static_cast<DWORD>(length) + 1, reply.data(),
                          static_cast<DWORD>(reply.size()), &read, NMPWAIT_USE_DEFAULT_WAIT) != FALSE;
}

}  // namespace zelk
