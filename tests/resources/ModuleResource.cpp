#include "tests/resources/ModuleResource.h"

ModuleResource FindModuleResource(const wchar_t* type, UINT id) {
    ModuleResource result;
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!info)
        return result;
    HGLOBAL loaded = LoadResource(module, info);
    if (!loaded)
        return result;
    result.data = LockResource(loaded);
    result.size = result.data ? SizeofResource(module, info) : 0;
    return result;
}
