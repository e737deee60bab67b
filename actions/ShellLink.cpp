#include "actions/ShellLink.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <wchar.h>

#include "base/FilePath.h"

namespace {

// SHCNE_UPDATEDIR | SHCNE_INTERRUPT, with SHCNF_PATHW | SHCNF_FLUSH.
const LONG kFolderChangedEvent = SHCNE_UPDATEDIR | SHCNE_INTERRUPT;
const UINT kFolderChangedFlags = SHCNF_PATHW | SHCNF_FLUSH;

bool SaveLink(IShellLinkW* link, const VEStringW& linkPath) {
    IPersistFile* file = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) return false;
    wchar_t path[kLinkPathUnits] = {};
    wmemcpy(path, linkPath, linkPath.GetLength());
    file->Save(path, TRUE);
    file->Release();
    return true;
}

bool WriteLink(const VEStringW& target, const VEStringW& linkPath) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return false;
    link->SetPath(target);
    link->SetWorkingDirectory(WorkingDirectoryOf(target));
    const bool saved = SaveLink(link, linkPath);
    link->Release();
    return saved;
}

}  // namespace

VEStringW WorkingDirectoryOf(const VEStringW& target) {
    const int slash = target.ReverseFind(L'\\');
    return slash < 0 ? VEStringW() : target.Left(slash + 1);
}

bool CreateShortcut(const VEStringW& target, const VEStringW& linkPath) {
    if (linkPath.GetLength() >= kLinkPathUnits) return false;
    // A thread already in another apartment keeps it; only a successful
    // initialisation is balanced.
    const bool comStarted = SUCCEEDED(CoInitialize(nullptr));
    const bool made = WriteLink(target, linkPath);
    if (made) SHChangeNotify(kFolderChangedEvent, kFolderChangedFlags, FolderOf(linkPath).c_str(), nullptr);
    if (comStarted) CoUninitialize();
    return made;
}
