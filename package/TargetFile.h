#pragma once
// One extracted file on its way to its target. A target that already exists
// is written under a temporary name in its folder and moved over the old
// file only when complete, so that a failure never cuts an old file short;
// a target that does not exist yet is written in place (one new name in the
// folder instead of two, which matters for products of many files). Either
// way a failure never leaves a half-written file behind: the file being
// written is removed unless it was completed.
#include "base/VEFileEx.h"
#include "base/VEString.h"

class TargetFile {
public:
    explicit TargetFile(const VEStringW& target);
    ~TargetFile();
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;

    // Creates the target when it does not exist, else a temporary file next
    // to it. False, with the system's error code in GetLastError, when
    // neither can be created.
    bool Open();
    // Appends `count` bytes; false (error code in GetLastError) when not all
    // of them were written.
    bool Write(const void* bytes, int count);
    // Closes the file; a temporary file is moved over the target (replacing
    // the old one). False, with the error code in GetLastError, when the
    // move fails; the temporary file is then removed.
    bool Commit();

    // Closes and removes the file being written now (a full disk then has
    // room for the log line that reports it).
    void Discard();

    // The file being written: the target itself or the temporary file.
    const VEStringW& TemporaryPath() const { return m_strTemporary; }

private:
    bool OpenTemporary();

    VEStringW m_strTarget;
    VEStringW m_strTemporary;
    VEFileEx m_file;
    bool m_bInPlace;
    bool m_bCommitted;
};
