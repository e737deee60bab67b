#pragma once
// What a second copy of the installer does: it hands over to the first.

// Brings the running copy's dialog to the front when it is visible, otherwise
// posts it message 3026.
void ActivateRunningInstance();
