// Path helpers: turn a path text from storage, a skin file or the system into a clean absolute path.
#pragma once

#include <string>

namespace zelk {

// One step of CleanPath each; the steps run in the order below whatever the order of the bits.
namespace PathStep {
inline constexpr unsigned RemoveArgs = 0x80;    // arguments behind the path; with Trim, leading blanks first
inline constexpr unsigned RemoveIcon = 0x100;   // ",N" icon index
inline constexpr unsigned Trim = 0x1;           // white space at both ends
inline constexpr unsigned Unquote = 0x2;        // one pair of enclosing double quotes
inline constexpr unsigned TrimQuoted = 0x4;     // with Unquote only: trim again
inline constexpr unsigned Expand = 0x200;       // environment variables
inline constexpr unsigned Canonical = 0x8;      // "." and ".." segments
inline constexpr unsigned NoLongPrefix = 0x10;  // "\\?\C:" and "\\?\UNC\"
inline constexpr unsigned Backslashes = 0x20;   // forward slashes become backslashes
inline constexpr unsigned Pretty = 0x40;        // an all-capitals path becomes lower case
inline constexpr unsigned Standard = 0x21F;     // what every caller uses
}  // namespace PathStep

// Changes the text in place; a step that the platform cannot apply leaves the text as it found it.
std::wstring& CleanPath(std::wstring& path, unsigned steps);
std::wstring MakeCleanPath(std::wstring path);
std::wstring CopyPath(std::wstring path);
// The folder in front of the last component, with its backslash; empty for a bare file name.
std::wstring PathDirectoryOf(const std::wstring& path);
// The host program's own file; empty when the system cannot say.
std::wstring HostExecutablePath();
void ExpandPathVariables(std::wstring& path);

}  // namespace zelk
