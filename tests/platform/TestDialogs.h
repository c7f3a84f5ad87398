// Templates and control ids of the class layer's test dialogs; shared with the resource script.
#pragma once

#define IDD_HOST 100
#define IDD_PAGE 101
#define IDD_MODAL 102
#define IDD_FORM 103

#define IDC_BUTTON 1001
#define IDC_SLIDER 1002
#define IDC_TREE 1003
#define IDC_EDIT 1004
#define IDC_EDIT2 1005
#define IDC_CHECK 1006
#define IDC_RADIO1 1007
#define IDC_RADIO2 1008
#define IDC_RADIO3 1009
#define IDC_COMBO 1010
#define IDC_MISSING 1099
