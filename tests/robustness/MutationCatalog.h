#pragma once
// The damaged variants of the base installer that the mutation suite runs.
// A variant is made from the suite's seed and its own number alone, so any
// variant can be made again from the two numbers printed with it. Kinds:
// flipped bytes in chunks, chunk headers and chunk counts, in the index
// block, the trailer, the configuration text and the stub; hostile PE
// security directories; truncated and extended installers; random trailer
// values; index texts with hostile numbers, section names and entry paths.
#include <stdint.h>

#include <string>
#include <vector>

#include "tests/robustness/BaseInstaller.h"

enum class Expectation {
    kFailOrInstall,  // a clean failure or a correct installation
    kMustInstall,    // only bytes the reader ignores changed: a correct installation
    kMustFail,       // nothing correct can come of it: a clean failure
};

struct Mutation {
    std::string kind;
    std::string detail;  // what changed, readable
    std::string bytes;   // the damaged installer
    Expectation expect;
    // What a completion must leave in the install directory, byte for byte:
    // the base installer's files, fewer when the index counts fewer, or one
    // under the name the index gives it.
    std::vector<TestFile> expected;
};

Mutation MakeMutation(const BaseInstaller& base, uint32_t seed, int number);

