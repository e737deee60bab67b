#pragma once
// One extraction run of the install worker. It reads the package index and
// sends the totals report; then, before anything is written, it checks the
// whole package (the index, every entry's name, every chunk) and every
// target (that it can be replaced, that the volume has room); only then does
// it write every entry chunk by chunk with one report per chunk, each file
// under a temporary name moved over its target when complete. The first
// error ends the run with one log line and one report; an error found by the
// checks leaves the install directory as it was.
#include <stdint.h>

#include <vector>

#include "base/VEIniFile.h"
#include "base/VEThreads.h"
#include "package/ChunkPause.h"
#include "package/ExtractionHost.h"
#include "package/FolderListing.h"
#include "package/PackageReader.h"

class TargetFile;

class PackageExtraction {
public:
    // `param` is the worker's thread record; null for a direct call, which
    // nothing can stop.
    PackageExtraction(ExtractionHost& host, _THREADPARAM* param);

    PackageExtraction(const PackageExtraction&) = delete;
    PackageExtraction& operator=(const PackageExtraction&) = delete;

    // 0 when every entry was written (the package is closed then), 1 when
    // extraction ended on an error or on a stop request.
    int Run();

private:
    struct Entry {
        int nNumber;
        int nIndex;
        int nSourceLength;
        int nFilePos;
        VEStringW strRelativePath;
        VEStringW strFileName;
        bool bKeepExisting;  // the user's database, which is never replaced
        bool bTargetExists;      // something was at the target when the targets were checked
        uint64_t nExistingSize;  // that file's size (0 for a folder)
    };
    // Where a chunk's inflated bytes go: nowhere while checking.
    enum ChunkUse { kCheckOnly, kWrite };

    bool LoadIndex();
    bool CheckCount(int count);
    void ReportTotals(int count);
    Entry ReadEntry(int number);
    VEStringW TargetOf(const Entry& entry) const;

    // The checks before anything is written.
    bool CheckPackage(int count);
    bool CheckEntry(Entry& entry);
    bool CheckTargets();
    bool CheckFolder(const VEStringW& target);
    bool CheckTarget(Entry& entry, const FolderListing& listing);
    bool CheckFreeSpace();

    bool WriteEntry(const Entry& entry);
    bool IsDirectoryReady(const VEStringW& directory);
    // Reads the entry's record; with kWrite every chunk goes to `file` and is
    // reported, with kCheckOnly the chunks are only inflated and counted.
    bool ReadChunks(const Entry& entry, ChunkUse use, TargetFile* file);
    bool ReadChunk(const Entry& entry, uint32_t number, ChunkUse use, TargetFile* file, int& sum);
    uint32_t InflateWithRetries(int payloadLength, uint16_t sourceLength);
    void ReportChunk(const Entry& entry, uint32_t length);

    bool StopRequested();
    // Every error ends here: the package is closed, then the one log line
    // and the one report. Returns false, the outcome of the failed step.
    bool Fail(const VEStringW& logLine, int code, const VEStringW& reportText);
    bool FailIndex(const VEStringW& logLine);
    bool FailEntryName(const Entry& entry, const VEStringW& cause);
    bool FailCreateDirectory(const VEStringW& directory);
    bool FailReadChunk(const Entry& entry);
    bool FailDecompress(const Entry& entry, uint32_t chunk, uint16_t sourceLength, uint32_t length);
    // The target cannot be opened or written: the log line `logText` + the
    // target path + its error code, and report 60002 with the path.
    bool FailTarget(const VEStringW& logText, const VEStringW& target, DWORD error);
    bool FailLengthMismatch(const Entry& entry, int64_t sum);

    ExtractionHost& m_host;
    _THREADPARAM* m_pParam;
    PackageReader m_reader;
    VEIniFile m_index;
    std::vector<Entry> m_entries;  // entries 1 to Count - 1, once checked
    std::vector<unsigned char> m_input;
    std::vector<unsigned char> m_output;
    ChunkPause m_pause;
    VEStringW m_strReadyDirectory;  // the last target folder found or made
};
