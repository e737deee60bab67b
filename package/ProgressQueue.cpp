#include "package/ProgressQueue.h"

#include "base/VEAutoLocker.h"

ProgressQueue::~ProgressQueue() {
    VEAutoLocker lock(this);
    for (CNode* node = GetHeadNode(); node; node = node->pNext) DeleteMsgInfo(node->data);
    RemoveAll();
}

int ProgressQueue::Post(int code, void* payload) {
    tagMSGINFO* record = NewMsgInfo(code, payload);
    VEAutoLocker lock(this);
    try {
        AddTail(record);
    } catch (...) {
        DeleteMsgInfo(record);
        throw;
    }
    return 0;
}

int ProgressQueue::TakeAll(RecordList& out) {
    VEAutoLocker lock(this);
    const int count = GetCount();
    out.AddTail(*this);
    RemoveAll();
    return count;
}
