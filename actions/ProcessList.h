#pragma once
// The machine's processes, one snapshot entry each, in snapshot order.
#include <windows.h>
#include <tlhelp32.h>

#include "base/VEList.h"

typedef VEList<PROCESSENTRY32W> ProcessList;

// Result codes of the process queries.
const int kProcessQueryOk = 0;
const int kProcessQueryFailed = 60000;

// Appends one entry per running process to `list`. kProcessQueryFailed, and
// the list untouched, when no snapshot could be taken.
int GetProcessList(ProcessList& list);
