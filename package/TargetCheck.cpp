#include "package/TargetCheck.h"

#include "base/FilePath.h"

namespace {

const DWORD kReplaceAccess = GENERIC_WRITE | DELETE;
const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

DWORD TargetReplaceError(const VEStringW& target) {
    const HANDLE file = CreateFileW(target, kReplaceAccess, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return ERROR_SUCCESS;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    // A folder that does not exist yet is created before the file is written.
    if (error == ERROR_PATH_NOT_FOUND && !IsExistingFile(FolderOf(target))) return ERROR_SUCCESS;
    return error;
}

bool FolderBlockedByFile(const VEStringW& target) {
    for (VEStringW folder = FolderOf(target); !folder.IsEmpty(); folder = FolderOf(folder)) {
        if (IsExistingDirectory(folder)) return false;
        if (IsExistingFile(folder)) return true;
    }
    return false;
}

DWORD FolderWriteError(const VEStringW& target) {
    VEStringW folder = FolderOf(target);
    while (!folder.IsEmpty() && !IsExistingDirectory(folder)) folder = FolderOf(folder);
    if (folder.IsEmpty()) return ERROR_SUCCESS;
    const VEStringW probe = folder + L"\\~vprobe.tmp";
    const HANDLE file = CreateFileW(probe, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Left by an earlier run that ended abruptly: the folder takes files.
        return error == ERROR_FILE_EXISTS ? ERROR_SUCCESS : error;
    }
    CloseHandle(file);
    return ERROR_SUCCESS;
}

bool FreeBytesAt(const VEStringW& directory, uint64_t& bytes) {
    ULARGE_INTEGER available = {};
    if (!GetDiskFreeSpaceExW(directory, &available, nullptr, nullptr)) return false;
    bytes = available.QuadPart;
    return true;
}
