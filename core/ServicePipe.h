// The audio service's command channel: one call-and-read exchange on its named pipe per command.
#pragma once

namespace zelk {

// Asks the service to hide or show its notification-area icon. The reply is not examined; false when
// no service took the command.
bool SendTrayIconCommand(bool hide);

}  // namespace zelk
