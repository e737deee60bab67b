#pragma once
// What is checked of the targets before the first file is written, so that
// an installation that cannot complete changes nothing.
#include <stdint.h>
#include <windows.h>

#include "base/VEString.h"

// ERROR_SUCCESS when nothing is at `target` or what is there can be replaced
// (opened for writing and deleting while others may share it); otherwise
// the system's error code: 32 when another program holds it open, 5 for a
// read-only file or a directory, 3 when the target's folder is a file.
DWORD TargetReplaceError(const VEStringW& target);

// Whether creating the folder of `target` fails for certain: some folder
// above it is a file.
bool FolderBlockedByFile(const VEStringW& target);

// ERROR_SUCCESS when a file can be created in the folder of `target` or, for
// a folder still to be made, in the nearest one above it that exists; else
// the system's error code. Tried with a file that is gone when closed.
DWORD FolderWriteError(const VEStringW& target);


// The bytes the caller may still write on the volume of `directory`; false
// when the system cannot tell.
bool FreeBytesAt(const VEStringW& directory, uint64_t& bytes);
