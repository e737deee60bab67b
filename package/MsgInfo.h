#pragma once
// The byte record that carries one install report from the worker's thread
// to the dialog's: u16 code; for progress reports (62002) the two values as
// i32; then the text (the file name, or the payload text of any other code)
// in the byte buffer's text form. Examples: the completion report is
// 00 00 00; 60002 with "abc" is 62 EA 03 61 62 63.
#include <windows.h>

#include "base/VEString.h"

struct tagMSGINFO {
    DWORD dwLen;              // bytes in abData
    unsigned char abData[1];  // dwLen bytes follow
};

// Serialized reports never exceed this many bytes.
const int kMsgInfoCapacity = 1024;

// A report read back from its record.
struct InstallMsg {
    int nCode;
    int nFileLen;   // progress reports only
    int nChunkLen;  // progress reports only
    VEStringW strText;
};

// Serializes a report as the sink receives it (`payload` is a
// _PROGRESSPARAM* for 62002, else a UTF-16 text or null) into `buffer`;
// returns the number of bytes. Raises VEProtoBufferError when the report
// does not fit (a text of more than about a thousand bytes in UTF-8).
int SerializeInstallMsg(int code, const void* payload, unsigned char (&buffer)[kMsgInfoCapacity]);

// A heap record holding the serialized report; free it with DeleteMsgInfo.
tagMSGINFO* NewMsgInfo(int code, const void* payload);
void DeleteMsgInfo(tagMSGINFO* record);

// Reads a record back. False when its bytes are not a whole report.
bool DecodeMsgInfo(const tagMSGINFO& record, InstallMsg& msg);
