// The raw bytes of a resource of the running executable.
#ifndef VE_TESTS_RESOURCES_MODULERESOURCE_H
#define VE_TESTS_RESOURCES_MODULERESOURCE_H

#include <windows.h>

#include <cstddef>

struct ModuleResource {
    const void* data = nullptr;
    size_t size = 0;

    bool Found() const { return data != nullptr; }
};

// Looks the resource up in the executable's own module (any language).
ModuleResource FindModuleResource(const wchar_t* type, UINT id);

#endif
