#pragma once
// Serialises values into, or out of, a block of bytes it does not own. Every
// step of the cursor is tested against the capacity; a step that does not fit
// raises VEProtoBufferError and leaves the position unchanged. One object
// either writes or reads, as chosen by Attach.
//
// Forms: raw values in the machine's (little-endian) byte order; variable-
// length unsigned integers (first byte tells the length, value big-endian);
// texts as a variable-length byte count followed by the library's UTF-8 form,
// in which every UTF-16 unit (surrogates included) is encoded on its own.
#include <stdint.h>
#include "base/VEString.h"

const int kVEProtoBufferWriteError = -65535;  // 0xFFFF0001
const int kVEProtoBufferReadError = -65536;   // 0xFFFF0000

struct VEProtoBufferError {
    int code;
};

class VEProtoBuffer {
public:
    VEProtoBuffer();
    // The bytes belong to the caller; nothing is released.
    virtual ~VEProtoBuffer();

    // Sets the bytes, the capacity and the direction; position 0. A writer may
    // be attached to null bytes: it stores nothing and only measures.
    virtual void Attach(unsigned char* data, int size, bool read);
    virtual unsigned char* GetData();
    // Returns offset + length, or raises when the range does not lie within
    // the capacity (negative offset or length included).
    virtual int CheckRange(int offset, int length);
    // Moves `length` bytes between `value` and the buffer at the position plus
    // `displacement`, then advances the position. A null `value` skips bytes.
    virtual void Transfer(int displacement, int length, void* value);

    // Raw fixed-size values, written or read according to the direction.
    void TransferU16(uint16_t& value) { Transfer(0, sizeof(value), &value); }
    void TransferI32(int32_t& value) { Transfer(0, sizeof(value), &value); }
    void TransferU32(uint32_t& value) { Transfer(0, sizeof(value), &value); }

    // Returns the number of bytes written (1 to 5).
    int WriteVarUInt(uint32_t value);
    uint32_t ReadVarUInt();
    // The text up to its first zero unit.
    void WriteString(const VEStringW& text);
    // Returns the number of units read plus one. The byte count is checked
    // against the remaining bytes before anything is allocated.
    int ReadString(VEStringW& text);

    unsigned char* m_pData;  // not owned; may be null when writing
    int m_nPos;              // bytes transferred so far
    int m_nSize;             // capacity
    bool m_bRead;            // reading from the bytes, else writing to them

private:
    [[noreturn]] void RaiseError() const;
};
