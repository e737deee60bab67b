#include "actions/ShortcutFolders.h"

#include <windows.h>
#include <shlobj.h>

#include "actions/ActionContext.h"
#include "actions/ShellLink.h"
#include "base/CreateDirectoryPath.h"
#include "base/FilePath.h"
#include "base/ProductConfig.h"
#include "base/VEDebugPrint.h"

namespace {

bool FitsPathBuffer(const VEStringW& path) { return path.GetLength() < MAX_PATH; }

}  // namespace

VEStringW CommonFolderPath(int csidl, bool create) {
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, folder, csidl, create ? TRUE : FALSE)) folder[0] = 0;
    return WithTrailingBackslash(folder);
}

VEStringW ProductProgramsFolder() {
    const VEStringW programs = CommonFolderPath(CSIDL_COMMON_PROGRAMS, true);
    if (programs.IsEmpty()) return VEStringW();
    const VEStringW folder = programs + ProductConfig.m_szProductName + L"\\";
    return FitsPathBuffer(folder) ? folder : VEStringW();
}

int CreateFileStartMenu(const VEStringW& target, const VEStringW& fileName) {
    const VEStringW folder = ProductProgramsFolder();
    if (folder.IsEmpty()) return -1;
    const VEStringW linkPath = folder + fileName;
    if (linkPath.GetLength() >= kLinkPathUnits) return -1;
    if (GetFileAttributesW(folder) == INVALID_FILE_ATTRIBUTES) CreateDirectoryPath(folder);
    DebugPrintW(L"CreateFileStartMenu %s\r\n", linkPath.c_str());
    CreateShortcut(target, linkPath);
    return 0;
}

int CreateFileDesktop(const VEStringW& target, const VEStringW& fileName) {
    const VEStringW desktop = CommonFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY, false);
    if (desktop.IsEmpty()) return -1;
    const VEStringW linkPath = desktop + fileName;
    if (linkPath.GetLength() >= kLinkPathUnits) return -1;
    CreateShortcut(target, linkPath);
    return 0;
}
