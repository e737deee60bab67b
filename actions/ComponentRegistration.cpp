#include "actions/ComponentRegistration.h"

#include <windows.h>
#include <shlwapi.h>

#include "actions/ActionContext.h"
#include "base/FilePath.h"
#include "base/VESystemLibrary.h"

namespace {

typedef HRESULT(STDAPICALLTYPE* DllRegisterServerFn)();

// A component's own imports resolve from its folder, then from the system
// directory. The installer's folder (where the application directory search
// would look) is left out: it is a downloads folder. A name without a path
// ("qedit.dll") is a system component.
HMODULE LoadComponent(const wchar_t* path) {
    if (PathIsRelativeW(path)) return LoadSystemLibrary(path);
    if (CanRestrictLibrarySearch())
        return LoadLibraryExW(path, nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

void RegisterInstalledDll(ActionContext& context, const wchar_t* fileName) {
    const VEStringW path = WithTrailingBackslash(context.InstallDir()) + fileName;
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

void RegCaptureDll(ActionContext& context) { RegisterInstalledDll(context, L"scrcap.dll"); }

void RegVAZuzavezDll(ActionContext& context) { RegisterInstalledDll(context, L"vazuzavez.dll"); }

void RegQeditDll() { RegisterDll(L"qedit.dll"); }
