#pragma once
// The locked first-in first-out list of serialized reports between the
// install worker (which appends one record per report) and the dialog's
// timer (which takes them all at once). The lock is held only to append one
// record or to move the whole list, never while a record is encoded or
// decoded. The queue owns its records until they are taken.
#include "base/VELckList.h"
#include "package/MsgInfo.h"

class ProgressQueue : public VELckList<tagMSGINFO*, tagMSGINFO*> {
public:
    typedef VEList<tagMSGINFO*, tagMSGINFO*> RecordList;

    ProgressQueue() {}
    // Frees the records nobody took.
    ~ProgressQueue();

    // The sink's work: serializes the report and appends it. Returns 0.
    // Raises VEProtoBufferError for a report that does not fit its record.
    int Post(int code, void* payload);

    // Moves every queued record, in order, to the end of `out` and leaves
    // the queue empty. Returns the number moved; `out` owns them then.
    int TakeAll(RecordList& out);
};
