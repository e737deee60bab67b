#pragma once
// Shortcuts in the all-users Programs menu (in the product's folder) and on
// the all-users desktop.
#include "base/VEString.h"

// The all-users special folder `csidl` with a final "\"; empty when the shell
// gives none. `create` asks the shell to create a missing folder.
VEStringW CommonFolderPath(int csidl, bool create);

// The product's folder in the all-users Programs menu, with a final "\";
// empty when the Programs folder cannot be obtained or the path would not
// fit a path buffer (then no shortcut is made in it).
VEStringW ProductProgramsFolder();

// A shortcut `fileName` (with ".lnk") to `target` in the product's Programs
// folder, which is created when nothing is there. 0, or -1 when the folder
// cannot be obtained or the link path would not fit.
int CreateFileStartMenu(const VEStringW& target, const VEStringW& fileName);

// A shortcut `fileName` (with ".lnk") to `target` on the all-users desktop.
// 0, or -1 when the desktop folder cannot be obtained or the link path would
// not fit.
int CreateFileDesktop(const VEStringW& target, const VEStringW& fileName);
