// Control ids of the levels pages: the controls of column i (0 the master) take the first id plus i.
#pragma once

#define IDC_LEVELS_VOLUME 2000
#define IDC_LEVELS_MUTE 2100
#define IDC_LEVELS_BALANCE 2200
#define IDC_LEVELS_ICON 2300
// Each kind of control has a hundred ids.
#define IDC_LEVELS_ID_SPAN 100
