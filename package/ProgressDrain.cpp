#include "package/ProgressDrain.h"

#include "base/VEConsole.h"
#include "base/VEDebugPrint.h"
#include "package/InstallSink.h"

namespace {
const int kFullPercent = 100;
}

ProgressDrain::ProgressDrain(IProgressDrainOwner& owner)
    : m_ullAllsrclen(0), m_ullCalcsrclen(0), m_owner(owner), m_nPercent(0) {}

int ProgressDrain::Tick(ProgressQueue& queue) {
    ProgressQueue::RecordList taken;
    const int count = queue.TakeAll(taken);
    StdoutPrintA("listMsgInfo=%d\r\n", count);
    while (!taken.IsEmpty()) {
        tagMSGINFO* record = taken.RemoveHead();
        InstallMsg msg;
        if (DecodeMsgInfo(*record, msg))
            Handle(msg);
        else
            DebugPrintW(L"setup dropped a malformed report of %u bytes\r\n", static_cast<unsigned>(record->dwLen));
        DeleteMsgInfo(record);
    }
    return count;
}

void ProgressDrain::Handle(const InstallMsg& msg) {
    if (msg.nCode == kReportProgress)
        HandleProgress(msg);
    else
        HandleOther(msg);
}

void ProgressDrain::HandleProgress(const InstallMsg& msg) {
    // Only the first totals report sets the total; a later -999 is a chunk.
    if (m_ullAllsrclen == 0 && msg.nChunkLen == kTotalsMarker) {
        m_ullAllsrclen = static_cast<unsigned long long>(static_cast<long long>(msg.nFileLen));
        m_ullCalcsrclen = 0;
        m_nPercent = 0;
        m_owner.OnTotals();
    } else {
        m_ullCalcsrclen += static_cast<unsigned long long>(static_cast<long long>(msg.nChunkLen));
    }
    UpdatePercent();
}

// Without a total (none yet, or a package of no files) there is nothing to
// divide by: the bar stays where it is until the finished transition.
void ProgressDrain::UpdatePercent() {
    if (m_ullAllsrclen == 0) return;
    unsigned long long percent = m_ullCalcsrclen * kFullPercent / m_ullAllsrclen;
    if (percent > kFullPercent) percent = kFullPercent;
    if (static_cast<int>(percent) == m_nPercent) return;
    m_nPercent = static_cast<int>(percent);
    m_owner.OnPercentChanged(m_nPercent);
}

void ProgressDrain::HandleOther(const InstallMsg& msg) {
    DebugPrintW(L"setup errcode=%d %s\r\n", msg.nCode, msg.strText.c_str());
    if (msg.nCode != kReportFinished) {
        m_owner.OnFailed(msg.nCode, msg.strText);
    } else if (msg.strText.IsEmpty()) {
        StdoutPrintA("m_ullAllsrclen=%I64u m_ullCalcsrclen=%I64u\r\n", m_ullAllsrclen, m_ullCalcsrclen);
        m_nPercent = kFullPercent;
        m_owner.OnFinished();
    } else {
        m_owner.OnCloseReallowed();
    }
}
