#pragma once
// What a 32-bit test program sees of the Windows it runs on. On 64-bit
// Windows it runs under WoW64: its "System32" is redirected to "SysWOW64",
// its HKLM\Software to HKLM\Software\Wow6432Node, and the 64-bit parts are
// reached only through "Sysnative" and the 64-bit registry view.
#include <string>

// True on 64-bit Windows (a 64-bit Wine prefix).
bool RunsUnderWow64();

// "<windows>\" with the trailing backslash.
std::wstring WindowsFolderPath();

// The 64-bit system folder as this program reaches it: "<windows>\Sysnative\"
// under WoW64; on 32-bit Windows there is only "<windows>\System32\".
std::wstring NativeSystemFolder();

// "32-bit" or "64-bit", for test messages.
const char* SystemBitnessName();
