// Every page of the main window, by topic. Pages/Frames.h holds those still to come.
#pragma once

#include "pages/Frames.h"

// Speaker and headphone set-up.
#include "pages/playback/HeadphoneSetup.h"
#include "pages/playback/SpeakerSetup.h"

// Device settings.

// Surround.

// Equalizers.

// Jack map.

// Levels.

// Microphone enhancements and beam forming.

// General preferences.

// Theme.

// Mini panels.
