// libEasyRTMPClient.dll and libEasyRTSPClient.dll: the streaming-client
// libraries, which the installer only moves into the system directories.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) { return TRUE; }

extern "C" __declspec(dllexport) int __stdcall StreamClientVersion() { return 1; }
