#pragma once
// The data section "DAZodari" that every running copy of the same installer
// file shares: a running flag, taken at start-up, and the first copy's setup
// dialog, which the dialog records when it initialises.
#include <windows.h>

struct SharedInstanceSection {
    volatile LONG nRunning;  // 1 once a copy runs; never cleared
    HWND hWnd;               // the running copy's setup dialog, 0 until it exists
};

extern SharedInstanceSection g_sharedInstance;

const UINT kMsgSecondInstance = 3026;  // 0xBD2, posted with wParam 0xFFFE
const WPARAM kSecondInstanceParam = 0xFFFE;
