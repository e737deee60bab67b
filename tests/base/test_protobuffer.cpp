#include "base/VEProtoBuffer.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>

#include <new>
#include <vector>

// Counts the allocations of the whole test program, so that a test can tell
// whether a call allocated.
namespace {
long g_allocations = 0;
}

// Not inlined: a delete expression inlined down to free() would look, to
// the compiler's allocation checks, like freeing what new returned.
__attribute__((noinline)) void* operator new(size_t size) {
    ++g_allocations;
    if (void* block = malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* block) noexcept {
    free(block);
}
__attribute__((noinline)) void operator delete(void* block, size_t) noexcept {
    free(block);
}

namespace {

using Bytes = std::vector<unsigned char>;

// Runs `write` on a writer over 1024 zero bytes and returns what it wrote.
template <typename Write>
Bytes Written(Write write) {
    unsigned char area[1024] = {};
    VEProtoBuffer buffer;
    buffer.Attach(area, sizeof(area), false);
    write(buffer);
    return Bytes(area, area + buffer.m_nPos);
}

// The code of the buffer error `action` raises, or 0 when it raises none.
template <typename Action>
int ErrorCode(Action action) {
    try {
        action();
    } catch (const VEProtoBufferError& error) {
        return error.code;
    }
    return 0;
}

struct VarUIntCase {
    uint32_t value;
    Bytes bytes;
};

const VarUIntCase kVarUIntCases[] = {
    {0, {0x00}},
    {127, {0x7F}},
    {128, {0x80, 0x80}},
    {300, {0x81, 0x2C}},
    {0x3FFF, {0xBF, 0xFF}},
    {0x4000, {0xC0, 0x40, 0x00}},
    {0x1FFFFF, {0xDF, 0xFF, 0xFF}},
    {0x200000, {0xE0, 0x20, 0x00, 0x00}},
    {0x0FFFFFFF, {0xEF, 0xFF, 0xFF, 0xFF}},
    {0x10000000, {0xF0, 0x10, 0x00, 0x00, 0x00}},
    {0xFFFFFFFF, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}},
};

TEST(ProtoBufferVarUInt, WritesTheFormOfItsRangeAndReadsItBack) {
    for (const VarUIntCase& c : kVarUIntCases) {
        SCOPED_TRACE(c.value);
        int count = 0;
        const Bytes bytes = Written([&](VEProtoBuffer& b) { count = b.WriteVarUInt(c.value); });
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(count, static_cast<int>(c.bytes.size()));

        Bytes copy = bytes;
        VEProtoBuffer reader;
        reader.Attach(copy.data(), static_cast<int>(copy.size()), true);
        EXPECT_EQ(reader.ReadVarUInt(), c.value);
        EXPECT_EQ(reader.m_nPos, static_cast<int>(copy.size()));
    }
}

TEST(ProtoBufferVarUInt, LeadBytesAboveF0AreReadErrors) {
    for (int lead = 0xF1; lead <= 0xFF; ++lead) {
        unsigned char bytes[5] = {static_cast<unsigned char>(lead), 0, 0, 0, 0};
        VEProtoBuffer reader;
        reader.Attach(bytes, sizeof(bytes), true);
        EXPECT_EQ(ErrorCode([&] { reader.ReadVarUInt(); }), kVEProtoBufferReadError) << lead;
    }
}

TEST(ProtoBufferVarUInt, CutShortFormIsAReadError) {
    unsigned char bytes[] = {0xF0, 0x12, 0x34};
    VEProtoBuffer reader;
    reader.Attach(bytes, sizeof(bytes), true);
    EXPECT_EQ(ErrorCode([&] { reader.ReadVarUInt(); }), -65536);
}

struct RangeCase {
    int offset;
    int length;
    bool fits;
};

TEST(ProtoBufferRange, AcceptsOnlyRangesWithinTheCapacity) {
    const RangeCase cases[] = {
        {0, 10, true},       {10, 0, true},      {3, 7, true},         {0, 11, false},
        {-1, 1, false},      {0, -1, false},     {5, -5, false},       {INT_MAX, 1, false},
        {1, INT_MAX, false}, {INT_MIN, 5, false}, {11, 0, false},
    };
    for (bool read : {false, true}) {
        VEProtoBuffer buffer;
        buffer.Attach(nullptr, 10, read);
        for (const RangeCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.offset << "+" << c.length << " read=" << read);
            if (c.fits) {
                EXPECT_EQ(buffer.CheckRange(c.offset, c.length), c.offset + c.length);
            } else {
                EXPECT_EQ(ErrorCode([&] { buffer.CheckRange(c.offset, c.length); }),
                          read ? -65536 : -65535);
            }
        }
    }
}

TEST(ProtoBufferTransfer, FullWriterRaisesAndKeepsItsPosition) {
    unsigned char area[4] = {};
    VEProtoBuffer writer;
    writer.Attach(area, sizeof(area), false);
    uint32_t value = 0x11223344;
    writer.TransferU32(value);
    EXPECT_EQ(writer.m_nPos, 4);
    EXPECT_EQ(area[0], 0x44);
    EXPECT_EQ(area[3], 0x11);
    unsigned char extra = 0xAB;
    EXPECT_EQ(ErrorCode([&] { writer.Transfer(0, 1, &extra); }), -65535);
    EXPECT_EQ(writer.m_nPos, 4);
}

TEST(ProtoBufferTransfer, ShortReaderRaisesAndKeepsItsPosition) {
    unsigned char bytes[2] = {1, 2};
    VEProtoBuffer reader;
    reader.Attach(bytes, sizeof(bytes), true);
    int32_t value = 7;
    EXPECT_EQ(ErrorCode([&] { reader.TransferI32(value); }), -65536);
    EXPECT_EQ(reader.m_nPos, 0);
    EXPECT_EQ(value, 7);
}

TEST(ProtoBufferTransfer, NegativeDisplacementBeforeTheStartRaises) {
    unsigned char bytes[4] = {};
    VEProtoBuffer reader;
    reader.Attach(bytes, sizeof(bytes), true);
    unsigned char value = 0;
    EXPECT_EQ(ErrorCode([&] { reader.Transfer(-1, 1, &value); }), -65536);
    EXPECT_EQ(ErrorCode([&] { reader.Transfer(INT_MIN, 1, &value); }), -65536);
    EXPECT_EQ(reader.m_nPos, 0);
}

TEST(ProtoBufferTransfer, NullValueSkipsWhenReading) {
    unsigned char bytes[] = {0x01, 0x02, 0x03, 0x04};
    VEProtoBuffer reader;
    reader.Attach(bytes, sizeof(bytes), true);
    reader.Transfer(0, 2, nullptr);
    EXPECT_EQ(reader.m_nPos, 2);
    uint16_t value = 0;
    reader.TransferU16(value);
    EXPECT_EQ(value, 0x0403);
}

TEST(ProtoBufferTransfer, WriterOverNullBytesMeasuresARecord) {
    auto record = [](VEProtoBuffer& b) {
        uint16_t code = 62002;
        int32_t fileLength = 123456;
        int32_t chunkLength = 32768;
        b.TransferU16(code);
        b.TransferI32(fileLength);
        b.TransferI32(chunkLength);
        b.WriteString(L"\u4E2D\u6587.dll");
    };
    VEProtoBuffer measurer;
    measurer.Attach(nullptr, 1 << 30, false);
    record(measurer);
    const Bytes written = Written(record);
    EXPECT_EQ(written.size(), 2u + 4 + 4 + 1 + 10);
    EXPECT_EQ(measurer.m_nPos, static_cast<int>(written.size()));
}

struct TextCase {
    const wchar_t* text;
    Bytes bytes;
};

const TextCase kTextCases[] = {
    {L"", {0x00}},
    {L"abc", {0x03, 0x61, 0x62, 0x63}},
    {L"\u4E2D", {0x03, 0xE4, 0xB8, 0xAD}},
    {L"\u00E9", {0x02, 0xC3, 0xA9}},
    {L"\u0080\u07FF", {0x04, 0xC2, 0x80, 0xDF, 0xBF}},
    {L"\u0800\uFFFF", {0x06, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF}},
    {L"\xD83D\xDE00", {0x06, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}},  // U+1F600
};

TEST(ProtoBufferText, EncodesEachUnitOnItsOwnAndReadsItBack) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(testing::Message() << c.bytes.size() << " bytes");
        Bytes bytes = Written([&](VEProtoBuffer& b) { b.WriteString(c.text); });
        EXPECT_EQ(bytes, c.bytes);

        VEProtoBuffer reader;
        reader.Attach(bytes.data(), static_cast<int>(bytes.size()), true);
        VEStringW text;
        EXPECT_EQ(reader.ReadString(text), static_cast<int>(wcslen(c.text)) + 1);
        EXPECT_TRUE(text == c.text);
        EXPECT_EQ(reader.m_nPos, static_cast<int>(bytes.size()));
    }
}

TEST(ProtoBufferText, MixedTextRoundTripsUnitForUnit) {
    const wchar_t original[] = L"e\u00E9\u4E2Dx\xD83D\xDE00z\xDC00";
    Bytes bytes = Written([&](VEProtoBuffer& b) { b.WriteString(original); });
    VEProtoBuffer reader;
    reader.Attach(bytes.data(), static_cast<int>(bytes.size()), true);
    VEStringW text;
    EXPECT_EQ(reader.ReadString(text), 9);
    ASSERT_EQ(text.GetLength(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(text.GetAt(i), original[i]) << i;
}

struct DecodeCase {
    Bytes bytes;  // a complete text field
    const wchar_t* text;
};

TEST(ProtoBufferText, DecoderStopsAtCutSequencesAndSkipsStrayBytes) {
    const DecodeCase cases[] = {
        {{0x03, 0x41, 0xE4, 0xB8}, L"A"},        // three-byte sequence cut by the end
        {{0x02, 0x41, 0xC3}, L"A"},              // two-byte sequence cut by the end
        {{0x03, 0xF5, 0x41, 0xB0}, L"A"},        // bytes from 0xF0 and 0xB0 give no unit
        {{0x03, 0x41, 0x00, 0x42}, L"A"},        // the text ends at a zero byte
        {{0x02, 0x85, 0x81}, L"\u0141"},         // a stray continuation leads a pair
    };
    for (const DecodeCase& c : cases) {
        Bytes bytes = c.bytes;
        VEProtoBuffer reader;
        reader.Attach(bytes.data(), static_cast<int>(bytes.size()), true);
        VEStringW text;
        reader.ReadString(text);
        EXPECT_TRUE(text == c.text) << bytes.size();
        EXPECT_EQ(reader.m_nPos, static_cast<int>(bytes.size()));
    }
}

TEST(ProtoBufferText, LengthBeyondTheBytesRaisesBeforeAllocating) {
    const Bytes cases[] = {
        {0x04, 0x61, 0x62, 0x63},                          // one byte too many
        {0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x61, 0x62, 0x63},  // 0xFFFFFFFF
        {0xF0, 0x80, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63},  // 0x80000000
        {0xF0, 0x7F, 0xFF, 0xFF, 0xFF, 0x61, 0x62, 0x63},  // 0x7FFFFFFF
    };
    // The counter sees a reading that does allocate.
    Bytes valid = {0x03, 0x61, 0x62, 0x63};
    VEProtoBuffer validReader;
    validReader.Attach(valid.data(), static_cast<int>(valid.size()), true);
    VEStringW validText;
    const long beforeValid = g_allocations;
    validReader.ReadString(validText);
    ASSERT_GT(g_allocations, beforeValid);

    for (const Bytes& c : cases) {
        Bytes bytes = c;
        VEProtoBuffer reader;
        reader.Attach(bytes.data(), static_cast<int>(bytes.size()), true);
        VEStringW text(L"kept");
        const long before = g_allocations;
        const int code = ErrorCode([&] { reader.ReadString(text); });
        const long allocated = g_allocations - before;
        EXPECT_EQ(code, -65536) << bytes[0];
        EXPECT_EQ(allocated, 0) << bytes[0];
        EXPECT_TRUE(text == L"kept");
    }
}

TEST(ProtoBufferText, TextLongerThanTheCapacityRaisesWriting) {
    unsigned char area[8] = {};
    VEProtoBuffer writer;
    writer.Attach(area, sizeof(area), false);
    EXPECT_EQ(ErrorCode([&] { writer.WriteString(L"0123456789"); }), -65535);
}

TEST(ProtoBufferRecord, ReportExamples) {
    const Bytes completion = Written([](VEProtoBuffer& b) {
        uint16_t code = 0;
        b.TransferU16(code);
        b.WriteString(VEStringW());
    });
    EXPECT_EQ(completion, (Bytes{0x00, 0x00, 0x00}));

    Bytes failure = Written([](VEProtoBuffer& b) {
        uint16_t code = 60002;
        b.TransferU16(code);
        b.WriteString(L"abc");
    });
    EXPECT_EQ(failure, (Bytes{0x62, 0xEA, 0x03, 0x61, 0x62, 0x63}));

    VEProtoBuffer reader;
    reader.Attach(failure.data(), static_cast<int>(failure.size()), true);
    uint16_t code = 0;
    VEStringW text;
    reader.TransferU16(code);
    reader.ReadString(text);
    EXPECT_EQ(code, 60002);
    EXPECT_TRUE(text == L"abc");
}

// Records the lengths of the transfers the primitives make.
class RecordingBuffer : public VEProtoBuffer {
public:
    void Transfer(int displacement, int length, void* value) override {
        lengths.push_back(length);
        VEProtoBuffer::Transfer(displacement, length, value);
    }
    std::vector<int> lengths;
};

TEST(ProtoBufferDispatch, PrimitivesTransferThroughTheVirtualTable) {
    unsigned char area[16] = {};
    RecordingBuffer writer;
    writer.Attach(area, sizeof(area), false);
    writer.WriteString(L"abc");
    writer.WriteVarUInt(0x4000);
    EXPECT_EQ(writer.lengths, (std::vector<int>{1, 3, 3}));

    RecordingBuffer reader;
    reader.Attach(area, writer.m_nPos, true);
    VEStringW text;
    reader.ReadString(text);
    reader.ReadVarUInt();
    EXPECT_EQ(reader.lengths, (std::vector<int>{1, 3, 1, 2}));
}

}  // namespace
