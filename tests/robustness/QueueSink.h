#pragma once
// The worker's end of the report path as the dialog builds it: every report
// is serialized into a record and appended to a ProgressQueue.
#include "package/InstallSink.h"
#include "package/ProgressQueue.h"

class QueueSink : public IInstallSink {
public:
    explicit QueueSink(ProgressQueue& queue) : m_queue(queue) {}
    int OnInstallMsg(int code, void* payload) override { return m_queue.Post(code, payload); }

private:
    ProgressQueue& m_queue;
};
