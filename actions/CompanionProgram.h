#pragma once
// Starting a companion program hidden, without waiting for it. Whether it
// could be started is not looked at by anyone.
#include "base/VEString.h"

void RunHidden(const VEStringW& program, const wchar_t* parameters);
