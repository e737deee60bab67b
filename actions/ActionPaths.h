#pragma once
// Small path and text helpers shared by the system actions.
#include "base/VEString.h"

// `dir` with "\" appended unless it is empty or already ends with one.
VEStringW WithTrailingBackslash(const VEStringW& dir);

// `path` up to its last "\", without it; empty when it has none.
VEStringW FolderOf(const VEStringW& path);

// Something exists at `path` and it is not a directory.
bool IsExistingFile(const wchar_t* path);

// The localized text of `id` in the interface language of the product.
VEStringW LangText(unsigned short id);
