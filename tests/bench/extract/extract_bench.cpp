// Times the extraction of an installer's package under the real engine and,
// in the same run, the floor it cannot beat: the mandated 2 ms pause per
// chunk plus what zlib alone needs to inflate the same chunks. Also prints
// the process's peak working set, which must not grow with the payload.
//
// usage: bench_extract INSTALLER OUTPUT_FOLDER
// Prints key=value lines.
#include <windows.h>
#include <psapi.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "base/CreateDirectoryPath.h"
#include "base/VEIniFile.h"
#include "install/Installation.h"
#include "package/PackageExtraction.h"
#include "format/PackageLayout.h"
#include "package/PackageReader.h"
#include "package/UnzipChunk.h"

namespace {

const double kPauseSeconds = 0.002;

class Clock {
public:
    Clock() {
        QueryPerformanceFrequency(&m_frequency);
        QueryPerformanceCounter(&m_start);
    }
    double Seconds() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return double(now.QuadPart - m_start.QuadPart) / double(m_frequency.QuadPart);
    }

private:
    LARGE_INTEGER m_frequency;
    LARGE_INTEGER m_start;
};

class CountingSink : public IInstallSink {
public:
    int OnInstallMsg(int code, void* payload) override {
        if (code == kReportProgress) {
            const _PROGRESSPARAM* progress = static_cast<const _PROGRESSPARAM*>(payload);
            if (*progress->pnChunkLen == kTotalsMarker)
                total = *progress->pnFileLen;
            else
                ++chunks;
        } else {
            lastCode = code;
        }
        return 0;
    }
    long long total = 0;
    long long chunks = 0;
    int lastCode = -1;
};

struct InflateFloor {
    long long chunks = 0;
    long long bytes = 0;
    double seconds = 0;
};

struct IndexTimes {
    double loadSeconds = 0;
    double lookupSeconds = 0;
};

// The index loaded as the engine loads it, and every entry's six values
// looked up once, each timed.
bool MeasureIndex(const wchar_t* installer, IndexTimes& times) {
    PackageReader reader;
    VEIniFile index;
    index.KeepLines(false);
    if (!reader.Open(installer)) return false;
    const Clock load;
    if (reader.ReadIndex(index) != PackageReader::kIndexLoaded) return false;
    times.loadSeconds = load.Seconds();
    const Clock lookups;
    const int count = index.GetFileCount();
    long long sum = 0;
    for (int number = 1; number < count; ++number) {
        wchar_t section[32];
        _snwprintf(section, 31, L"FileInfo%d", number);
        section[31] = 0;
        VEStringW text;
        for (const wchar_t* key : {L"index", L"filepos", L"filesourcelen", L"fileziplen"})
            sum += index.GetInt(section, key);
        index.GetString(section, L"relativepath", text, L"");
        index.GetString(section, L"filename", text, L"");
        sum += text.GetLength();
    }
    times.lookupSeconds = lookups.Seconds();
    return sum != 0 || count <= 1;
}

// What the system itself needs per file, measured in the same run: every
// entry's folder and an empty file made the engine's way (a temporary file
// created, closed and moved over the target) under `folder`. Under Wine each
// name that does not exist yet costs a scan of its folder (Wine matches
// names without regard to case on a file system that does not), so this
// grows with the number of files per folder.
bool MeasureFileFloor(const wchar_t* installer, const std::wstring& folder, double& seconds) {
    PackageReader reader;
    VEIniFile index;
    index.KeepLines(false);
    if (!reader.Open(installer) || reader.ReadIndex(index) != PackageReader::kIndexLoaded) return false;
    const int count = index.GetFileCount();
    std::vector<std::wstring> targets;
    for (int number = 1; number < count; ++number) {
        wchar_t section[32];
        _snwprintf(section, 31, L"FileInfo%d", number);
        section[31] = 0;
        VEStringW relative;
        VEStringW name;
        index.GetString(section, L"relativepath", relative, L"");
        index.GetString(section, L"filename", name, L"");
        targets.push_back(folder + L"\\" + relative.c_str() + name.c_str());
    }
    const Clock clock;
    std::wstring made;
    for (const std::wstring& target : targets) {
        const std::wstring directory = target.substr(0, target.find_last_of(L'\\') + 1);
        if (directory != made) {
            CreateDirectoryPath(directory.c_str());
            made = directory;
        }
        const std::wstring temporary = directory + L"~vfloor.tmp";
        HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        CloseHandle(file);
        if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return false;
    }
    seconds = clock.Seconds();
    return true;
}

// Reads every chunk the way the engine does and times only the inflating.
bool MeasureInflate(const wchar_t* installer, InflateFloor& floor) {
    PackageReader reader;
    VEIniFile index;
    if (!reader.Open(installer) || reader.ReadIndex(index) != PackageReader::kIndexLoaded) return false;
    std::vector<unsigned char> input(kChunkInputSize);
    std::vector<unsigned char> output(kChunkSourceSize);
    const int count = index.GetFileCount();
    for (int number = 1; number < count; ++number) {
        wchar_t section[32];
        _snwprintf(section, 31, L"FileInfo%d", number);
        section[31] = 0;
        uint32_t chunks = 0;
        if (!reader.ReadChunkCount(index.GetInt(section, L"filepos"), chunks)) return false;
        for (uint32_t k = 0; k < chunks; ++k) {
            uint16_t sourceLength = 0;
            uint16_t payloadLength = 0;
            if (!reader.ReadChunkHeader(sourceLength, payloadLength)) return false;
            if (!reader.ReadPayload(input.data(), payloadLength)) return false;
            unsigned long capacity = kChunkSourceSize;
            const Clock clock;
            const uint32_t length = UnzipChunk(input.data(), payloadLength, output.data(), capacity);
            floor.seconds += clock.Seconds();
            if (length != sourceLength) return false;
            ++floor.chunks;
            floor.bytes += length;
        }
    }
    return true;
}

double PeakWorkingSetMiB() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return double(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: bench_extract INSTALLER OUTPUT_FOLDER\n");
        return 2;
    }
    const double peakAtStart = PeakWorkingSetMiB();

    CountingSink sink;
    Installation installation;
    installation.SetPackagePath(argv[1]);
    char folder[MAX_PATH * 2] = {};
    WideCharToMultiByte(CP_ACP, 0, argv[2], -1, folder, sizeof(folder) - 1, nullptr, nullptr);
    installation.SetInstallDir(folder);
    installation.m_pSink = &sink;
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    _THREADPARAM param = {nullptr, GetCurrentThreadId(), 1, 0, stop};

    const Clock clock;
    int result;
    {
        PackageExtraction extraction(installation, &param);
        result = extraction.Run();
    }
    const double extractSeconds = clock.Seconds();
    const double peakAfterExtraction = PeakWorkingSetMiB();
    CloseHandle(stop);
    if (result != 0) {
        fprintf(stderr, "extraction failed (report %d)\n", sink.lastCode);
        return 1;
    }

    IndexTimes indexTimes;
    if (!MeasureIndex(argv[1], indexTimes)) {
        fprintf(stderr, "cannot read the package's index\n");
        return 1;
    }
    double fileFloorSeconds = 0;
    if (!MeasureFileFloor(argv[1], std::wstring(argv[2]) + L"\\~files", fileFloorSeconds)) {
        fprintf(stderr, "cannot make the files of the file floor\n");
        return 1;
    }
    InflateFloor inflate;
    if (!MeasureInflate(argv[1], inflate)) {
        fprintf(stderr, "cannot read the package's chunks\n");
        return 1;
    }
    const double pacing = double(inflate.chunks) * kPauseSeconds;
    const double floorSeconds = pacing + inflate.seconds;
    printf("payload_bytes=%lld\n", sink.total);
    printf("index_load_s=%.3f\n", indexTimes.loadSeconds);
    printf("index_lookup_s=%.3f\n", indexTimes.lookupSeconds);
    printf("chunks=%lld\n", sink.chunks);
    printf("extract_s=%.3f\n", extractSeconds);
    printf("pacing_s=%.3f\n", pacing);
    printf("inflate_s=%.3f\n", inflate.seconds);
    printf("floor_s=%.3f\n", floorSeconds);
    printf("ratio=%.3f\n", extractSeconds / floorSeconds);
    printf("files_s=%.3f\n", fileFloorSeconds);
    printf("ratio_with_files=%.3f\n", extractSeconds / (floorSeconds + fileFloorSeconds));
    printf("peak_ws_start_mib=%.2f\n", peakAtStart);
    printf("peak_ws_mib=%.2f\n", peakAfterExtraction);
    return sink.chunks == inflate.chunks ? 0 : 1;
}
