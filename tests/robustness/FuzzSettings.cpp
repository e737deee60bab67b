#include "tests/robustness/FuzzSettings.h"

#include <stdlib.h>
#include <windows.h>

namespace {

bool ReadVariable(const char* variable, char (&value)[32]) {
    const DWORD length = GetEnvironmentVariableA(variable, value, sizeof(value));
    return length > 0 && length < sizeof(value);
}

}  // namespace

int FuzzCount(const char* variable, int defaultValue) {
    char value[32] = {};
    if (!ReadVariable(variable, value)) return defaultValue;
    char* end = nullptr;
    const long parsed = strtol(value, &end, 10);
    return end != value && parsed >= 0 ? static_cast<int>(parsed) : defaultValue;
}

uint32_t FuzzSeed(uint32_t defaultSeed) {
    char value[32] = {};
    if (!ReadVariable("VE_FUZZ_SEED", value)) return defaultSeed;
    return static_cast<uint32_t>(strtoul(value, nullptr, 10));
}
