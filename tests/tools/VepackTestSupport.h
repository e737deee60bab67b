#pragma once
// Helpers of the package writer's host tests: scratch folders, files, a fake
// PE stub and running the vepack binary.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/IndexEntry.h"

namespace vepacktest {

// A fresh folder under /tmp, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_strPath; }
    std::string operator/(const std::string& relative) const { return m_strPath + "/" + relative; }

private:
    std::string m_strPath;
};

// Writes `bytes` to `path`, creating missing parent folders.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// Names directly inside `folder`, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);
// Every regular file under `folder`: relative path -> content.
std::map<std::string, std::string> ReadTree(const std::string& folder);

// Deterministic pseudo-random (incompressible) bytes.
std::string RandomBytes(std::size_t length, std::uint32_t seed);

// Offsets inside the fake PE file.
constexpr std::uint32_t kFakePeOffset = 0x40;
constexpr std::uint32_t kFakeOptionalHeader = kFakePeOffset + 4 + 20;
constexpr std::uint32_t kFakeSecurityEntryPe32 = kFakeOptionalHeader + 96 + 4 * 8;
constexpr std::uint32_t kFakeSecurityEntryPe32Plus = kFakeOptionalHeader + 112 + 4 * 8;

// A minimal PE file of `size` bytes: "MZ", e_lfanew, "PE\0\0", a COFF header
// and an optional header (PE32 or PE32+) with 16 data directories, the
// security directory set to `securityOffset`/`securitySize`.
std::string MakeFakePe(std::size_t size, std::uint32_t securityOffset = 0, std::uint32_t securitySize = 0,
                       bool pe32Plus = false);

// A bare installer stub of `size` bytes (at least 1024) as vepack knows one:
// a PE32 image with one resource section, holding a version resource whose
// string table carries `strings` (key, value). MarkedStubStrings() gives the
// project's marker and version.
using VersionStrings = std::vector<std::pair<std::string, std::string>>;
VersionStrings MarkedStubStrings();
std::string MakeFakeStub(std::size_t size = 1024, const VersionStrings& strings = MarkedStubStrings());

// The installer `bytes` with its index rebuilt after `mutate` changed the
// entries; the file records stay where they are.
std::string WithIndex(const std::string& bytes, const std::function<void(std::vector<vepack::IndexEntry>&)>& mutate);

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program at `path` with `args`. A program that is not there fails
// the test (it is never skipped): the binary is part of what is tested.
ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& args);
// Runs the built vepack binary with `args`.
ProgramResult RunVepackBinary(const std::vector<std::string>& args);

// Runs vepack in this process (RunVepack) with `args`.
ProgramResult RunVepackHere(const std::vector<std::string>& args);

// Writes a product description, a marked stub and the payload files
// (relative path -> content) under `dir`, and returns the pack command for
// them with the output dir/out/setup.exe (the folder dir/out exists).
std::vector<std::string> PreparePack(const TempDir& dir, const std::string& product,
                                     const std::map<std::string, std::string>& payload);

}  // namespace vepacktest
