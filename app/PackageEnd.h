#pragma once
// Where the appended package ends inside an installer file. Every fixed
// offset of the package (index trailer, configuration text, end marker) is
// counted back from this point, so both readers of the package (start-up's
// configuration text and the extraction engine) ask here.
//
// A signed installer carries its Authenticode certificate table after the
// package: the PE security directory then names a table that ends exactly at
// the end of the file, and the package ends where that table begins.
#include <windows.h>

#include "base/VEFileEx.h"

// The offset one past the package's last byte in the open installer `file`.
// INVALID_FILE_SIZE when the size cannot be taken. Leaves the file position
// at the beginning.
DWORD PackageEnd(VEFileEx& file);

// The same rule over the facts read from a file: its size and its PE
// security directory (file offset and size; 0 and 0 when there is none).
DWORD PackageEndFor(DWORD fileSize, DWORD securityOffset, DWORD securitySize);
