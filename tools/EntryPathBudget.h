#pragma once
// Whether an entry's installed path fits the system's path limits below a
// typical install directory ("C:\Program Files (x86)\<code>\").
#include <cstddef>
#include <string>

namespace vepack {

// The printer settings file is installed into the Windows directory, not
// below the install directory (exact case, as the installer compares).
extern const char kPrinterSettingsName[];

// The install directory vepack measures against, for a product code of
// `code` (UTF-8): its length in UTF-16 units with the trailing "\".
std::size_t TypicalInstallDirUnitsFor(const std::string& code);

// Empty when relativepath + filename (UTF-16 units) fits below an install
// directory of `installDirUnits`; otherwise why not, with the budget.
std::string EntryPathBudgetProblem(std::size_t installDirUnits, const std::u16string& relativePath,
                                   const std::u16string& fileName);

}  // namespace vepack
