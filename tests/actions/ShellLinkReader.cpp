#include "tests/actions/ShellLinkReader.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace {

bool LoadLink(IShellLinkW* link, const std::wstring& linkPath) {
    IPersistFile* file = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) return false;
    const bool loaded = SUCCEEDED(file->Load(linkPath.c_str(), STGM_READ));
    file->Release();
    return loaded;
}

}  // namespace

ShellLinkInfo ReadShellLink(const std::wstring& linkPath) {
    ShellLinkInfo info;
    const bool comStarted = SUCCEEDED(CoInitialize(nullptr));
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        if (LoadLink(link, linkPath)) {
            wchar_t text[MAX_PATH] = {};
            info.loaded = true;
            if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) info.target = text;
            text[0] = 0;
            if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH))) info.workingDirectory = text;
        }
        link->Release();
    }
    if (comStarted) CoUninitialize();
    return info;
}
