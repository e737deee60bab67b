#pragma once
// One extracted file on its way to its target: written under a temporary
// name in the target's folder and moved over the target only when complete,
// so that a failure never leaves a half-written file behind, nor an old file
// cut short. The temporary file is removed unless it was moved into place.
#include "base/VEFileEx.h"
#include "base/VEString.h"

class TargetFile {
public:
    explicit TargetFile(const VEStringW& target);
    ~TargetFile();
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;

    // Creates the temporary file next to the target. False, with the
    // system's error code in GetLastError, when it cannot be created.
    bool Open();
    // Appends `count` bytes; false (error code in GetLastError) when not all
    // of them were written.
    bool Write(const void* bytes, int count);
    // Closes the temporary file and moves it over the target (replacing an
    // existing one). False, with the error code in GetLastError, when the
    // move fails; the temporary file is then removed.
    bool Commit();

    // Closes and removes the temporary file now (a full disk then has room
    // for the log line that reports it).
    void Discard();

    const VEStringW& TemporaryPath() const { return m_strTemporary; }

private:

    VEStringW m_strTarget;
    VEStringW m_strTemporary;
    VEFileEx m_file;
    bool m_bCommitted;
};
