#pragma once
// Whether a host file or directory name can be installed under the same name
// on Windows.
#include <string>

namespace vepack {

constexpr std::size_t kMaxWindowsNameUnits = 255;

// Empty when `component` (one path component, UTF-8) is a name Windows can
// hold and the installer's index reproduces exactly; otherwise why not.
std::string WindowsNameProblem(const std::string& component);

// The name as Windows compares it (case-insensitively), for finding two host
// names that would become one file on Windows.
std::u16string FoldWindowsCase(const std::u16string& name);

}  // namespace vepack
