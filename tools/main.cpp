#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "tools/OutputFile.h"
#include "tools/StubLocation.h"
#include "tools/VepackCli.h"

int main(int argc, char** argv) {
    vepack::InstallInterruptCleanup();
    vepack::CliEnvironment environment;
    environment.progressTerminal = isatty(STDERR_FILENO) != 0;
    environment.installedStub = vepack::InstalledStubPath();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int code = vepack::RunVepack(args, std::cout, std::cerr, environment);
    std::cout.flush();
    return code;
}
