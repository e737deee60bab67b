#pragma once
// "/install" and "/uninstall" of the service program: they add the "meetctrl"
// service for this very file, or stop and remove it. Both return the process
// exit code (0 success).

int InstallMeetCtrlService();
int UninstallMeetCtrlService();
