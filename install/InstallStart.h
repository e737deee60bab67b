#pragma once
// What the dialog's thread does to start an installation: hand over the
// install directory (which opens the install log), register the report sink,
// remove an earlier installation's companion service (blocking), and start
// the worker thread.
#include "install/Installation.h"

// `ansiDir` is the chosen directory in the system's ANSI code page. Returns
// whether the worker thread was started; false without touching anything
// but one log line when another installer is installing into the directory.
bool BeginInstallation(Installation& installation, IInstallSink* sink, const char* ansiDir);
