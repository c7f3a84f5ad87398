// The localised text of a key, through the localisation library.
#pragma once

#include <string>

namespace zelk {

std::wstring LocalizeCString(const std::wstring& key);

}  // namespace zelk
