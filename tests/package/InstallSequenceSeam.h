#pragma once
// The extraction tests link this stand-in for the install sequence in place
// of the library's, so that they exercise extraction alone and never touch
// the registry, services or shortcuts. It counts its runs and sends the
// completion report as the real sequence does at its end.

// Runs of RunInstallSequence since the process started.
int InstallSequenceRuns();
