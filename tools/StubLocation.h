#pragma once
// Where an installed vepack finds its stub: share/vepack/setupstub.exe
// beside its own bin/ folder, as `cmake --install` lays them out.
#include <string>

namespace vepack {

// The stub path for the vepack program at `programPath` (a path to the
// executable itself, symbolic links resolved).
std::string StubBesideProgram(const std::string& programPath);

// The stub path beside the running program (/proc/self/exe), or empty
// when the program's path cannot be found.
std::string InstalledStubPath();

}  // namespace vepack
