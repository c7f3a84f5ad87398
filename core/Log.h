// The program's debug log: printf-style wide texts written to the debugger output, off unless the
// stored debug level asks for it.
#pragma once

namespace zelk {

// The start-up passes the stored DefDebug: 1 to 3 become the level; 0 and above 3 leave it as it is.
void SetDebugLevel(int stored);

// Writes "ZELKCPL: " and the formatted text as one line: the line break is added when the text has
// none. A text longer than the log's buffer is cut.
void DebugLog(const wchar_t* format, ...);

}  // namespace zelk
