#pragma once
// Whether a host file or directory name can be installed under the same name
// on Windows: the package layout's entry-name rule over UTF-8 host names.
#include <string>

namespace vepack {

// Empty when `component` (one path component, UTF-8) is a name the installer
// accepts and the installer's index reproduces exactly; otherwise why not.
std::string WindowsNameProblem(const std::string& component);

// The name as Windows compares it (case-insensitively), for finding two host
// names that would become one file on Windows.
std::u16string FoldWindowsCase(const std::u16string& name);

}  // namespace vepack
