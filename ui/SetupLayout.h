#pragma once
// Where the setup dialog's controls go for a client area: the drawn close and
// minimise buttons in the top-right corner, the install button centred, the
// launch button under it, the thin progress bar and the path edit reaching
// under the browse button.
#include <windows.h>

struct SetupLayoutInput {
    RECT client;      // the dialog's client rectangle
    RECT install;     // the install button now, in client coordinates
    RECT browse;      // the browse button, in client coordinates
    RECT edit;        // the path edit now, in client coordinates
    SIZE closeFrame;  // one frame of the close button's strip
};

struct SetupLayout {
    RECT close;
    RECT minimize;
    RECT install;
    RECT launch;
    RECT progress;
    RECT edit;
};

SetupLayout ComputeSetupLayout(const SetupLayoutInput& in);
