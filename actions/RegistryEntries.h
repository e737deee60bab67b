#pragma once
// What the installation writes to the registry: the uninstall entry, the
// application path of "vemeet.exe" and the URL protocol "ZQMeet". All values
// are REG_SZ, written one by one, each key opened in the 32-bit view of this
// 32-bit program.
#include <windows.h>

#include "base/VEString.h"

class ActionContext;

extern const wchar_t* const kUninstallKeyPrefix;  // ...\CurrentVersion\Uninstall\ (product name follows)
extern const wchar_t* const kAppPathKey;          // ...\CurrentVersion\App Paths\vemeet.exe
extern const wchar_t* const kAppPathValue;        // "Path"
extern const wchar_t* const kUrlProtocolKey;      // "ZQMeet"

// Creates `subKey` under `root` when missing and sets `valueName` (empty: the
// default value) to `data`. True when the value was stored.
bool WriteRegString(HKEY root, const wchar_t* subKey, const wchar_t* valueName, const wchar_t* data);

// The uninstall entry under the product name as held now: DisplayName,
// UninstallString, DisplayIcon, Publisher, InstallLocation, AssistIcon.
void RegUninstallInfo(ActionContext& context);

// The application path's "Path" value: the install directory with its "\".
void RegAppPath(const VEStringW& installDir);

// The URL protocol for the client in the install directory.
void RegIEExecuteApp(ActionContext& context);

// The URL protocol "ZQMeet" starting `exePath` with the URL as argument.
void RegUrlProtocol(const wchar_t* exePath);
