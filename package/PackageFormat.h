#pragma once
// Sizes of the package appended to the installer, as the installer reads it.
//
//   stub | file records | index block | trailer | configuration text | "AABBCCDD"
//
// trailer:      u32 index text length, u32 index block length (at end - 784)
// index block:  u32 index text length again, one zlib stream of the index text
// file record:  u32 chunk count, then the chunks back to back
// chunk:        u16 source length, u16 payload length, payload
// payload:      u32 source length again, one zlib stream of the chunk's bytes
#include <windows.h>

// Everything after the index block: trailer, configuration text, end marker.
const DWORD kPackageTailSize = 784;
const DWORD kIndexBlockPrefixSize = 4;
// The index text is a few hundred bytes per file; anything above this is a
// damaged trailer, never a real index.
const DWORD kMaxIndexLength = 64u << 20;

const int kChunkHeaderSize = 4;         // u16 source length + u16 payload length
const int kPayloadPrefixSize = 4;       // u32 source length at the payload's start
const int kMinChunkPayload = kPayloadPrefixSize + 1;
const int kChunkOutputSize = 32768;     // largest source length of a chunk
const int kChunkInputSize = 65536;      // room for the largest payload (65535)
