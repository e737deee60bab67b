#pragma once
// The vepack command line: pack, list, verify, extract, help.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "format/PackageLayout.h"

namespace vepack {

struct CliEnvironment {
    bool progressTerminal = false;                   // stderr is a terminal: draw a progress bar
    std::string installedStub;                       // the stub pack uses without --stub; may be empty
    std::uint64_t sizeLimit = kMaxInstallerSize;       // tests lower these two
    std::size_t maxChunkPayload = kMaxChunkPayload;
};

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Runs one command; `args` excludes the program name. Returns the exit code:
// 0 success (also for --help and --version), 1 failure, 2 usage error.
int RunVepack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const CliEnvironment& environment = CliEnvironment());

// The general usage text printed by --help.
std::string VepackUsage();

}  // namespace vepack
