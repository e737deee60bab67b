#pragma once
// Starting and stopping the companion service "meetctrl": a start only from
// the stopped state, a stop only from the running state, then at most
// 10000 ms of waiting (a state query every 100 ms) for the state asked for.
// The log line is written only when that state is reached.
class ActionContext;

extern const wchar_t* const kCompanionServiceName;  // "meetctrl"

void StartCompanionService(ActionContext& context);
void StopCompanionService(ActionContext& context);
