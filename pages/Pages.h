// Every page of the main window, by topic. Pages/Frames.h holds those still to come.
#pragma once

#include "pages/Frames.h"

// Speaker and headphone set-up.

// Device settings.

// Surround.

// Equalizers.

// Jack map.

// Levels.

// Microphone enhancements and beam forming.

// General preferences.

// Theme.
#include "pages/prefs/PrefCustom.h"

// Mini panels.
#include "pages/prefs/MiniPanels.h"
