#pragma once
// The printer program "PrnHelper.exe": run hidden with "install" or
// "uninstall", then waited for (20 ms pauses, at most 150 of them).
#include "base/VEString.h"

class ActionContext;

void InstallPrinterProgram(ActionContext& context);

// `dir` ends in "\"; the program is `dir` followed by "PrnHelper.exe".
void UninstallPrinterProgram(const VEStringW& dir);
