#include "tools/VepackCli.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>

#include "tools/ByteSource.h"
#include "tools/ChunkCompressor.h"
#include "tools/CodePage.h"
#include "tools/PackageExtractor.h"
#include "tools/PackageLister.h"
#include "tools/PackageReader.h"
#include "tools/PackageVerifier.h"
#include "tools/PackageWriter.h"
#include "tools/ProgressBar.h"
#include "tools/VepackError.h"

namespace vepack {

namespace {

const char kUsage[] =
    "usage: vepack pack --stub STUB.exe --product PRODUCT.ini --out SETUP.exe\n"
    "                   [--jobs N] [--level N] [--quiet] FOLDER\n"
    "       vepack list [--codepage N] SETUP.exe\n"
    "       vepack verify [--codepage N] SETUP.exe\n"
    "       vepack extract [--codepage N] SETUP.exe DIR\n"
    "       vepack --help\n"
    "\n"
    "pack      builds SETUP.exe: the stub, then every regular file under FOLDER\n"
    "          (sorted byte-wise by UTF-8 relative path; symbolic links and other\n"
    "          non-regular files are skipped with a warning), the index and the\n"
    "          configuration text from PRODUCT.ini ([product] section).\n"
    "  --jobs N     compressing threads (default: all cores, at most 16)\n"
    "  --level N    compression level 1 (fastest) to 12 (smallest), default 9\n"
    "  --quiet      no progress bar and no summary line\n"
    "list      prints the configuration fields and every entry (path, size,\n"
    "          compressed size, chunks)\n"
    "verify    reads SETUP.exe as the installer does and checks every chunk\n"
    "extract   writes the installed files under DIR\n"
    "  --codepage N  code page of the configuration text (default 936)\n"
    "\n"
    "Signed installers are read up to their certificate table.\n"
    "Exit status: 0 success, 1 failure, 2 usage error.\n";

// Options that take a value, and flags, per command.
struct CommandSpec {
    std::vector<std::string> valueOptions;
    std::vector<std::string> flags;
    std::size_t operands;
};

const std::map<std::string, CommandSpec>& Commands() {
    static const std::map<std::string, CommandSpec> commands = {
        {"pack", {{"--stub", "--product", "--out", "--jobs", "--level"}, {"--quiet"}, 1}},
        {"list", {{"--codepage"}, {}, 1}},
        {"verify", {{"--codepage"}, {}, 1}},
        {"extract", {{"--codepage"}, {}, 2}},
    };
    return commands;
}

struct ParsedCommand {
    std::string name;
    std::map<std::string, std::string> options;
    std::vector<std::string> operands;

    bool Has(const std::string& option) const { return options.count(option) != 0; }
    const std::string& Get(const std::string& option) const { return options.at(option); }
};

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    for (const std::string& entry : list) {
        if (entry == item) return true;
    }
    return false;
}

ParsedCommand ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommand command;
    command.name = args.at(0);
    const auto known = Commands().find(command.name);
    if (known == Commands().end()) throw UsageError("unknown command '" + command.name + "'");
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            command.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string value;
        const std::size_t equals = arg.find('=');
        const bool inlineValue = equals != std::string::npos;
        if (inlineValue) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        if (Contains(known->second.flags, arg) && !inlineValue) {
            command.options[arg] = "";
        } else if (Contains(known->second.valueOptions, arg)) {
            if (!inlineValue) {
                if (++i == args.size()) throw UsageError(arg + " needs a value");
                value = args[i];
            }
            if (command.options.count(arg)) throw UsageError(arg + " given twice");
            command.options[arg] = value;
        } else {
            throw UsageError("unknown option '" + args[i] + "' for " + command.name);
        }
    }
    if (command.operands.size() != known->second.operands) {
        throw UsageError(command.name + " takes " + std::to_string(known->second.operands) + " operand(s), got " +
                         std::to_string(command.operands.size()));
    }
    return command;
}

int ParseNumber(const std::string& option, const std::string& text, long minimum, long maximum) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < minimum || value > maximum) {
        throw UsageError(option + " '" + text + "' is not a number from " + std::to_string(minimum) + " to " +
                         std::to_string(maximum));
    }
    return int(value);
}

const std::string& Require(const ParsedCommand& command, const std::string& option) {
    if (!command.Has(option)) throw UsageError(command.name + " needs " + option);
    return command.Get(option);
}

int RunPack(const ParsedCommand& command, std::ostream& out, std::ostream& err, const CliEnvironment& environment) {
    PackOptions options;
    options.stubPath = Require(command, "--stub");
    options.outPath = Require(command, "--out");
    const std::string& productPath = Require(command, "--product");
    options.folder = command.operands[0];
    if (command.Has("--jobs")) options.jobs = unsigned(ParseNumber("--jobs", command.Get("--jobs"), 1, 1024));
    if (command.Has("--level")) options.level = ParseNumber("--level", command.Get("--level"), kMinLevel, kMaxLevel);
    const bool quiet = command.Has("--quiet");
    options.sizeLimit = environment.sizeLimit;
    options.maxChunkPayload = environment.maxChunkPayload;

    std::unique_ptr<ProgressBar> bar;
    if (environment.progressTerminal && !quiet) bar = std::make_unique<ProgressBar>(err);
    options.warn = [&](const std::string& message) {
        if (bar) bar->Finish();
        err << message << "\n";
    };
    if (bar) options.progress = [&](std::uint64_t done, std::uint64_t total) { bar->Update(done, total); };

    options.product = ProductDescription::FromFile(productPath);
    const PackResult result = PackFolder(options);
    if (bar) bar->Finish();
    if (!quiet) {
        out << options.outPath << ": " << result.fileCount << " files, " << result.sourceBytes << " bytes packed into "
            << result.installerSize << " bytes\n";
    }
    return kExitSuccess;
}

CodePage CodePageOption(const ParsedCommand& command) {
    if (!command.Has("--codepage")) return CodePage(kDefaultCodePage);
    return CodePage(ParseNumber("--codepage", command.Get("--codepage"), 1, 65535));
}

int RunRead(const ParsedCommand& command, std::ostream& out, std::ostream& err) {
    const CodePage codePage = CodePageOption(command);
    const std::string& path = command.operands[0];
    FileByteSource installer(path);
    try {
        const PackageReader reader(installer, codePage);
        if (command.name == "list") {
            ListPackage(reader, codePage, out);
        } else if (command.name == "verify") {
            const VerifyResult result =
                VerifyPackage(reader, [&](const std::string& message) { err << path << ": " << message << "\n"; });
            out << path << ": OK, " << result.files << " files, " << result.sourceBytes << " bytes\n";
        } else {
            const ExtractResult result = ExtractPackage(reader, command.operands[1]);
            out << path << ": " << result.files << " files, " << result.bytes << " bytes extracted to "
                << command.operands[1] << "\n";
        }
    } catch (const PackageFault& fault) {
        throw VepackError(path + ": " + fault.what());
    }
    return kExitSuccess;
}

}  // namespace

const char* VepackUsage() { return kUsage; }

int RunVepack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const CliEnvironment& environment) {
    if (args.empty()) {
        err << kUsage;
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << kUsage;
        return kExitUsage;
    }
    try {
        const ParsedCommand command = ParseCommandLine(args);
        if (command.name == "pack") return RunPack(command, out, err, environment);
        return RunRead(command, out, err);
    } catch (const UsageError& error) {
        err << "vepack: " << error.what() << "\n" << "run 'vepack --help' for usage\n";
        return kExitUsage;
    } catch (const VepackError& error) {
        err << "vepack: " << error.what() << "\n";
        return kExitFailure;
    } catch (const std::exception& error) {
        err << "vepack: " << error.what() << "\n";
        return kExitFailure;
    }
}

}  // namespace vepack
