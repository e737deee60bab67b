#pragma once
// Decompression of one chunk payload: a u32 declared source length followed
// by one zlib stream.
#include <stdint.h>

// Inflates the stream that follows the payload's first four bytes into
// `output`, which has room for `capacity` bytes; `capacity` receives the
// inflated length. Returns the declared source length when inflating
// succeeds and gives exactly that length, otherwise 0. A payload shorter
// than 5 bytes holds no stream and fails without being read past its end.
uint32_t UnzipChunk(const unsigned char* payload, int payloadLength, unsigned char* output,
                    unsigned long& capacity);
