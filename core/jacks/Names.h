// Texts of the jack codes and the parsers of the stored layout's names. The keys are looked up in the
// localisation library by the application object; the tables here need neither driver nor window.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "core/jacks/Layout.h"

namespace zelk {

// Config_Portmap: line-out jacks are named by the channel pair they carry.
inline constexpr int kPortmapLineOutPairs = 0x8;

// The parsers compare without regard to case. An unknown colour is 0, an unknown location 0 (invalid),
// an unknown device 15 with sequence 255.
int ParseColorName(std::wstring_view name);
int ParseLocationName(std::wstring_view name);
int ParseDeviceName(std::wstring_view name, BYTE& sequence);

// The text key of a panel's title; empty for location 0 and codes without a panel.
const wchar_t* PanelLocationKey(int location);
// Fixed English colour names; "Other" for codes without a name.
const wchar_t* GetJackColorName(int color);
// The text key and the short text of a device; empty where the sequence names no channel pair.
const wchar_t* JackDeviceKey(int code, BYTE sequence, int portmap);
const wchar_t* JackShortText(int code, BYTE sequence, int portmap);

// The jack of the layout for a port: the one jack of its colour and location, or, where several share
// them, the first jack with the port id; -1 when there is none.
int FindJackIn(const CMapInfo& layout, int color, int location, DWORD portId);

}  // namespace zelk
