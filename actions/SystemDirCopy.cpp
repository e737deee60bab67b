#include "actions/SystemDirCopy.h"

#include <windows.h>
#include <shlwapi.h>

#include "actions/ActionContext.h"
#include "base/FilePath.h"
#include "base/VEDebugPrint.h"

namespace {

VEStringW WindowsDirectory() {
    wchar_t windows[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) windows[0] = 0;
    return WithTrailingBackslash(windows);
}

void DeleteSource(const VEStringW& path) {
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path);
}

}  // namespace

void CopyToSystemDir(ActionContext& context, const wchar_t* fileName) {
    DebugPrintW(L"strPathexe = %s\r\n", context.InstallDir().c_str());
    const VEStringW source = WithTrailingBackslash(context.InstallDir()) + fileName;
    const bool exists = PathFileExistsW(source) != FALSE;
    DebugPrintW(L"strPathexe = %s isExists = %d\r\n", source.c_str(), exists ? 1 : 0);
    if (!exists) return;

    const VEStringW windows = WindowsDirectory();
    const VEStringW system32 = windows + L"System32\\" + fileName;
    const VEStringW syswow64 = windows + L"SysWOW64\\" + fileName;
    DebugPrintW(L"strPathSystem32 = %s \r\n strPathSystemwow64 = %s \r\n ", system32.c_str(), syswow64.c_str());
    if (!CopyFileW(source, system32, FALSE))
        DebugPrintW(L"CopyFile strPathSystem32 fail error = %d", static_cast<int>(GetLastError()));
    if (!CopyFileW(source, syswow64, FALSE))
        DebugPrintW(L"CopyFile strPathSystemwow64 fail error = %d", static_cast<int>(GetLastError()));
    DeleteSource(source);
}
