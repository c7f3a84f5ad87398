// Resource ids of the applet.
#pragma once

#define IDI_APPLET 128
#define IDR_SILENCE_WAVE 265  // of type "WAVE": the silent stream that runs while a test sound plays
