// Control ids of the speakers pages, the speaker pop-up and the channel level dialog.
#pragma once

// The pop-up of one speaker and the channel level dialog.
#define IDD_SET_SPEAKER 239
#define IDD_SPEAKER_VOLUME 201

// Controls of both set-up pages.
#define IDC_CONFIG_LABEL 1155
#define IDC_CONFIG_LIST 1156
#define IDC_BALANCE_LABEL 1157
#define IDC_TEST_SPEAKERS 1250

// Controls of the speaker set-up page.
#define IDC_SPEAKER_FRAME 1189
#define IDC_SPEAKER_LEVELS 1251

// Controls of the headphone set-up page.
#define IDC_HEADPHONE_FRAME 1238

// Controls of the speaker pop-up.
#define IDC_SPEAKER_SIZE_LABEL 1148
#define IDC_SPEAKER_SIZE 1007
#define IDC_TEST_SPEAKER 1251
#define IDC_CROSSOVER_TEXT 1150
#define IDC_CROSSOVER 1008

// Controls of the channel level dialog: OK, Defaults (which has the cancel command's id), the check
// box, and the sliders that the dialog makes, one per row from this id on.
#define IDC_LEVELS_DEFAULTS 2
#define IDC_LEVELS_SYNC 1090
#define IDC_LEVEL_SLIDER_FIRST 2800
