// The baseline of bench/startup: the least a program can do to show a
// dialog (a message box) on the screen.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    MessageBoxW(nullptr, L"baseline", L"baseline", MB_OKCANCEL);
    return 0;
}
