// Control ids of the jackmap pages.
#pragma once

// The jack map page.
#define IDC_LAYOUT_LIST 1004
#define IDC_JACK_FRAME 1049
#define IDC_JACK_TITLE 1260
#define IDC_LAYOUT_LABEL 1261
// A jack's label is IDC_JACK_LABEL_FIRST plus its jack number.
#define IDC_JACK_LABEL_FIRST 3000

// The commands of the jack menu's first ten positions.
#define ID_JACK_MENU_0 32773
#define ID_JACK_MENU_1 32774
#define ID_JACK_MENU_2 32777
#define ID_JACK_MENU_3 32778
#define ID_JACK_MENU_4 32779
#define ID_JACK_MENU_5 32780
#define ID_JACK_MENU_6 32781
#define ID_JACK_MENU_7 32782
#define ID_JACK_MENU_8 32783
#define ID_JACK_MENU_9 32784
// Positions 10 and 11, which only a jack with eight or nine devices reaches.
#define ID_JACK_MENU_10 32785
#define ID_JACK_MENU_11 32786
