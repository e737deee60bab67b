#include "package/PackageExtraction.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include "base/CreateDirectoryPath.h"
#include "base/FilePath.h"
#include "base/LangStrings.h"
#include "base/VEDebugPrint.h"
#include "format/PackageLayout.h"
#include "package/EntryPath.h"
#include "package/InstallSink.h"
#include "package/TargetCheck.h"
#include "package/TargetFile.h"
#include "package/TimerResolution.h"
#include "package/UnzipChunk.h"

namespace {

const wchar_t kIndexName[] = L"fileinfo.ini";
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

VEStringW OpenFailureText() {
    return GetLangString(kOpenFailureLanguage, kIdsFileOpenFailed);
}

}  // namespace

PackageExtraction::PackageExtraction(ExtractionHost& host, _THREADPARAM* param)
    : m_host(host),
      m_pParam(param),
      m_input(kChunkInputSize),
      m_output(kChunkSourceSize),
      m_pause(kChunkPauseMs) {
    // The index is only read: its line records would only cost memory.
    m_index.KeepLines(false);
}

int PackageExtraction::Run() {
    m_host.WriteLog(L"Start Uncompress");
    const TimerResolution resolution;
    m_reader.Open(m_host.PackagePath());
    if (!LoadIndex()) return 1;
    if (StopRequested()) return 1;

    const int count = m_index.GetFileCount();
    if (!CheckCount(count)) return 1;
    if (count > 0) ReportTotals(count);
    if (!CheckPackage(count) || !CheckTargets()) return 1;
    for (const Entry& entry : m_entries) {
        if (StopRequested()) return 1;
        if (!entry.bKeepExisting && !WriteEntry(entry)) return 1;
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
        return FailIndex(LangText(kIdsIndexDamaged) + L" nZiplen=" + Unsigned(m_reader.GetIndexBlockLength()) +
                         L" iIniFileLen=" + Unsigned(m_reader.GetIndexLength()));
    case PackageReader::kIndexLengthMismatch:
    default:
        // This one line goes to the log unchanged, without a timestamp.
        m_reader.Close();
        m_host.WriteLogRaw("nUnziplen != iIniFileLen\r\n");
        m_host.Report(kReportIndexOrLength, const_cast<wchar_t*>(kIndexName));
        return false;
    }
}

// Every entry but the installer's own needs a record of its own before the
// index block: a count beyond that is a damaged or hostile index, refused
// before anything is looked up for it.
bool PackageExtraction::CheckCount(int count) {
    if (IndexCountFits(count, m_reader.GetRecordBytes())) return true;
    VEStringW line = LangText(kIdsIndexDamaged);
    line += L" Count=";
    line.AppendNumber(count);
    return FailIndex(line);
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

// Targets are not kept for the whole run: a large product has tens of
// thousands of entries.
VEStringW PackageExtraction::TargetOf(const Entry& entry) const {
    return EntryTargetPath(m_host.InstallDir(), entry.strRelativePath, entry.strFileName);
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
    entry.bKeepExisting = false;
    entry.bTargetExists = false;
    entry.nExistingSize = 0;
    return entry;
}

// Entry 0 is the installer itself; entries 1 to count - 1 are checked in
// order, each completely (its chunks inflated), before any is written.
bool PackageExtraction::CheckPackage(int count) {
    if (count > 1) m_entries.reserve(static_cast<size_t>(count - 1));
    for (int number = 1; number < count; ++number) {
        if (StopRequested()) return false;
        Entry entry = ReadEntry(number);
        if (!CheckEntry(entry)) return false;
        m_entries.push_back(entry);
    }
    return true;
}

bool PackageExtraction::CheckEntry(Entry& entry) {
    if (entry.nIndex != entry.nNumber) {
        VEStringW line = LangText(kIdsIndexMismatch);
        line += L" ";
        line += SectionName(entry.nNumber);
        line += L" index=";
        line.AppendNumber(entry.nIndex);
        return FailIndex(line);
    }
    const EntryNameCheck name = CheckIndexEntryName(entry.strRelativePath, entry.strFileName);
    if (name.problem != kEntryNameOk) return FailEntryName(entry, EntryNameProblemLangText(name.problem));

    const VEStringW target = TargetOf(entry);
    entry.bKeepExisting = IsUserDatabaseName(entry.strFileName) && IsExistingFile(target);
    const VEStringW directory = DirectoryPart(target);
    if (directory.GetLength() - 1 > static_cast<int>(kMaxTargetFolderUnits)) return FailCreateDirectory(directory);
    if (target.GetLength() > static_cast<int>(kMaxTargetPathUnits))
        return FailTarget(OpenFailureText(), target, ERROR_FILENAME_EXCED_RANGE);
    return ReadChunks(entry, kCheckOnly, nullptr);
}

// Every target that exists must be replaceable, and every folder creatable,
// before the first file changes: a client still running, a read-only file or
// a file where a folder belongs fails the installation here. Folders come
// one after the other in a package: each is checked and listed once, and
// only the targets its listing holds need a look of their own (a large
// product has thousands of files, each look a trip through the system's
// file lookup).
bool PackageExtraction::CheckTargets() {
    VEStringW listedFolder;
    FolderListing listing;
    for (Entry& entry : m_entries) {
        if (StopRequested()) return false;
        if (entry.bKeepExisting) continue;
        const VEStringW target = TargetOf(entry);
        const VEStringW directory = DirectoryPart(target);
        if (listedFolder.IsEmpty() || !(directory == listedFolder)) {
            if (!CheckFolder(target)) return false;
            listing.Load(directory);
            listedFolder = directory;
        }
        if (!CheckTarget(entry, listing)) return false;
    }
    return CheckFreeSpace();
}

// Checked with the folder's first target: a file standing where the folder
// belongs makes that target fail to open (60002), as the open would.
bool PackageExtraction::CheckFolder(const VEStringW& target) {
    DWORD error = TargetReplaceError(target);
    if (error != ERROR_SUCCESS) return FailTarget(OpenFailureText(), target, error);
    if (FolderBlockedByFile(target)) return FailCreateDirectory(DirectoryPart(target));
    error = FolderWriteError(target);
    if (error != ERROR_SUCCESS) return FailTarget(OpenFailureText(), target, error);
    return true;
}

bool PackageExtraction::CheckTarget(Entry& entry, const FolderListing& listing) {
    // A folder standing where the file goes is found too: it cannot be
    // replaced, and the check below says so before anything is written.
    entry.bTargetExists = listing.Find(entry.strFileName, entry.nExistingSize);
    if (!entry.bTargetExists) return true;
    const VEStringW target = TargetOf(entry);
    const DWORD error = TargetReplaceError(target);
    if (error != ERROR_SUCCESS) return FailTarget(OpenFailureText(), target, error);
    return true;
}

// Files are replaced one at a time, each written in full before the old one
// goes: the volume needs room for what the new files add and, while one is
// written, for the largest of them.
bool PackageExtraction::CheckFreeSpace() {
    int64_t growth = 0;
    int64_t largest = 0;
    for (const Entry& entry : m_entries) {
        if (entry.bKeepExisting || entry.strFileName == kPrinterSettingsName) continue;
        const uint64_t existing = entry.bTargetExists ? entry.nExistingSize : 0;
        growth += entry.nSourceLength - static_cast<int64_t>(existing);
        if (entry.nSourceLength > largest) largest = entry.nSourceLength;
    }
    const int64_t need = (growth > 0 ? growth : 0) + largest;
    uint64_t free = 0;
    if (need == 0 || !FreeBytesAt(m_host.InstallDir(), free) || free >= uint64_t(need)) return true;
    return FailTarget(LangText(kIdsFileWriteFailed), m_host.InstallDir(), ERROR_DISK_FULL);
}

bool PackageExtraction::WriteEntry(const Entry& entry) {
    const VEStringW target = TargetOf(entry);
    const VEStringW directory = DirectoryPart(target);
    if (!IsDirectoryReady(directory)) return FailCreateDirectory(directory);
    TargetFile file(target);
    if (!file.Open()) return FailTarget(OpenFailureText(), target, GetLastError());
    if (!ReadChunks(entry, kWrite, &file)) return false;
    if (!file.Commit()) return FailTarget(OpenFailureText(), target, GetLastError());
    return true;
}

// Files of one folder come one after the other in a package: the folder
// checked for the previous file needs no second look. A file standing where
// the folder belongs is left for the open to fail on.
bool PackageExtraction::IsDirectoryReady(const VEStringW& directory) {
    if (!m_strReadyDirectory.IsEmpty() && directory == m_strReadyDirectory) return true;
    if (!IsExistingFile(FolderOf(directory)) && !CreateDirectoryPath(directory)) return false;
    m_strReadyDirectory = directory;
    return true;
}

bool PackageExtraction::ReadChunks(const Entry& entry, ChunkUse use, TargetFile* file) {
    uint32_t chunks = 0;
    if (!m_reader.ReadChunkCount(entry.nFilePos, chunks)) return FailReadChunk(entry);
    int sum = 0;
    for (uint32_t number = 0; number < chunks; ++number) {
        if (use == kWrite && StopRequested()) return false;
        if (!ReadChunk(entry, number, use, file, sum)) return false;
    }
    if (sum != entry.nSourceLength) return FailLengthMismatch(entry, sum);
    return true;
}

bool PackageExtraction::ReadChunk(const Entry& entry, uint32_t number, ChunkUse use, TargetFile* file, int& sum) {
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
    if (int64_t(sum) + length > entry.nSourceLength) return FailLengthMismatch(entry, int64_t(sum) + length);
    sum += static_cast<int>(length);
    if (use == kCheckOnly) return true;

    if (!file->Write(m_output.data(), static_cast<int>(length))) {
        const DWORD error = GetLastError();
        file->Discard();
        return FailTarget(LangText(kIdsFileWriteFailed), TargetOf(entry), error);
    }
    ReportChunk(entry, length);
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

void PackageExtraction::ReportChunk(const Entry& entry, uint32_t length) {
    int fileLength = entry.nSourceLength;
    int chunkLength = static_cast<int>(length);
    _PROGRESSPARAM progress = {&fileLength, &chunkLength, entry.strFileName.c_str()};
    m_host.Report(kReportProgress, &progress);
}

bool PackageExtraction::StopRequested() {
    if (!m_pParam || !VEThreads::IsStopRequested(m_pParam)) return false;
    m_reader.Close();
    m_host.WriteLog(LangText(kIdsInstallStopped));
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

bool PackageExtraction::FailEntryName(const Entry& entry, const VEStringW& cause) {
    return Fail(LangText(kIdsEntryRefused) + cause + L" " + SectionName(entry.nNumber) + L" relativepath=" +
                        entry.strRelativePath + L" filename=" + entry.strFileName,
                kReportIndexOrLength, entry.strFileName);
}

bool PackageExtraction::FailCreateDirectory(const VEStringW& directory) {
    return Fail(LangText(kIdsPathCreateFailed) + directory, kReportCreateDirectoryFailed, directory);
}

bool PackageExtraction::FailReadChunk(const Entry& entry) {
    return Fail(LangText(kIdsFileReadFailed) + TargetOf(entry), kReportReadFailed, entry.strFileName);
}

bool PackageExtraction::FailDecompress(const Entry& entry, uint32_t chunk, uint16_t sourceLength, uint32_t length) {
    DebugPrintW(L"install %s index=%d usSrclen=%d ulUnziplen=%d\r\n", TargetOf(entry).c_str(),
                static_cast<int>(chunk), static_cast<int>(sourceLength), static_cast<int>(length));
    VEStringW line = LangText(kIdsFileUncompressFailed);
    line += TargetOf(entry);
    line += L"usSrclen=";
    line += Unsigned(sourceLength);
    line += L"ulUnziplen=";
    line += Unsigned(length);
    return Fail(line, kReportDecompressFailed, entry.strFileName);
}

bool PackageExtraction::FailTarget(const VEStringW& logText, const VEStringW& target, DWORD error) {
    VEStringW line(logText);
    line += target;
    line += L"  errcode=";
    line.AppendNumber(static_cast<long>(error));
    return Fail(line, kReportOpenTargetFailed, target);
}

bool PackageExtraction::FailLengthMismatch(const Entry& entry, int64_t sum) {
    DebugPrintA("install %s calcsrclen=%d recsrclen=%d\r\n", VEStringA(TargetOf(entry).c_str()).c_str(),
                ClampToInt(sum), entry.nSourceLength);
    VEStringW line = LangText(kIdsFileUncompressFailed);
    line += L"_2";
    line += TargetOf(entry);
    line += L"nCalcSrclen=";
    line += Signed64(sum);
    line += L"iSourceLen=";
    line.AppendNumber(entry.nSourceLength);
    return Fail(line, kReportIndexOrLength, entry.strFileName);
}
