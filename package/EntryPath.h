#pragma once
// Where a package entry is written: the install directory joined with the
// entry's relative path and file name, except for the printer settings file,
// which belongs in the Windows directory. Entry paths come from the package
// and are checked so that no file lands outside the install directory.
#include "base/VEString.h"

// Written to the Windows directory whatever its relative path (exact case).
extern const wchar_t kPrinterSettingsName[];
// Never overwritten when it exists: it holds the user's data.
extern const wchar_t kUserDatabaseName[];

// True when `relativePath` (empty, or directories each ended by "\") and
// `fileName` stay inside the directory they are joined to: no "/" or ":",
// no leading "\", no component made only of dots and spaces (such as ".."),
// no device name such as "CON" or "LPT1", and a non-empty file name without
// any separator.
bool IsContainedEntryPath(const VEStringW& relativePath, const VEStringW& fileName);

// The target path of an entry (installDir ends with "\").
VEStringW EntryTargetPath(const VEStringW& installDir, const VEStringW& relativePath,
                          const VEStringW& fileName);

// `path` up to and including its last "\"; empty when it has none.
VEStringW DirectoryPart(const VEStringW& path);
