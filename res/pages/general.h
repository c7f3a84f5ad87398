// Control ids of the general pages.
#pragma once

// The general preferences page: its frame, then the power, pop-up, microphone, internal speaker,
// headphone and speaker mute groups.
#define IDC_GENERAL_FRAME 1254
#define IDC_POWER_BOX 1050
#define IDC_POWER_ENABLE 1052
#define IDC_POWER_NOTICE 1060
#define IDC_POWER_TIME_LABEL 1053
#define IDC_POWER_TIME 1057
#define IDC_POWER_TIME_SPIN 1056
#define IDC_POWER_SECONDS 1054
#define IDC_POWER_AMP 1086
#define IDC_POPUP_BOX 1073
#define IDC_POPUP_ENABLE 1103
#define IDC_POPUP_ICON 1104
#define IDC_MICSELECT_BOX 1075
#define IDC_MICSELECT_ENABLE 1106
#define IDC_INTSPKR_BOX 1081
#define IDC_INTSPKR_MUTE 1107
#define IDC_INTSPKR_JACKMUTES 1108
#define IDC_HPSLAVE_BOX 1082
#define IDC_HPSLAVE_ENABLE 1109
#define IDC_MUTE_BOX 3000
#define IDC_MUTE_ALWAYS_ON 3001
#define IDC_MUTE_ALWAYS_OFF 3002
#define IDC_MUTE_BOTH_JACKS 3003
#define IDC_MUTE_SYSTEM_JACK 3004
