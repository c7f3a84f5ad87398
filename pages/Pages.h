// Every page of the main window, by topic.
#pragma once

// Speaker and headphone set-up.
#include "pages/playback/HeadphoneSetup.h"
#include "pages/playback/SpeakerSetup.h"

// Device settings.
#include "pages/playback/BassSettings.h"
#include "pages/playback/SpdifOutSettings.h"
#include "pages/record/InputSettings.h"
#include "pages/record/KaraokeSettings.h"

// Surround.
#include "pages/playback/DolbyPages.h"

// Equalizers.
#include "pages/playback/Equalizer.h"
#include "pages/playback/EqualizerFFT.h"

// Jack map.
#include "pages/jackmap/PortMap.h"

// Levels.
#include "pages/common/LevelsVista.h"

// Microphone enhancements and beam forming.
#include "pages/record/MicrophonePages.h"

// General preferences.
#include "pages/prefs/PrefGeneral.h"

// Theme.
#include "pages/prefs/PrefCustom.h"

// Mini panels.
#include "pages/prefs/MiniPanels.h"
