// Resource and control ids of the installer stub, shared by setup.rc and
// the C++ code. Only plain #defines: the resource compiler reads this too.
// IDOK and IDCANCEL are the system's own.
#ifndef VE_RESOURCES_RESOURCE_H
#define VE_RESOURCES_RESOURCE_H

// Dialog template
#define IDD_SETUP_DIALOG        102

// Icon and bitmaps
#define IDR_MAINFRAME           128
#define IDB_CLOSE               134
#define IDB_MINIMIZE            136
#define IDB_SLIDE1              536
#define IDB_SLIDE2              537

// Controls of IDD_SETUP_DIALOG
#define IDC_PATH_EDIT           1000
#define IDC_BROWSE              1001
#define IDC_CUSTOM              1003
#define IDC_PROGRESS            1004
#define IDC_DISK_INFO           1005
#define IDC_PATH_LABEL          1006
#define IDC_LAUNCH              1007

// Commands of the drawn close and minimise buttons
#define IDC_DUI_CLOSE           3501
#define IDC_DUI_MINIMIZE        3502

// Timers of the setup dialog
#define IDT_PROGRESS            1000
#define IDT_SLIDE               1101

// Posted by a drawn button to its owner (0xBD5); wParam = its command
#define WM_DUIBUTTON_CLICKED    3029

#endif
