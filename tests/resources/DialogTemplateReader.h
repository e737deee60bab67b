// Reads an extended dialog template (DLGTEMPLATEEX and its items) from
// resource bytes, so tests can check what the resource compiler produced.
#ifndef VE_TESTS_RESOURCES_DIALOGTEMPLATEREADER_H
#define VE_TESTS_RESOURCES_DIALOGTEMPLATEREADER_H

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

// A class or menu given either by ordinal (atom) or by name.
struct NameOrOrdinal {
    WORD ordinal = 0;  // 0 when given by name or absent
    std::wstring name;
};

struct DialogItemInfo {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    NameOrOrdinal windowClass;
    NameOrOrdinal text;
    WORD extraBytes = 0;
};

struct DialogTemplateInfo {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::wstring title;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::wstring typeface;
    std::vector<DialogItemInfo> items;
};

// Fills info from an extended template; false when the bytes are not one
// or end before the template does.
bool ReadDialogTemplateEx(const void* data, size_t size, DialogTemplateInfo& info);

#endif
