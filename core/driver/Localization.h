// The localisation library "Lorvang64.dll", as the panel imports it: a text for every key.
#pragma once

#include <windows.h>
#include <oleauto.h>

extern "C" {
// The text of a key in the current language, or the key itself when the library does not know it.
// The caller frees the result with SysFreeString; a null key gives an empty text.
BSTR WINAPI LocalizeString(const wchar_t* key);
// The current language id.
WORD WINAPI LocalizeGetLangID();
// Makes a language current.
void WINAPI LocalizeSetLangID(WORD language);
}
