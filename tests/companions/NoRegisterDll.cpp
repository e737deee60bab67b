// noregister.dll: a library that has no self-registration.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) { return TRUE; }

extern "C" __declspec(dllexport) int __stdcall NoRegisterVersion() { return 1; }
