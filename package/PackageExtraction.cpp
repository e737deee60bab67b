#include "package/PackageExtraction.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include "base/CreateDirectoryPath.h"
#include "base/FilePath.h"
#include "base/LangStrings.h"
#include "base/VEDebugPrint.h"
#include "package/EntryPath.h"
#include "package/InstallSink.h"
#include "package/PackageLayout.h"
#include "package/TimerResolution.h"
#include "package/UnzipChunk.h"

namespace {

const wchar_t kIndexName[] = L"fileinfo.ini";
const unsigned kTargetFlags = VEFileEx::kWrite | VEFileEx::kCreateAlways;  // 0x302
const DWORD kChunkPauseMs = 2;
const DWORD kRetryPauseMs = 10;
const int kInflateAttempts = 3;
// The log line of the open failure is always the Simplified Chinese text.
const unsigned short kOpenFailureLanguage = 0;

VEStringW SectionName(int number) {
    VEStringW name(L"FileInfo");
    name.AppendNumber(number);
    return name;
}

VEStringW Unsigned(unsigned long value) {
    wchar_t digits[16] = {};
    _ultow(value, digits, 10);
    return VEStringW(digits);
}

VEStringW Signed64(int64_t value) {
    wchar_t digits[24] = {};
    _i64tow(value, digits, 10);
    return VEStringW(digits);
}

int ClampToInt(int64_t value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

PackageExtraction::PackageExtraction(ExtractionHost& host, _THREADPARAM* param)
    : m_host(host),
      m_pParam(param),
      m_input(kChunkInputSize),
      m_output(kChunkSourceSize),
      m_pause(kChunkPauseMs) {}

int PackageExtraction::Run() {
    m_host.WriteLog(L"Start Uncompress");
    const TimerResolution resolution;
    m_reader.Open(m_host.PackagePath());
    if (!LoadIndex()) return 1;
    if (StopRequested()) return 1;

    const int count = m_index.GetFileCount();
    if (count > 0) ReportTotals(count);
    for (int number = 0; number < count; ++number) {
        if (StopRequested()) return 1;
        if (!ExtractEntry(number)) return 1;
    }
    m_reader.Close();
    return 0;
}

bool PackageExtraction::LoadIndex() {
    switch (m_reader.ReadIndex(m_index)) {
    case PackageReader::kIndexLoaded:
        return true;
    case PackageReader::kIndexBlockTooShort:
        return FailIndex(L"nZiplen <= sizeof(DWORD)");
    case PackageReader::kIndexTrailerOutOfRange:
        return FailIndex(VEStringW(L"index trailer out of range nZiplen=") +
                         Unsigned(m_reader.GetIndexBlockLength()) + L" iIniFileLen=" +
                         Unsigned(m_reader.GetIndexLength()));
    case PackageReader::kIndexLengthMismatch:
    default:
        // This one line goes to the log unchanged, without a timestamp.
        m_reader.Close();
        m_host.WriteLogRaw("nUnziplen != iIniFileLen\r\n");
        m_host.Report(kReportIndexOrLength, const_cast<wchar_t*>(kIndexName));
        return false;
    }
}

// Sums the lengths of entries 1 to count - 1. An entry without its section
// ends the run with an index mismatch before anything is written, so the
// sum stops there instead of walking an absurd count of missing sections.
void PackageExtraction::ReportTotals(int count) {
    int64_t total = 0;
    for (int number = 1; number < count; ++number) {
        const VEStringW section = SectionName(number);
        VEStringW index;
        if (!m_index.GetString(section, L"index", index, nullptr)) break;
        total += m_index.GetInt(section, L"filesourcelen");
    }
    int fileLength = ClampToInt(total);
    int marker = kTotalsMarker;
    _PROGRESSPARAM progress = {&fileLength, &marker, nullptr};
    m_host.Report(kReportProgress, &progress);
}

PackageExtraction::Entry PackageExtraction::ReadEntry(int number) {
    const VEStringW section = SectionName(number);
    Entry entry;
    entry.nNumber = number;
    entry.nIndex = m_index.GetInt(section, L"index");
    entry.nSourceLength = m_index.GetInt(section, L"filesourcelen");
    entry.nFilePos = m_index.GetInt(section, L"filepos");
    m_index.GetString(section, L"relativepath", entry.strRelativePath, L"");
    m_index.GetString(section, L"filename", entry.strFileName, L"");
    return entry;
}

bool PackageExtraction::ExtractEntry(int number) {
    // Entry 0 is the installer itself.
    if (number == 0) return true;
    Entry entry = ReadEntry(number);
    if (entry.nIndex != number) {
        VEStringW line(L"index mismatch ");
        line += SectionName(number);
        line += L" index=";
        line.AppendNumber(entry.nIndex);
        return FailIndex(line);
    }
    if (CheckIndexEntryName(entry.strRelativePath, entry.strFileName).problem != kEntryNameOk) {
        return Fail(VEStringW(L"entry outside the install directory relativepath=") + entry.strRelativePath +
                            L" filename=" + entry.strFileName,
                    kReportIndexOrLength, entry.strFileName);
    }
    entry.strTarget = EntryTargetPath(m_host.InstallDir(), entry.strRelativePath, entry.strFileName);
    if (entry.strFileName == kUserDatabaseName && IsExistingFile(entry.strTarget)) return true;

    VEFileEx target;
    if (!PrepareTarget(entry, target)) return false;
    return ExtractChunks(entry, target);
}

bool PackageExtraction::PrepareTarget(const Entry& entry, VEFileEx& target) {
    const VEStringW directory = DirectoryPart(entry.strTarget);
    if (!IsDirectoryReady(directory))
        return Fail(LangText(kIdsPathCreateFailed) + directory, kReportCreateDirectoryFailed, directory);
    // A path too long for the file wrapper is refused before the system
    // sees it; the log line still needs an error code.
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    if (!target.Open(entry.strTarget, kTargetFlags))
        return FailTarget(GetLangString(kOpenFailureLanguage, kIdsFileOpenFailed), entry, GetLastError());
    return true;
}

// Files of one folder come one after the other in a package: the folder
// checked for the previous file needs no second look.
bool PackageExtraction::IsDirectoryReady(const VEStringW& directory) {
    if (!m_strReadyDirectory.IsEmpty() && directory == m_strReadyDirectory) return true;
    if (!IsExistingFile(directory) && !CreateDirectoryPath(directory)) return false;
    m_strReadyDirectory = directory;
    return true;
}

bool PackageExtraction::ExtractChunks(const Entry& entry, VEFileEx& target) {
    uint32_t chunks = 0;
    if (!m_reader.ReadChunkCount(entry.nFilePos, chunks)) return FailReadChunk(entry);
    int written = 0;
    for (uint32_t number = 0; number < chunks; ++number) {
        if (StopRequested()) return false;
        if (!ExtractChunk(entry, number, target, written)) return false;
    }
    if (written != entry.nSourceLength) return FailLengthMismatch(entry, written);
    return true;
}

bool PackageExtraction::ExtractChunk(const Entry& entry, uint32_t number, VEFileEx& target, int& written) {
    uint16_t sourceLength = 0;
    uint16_t payloadLength = 0;
    const bool header = m_reader.ReadChunkHeader(sourceLength, payloadLength);
    memset(m_input.data(), 0, m_input.size());
    memset(m_output.data(), 0, m_output.size());
    if (!header || !m_reader.ReadPayload(m_input.data(), payloadLength)) return FailReadChunk(entry);

    const uint32_t length = InflateWithRetries(payloadLength, sourceLength);
    if (length != sourceLength || payloadLength < kMinChunkPayload)
        return FailDecompress(entry, number, sourceLength, length);
    // More bytes than the entry declares: stop before writing them.
    if (int64_t(written) + length > entry.nSourceLength)
        return FailLengthMismatch(entry, int64_t(written) + length);
    if (!WriteChunk(entry, target, length)) return false;

    written += static_cast<int>(length);
    int fileLength = entry.nSourceLength;
    int chunkLength = static_cast<int>(length);
    _PROGRESSPARAM progress = {&fileLength, &chunkLength, entry.strFileName.c_str()};
    m_host.Report(kReportProgress, &progress);
    m_pause.Pause();
    return true;
}

// A chunk that does not inflate to its source length is tried three times
// in all, 10 ms apart. A payload too short to hold a stream never succeeds.
uint32_t PackageExtraction::InflateWithRetries(int payloadLength, uint16_t sourceLength) {
    uint32_t length = 0;
    for (int attempt = 0; attempt < kInflateAttempts; ++attempt) {
        unsigned long capacity = kChunkSourceSize;
        length = UnzipChunk(m_input.data(), payloadLength, m_output.data(), capacity);
        if (length == sourceLength && payloadLength >= static_cast<int>(kMinChunkPayload)) break;
        Sleep(kRetryPauseMs);
    }
    return length;
}

bool PackageExtraction::WriteChunk(const Entry& entry, VEFileEx& target, uint32_t length) {
    if (length == 0) return true;
    SetLastError(ERROR_SUCCESS);
    const int done = target.Write(m_output.data(), static_cast<int>(length));
    if (done == static_cast<int>(length)) return true;
    // A synchronous write to a disk file comes back short only when the
    // disk is full.
    DWORD error = GetLastError();
    if (error == ERROR_SUCCESS) error = ERROR_DISK_FULL;
    return FailTarget(L"file write failed ", entry, error);
}

bool PackageExtraction::StopRequested() {
    if (!m_pParam || !VEThreads::IsStopRequested(m_pParam)) return false;
    m_reader.Close();
    m_host.WriteLog(L"install stopped");
    return true;
}

bool PackageExtraction::Fail(const VEStringW& logLine, int code, const VEStringW& reportText) {
    m_reader.Close();
    m_host.WriteLog(logLine);
    m_host.Report(code, const_cast<wchar_t*>(reportText.c_str()));
    return false;
}

bool PackageExtraction::FailIndex(const VEStringW& logLine) {
    return Fail(logLine, kReportIndexOrLength, kIndexName);
}

bool PackageExtraction::FailReadChunk(const Entry& entry) {
    return Fail(LangText(kIdsFileReadFailed) + entry.strTarget, kReportReadFailed, entry.strFileName);
}

bool PackageExtraction::FailDecompress(const Entry& entry, uint32_t chunk, uint16_t sourceLength, uint32_t length) {
    DebugPrintW(L"install %s index=%d usSrclen=%d ulUnziplen=%d\r\n", entry.strTarget.c_str(),
                static_cast<int>(chunk), static_cast<int>(sourceLength), static_cast<int>(length));
    VEStringW line = LangText(kIdsFileUncompressFailed);
    line += entry.strTarget;
    line += L"usSrclen=";
    line += Unsigned(sourceLength);
    line += L"ulUnziplen=";
    line += Unsigned(length);
    return Fail(line, kReportDecompressFailed, entry.strFileName);
}

bool PackageExtraction::FailTarget(const wchar_t* logText, const Entry& entry, DWORD error) {
    VEStringW line(logText);
    line += entry.strTarget;
    line += L"  errcode=";
    line.AppendNumber(static_cast<long>(error));
    return Fail(line, kReportOpenTargetFailed, entry.strTarget);
}

bool PackageExtraction::FailLengthMismatch(const Entry& entry, int64_t sum) {
    DebugPrintA("install %s calcsrclen=%d recsrclen=%d\r\n", VEStringA(entry.strTarget.c_str()).c_str(),
                ClampToInt(sum), entry.nSourceLength);
    VEStringW line = LangText(kIdsFileUncompressFailed);
    line += L"_2";
    line += entry.strTarget;
    line += L"nCalcSrclen=";
    line += Signed64(sum);
    line += L"iSourceLen=";
    line.AppendNumber(entry.nSourceLength);
    return Fail(line, kReportIndexOrLength, entry.strFileName);
}
