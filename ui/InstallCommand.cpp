#include "ui/InstallCommand.h"

#include <wchar.h>

InstallCommandAction ChooseInstallCommandAction(const wchar_t* caption, const wchar_t* finished,
                                                const wchar_t* failed, const wchar_t* ready) {
    if (_wcsicmp(caption, finished) == 0) return InstallCommandAction::kEndFinished;
    if (_wcsicmp(caption, failed) == 0) return InstallCommandAction::kEndFailed;
    if (_wcsicmp(caption, ready) == 0) return InstallCommandAction::kStart;
    return InstallCommandAction::kNothing;
}
