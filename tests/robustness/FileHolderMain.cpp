// Another program holding a file open without sharing, for the locked-target
// test: robust_file_holder <path> <ready event> <release event>. Opens the
// existing <path> for reading and writing with no sharing, signals the named
// <ready event>, and keeps the file until the named <release event> is
// signalled (at most a minute). Exit code 0 when it held the file, 1 for bad
// arguments or events, 2 when the file could not be opened.
#include <windows.h>

namespace {

const DWORD kLongestHoldMs = 60000;

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) return 1;
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
    HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, argv[3]);
    if (!ready || !release) return 1;
    HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 2;
    SetEvent(ready);
    WaitForSingleObject(release, kLongestHoldMs);
    CloseHandle(file);
    CloseHandle(ready);
    CloseHandle(release);
    return 0;
}
