// Control ids of the microphone pages.
#pragma once

// Microphone enhancements.
#define IDC_NOISE_FRAME 1233
#define IDC_NOISE_GROUP 1071
#define IDC_NOISE_ENABLE 1102

// Beam forming.
#define IDC_BEAM_FRAME 1235
#define IDC_BEAM_GROUP 1269
#define IDC_BEAM_OFF 1270
#define IDC_BEAM_SPEAKERPHONE 1271
#define IDC_BEAM_VOICE 1272
#define IDC_BEAM_DIRECTIONAL 1273
#define IDC_BEAM_VENDOR_PICTURE 1274
#define IDC_BEAM_VENDOR_LINK 1289
