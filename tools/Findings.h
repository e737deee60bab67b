#pragma once
// What a check of the inputs found: errors refuse the package, warnings name
// what the installer will do differently from what the vendor may expect
// (and refuse it too under --strict). Every finding is collected, so one run
// reports them all.
#include <string>
#include <vector>

namespace vepack {

struct Findings {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    void Error(const std::string& message) { errors.push_back(message); }
    void Warn(const std::string& message) { warnings.push_back(message); }
};

}  // namespace vepack
