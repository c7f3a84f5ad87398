// The localised text of a key, through the localisation library.
#pragma once

#include <string>

namespace zelk {

std::wstring LocalizeCString(std::wstring key);

}  // namespace zelk
