#pragma once
// The vepack command line: pack, list, verify, extract.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "format/PackageLayout.h"

namespace vepack {

struct CliEnvironment {
    bool progressTerminal = false;                   // stderr is a terminal: draw a progress bar
    std::uint64_t sizeLimit = kMaxInstallerSize;       // tests lower these two
    std::size_t maxChunkPayload = kMaxChunkPayload;
};

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Runs one command; `args` excludes the program name. Returns the exit code.
int RunVepack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const CliEnvironment& environment = CliEnvironment());

// The usage text printed by --help.
const char* VepackUsage();

}  // namespace vepack
