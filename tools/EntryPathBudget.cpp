#include "tools/EntryPathBudget.h"

#include "format/PackageLayout.h"
#include "tools/Utf16.h"

namespace vepack {

const char kPrinterSettingsName[] = "zq3100Printer.ini";

std::size_t TypicalInstallDirUnitsFor(const std::string& code) {
    return TypicalInstallDirUnits(Utf8ToUtf16(code).value_or(std::u16string()).size());
}

std::string EntryPathBudgetProblem(std::size_t installDirUnits, const std::u16string& relativePath,
                                   const std::u16string& fileName) {
    if (Utf16ToUtf8(fileName) == kPrinterSettingsName) return {};
    if (EntryPathFits(installDirUnits, relativePath.size(), fileName.size())) return {};
    const std::size_t pathBudget = installDirUnits < kMaxTargetPathUnits ? kMaxTargetPathUnits - installDirUnits : 0;
    const std::size_t folderBudget =
        installDirUnits <= kMaxTargetFolderUnits ? kMaxTargetFolderUnits + 1 - installDirUnits : 0;
    return "path of " + std::to_string(relativePath.size() + fileName.size()) +
           " UTF-16 units too long to install: below a typical install directory of " +
           std::to_string(installDirUnits) + " units an entry's path may have at most " +
           std::to_string(pathBudget) + " units and its folder at most " + std::to_string(folderBudget) +
           " (with the final '\\')";
}

}  // namespace vepack
