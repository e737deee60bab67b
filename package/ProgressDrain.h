#pragma once
// The dialog's side of the install reports: on each tick of its progress
// timer it takes every queued record at once, decodes them in order outside
// the queue's lock, keeps the byte counters and the integer percent, and
// tells its owner about totals, percent changes and the final transitions.
#include "package/MsgInfo.h"
#include "package/ProgressDrainOwner.h"
#include "package/ProgressQueue.h"

class ProgressDrain {
public:
    explicit ProgressDrain(IProgressDrainOwner& owner);

    // One timer tick: handles every record queued now. Returns how many
    // records were taken. A record that cannot be decoded is dropped with a
    // debugger-output line.
    int Tick(ProgressQueue& queue);

    // The percent shown now (the bar's position).
    int GetPercent() const { return m_nPercent; }

    unsigned long long m_ullAllsrclen;   // total bytes to extract, from the totals report
    unsigned long long m_ullCalcsrclen;  // bytes extracted so far

private:
    void Handle(const InstallMsg& msg);
    void HandleProgress(const InstallMsg& msg);
    void HandleOther(const InstallMsg& msg);
    void UpdatePercent();

    IProgressDrainOwner& m_owner;
    int m_nPercent;
};
