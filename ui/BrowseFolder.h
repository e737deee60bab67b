#pragma once
// The shell's folder browser for the install directory: it opens on the
// current directory, shows the selected path as its status text and keeps
// itself beside its owner, within the monitor's work area.
#include <windows.h>

const int kBrowseStartUnits = 1024;

// Shows the browser owned by `owner` with `title`, preselecting `start`.
// True and the chosen folder's path in `folder` when the user picked a
// folder of the file system.
bool BrowseForFolder(HWND owner, const wchar_t* title, const wchar_t (&start)[kBrowseStartUnits],
                     wchar_t (&folder)[MAX_PATH]);

// Where the browser goes: 200 pixels right of and 50 below its owner's
// top-left corner, pulled back 20 pixels inside the work area where it
// would pass the area's right or bottom edge.
POINT PlaceBrowserWindow(const RECT& browser, const RECT& owner, const RECT& workArea);
