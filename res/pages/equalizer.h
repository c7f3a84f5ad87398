// Control ids of the equalizer pages.
#pragma once

// The preset box that both pages share.
#define IDC_PRESET_BOX 1082
#define IDC_PRESET_SAVE 1085
#define IDC_PRESET_LOAD 1086
#define IDC_PRESET_COMBO 1093

// The spectrum page's graph and the caption over its presets.
#define IDC_FFT_GRAPH 1262
#define IDC_PRESET_LABEL 1263

// The band controls that the slider page makes for band b: its slider 2900 + b, its gain 2920 + b.
#define IDC_BAND_SLIDER_FIRST 2900
#define IDC_BAND_GAIN_FIRST 2920
