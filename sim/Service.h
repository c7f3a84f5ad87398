// The audio service's side of the simulator: its command pipe, and the pipe that ./dev plug reaches.
// Both serve while at least one event manager lives, which the panel creates and releases inside
// CPlApplet; nothing here runs under the loader lock.
#pragma once

#include <string>
#include <string_view>

namespace zelk::sim {

void AcquireService();
void ReleaseService();

// Carries out one command of either pipe and gives the 8-bit reply.
std::string AnswerServiceCommand(std::string_view command);
std::string AnswerPlugCommand(std::string_view command);

}  // namespace zelk::sim
