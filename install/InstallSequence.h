#pragma once
// What the worker does once every file of the package is written: the
// ordered system integration, ending with the completion report.
#include "install/Installation.h"

// Runs on the worker thread after a successful extraction. Returns 0 when
// the sequence ran to its end (after the completion report). Exceptions are
// left to Installation::Install, which turns them into report 60000.
int RunInstallSequence(Installation& installation);
