// What the audio service posts to registered windows, the service's command pipe, and the codes that
// address a value in the service's storage.
#pragma once

#include <windows.h>

namespace zelk::driver {

inline constexpr UINT WM_JACK_EVENT = WM_USER + 5000;  // event id / port id
inline constexpr UINT WM_HDMI_EVENT = WM_USER + 5001;
inline constexpr UINT WM_DEVICE_EVENT = WM_USER + 5002;  // event id
inline constexpr UINT WM_SPEAKER_EVENT = WM_USER + 5003;
inline constexpr UINT WM_UPDATE_PAGES = WM_USER + 5005;
inline constexpr UINT WM_CONTROL_CHANGE =
    WM_USER + 5006;  // handle / block from CoTaskMemAlloc, freed by the receiver
inline constexpr UINT WM_AUDIO_DEVICE_CHANGE = WM_USER + 5007;
inline constexpr UINT WM_INPUT_CHANGE = WM_USER + 5012;
inline constexpr UINT WM_EQ_PRESET_CHANGE = WM_USER + 5014;

inline constexpr wchar_t kServiceName[] = L"VexaSV";
inline constexpr wchar_t kServicePipe[] = L"\\\\.\\pipe\\vexasv";
inline constexpr char kTrayIconCommand[] = "SETTRAYICON";  // sent as "%s %d": 0 shows, 1 hides
inline constexpr DWORD kPipeReplySize = 1024;

// The window-registration mask that MixerCtrl::RegisterEvent and UnregisterEvent take.
inline constexpr DWORD kAllMixerEvents = 0xFFFF;

// Where a stored value lives.
enum class Scope : DWORD {
    Shared = 0,   // read and written while the panel runs
    User = 1,     // the user's choices, written back at shutdown
    Machine = 8,  // installation values the panel only reads
};

// How a stored value is kept.
enum class Kind : DWORD {
    Word = 4,     // DefDebug, Config_Lang, jack verify values, ShowEventDialog, RecordPriority
    Monitor = 5,  // VIM_Enabled
    Tray = 7,     // HideTrayIcon
    Value = 8,    // nearly everything
};

}  // namespace zelk::driver
