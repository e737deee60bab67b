#pragma once
// Self-registration of the COM components through their DllRegisterServer.
// No COM initialisation is done around it.
class ActionContext;

// Loads the library, calls its DllRegisterServer and unloads it. A full
// path is loaded with its own folder first in the search for its
// dependencies; a bare name goes through the system's library search. True
// when the export ran and returned a success status (S_FALSE included).
bool RegisterDll(const wchar_t* path);

// The install directory's "scrcap.dll", when it is there.
void RegCaptureDll(ActionContext& context);
// The install directory's "vazuzavez.dll", when it is there.
void RegVAZuzavezDll(ActionContext& context);
// The system's "qedit.dll".
void RegQeditDll();
