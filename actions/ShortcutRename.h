#pragma once
// Moving an existing installation's client shortcuts to a new product name.
#include "base/VEString.h"

// One shell rename of the folder `from` to `to`, without confirmation
// (the shell may show its own progress and error windows). True when the
// shell reports success.
bool RenameFolder(const VEStringW& from, const VEStringW& to);

// The all-users desktop's oldName.lnk becomes newName.lnk, the product's
// Programs folder oldName becomes newName, and the oldName.lnk inside it
// newName.lnk. A folder that cannot be obtained skips the rest; a failed
// folder rename leaves the shortcut inside alone. A failed shortcut rename
// raises VEFileError (actions/FileError.h).
void RenameExistingShortcuts(const VEStringW& oldName, const VEStringW& newName);
