#include "actions/CompanionProgram.h"

#include <windows.h>
#include <shellapi.h>

void RunHidden(const VEStringW& program, const wchar_t* parameters) {
    ShellExecuteW(nullptr, L"open", program, parameters, L"", SW_HIDE);
}
