// The installer stub's entry point: the application object's InitInstance
// runs the whole life of the process.
#include <windows.h>

#include "framework/CWinApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    CWinApp* app = CWinApp::GetCurrent();
    return app ? RunApplication(*app) : 1;
}
