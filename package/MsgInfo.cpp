#include "package/MsgInfo.h"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <new>

#include "base/VEProtoBuffer.h"
#include "package/InstallSink.h"

int SerializeInstallMsg(int code, const void* payload, unsigned char (&buffer)[kMsgInfoCapacity]) {
    memset(buffer, 0, sizeof(buffer));
    VEProtoBuffer writer;
    writer.Attach(buffer, kMsgInfoCapacity, false);
    uint16_t code16 = static_cast<uint16_t>(code);
    writer.TransferU16(code16);
    if (code == kReportProgress) {
        const _PROGRESSPARAM* progress = static_cast<const _PROGRESSPARAM*>(payload);
        int32_t fileLength = *progress->pnFileLen;
        int32_t chunkLength = *progress->pnChunkLen;
        writer.TransferI32(fileLength);
        writer.TransferI32(chunkLength);
        writer.WriteString(VEStringW(progress->pszFileName));
    } else {
        writer.WriteString(VEStringW(static_cast<const wchar_t*>(payload)));
    }
    return writer.m_nPos;
}

tagMSGINFO* NewMsgInfo(int code, const void* payload) {
    unsigned char buffer[kMsgInfoCapacity];
    const int length = SerializeInstallMsg(code, payload, buffer);
    void* memory = ::operator new(offsetof(tagMSGINFO, abData) + length);
    tagMSGINFO* record = static_cast<tagMSGINFO*>(memory);
    record->dwLen = static_cast<DWORD>(length);
    memcpy(record->abData, buffer, length);
    return record;
}

void DeleteMsgInfo(tagMSGINFO* record) {
    ::operator delete(record);
}

bool DecodeMsgInfo(const tagMSGINFO& record, InstallMsg& msg) {
    if (record.dwLen > static_cast<DWORD>(kMsgInfoCapacity)) return false;
    msg = InstallMsg{0, 0, 0, VEStringW()};
    try {
        VEProtoBuffer reader;
        reader.Attach(const_cast<unsigned char*>(record.abData), static_cast<int>(record.dwLen), true);
        uint16_t code16 = 0;
        reader.TransferU16(code16);
        msg.nCode = code16;
        if (msg.nCode == kReportProgress) {
            int32_t fileLength = 0;
            int32_t chunkLength = 0;
            reader.TransferI32(fileLength);
            reader.TransferI32(chunkLength);
            msg.nFileLen = fileLength;
            msg.nChunkLen = chunkLength;
        }
        reader.ReadString(msg.strText);
    } catch (const VEProtoBufferError&) {
        return false;
    }
    return true;
}
