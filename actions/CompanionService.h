#pragma once
// Installing the companion service from the install directory, and removing
// an earlier installation's service and printer program before the new
// files are written.
class ActionContext;

// Runs "meetctrl.exe /install" from the install directory, logs it, waits
// 500 ms and starts the service.
void RegService(ActionContext& context);

// Stops the service; when the application path names an earlier
// installation, runs its "meetctrl.exe /uninstall" and its printer program's
// "uninstall", then waits (12 passes of 500 ms at most, stopping the service
// before each) for the old service program to exit.
void UnregOldService(ActionContext& context);
