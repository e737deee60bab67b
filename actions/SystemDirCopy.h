#pragma once
// Moving a streaming library from the install directory into the system
// directories ("System32\" and "SysWOW64\" of the Windows directory; file
// system redirection stays in force). The source is deleted whatever the
// copies achieved; failures show only in the debugger output.
class ActionContext;

void CopyToSystemDir(ActionContext& context, const wchar_t* fileName);
