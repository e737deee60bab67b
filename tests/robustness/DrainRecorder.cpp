#include "tests/robustness/DrainRecorder.h"

namespace {

bool IsTransition(const DrainEvent& event) {
    return event.kind == DrainEvent::kFinished || event.kind == DrainEvent::kFailed;
}

}  // namespace

void DrainRecorder::OnTotals() {
    events.push_back({DrainEvent::kTotals, 0, L""});
}

void DrainRecorder::OnPercentChanged(int percent) {
    events.push_back({DrainEvent::kPercent, percent, L""});
}

void DrainRecorder::OnFinished() {
    events.push_back({DrainEvent::kFinished, 0, L""});
}

void DrainRecorder::OnFailed(int code, const VEStringW& text) {
    events.push_back({DrainEvent::kFailed, code, text.c_str()});
}

void DrainRecorder::OnCloseReallowed() {
    events.push_back({DrainEvent::kCloseReallowed, 0, L""});
}

int DrainRecorder::Count(DrainEvent::Kind kind) const {
    int count = 0;
    for (const DrainEvent& event : events)
        if (event.kind == kind) ++count;
    return count;
}

std::vector<DrainEvent> DrainRecorder::Transitions() const {
    std::vector<DrainEvent> transitions;
    for (const DrainEvent& event : events)
        if (IsTransition(event)) transitions.push_back(event);
    return transitions;
}

bool DrainRecorder::AnythingAfterTheFirstTransition() const {
    for (size_t i = 0; i < events.size(); ++i)
        if (IsTransition(events[i])) return i + 1 < events.size();
    return false;
}
