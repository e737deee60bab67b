#include "tools/VepackCli.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>

#include "VeVersion.h"
#include "tools/ByteSource.h"
#include "tools/ChunkCompressor.h"
#include "tools/CodePage.h"
#include "tools/NearestName.h"
#include "tools/PackageExtractor.h"
#include "tools/PackageLister.h"
#include "tools/PackageReader.h"
#include "tools/PackageVerifier.h"
#include "tools/PackageWriter.h"
#include "tools/ProgressBar.h"
#include "tools/VepackError.h"

namespace vepack {

namespace {

struct CommandSyntax {
    std::string name;
    std::string synopsis;                 // after "vepack NAME "
    std::string summary;                  // one line for the general usage
    std::string details;                  // the command's own help, after its synopsis
    std::vector<std::string> valueOptions;
    std::vector<std::string> flags;
    std::vector<std::string> required;    // value options that must be given
    std::vector<std::string> operands;    // names, in order
};

const char kCodePageHelp[] =
    "  --codepage N  code page of the configuration text; default: the one the\n"
    "                index records (vepack 1.0 and later), else 936\n";

const std::vector<CommandSyntax>& Commands() {
    static const std::vector<CommandSyntax> commands = {
        {"pack", "[--stub STUB.exe] --product PRODUCT.ini --out SETUP.exe [options] FOLDER",
         "build an installer from a folder and a product description",
         "Builds SETUP.exe: the stub, then every regular file under FOLDER (sorted\n"
         "byte-wise by UTF-8 relative path), the index and the configuration text\n"
         "from PRODUCT.ini ([product] section). Every problem is reported in one run;\n"
         "nothing is written unless all inputs are sound.\n"
         "  --stub FILE   the installer stub (default: share/vepack/setupstub.exe\n"
         "                beside the installed vepack's bin/ folder)\n"
         "  --product FILE the product description\n"
         "  --out FILE    the installer to write (never one of the inputs)\n"
         "  --jobs N      compressing threads (default: all cores, at most 16)\n"
         "  --level N     compression level 1 (fastest) to 12 (smallest), default 9\n"
         "  --strict      refuse the package when there is any warning (for CI)\n"
         "  --quiet       no progress bar and no summary line\n",
         {"--stub", "--product", "--out", "--jobs", "--level"},
         {"--quiet", "--strict"},
         {"--product", "--out"},
         {"FOLDER"}},
        {"list", "[--codepage N] SETUP.exe", "print the configuration, the stub's version and every entry",
         std::string("Prints the configuration fields, the stub's version and one line per\n"
                     "entry (size, compressed size, chunks, path).\n") + kCodePageHelp,
         {"--codepage"}, {}, {}, {"SETUP.exe"}},
        {"verify", "[--codepage N] SETUP.exe", "check an installer as the installer itself will read it",
         std::string("Reads SETUP.exe as the installer does: every entry name by the installer's\n"
                     "rule, every chunk inflated and every length checked. Exit 0 when sound.\n") +
             kCodePageHelp,
         {"--codepage"}, {}, {}, {"SETUP.exe"}},
        {"extract", "[--codepage N] SETUP.exe DIR", "write the installed files under DIR",
         std::string("Writes the files the installer would install under DIR; refuses a package\n"
                     "holding a name the installer refuses before writing anything.\n") +
             kCodePageHelp,
         {"--codepage"}, {}, {}, {"SETUP.exe", "DIR"}},
        {"help", "[COMMAND]", "print this help, or a command's", "Prints the help of vepack or of COMMAND.\n", {}, {},
         {}, {}},
    };
    return commands;
}

const CommandSyntax* FindCommand(const std::string& name) {
    for (const CommandSyntax& command : Commands()) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const CommandSyntax& command : Commands()) names.push_back(command.name);
    return names;
}

std::string BuildUsage() {
    std::string usage = "usage:";
    bool first = true;
    for (const CommandSyntax& command : Commands()) {
        usage += (first ? " vepack " : "       vepack ") + command.name + " " + command.synopsis + "\n";
        first = false;
    }
    usage += "       vepack --help | --version\n\n";
    for (const CommandSyntax& command : Commands()) {
        usage += "  " + command.name + std::string(10 - command.name.size(), ' ') + command.summary + "\n";
    }
    usage +=
        "\n'vepack help COMMAND' or 'vepack COMMAND --help' describes a command.\n"
        "Signed installers are read up to their certificate table.\n"
        "Exit status: 0 success, 1 failure, 2 usage error.\n";
    return usage;
}

std::string CommandHelp(const CommandSyntax& command) {
    return "usage: vepack " + command.name + " " + command.synopsis + "\n\n" + command.details +
           "\nExit status: 0 success, 1 failure, 2 usage error.\n";
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

struct ParsedCommand {
    const CommandSyntax* syntax = nullptr;
    std::map<std::string, std::string> options;
    std::vector<std::string> operands;
    bool help = false;

    const std::string& Name() const { return syntax->name; }
    bool Has(const std::string& option) const { return options.count(option) != 0; }
    const std::string& Get(const std::string& option) const { return options.at(option); }
};

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    for (const std::string& entry : list) {
        if (entry == item) return true;
    }
    return false;
}

std::vector<std::string> OptionNames(const CommandSyntax& syntax) {
    std::vector<std::string> names = syntax.valueOptions;
    names.insert(names.end(), syntax.flags.begin(), syntax.flags.end());
    names.push_back("--help");
    return names;
}

void ParseOption(const CommandSyntax& syntax, const std::vector<std::string>& args, std::size_t& i,
                 ParsedCommand& command) {
    std::string arg = args[i];
    std::string value;
    const std::size_t equals = arg.find('=');
    const bool inlineValue = equals != std::string::npos;
    if (inlineValue) {
        value = arg.substr(equals + 1);
        arg = arg.substr(0, equals);
    }
    if (Contains(syntax.flags, arg) && !inlineValue) {
        command.options[arg] = "";
    } else if (Contains(syntax.valueOptions, arg)) {
        if (!inlineValue) {
            if (++i == args.size()) throw UsageError(arg + " needs a value");
            value = args[i];
        }
        if (command.Has(arg)) throw UsageError(arg + " given twice");
        command.options[arg] = value;
    } else {
        throw UsageError("unknown option '" + arg + "' for " + syntax.name + DidYouMean(arg, OptionNames(syntax)));
    }
}

ParsedCommand ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommand command;
    command.syntax = FindCommand(args.at(0));
    if (!command.syntax) throw UsageError("unknown command '" + args[0] + "'" + DidYouMean(args[0], CommandNames()));
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            command.help = true;
        } else if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() >= 2 && arg[0] == '-') {
            ParseOption(*command.syntax, args, i, command);
        } else {
            command.operands.push_back(arg);
        }
    }
    return command;
}

// Every missing option and operand named in one message.
void RequireAll(const ParsedCommand& command, const std::vector<std::string>& requiredOptions) {
    std::vector<std::string> missing;
    for (const std::string& option : requiredOptions) {
        if (!command.Has(option)) missing.push_back(option);
    }
    const std::vector<std::string>& operands = command.syntax->operands;
    for (std::size_t i = command.operands.size(); i < operands.size(); ++i) missing.push_back(operands[i]);
    if (!missing.empty()) throw UsageError(command.Name() + " needs " + JoinNames(missing));
    if (command.operands.size() > operands.size()) {
        throw UsageError(command.Name() + " takes " + std::to_string(operands.size()) + " operand" +
                         (operands.size() == 1 ? "" : "s") + " (" + JoinNames(operands) + "), got " +
                         std::to_string(command.operands.size()));
    }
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

bool IsFile(const std::string& path) {
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The stub given, else the installed one; without either, --stub is missing.
std::vector<std::string> RequiredPackOptions(const ParsedCommand& command, const CliEnvironment& environment) {
    std::vector<std::string> required = command.syntax->required;
    if (!command.Has("--stub") && !IsFile(environment.installedStub)) required.insert(required.begin(), "--stub");
    return required;
}

int RunPack(const ParsedCommand& command, std::ostream& out, std::ostream& err, const CliEnvironment& environment) {
    const std::vector<std::string> required = RequiredPackOptions(command, environment);
    try {
        RequireAll(command, required);
    } catch (const UsageError& error) {
        if (!Contains(required, "--stub")) throw;
        const std::string where = environment.installedStub.empty() ? std::string("beside vepack")
                                                                    : "at " + environment.installedStub;
        throw UsageError(std::string(error.what()) + " (no installed stub " + where + ")");
    }
    PackOptions options;
    options.stubPath = command.Has("--stub") ? command.Get("--stub") : environment.installedStub;
    options.outPath = command.Get("--out");
    options.productPath = command.Get("--product");
    options.folder = command.operands[0];
    if (command.Has("--jobs")) options.jobs = unsigned(ParseNumber("--jobs", command.Get("--jobs"), 1, 1024));
    if (command.Has("--level")) options.level = ParseNumber("--level", command.Get("--level"), kMinLevel, kMaxLevel);
    options.strict = command.Has("--strict");
    const bool quiet = command.Has("--quiet");
    options.sizeLimit = environment.sizeLimit;
    options.maxChunkPayload = environment.maxChunkPayload;

    std::unique_ptr<ProgressBar> bar;
    if (environment.progressTerminal && !quiet) bar = std::make_unique<ProgressBar>(err);
    options.warn = options.error = [&](const std::string& message) {
        if (bar) bar->Finish();
        err << message << "\n";
    };
    if (bar) options.progress = [&](std::uint64_t done, std::uint64_t total) { bar->Update(done, total); };

    options.product = ProductDescription::FromFile(options.productPath);
    const PackResult result = PackFolder(options);
    if (bar) bar->Finish();
    if (!quiet) {
        out << options.outPath << ": " << result.fileCount << " files, " << result.sourceBytes << " bytes packed into "
            << result.installerSize << " bytes";
        if (result.warnings > 0) out << ", " << result.warnings << (result.warnings == 1 ? " warning" : " warnings");
        out << "\n";
    }
    return kExitSuccess;
}

std::optional<CodePage> CodePageOption(const ParsedCommand& command) {
    if (!command.Has("--codepage")) return std::nullopt;
    return CodePage(ParseNumber("--codepage", command.Get("--codepage"), 1, 65535));
}

int RunRead(const ParsedCommand& command, std::ostream& out, std::ostream& err) {
    RequireAll(command, command.syntax->required);
    const std::optional<CodePage> codePage = CodePageOption(command);
    const std::string& path = command.operands[0];
    FileByteSource installer(path);
    const auto report = [&](const std::string& message) { err << path << ": " << message << "\n"; };
    try {
        const PackageReader reader(installer, codePage);
        if (command.Name() == "list") {
            ListPackage(reader, out);
        } else if (command.Name() == "verify") {
            const VerifyResult result = VerifyPackage(reader, report, report);
            out << path << ": OK, " << result.files << " files, " << result.sourceBytes << " bytes\n";
        } else {
            const ExtractResult result = ExtractPackage(reader, command.operands[1], report);
            out << path << ": " << result.files << " files, " << result.bytes << " bytes extracted to "
                << command.operands[1] << "\n";
        }
    } catch (const PackageFault& fault) {
        throw VepackError(path + ": " + fault.what());
    }
    return kExitSuccess;
}

int RunHelp(const ParsedCommand& command, std::ostream& out) {
    if (command.operands.size() > 1) throw UsageError("help takes at most one command");
    if (command.operands.empty()) {
        out << BuildUsage();
        return kExitSuccess;
    }
    const CommandSyntax* syntax = FindCommand(command.operands[0]);
    if (!syntax) {
        throw UsageError("unknown command '" + command.operands[0] + "'" +
                         DidYouMean(command.operands[0], CommandNames()));
    }
    out << CommandHelp(*syntax);
    return kExitSuccess;
}

int RunGlobalOption(const std::string& option, std::ostream& out) {
    if (option == "--help" || option == "-h") {
        out << BuildUsage();
        return kExitSuccess;
    }
    if (option == "--version") {
        out << "vepack " << VE_VERSION_TEXT << "\n";
        return kExitSuccess;
    }
    throw UsageError("unknown option '" + option + "'" + DidYouMean(option, {"--help", "--version"}));
}

int Dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const CliEnvironment& environment) {
    if (args[0].size() > 1 && args[0][0] == '-') return RunGlobalOption(args[0], out);
    const ParsedCommand command = ParseCommandLine(args);
    if (command.help) {
        out << CommandHelp(*command.syntax);
        return kExitSuccess;
    }
    if (command.Name() == "help") return RunHelp(command, out);
    if (command.Name() == "pack") return RunPack(command, out, err, environment);
    return RunRead(command, out, err);
}

}  // namespace

std::string VepackUsage() { return BuildUsage(); }

int RunVepack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const CliEnvironment& environment) {
    if (args.empty()) {
        err << BuildUsage();
        return kExitUsage;
    }
    try {
        return Dispatch(args, out, err, environment);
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
