#pragma once
// Sizes and seeds of the random suites. By default they are fixed, so every
// run of the test suite feeds the same inputs; an environment variable asks
// for more inputs or other ones (the test's header comment names it).
#include <stdint.h>

// The decimal value of `variable`, or `defaultValue` when it is unset or
// not a number of 0 or more.
int FuzzCount(const char* variable, int defaultValue);

// The seed of the random suites: VE_FUZZ_SEED when set (decimal), else
// `defaultSeed`.
uint32_t FuzzSeed(uint32_t defaultSeed);
