#include "actions/ShortcutRename.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <wchar.h>

#include <vector>

#include "actions/FileError.h"
#include "actions/SharedShortcuts.h"
#include "actions/ShortcutFolders.h"

namespace {

// A path followed by the second zero the shell's file operations expect.
std::vector<wchar_t> DoubleTerminated(const VEStringW& path) {
    std::vector<wchar_t> units(path.c_str(), path.c_str() + path.GetLength());
    units.push_back(0);
    units.push_back(0);
    return units;
}

void RenameFileOrRaise(const VEStringW& from, const VEStringW& to) {
    if (!MoveFileW(from, to)) throw VEFileError(from, GetLastError());
}

}  // namespace

bool RenameFolder(const VEStringW& from, const VEStringW& to) {
    std::vector<wchar_t> source = DoubleTerminated(from);
    std::vector<wchar_t> destination = DoubleTerminated(to);
    SHFILEOPSTRUCTW operation = {};
    operation.hwnd = nullptr;
    operation.wFunc = FO_RENAME;
    operation.pFrom = source.data();
    operation.pTo = destination.data();
    operation.fFlags = FOF_NOCONFIRMATION;
    return SHFileOperationW(&operation) == 0;
}

void RenameExistingShortcuts(const VEStringW& oldName, const VEStringW& newName) {
    const VEStringW desktop = CommonFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY, true);
    if (desktop.IsEmpty()) return;
    RenameFileOrRaise(desktop + LinkFileName(oldName), desktop + LinkFileName(newName));

    const VEStringW programs = CommonFolderPath(CSIDL_COMMON_PROGRAMS, true);
    if (programs.IsEmpty()) return;
    const VEStringW newFolder = programs + newName;
    if (!RenameFolder(programs + oldName, newFolder)) return;
    RenameFileOrRaise(newFolder + L"\\" + LinkFileName(oldName), newFolder + L"\\" + LinkFileName(newName));
}
