#pragma once
// Where the appended package ends inside an installer file. Every fixed
// offset of the package (index trailer, configuration text, end marker) is
// counted back from this point, so both readers of the package (start-up's
// configuration text and the extraction engine) ask here.
#include <windows.h>

#include "base/VEFileEx.h"

// The offset one past the package's last byte in the open installer `file`:
// today the file's size. INVALID_FILE_SIZE when the size cannot be taken.
DWORD PackageEnd(VEFileEx& file);
