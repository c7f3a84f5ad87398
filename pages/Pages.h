// Every page of the main window, by topic. Pages/Frames.h holds those still to come.
#pragma once

#include "pages/Frames.h"

// Speaker and headphone set-up.

// Device settings.

// Surround.

// Equalizers.

// Jack map.
#include "pages/jackmap/PortMap.h"

// Levels.

// Microphone enhancements and beam forming.

// General preferences.

// Theme.

// Mini panels.
