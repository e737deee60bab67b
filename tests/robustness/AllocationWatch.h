#pragma once
// The program's global operator new, replaced here, notes the largest single
// request since the last reset: a reader that sizes an allocation from its
// input shows a huge request before the system refuses it.
#include <stddef.h>

void ResetLargestAllocation();
size_t LargestAllocation();
