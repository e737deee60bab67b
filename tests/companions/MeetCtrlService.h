#pragma once
// The "meetctrl" service as the service manager runs it: it reports
// SERVICE_RUNNING and stays there until it is asked to stop.

extern const wchar_t* const kMeetCtrlServiceName;

// Connects to the service manager and runs the service until it stops.
// Returns false at once when the process was not started by the manager.
bool RunMeetCtrlService();
