// What the start-up decides from the host's command line.
#pragma once

#include <optional>
#include <string>

#include "window/MainSheet.h"

namespace zelk {

// The section that the command line's tail from the first "PAGE=" (case matters there) names, compared
// without regard to case; none for any other tail.
std::optional<NavTab> SectionOfCommandLine(const std::wstring& commandLine);

}  // namespace zelk
