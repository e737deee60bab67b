#pragma once
// The error a failed file operation raises where the caller cannot go on:
// the path concerned and the system's error number. The install worker
// catches it with every other exception and reports failure.
#include <windows.h>

#include "base/VEString.h"

class VEFileError {
public:
    VEFileError(const VEStringW& path, DWORD lastError) : m_strFileName(path), m_nLastError(lastError) {}

    VEStringW m_strFileName;
    DWORD m_nLastError;
};
