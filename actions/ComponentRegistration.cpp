#include "actions/ComponentRegistration.h"

#include <windows.h>
#include <shlwapi.h>

#include "actions/ActionPaths.h"
#include "package/Installation.h"

namespace {

typedef HRESULT(STDAPICALLTYPE* DllRegisterServerFn)();

HMODULE LoadComponent(const wchar_t* path) {
    if (PathIsRelativeW(path)) return LoadLibraryW(path);
    return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

void RegisterInstalledDll(Installation& installation, const wchar_t* fileName) {
    const VEStringW path = WithTrailingBackslash(installation.m_strInstallDir) + fileName;
    if (IsExistingFile(path)) RegisterDll(path);
}

}  // namespace

bool RegisterDll(const wchar_t* path) {
    HMODULE component = LoadComponent(path);
    if (!component) return false;
    DllRegisterServerFn registerServer = reinterpret_cast<DllRegisterServerFn>(
        reinterpret_cast<void*>(GetProcAddress(component, "DllRegisterServer")));
    const HRESULT status = registerServer ? registerServer() : E_FAIL;
    FreeLibrary(component);
    return registerServer && SUCCEEDED(status);
}

void RegCaptureDll(Installation& installation) { RegisterInstalledDll(installation, L"scrcap.dll"); }

void RegVAZuzavezDll(Installation& installation) { RegisterInstalledDll(installation, L"vazuzavez.dll"); }

void RegQeditDll() { RegisterDll(L"qedit.dll"); }
