#pragma once
// One extraction run of the install worker: reads the package index, sends
// the totals report, and writes every entry into the install directory chunk
// by chunk with one report per chunk. The first error ends the run with one
// log line and one report; files already written stay.
#include <stdint.h>

#include <vector>

#include "base/VEFileEx.h"
#include "base/VEIniFile.h"
#include "base/VEThreads.h"
#include "package/ChunkPause.h"
#include "package/ExtractionHost.h"
#include "package/PackageReader.h"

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
        VEStringW strTarget;
    };

    bool LoadIndex();
    void ReportTotals(int count);
    Entry ReadEntry(int number);
    bool ExtractEntry(int number);
    bool PrepareTarget(const Entry& entry, VEFileEx& target);
    bool IsDirectoryReady(const VEStringW& directory);
    bool ExtractChunks(const Entry& entry, VEFileEx& target);
    bool ExtractChunk(const Entry& entry, uint32_t number, VEFileEx& target, int& written);
    uint32_t InflateWithRetries(int payloadLength, uint16_t sourceLength);
    bool WriteChunk(const Entry& entry, VEFileEx& target, uint32_t length);

    bool StopRequested();
    // Every error ends here: the package is closed, then the one log line
    // and the one report. Returns false, the outcome of the failed step.
    bool Fail(const VEStringW& logLine, int code, const VEStringW& reportText);
    bool FailIndex(const VEStringW& logLine);
    bool FailReadChunk(const Entry& entry);
    bool FailDecompress(const Entry& entry, uint32_t chunk, uint16_t sourceLength, uint32_t length);
    // The target cannot be opened or written: the log line `logText` + the
    // target path + its error code, and report 60002 with the path.
    bool FailTarget(const wchar_t* logText, const Entry& entry, DWORD error);
    bool FailLengthMismatch(const Entry& entry, int64_t sum);

    ExtractionHost& m_host;
    _THREADPARAM* m_pParam;
    PackageReader m_reader;
    VEIniFile m_index;
    std::vector<unsigned char> m_input;
    std::vector<unsigned char> m_output;
    ChunkPause m_pause;
    VEStringW m_strReadyDirectory;  // the last target folder found or made
};
