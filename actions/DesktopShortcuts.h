#pragma once
// The install sequence's desktop step: the client's shortcut (or the rename
// of an earlier installation's shortcuts to the new product name), then the
// player's and the extra shortcuts on the all-users desktop.
class ActionContext;

// A failed rename of an earlier installation's shortcuts raises VEFileError
// (actions/FileError.h) and ends the step.
void CreateDesktopShortcuts(ActionContext& context);
