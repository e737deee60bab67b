#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/VEAutoLocker.h"
#include "base/VEProtoBuffer.h"
#include "package/InstallSink.h"
#include "package/MsgInfo.h"
#include "package/ProgressDrain.h"
#include "package/ProgressQueue.h"
#include "tests/actions/DebugOutputCapture.h"
#include "tests/base/StdoutCapture.h"

namespace {

std::vector<unsigned char> Bytes(const tagMSGINFO& record) {
    return std::vector<unsigned char>(record.abData, record.abData + record.dwLen);
}

std::vector<unsigned char> Serialized(int code, void* payload) {
    tagMSGINFO* record = NewMsgInfo(code, payload);
    std::vector<unsigned char> bytes = Bytes(*record);
    DeleteMsgInfo(record);
    return bytes;
}

TEST(MsgInfo, RecordsHaveTheirByteLayout) {
    EXPECT_EQ(Serialized(0, nullptr), (std::vector<unsigned char>{0x00, 0x00, 0x00}));
    wchar_t abc[] = L"abc";
    EXPECT_EQ(Serialized(60002, abc), (std::vector<unsigned char>{0x62, 0xEA, 0x03, 0x61, 0x62, 0x63}));
    int total = 1000;
    int marker = kTotalsMarker;
    _PROGRESSPARAM totals = {&total, &marker, nullptr};
    EXPECT_EQ(Serialized(kReportProgress, &totals),
              (std::vector<unsigned char>{0x32, 0xF2, 0xE8, 0x03, 0x00, 0x00, 0x19, 0xFC, 0xFF, 0xFF, 0x00}));
    int fileLength = 40000;
    int chunkLength = 7232;
    _PROGRESSPARAM chunk = {&fileLength, &chunkLength, L"\u4E2D"};
    EXPECT_EQ(Serialized(kReportProgress, &chunk),
              (std::vector<unsigned char>{0x32, 0xF2, 0x40, 0x9C, 0x00, 0x00, 0x40, 0x1C, 0x00, 0x00, 0x03, 0xE4,
                                          0xB8, 0xAD}));
}

TEST(MsgInfo, DecodesWhatItSerialized) {
    int fileLength = 40000;
    int chunkLength = 7232;
    _PROGRESSPARAM chunk = {&fileLength, &chunkLength, L"\u03A9mega_\u4E2D\U0001F600.txt"};
    tagMSGINFO* record = NewMsgInfo(kReportProgress, &chunk);
    InstallMsg msg;
    ASSERT_TRUE(DecodeMsgInfo(*record, msg));
    DeleteMsgInfo(record);
    EXPECT_EQ(msg.nCode, kReportProgress);
    EXPECT_EQ(msg.nFileLen, 40000);
    EXPECT_EQ(msg.nChunkLen, 7232);
    EXPECT_EQ(std::wstring(msg.strText.c_str()), L"\u03A9mega_\u4E2D\U0001F600.txt");
}

TEST(ProgressQueue, ReportTooLongForItsRecordRaisesAndQueuesNothing) {
    ProgressQueue queue;
    std::wstring text(400, L'\u4E2D');  // 1200 bytes in the text form
    EXPECT_THROW(queue.Post(60002, &text[0]), VEProtoBufferError);
    EXPECT_EQ(queue.GetCount(), 0);
}

TEST(ProgressQueue, TakeAllMovesEveryRecordInOrder) {
    ProgressQueue queue;
    wchar_t a[] = L"a";
    wchar_t b[] = L"b";
    queue.Post(60002, a);
    queue.Post(60103, b);
    ProgressQueue::RecordList taken;
    EXPECT_EQ(queue.TakeAll(taken), 2);
    EXPECT_EQ(queue.GetCount(), 0);
    ASSERT_EQ(taken.GetCount(), 2);
    InstallMsg first;
    InstallMsg second;
    tagMSGINFO* r1 = taken.RemoveHead();
    tagMSGINFO* r2 = taken.RemoveHead();
    ASSERT_TRUE(DecodeMsgInfo(*r1, first));
    ASSERT_TRUE(DecodeMsgInfo(*r2, second));
    EXPECT_EQ(first.nCode, 60002);
    EXPECT_EQ(second.nCode, 60103);
    DeleteMsgInfo(r1);
    DeleteMsgInfo(r2);
}

// Records what the drain asks of its window.
class RecordingOwner : public IProgressDrainOwner {
public:
    void OnTotals() override { events.push_back("totals"); }
    void OnPercentChanged(int percent) override { events.push_back("percent " + std::to_string(percent)); }
    void OnFinished() override { events.push_back("finished"); }
    void OnFailed(int code, const VEStringW& text) override {
        events.push_back("failed " + std::to_string(code) + " " + std::string(VEStringA(text.c_str()).c_str()));
    }
    void OnCloseReallowed() override { events.push_back("close reallowed"); }

    std::vector<std::string> events;
};

void PostProgress(ProgressQueue& queue, int fileLength, int chunkLength, const wchar_t* name) {
    _PROGRESSPARAM progress = {&fileLength, &chunkLength, name};
    queue.Post(kReportProgress, &progress);
}

void PostText(ProgressQueue& queue, int code, const wchar_t* text) {
    queue.Post(code, const_cast<wchar_t*>(text));
}

class Drain : public ::testing::Test {
protected:
    Drain() : drain(owner) {}
    ProgressQueue queue;
    RecordingOwner owner;
    ProgressDrain drain;
};

TEST_F(Drain, TotalsThenTwoHalvesMoveTheBarTo50Then100) {
    PostProgress(queue, 1000, kTotalsMarker, nullptr);
    EXPECT_EQ(drain.Tick(queue), 1);
    PostProgress(queue, 1000, 500, L"a.bin");
    EXPECT_EQ(drain.Tick(queue), 1);
    EXPECT_EQ(drain.GetPercent(), 50);
    PostProgress(queue, 1000, 500, L"a.bin");
    EXPECT_EQ(drain.Tick(queue), 1);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"totals", "percent 50", "percent 100"}));
    EXPECT_EQ(drain.m_ullAllsrclen, 1000u);
    EXPECT_EQ(drain.m_ullCalcsrclen, 1000u);
}

TEST_F(Drain, OneTickHandlesEveryQueuedRecordInOrder) {
    PostProgress(queue, 1000, kTotalsMarker, nullptr);
    PostProgress(queue, 1000, 250, L"a.bin");
    PostProgress(queue, 1000, 5, L"a.bin");  // 25 %: no change shown
    PostProgress(queue, 1000, 745, L"a.bin");
    queue.Post(kReportFinished, nullptr);
    const std::string out = RawStdoutOf([&] { EXPECT_EQ(drain.Tick(queue), 5); });
    EXPECT_EQ(owner.events,
              (std::vector<std::string>{"totals", "percent 25", "percent 100", "finished"}));
    EXPECT_EQ(out, "listMsgInfo=5\r\nm_ullAllsrclen=1000 m_ullCalcsrclen=1000\r\n");
    EXPECT_EQ(RawStdoutOf([&] { EXPECT_EQ(drain.Tick(queue), 0); }), "listMsgInfo=0\r\n");
}

TEST_F(Drain, ZeroTotalLeavesTheBarAtZeroUntilFinished) {
    PostProgress(queue, 0, kTotalsMarker, nullptr);
    PostProgress(queue, 0, 10, L"odd.bin");
    drain.Tick(queue);
    EXPECT_EQ(drain.GetPercent(), 0);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"totals"}));
    queue.Post(kReportFinished, nullptr);
    drain.Tick(queue);
    EXPECT_EQ(drain.GetPercent(), 100);
    EXPECT_EQ(owner.events.back(), "finished");
}

TEST_F(Drain, ChunkBeforeAnyTotalsDividesByNothing) {
    PostProgress(queue, 500, 500, L"a.bin");
    drain.Tick(queue);
    EXPECT_EQ(drain.m_ullCalcsrclen, 500u);
    EXPECT_TRUE(owner.events.empty());
}

TEST_F(Drain, OnlyTheFirstTotalsReportSetsTheTotal) {
    PostProgress(queue, 1000, kTotalsMarker, nullptr);
    PostProgress(queue, 1000, 1999, L"a.bin");
    drain.Tick(queue);
    EXPECT_EQ(drain.m_ullAllsrclen, 1000u);
    EXPECT_EQ(drain.GetPercent(), 100) << "more than the total shows as full";
}

TEST_F(Drain, OtherCodesEndInTheirTransitions) {
    PostText(queue, 0, L"x");
    PostText(queue, 60104, L"");
    PostText(queue, 60002, L"C:\\P\\a.dll");
    const DebugOutputCapture debugOutput;
    drain.Tick(queue);
    EXPECT_EQ(debugOutput.Messages(), (std::vector<std::string>{"setup errcode=0 x\r\n", "setup errcode=60104 \r\n",
                                                                "setup errcode=60002 C:\\P\\a.dll\r\n"}));
    EXPECT_EQ(owner.events, (std::vector<std::string>{"close reallowed", "failed 60104 ", "failed 60002 C:\\P\\a.dll"}));
}

TEST_F(Drain, MalformedRecordIsDroppedAndTheRestHandled) {
    const unsigned char truncated[] = {0x32, 0xF2, 0xE8, 0x03};           // progress without its values
    const unsigned char badLength[] = {0x62, 0xEA, 0x7F, 0x61};           // text longer than the record
    const unsigned char badVarint[] = {0x62, 0xEA, 0xF5, 0x00, 0x00, 0x00, 0x00};
    const unsigned char empty[] = {0x00};
    for (const auto& bytes : {std::vector<unsigned char>(truncated, truncated + 4),
                              std::vector<unsigned char>(badLength, badLength + 4),
                              std::vector<unsigned char>(badVarint, badVarint + 7),
                              std::vector<unsigned char>(empty, empty + 1)}) {
        tagMSGINFO* record = static_cast<tagMSGINFO*>(::operator new(sizeof(DWORD) + bytes.size()));
        record->dwLen = static_cast<DWORD>(bytes.size());
        memcpy(record->abData, bytes.data(), bytes.size());
        VEAutoLocker lock(&queue);
        queue.AddTail(record);
    }
    PostText(queue, 60103, L"a.bin");
    const DebugOutputCapture debugOutput;
    EXPECT_EQ(drain.Tick(queue), 5);
    const std::vector<std::string> lines = debugOutput.Messages();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "setup dropped a malformed report of 4 bytes\r\n");
    EXPECT_EQ(lines[4], "setup errcode=60103 a.bin\r\n");
    EXPECT_EQ(owner.events, (std::vector<std::string>{"failed 60103 a.bin"}));
}

}  // namespace
