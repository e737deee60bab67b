#pragma once
// What the progress drain asks of the window that shows the installation
// (the setup dialog). All calls come from the drain, on the dialog's thread.
#include "base/VEString.h"

class IProgressDrainOwner {
public:
    // The totals report arrived: show the progress bar at position 0.
    virtual void OnTotals() = 0;
    // The integer percent (0 to 100) changed: move the bar and repaint it.
    virtual void OnPercentChanged(int percent) = 0;
    // The completion report: the finished transition.
    virtual void OnFinished() = 0;
    // A failure report: the failed transition.
    virtual void OnFailed(int code, const VEStringW& text) = 0;
    // A report with code 0 and a text: only closing is allowed again.
    virtual void OnCloseReallowed() = 0;

protected:
    ~IProgressDrainOwner() {}
};
