#pragma once
// One shell link (.lnk) file: target path and working directory only.
#include "base/VEString.h"

// Longest link path the link is saved to, with its zero.
const int kLinkPathUnits = 260;

// `target` up to and including its last "\"; empty when it has none.
VEStringW WorkingDirectoryOf(const VEStringW& target);

// Saves a link to `target` at `linkPath` (an existing file is replaced) and
// tells the shell its folder changed. True when the link object was made
// and asked to save; false also for a link path that does not fit
// kLinkPathUnits, which is refused rather than cut. COM is initialised on
// the calling thread for this one link.
bool CreateShortcut(const VEStringW& target, const VEStringW& linkPath);
