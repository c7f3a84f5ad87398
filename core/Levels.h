// Arithmetic of the levels page that needs neither a driver nor a window: the balance that two channel
// levels make, and where an endpoint's icon-path property says its picture is.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// The balance of two levels, -100 (left only) to 100 (right only), rounded half away from zero; none
// when both are silent, so that the caller keeps the balance it showed.
std::optional<int> VolumesToBalance(float left, float right);

// Where an icon lives: a whole icon file, or a resource of a module.
struct IconLocation {
    std::wstring file;    // set when the property names an icon file
    std::wstring module;  // set with the resource when it names a module
    UINT resource = 0;    // 0 when the number named no resource
};

// Reads the icon-path text "file" or "module,number": a negative number is the negated resource id, 0
// to 17 an index into the system's icon table, anything else names none. The Windows-folder
// placeholder, in lower or upper case, becomes the folder when one is given.
IconLocation ParseIconPath(std::wstring text, std::wstring_view windowsFolder);

}  // namespace zelk
