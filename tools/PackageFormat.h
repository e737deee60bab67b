#pragma once
// Byte layout of the package appended to the installer stub. All integers are
// little-endian. The reader finds everything from the end of the package:
//
//   stub | file records | [zero padding] | index block | trailer | config text | end marker
//
// file record:  u32 chunk count, then the chunks back to back
// chunk:        u16 source length, u16 payload length, payload
// payload:      u32 source length again, one zlib stream of the chunk's bytes
// index block:  u32 index text length, one zlib stream of the index text
// trailer:      u32 index text length, u32 index block length
#include <cstddef>
#include <cstdint>

namespace vepack {

constexpr std::size_t kChunkSourceSize = 32768;     // source bytes per chunk (the last one: the rest)
constexpr std::size_t kMaxChunkPayload = 65535;     // largest payload the reader's input buffer takes
constexpr std::size_t kChunkHeaderSize = 4;         // u16 source length + u16 payload length
constexpr std::size_t kPayloadPrefixSize = 4;       // u32 source length at the start of the payload
constexpr std::size_t kMinChunkPayload = kPayloadPrefixSize + 1;
constexpr std::size_t kRecordHeaderSize = 4;        // u32 chunk count

constexpr std::size_t kConfigTextSize = 768;
constexpr std::size_t kConfigFieldCount = 10;
constexpr std::size_t kConfigNameFieldCount = 4;    // fields 0 to 3 live in 256-unit buffers
constexpr std::size_t kConfigNameFieldMaxUnits = 255;
constexpr char kConfigFieldSeparator = ';';

constexpr char kEndMarker[] = "AABBCCDD";
constexpr std::size_t kEndMarkerSize = 8;
constexpr std::size_t kIndexTrailerSize = 8;
// Everything after the index block: trailer, configuration text, end marker.
constexpr std::size_t kTailSize = kIndexTrailerSize + kConfigTextSize + kEndMarkerSize;  // 784
constexpr std::size_t kConfigTextFromEnd = kConfigTextSize + kEndMarkerSize;            // 776
constexpr std::size_t kIndexBlockPrefixSize = 4;

// The whole installer must stay below 2 GiB: offsets are signed 32-bit values.
constexpr std::uint64_t kMaxPackageSize = std::uint64_t(1) << 31;
// The package ends on this boundary so a signature table can follow directly.
constexpr std::uint64_t kPackageAlignment = 8;

constexpr int kDefaultCodePage = 936;

}  // namespace vepack
