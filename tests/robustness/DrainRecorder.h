#pragma once
// The dialog's end of the report path for tests: a ProgressDrain owner that
// records, in order, what the dialog would do with the decoded reports.
#include <string>
#include <vector>

#include "package/ProgressDrainOwner.h"

struct DrainEvent {
    enum Kind { kTotals, kPercent, kFinished, kFailed, kCloseReallowed };
    Kind kind;
    int value;  // percent, or the failure code
    std::wstring text;
};

class DrainRecorder : public IProgressDrainOwner {
public:
    void OnTotals() override;
    void OnPercentChanged(int percent) override;
    void OnFinished() override;
    void OnFailed(int code, const VEStringW& text) override;
    void OnCloseReallowed() override;

    int Count(DrainEvent::Kind kind) const;
    // Finished and failed transitions, in order.
    std::vector<DrainEvent> Transitions() const;
    // Whether anything came after the first finished or failed transition.
    bool AnythingAfterTheFirstTransition() const;

    std::vector<DrainEvent> events;
};
