#pragma once
// Small path helpers: joining with "\" and asking what a path names.
#include "base/VEString.h"

// Whether `path` ends with "\".
bool EndsWithBackslash(const VEStringW& path);

// `dir` with "\" appended unless it already ends with one; an empty `dir`
// stays empty (there is nothing to join to).
VEStringW WithTrailingBackslash(const VEStringW& dir);

// `dir` joined with `name` by one "\".
VEStringW JoinPath(const VEStringW& dir, const wchar_t* name);

// `path` up to and including its last "\"; empty when it has none.
VEStringW DirectoryPart(const VEStringW& path);

// `path` up to its last "\", without it; empty when it has none.
VEStringW FolderOf(const VEStringW& path);

// Something exists at `path` and it is not a directory.
bool IsExistingFile(const wchar_t* path);

// A directory exists at `path`.
bool IsExistingDirectory(const wchar_t* path);
