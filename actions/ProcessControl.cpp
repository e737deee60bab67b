#include "actions/ProcessControl.h"

#include "actions/ProcessList.h"
#include "actions/ProcessPath.h"
#include "base/OsVersion.h"

namespace {

wchar_t FoldAsciiLetter(wchar_t unit) { return (unit >= L'A' && unit <= L'Z') ? unit + (L'a' - L'A') : unit; }

int QueryProcessPath(ProcessPathMethod method, DWORD pid, wchar_t (&out)[kProcessPathUnits]) {
    switch (method) {
    case kPathByModule:
        return GetProcessPathByModule(pid, out);
    case kPathByDevice:
        return GetProcessPathByDevice(out, pid);
    default:
        return GetProcessPathFull(pid, out);
    }
}

}  // namespace

ProcessPathMethod ChooseProcessPathMethod(DWORD major, DWORD minor) {
    if (major != 5) return kPathFull;
    if (minor == 0) return kPathByModule;
    if (minor <= 2) return kPathByDevice;
    return kPathFull;
}

bool SamePathIgnoringAsciiCase(const wchar_t* a, const wchar_t* b) {
    for (;; ++a, ++b) {
        if (FoldAsciiLetter(*a) != FoldAsciiLetter(*b)) return false;
        if (!*a) return true;
    }
}

bool IsProcessRunning(const wchar_t* path) {
    // No executable has an empty path (and an unread path is left empty).
    if (!path || !*path) return false;
    ProcessList processes;
    GetProcessList(processes);
    const ProcessPathMethod method = ChooseProcessPathMethod(OsVersion.major, OsVersion.minor);
    for (ProcessList::CNode* node = processes.GetHeadNode(); node; node = node->pNext) {
        wchar_t image[kProcessPathUnits] = {};
        if (QueryProcessPath(method, node->data.th32ProcessID, image) == kProcessQueryOk &&
            SamePathIgnoringAsciiCase(image, path))
            return true;
    }
    return false;
}
