// Control ids of the devices pages.
#pragma once

// The full-page frame of each template.
#define IDC_SPEAKER_SETTINGS_FRAME 1190
#define IDC_HEADPHONE_SETTINGS_FRAME 1237
#define IDC_SPDIFOUT_SETTINGS_FRAME 1232
#define IDC_SPDIFIN_SETTINGS_FRAME 1239
#define IDC_LINEIN_SETTINGS_FRAME 1240
#define IDC_MIC_SETTINGS_FRAME 1234
#define IDC_KARAOKE_FRAME 1261

// The device group of every settings page.
#define IDC_DEVICE_GROUP 1181
#define IDC_DEFAULT_DEVICE 1182

// Bass routing and bass boost.
#define IDC_BASS_GROUP 1074
#define IDC_BASS_ROUTING 1151
#define IDC_BASS_BOOST_TEXT 1152
#define IDC_BASS_BOOST_SLIDER 1153
#define IDC_BASS_BOOST_CAPTION 1154

// The digital output's format.
#define IDC_SPDIF_FORMAT_GROUP 1058
#define IDC_SPDIF_FORMAT_LIST 1076

// Microphone boost and input monitor.
#define IDC_MIC_BOOST_GROUP 1183
#define IDC_MIC_BOOST_SLIDER 1184
#define IDC_MIC_BOOST_TEXT 1185
#define IDC_MONITOR_GROUP 1186
#define IDC_MONITOR_TARGETS 1264
#define IDC_MONITOR_SLIDER 1187
