#pragma once
// Captures the bytes a piece of code writes to the standard output exactly as
// written (no line-end translation on the way back, unlike gtest's capture).
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>

#include <string>

template <class Action>
std::string RawStdoutOf(Action action) {
    wchar_t directory[MAX_PATH];
    wchar_t path[MAX_PATH];
    GetTempPathW(MAX_PATH, directory);
    GetTempFileNameW(directory, L"out", 0, path);
    fflush(stdout);
    const int saved = _dup(_fileno(stdout));
    FILE* sink = _wfopen(path, L"wb");
    _dup2(_fileno(sink), _fileno(stdout));
    action();
    fflush(stdout);
    _dup2(saved, _fileno(stdout));
    _close(saved);
    fclose(sink);

    std::string bytes;
    FILE* file = _wfopen(path, L"rb");
    char chunk[4096];
    size_t got = 0;
    while (file && (got = fread(chunk, 1, sizeof(chunk), file)) > 0) bytes.append(chunk, got);
    if (file) fclose(file);
    DeleteFileW(path);
    return bytes;
}
