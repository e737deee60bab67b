#pragma once
// Where a package entry is written: the install directory joined with the
// entry's relative path and file name, except for the printer settings file,
// which belongs in the Windows directory. Entry names come from the package
// and are checked by the package layout's rule before anything is written.
#include "base/VEString.h"
#include "format/PackageLayout.h"

// Written to the Windows directory whatever its relative path (exact case).
extern const wchar_t kPrinterSettingsName[];
// Never overwritten when it exists: it holds the user's data.
extern const wchar_t kUserDatabaseName[];

// The package layout's entry-name rule for an entry as the index holds it.
EntryNameCheck CheckIndexEntryName(const VEStringW& relativePath, const VEStringW& fileName);

// Why a name was refused, in the interface language, for the log.
VEStringW EntryNameProblemLangText(EntryNameProblem problem);

// Whether `fileName` names the user's database the way the file system
// compares names: without regard to case, trailing dots and spaces ignored.
bool IsUserDatabaseName(const VEStringW& fileName);

// The target path of an entry (installDir ends with "\").
VEStringW EntryTargetPath(const VEStringW& installDir, const VEStringW& relativePath,
                          const VEStringW& fileName);
