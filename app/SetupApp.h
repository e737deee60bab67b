#pragma once
// The installer's application object: InitInstance is the whole life of the
// process (single running copy, configuration, language, the setup dialog).
#include "framework/CWinApp.h"

class CSetupApp : public CWinApp {
public:
    // Always false: the process ends when it returns.
    bool InitInstance() override;

private:
    void RunSetupDialog();
};
