#include "tools/ProductChecks.h"

#include <set>

#include "format/PackageLayout.h"
#include "tools/Utf16.h"
#include "tools/WindowsName.h"

namespace vepack {

namespace {

// Configuration field numbers.
constexpr std::size_t kNameField = 1;
constexpr std::size_t kCodeField = 2;
constexpr std::size_t kPlayerField = 3;
constexpr std::size_t kOfferLaunchField = 4;
constexpr std::size_t kShortcut1NameField = 5;
constexpr std::size_t kShortcut1TargetField = 6;
constexpr std::size_t kClientShortcutsField = 7;
constexpr std::size_t kShortcut2NameField = 8;
constexpr std::size_t kShortcut2TargetField = 9;

const char kClientProgram[] = "vemeet.exe";
const char kUninstaller[] = "Uninstall.exe";
const char kPlayerProgram[] = "zqplayer.exe";
const char kUserDatabase[] = "vemeet.db";
const char kNoPlayer[] = "0";

std::string Label(const ProductDescription& product, std::size_t field) {
    return product.SourceName() + ": field '" + ProductDescription::FieldNames()[field] + "'";
}

// The fields that name a folder or a shortcut file.
void CheckPlainName(const ProductDescription& product, std::size_t field, Findings& findings) {
    const std::string& value = product.Field(field);
    if (value.empty()) return;
    const auto units = Utf8ToUtf16(value);
    if (!units) return;  // the configuration text reports it
    const EntryNameProblem problem = CheckName(units->data(), units->size());
    if (problem == kEntryNameOk) return;
    findings.Error(Label(product, field) + " '" + value + "' is not a plain name: " + EntryNameProblemText(problem));
}

std::vector<std::string> TargetParts(const std::string& target) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= target.size()) {
        const std::size_t end = std::min(target.find_first_of("\\/", start), target.size());
        parts.push_back(target.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A target is joined to the install directory: it stays inside only as a
// relative path of usable names.
void CheckShortcutTarget(const ProductDescription& product, std::size_t nameField, std::size_t targetField,
                         Findings& findings) {
    const std::string& target = product.Field(targetField);
    if (product.Field(nameField).empty() || target.empty()) return;
    for (const std::string& part : TargetParts(target)) {
        if (part.empty() || part == "." || part == ".." || part.find(':') != std::string::npos) {
            findings.Error(Label(product, targetField) + " '" + target +
                           "' leaves the install directory: give a path relative to it, such as docs\\readme.txt");
            return;
        }
    }
}

std::u16string FoldedPath(const std::string& path) {
    std::string slashed = path;
    for (char& c : slashed) {
        if (c == '\\') c = '/';
    }
    return FoldWindowsCase(Utf8ToUtf16(slashed).value_or(u""));
}

class PayloadPaths {
public:
    explicit PayloadPaths(const std::vector<PayloadFile>& files) {
        for (const PayloadFile& file : files) {
            m_paths.insert(FoldedPath(file.relativePath));
            std::size_t slash = file.relativePath.rfind('/');
            while (slash != std::string::npos) {
                m_paths.insert(FoldedPath(file.relativePath.substr(0, slash)));
                slash = slash == 0 ? std::string::npos : file.relativePath.rfind('/', slash - 1);
            }
        }
    }
    bool Has(const std::string& path) const { return m_paths.count(FoldedPath(path)) != 0; }

private:
    std::set<std::u16string> m_paths;
};

void ExpectProgram(const PayloadPaths& payload, const std::string& program, const std::string& why,
                   Findings& findings) {
    if (!payload.Has(program)) findings.Warn("no " + program + " in the payload, " + why);
}

void ExpectShortcutTarget(const ProductDescription& product, const PayloadPaths& payload, std::size_t nameField,
                          std::size_t targetField, Findings& findings) {
    const std::string& target = product.Field(targetField);
    if (product.Field(nameField).empty() || target.empty() || payload.Has(target)) return;
    findings.Warn(Label(product, targetField) + " '" + target + "' is not in the payload: the shortcut '" +
                  product.Field(nameField) + "' would point at nothing");
}

}  // namespace

void CheckProductFields(const ProductDescription& product, Findings& findings) {
    for (std::size_t field : {kNameField, kCodeField, kShortcut1NameField, kShortcut2NameField}) {
        CheckPlainName(product, field, findings);
    }
    if (product.Field(kPlayerField) != kNoPlayer) CheckPlainName(product, kPlayerField, findings);
    CheckShortcutTarget(product, kShortcut1NameField, kShortcut1TargetField, findings);
    CheckShortcutTarget(product, kShortcut2NameField, kShortcut2TargetField, findings);
    if (product.Field(kCodeField).empty()) {
        findings.Warn(Label(product, kCodeField) + " is empty: the default install directory is Program Files itself");
    }
    if (product.Field(kPlayerField).empty()) {
        findings.Warn(Label(product, kPlayerField) + " is empty: the installer makes a shortcut named '.lnk'; "
                      "player=0 means no player shortcut");
    }
}

void CheckProductAgainstPayload(const ProductDescription& product, const std::vector<PayloadFile>& files,
                                Findings& findings) {
    const PayloadPaths payload(files);
    if (product.Field(kClientShortcutsField) == "1") {
        ExpectProgram(payload, kClientProgram, "while client_shortcuts=1 makes shortcuts to it", findings);
    } else if (product.Field(kOfferLaunchField) != "0") {
        ExpectProgram(payload, kClientProgram, "while the finished dialog offers to start it (offer_launch)",
                      findings);
    }
    ExpectProgram(payload, kUninstaller, "which the uninstall entry and the uninstall shortcut start", findings);
    if (product.Field(kPlayerField) != kNoPlayer && !product.Field(kPlayerField).empty()) {
        ExpectProgram(payload, kPlayerProgram, "which the player shortcut '" + product.Field(kPlayerField) +
                                                   "' points at (player=0 means none)", findings);
    }
    ExpectShortcutTarget(product, payload, kShortcut1NameField, kShortcut1TargetField, findings);
    ExpectShortcutTarget(product, payload, kShortcut2NameField, kShortcut2TargetField, findings);
    for (const PayloadFile& file : files) {
        if (FoldWindowsCase(Utf8ToUtf16(file.FileName()).value_or(u"")) == FoldWindowsCase(u"vemeet.db")) {
            findings.Warn(file.sourcePath + ": " + kUserDatabase +
                          " is installed only where none exists: it never replaces the user's database");
        }
    }
}

}  // namespace vepack
