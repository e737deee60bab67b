#pragma once
// Errors of the package tool. A failure ends the command with exit code 1;
// a usage error (bad command line) with exit code 2.
#include <stdexcept>
#include <string>

namespace vepack {

class VepackError : public std::runtime_error {
public:
    explicit VepackError(const std::string& message) : std::runtime_error(message) {}
};

class UsageError : public VepackError {
public:
    explicit UsageError(const std::string& message) : VepackError(message) {}
};

}  // namespace vepack
