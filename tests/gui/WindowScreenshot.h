#pragma once
// Pictures of a window as it is on the screen, saved as PNG files.
#include <windows.h>

#include <string>

// Copies the window's rectangle from the screen into `path` (PNG). False
// when the picture could not be taken or written.
bool SaveWindowScreenshot(HWND window, const std::wstring& path);
