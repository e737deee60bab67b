#pragma once
// Texts of the configuration (and of an installed "prod.ini") that become
// file and folder names: the product name as the Programs folder and the
// uninstall entry, the shortcuts' names and targets. A name that is not one
// plain file name (a separator, ":", a control character, "." or "..", a
// device name) would put a shortcut or folder outside its folder, so the
// action that would use it is skipped, with a log line.
#include "actions/ActionContext.h"
#include "base/VEString.h"

// `name` is one file or folder name that stays in its folder.
bool IsPlainName(const VEStringW& name);

// `target`, a path relative to the install directory, stays inside it:
// empty (the directory itself) or plain names joined by "\".
bool IsContainedTarget(const VEStringW& target);

// The log line of a skipped action: the text of string id 121, then the
// field's key as the product description names it, "=" and the value.
void LogSkippedName(ActionContext& context, const wchar_t* field, const VEStringW& value);
