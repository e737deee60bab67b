#include "package/UnzipChunk.h"

#include <string.h>
#include <zlib.h>

#include "format/PackageLayout.h"

uint32_t UnzipChunk(const unsigned char* payload, int payloadLength, unsigned char* output,
                    unsigned long& capacity) {
    if (!payload || !output || payloadLength < static_cast<int>(kMinChunkPayload)) {
        capacity = 0;
        return 0;
    }
    uint32_t declared = 0;
    memcpy(&declared, payload, sizeof(declared));
    uLongf length = capacity;
    const int result = uncompress(output, &length, payload + kPayloadPrefixSize,
                                  static_cast<uLong>(payloadLength) - kPayloadPrefixSize);
    capacity = length;
    if (result != Z_OK || length != declared) return 0;
    return declared;
}
