#include "tools/IndexNameCheck.h"

#include "format/PackageLayout.h"
#include "tools/ConfigText.h"
#include "tools/EntryPathBudget.h"
#include "tools/Utf16.h"

namespace vepack {

namespace {

constexpr std::size_t kCodeField = 2;

std::string Offender(const EntryNameCheck& check, const std::u16string& relativePath, const std::u16string& fileName) {
    const std::u16string& text = check.inRelativePath ? relativePath : fileName;
    return Utf16ToUtf8(text.substr(check.offset, check.length));
}

}  // namespace

std::vector<std::string> IndexNameProblems(const PackageReader& reader) {
    const std::string code = SplitConfigText(reader.ConfigText(), reader.TextCodePage())[kCodeField];
    const std::size_t installDirUnits = TypicalInstallDirUnitsFor(code);
    std::vector<std::string> problems;
    for (std::int32_t number = 1; number < reader.Count(); ++number) {
        std::u16string relativePath, fileName;
        reader.EntryNames(number, relativePath, fileName);
        const EntryNameCheck check =
            CheckEntryName(relativePath.data(), relativePath.size(), fileName.data(), fileName.size());
        if (check.problem != kEntryNameOk) {
            problems.push_back(reader.Describe(number) + ": '" + Offender(check, relativePath, fileName) + "': " +
                               EntryNameProblemText(check.problem) + "; the installer refuses it");
            continue;
        }
        const std::string tooLong = EntryPathBudgetProblem(installDirUnits, relativePath, fileName);
        if (!tooLong.empty()) problems.push_back(reader.Describe(number) + ": " + tooLong);
    }
    return problems;
}

void RefuseBadIndexNames(const PackageReader& reader, const std::function<void(const std::string&)>& report) {
    const std::vector<std::string> problems = IndexNameProblems(reader);
    if (problems.empty()) return;
    if (report) {
        for (const std::string& problem : problems) report("error: " + problem);
    }
    throw PackageFault(std::to_string(problems.size()) + (problems.size() == 1 ? " entry" : " entries") +
                       " the installer refuses" + (report ? "" : ", the first: " + problems.front()));
}

}  // namespace vepack
