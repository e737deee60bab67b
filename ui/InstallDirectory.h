#pragma once
// The install directory rules of the setup dialog: the proposed default, the
// path composed after browsing, the acceptance of an earlier installation's
// registered path, and joining a file name to a directory.
#include <windows.h>

#include "base/VEString.h"

const int kBrowsedPathUnits = 260;

// The product code as the last folder of the install directory. A code that
// is not one plain file name (vepack refuses such a code) is made one: units
// no name may hold become "_", trailing dots and blanks go, and "_" goes in
// front of what is still no name ("..", "CON"), so that the directory never
// leaves the folder it is proposed in.
VEStringW InstallFolderName(const wchar_t* productCode);

// "<drive>:\Program Files (x86)\<code>\" from Windows Vista on (major 6 and
// later), "<drive>:\Program Files\<code>\" before. An unknown version counts
// as a current one.
VEStringW DefaultInstallDirectory(wchar_t windowsDrive, bool versionKnown, DWORD major,
                                  const wchar_t* productCode);

// The proposal for this system: the Windows directory's drive and the
// running kernel's version.
VEStringW DefaultInstallDirectoryForThisSystem(const wchar_t* productCode);

// `folder` plus "\" (unless it ends with one) plus `productCode`, in a buffer
// of 260 units. False, `out` untouched, when it does not fit.
bool ComposeBrowsedPath(const wchar_t* folder, const wchar_t* productCode, wchar_t (&out)[kBrowsedPathUnits]);

// An earlier installation's path is used when it is not empty and holds a
// "\" that is not its first character.
bool IsAcceptableInstalledPath(const wchar_t* path);
