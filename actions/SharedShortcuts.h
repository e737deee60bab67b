#pragma once
// What the start-menu and the desktop steps have in common: which of the
// client's shortcuts are wanted, and the player's and the two extra
// shortcuts that both places get.
#include "base/VEString.h"

class ActionContext;

// Makes one shortcut: target path, link file name with ".lnk".
typedef int (*ShortcutMaker)(const VEStringW& target, const VEStringW& fileName);

// The configuration asks for the client's own shortcuts (exactly "1").
bool WantsClientShortcuts();

// The link file name for a shortcut name.
VEStringW LinkFileName(const VEStringW& name);

// The player's shortcut unless its name is "0", then the extra shortcuts
// whose names are not empty, in that order, each through `make`.
// `dir` ends in "\"; targets are `dir` followed by the configured target. A
// shortcut whose file name is not plain, or whose target leaves the install
// directory, is skipped with a log line.
void MakeSharedShortcuts(ActionContext& context, const VEStringW& dir, ShortcutMaker make);
