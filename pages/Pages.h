// Every page of the main window, by topic. Pages/Frames.h holds those still to come.
#pragma once

#include "pages/Frames.h"

// Speaker and headphone set-up.

// Device settings.

// Surround.
#include "pages/playback/DolbyPages.h"

// Equalizers.

// Jack map.

// Levels.

// Microphone enhancements and beam forming.
#include "pages/record/MicrophonePages.h"

// General preferences.

// Theme.

// Mini panels.
