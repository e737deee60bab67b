#pragma once
// The byte layout of the package appended to the installer stub, and the
// rule that says which entry names may be installed. One definition shared by
// the installer's reader, the package writer (vepack) and the tests' writer,
// so it depends on nothing: fixed-width types, no system headers, no
// exceptions. All integers in the file are little-endian.
//
//   stub | file records | [zero padding] | index block | trailer | configuration text | "AABBCCDD"
//
// file record:  u32 chunk count, then the chunks back to back
// chunk:        u16 source length, u16 payload length, payload
// payload:      u32 source length again, one zlib stream of the chunk's bytes
// index block:  u32 index text length, one zlib stream of the index text
// trailer:      u32 index text length, u32 index block length
//
// Every fixed offset (trailer, configuration text, end marker) counts back
// from the package end, which is the end of the file unless an Authenticode
// certificate table follows the package.
#include <stddef.h>
#include <stdint.h>

// --- Chunks and file records ---------------------------------------------

const uint32_t kChunkSourceSize = 32768;  // source bytes per chunk (the last one: the rest)
const uint32_t kMaxChunkPayload = 65535;  // the largest payload a u16 can declare
const uint32_t kChunkInputSize = kMaxChunkPayload + 1;  // the reader's input buffer
const uint32_t kChunkHeaderSize = 4;      // u16 source length + u16 payload length
const uint32_t kPayloadPrefixSize = 4;    // u32 source length at the payload's start
const uint32_t kMinChunkPayload = kPayloadPrefixSize + 1;
const uint32_t kRecordHeaderSize = 4;     // u32 chunk count
// The smallest chunk on disk: its header and the shortest payload.
const uint32_t kMinChunkSize = kChunkHeaderSize + kMinChunkPayload;

// --- The end of the package ------------------------------------------------

const uint32_t kIndexTrailerSize = 8;
const uint32_t kConfigTextSize = 768;
const uint32_t kEndMarkerSize = 8;
const char kEndMarker[kEndMarkerSize + 1] = "AABBCCDD";
// Everything after the index block: trailer, configuration text, end marker.
const uint32_t kTailSize = kIndexTrailerSize + kConfigTextSize + kEndMarkerSize;  // 784
const uint32_t kConfigTextFromEnd = kConfigTextSize + kEndMarkerSize;            // 776
const uint32_t kIndexBlockPrefixSize = 4;  // u32 index text length again

// The whole installer stays below 2 GiB: offsets are signed 32-bit values.
const uint64_t kMaxInstallerSize = uint64_t(1) << 31;
// The package ends on this boundary so that a signature table can follow.
const uint32_t kPackageAlignment = 8;

// --- The configuration text --------------------------------------------------

const char kConfigFieldSeparator = ';';
const uint32_t kConfigFieldCount = 10;     // fields from number 10 on are ignored
const uint32_t kConfigNameFieldCount = 4;  // fields 0 to 3 live in 256-unit buffers
const uint32_t kConfigNameFieldUnits = 256;
const uint32_t kConfigNameFieldMaxUnits = kConfigNameFieldUnits - 1;

// --- Records -----------------------------------------------------------------

inline uint16_t LoadU16(const uint8_t* in) {
    return uint16_t(in[0] | (in[1] << 8));
}

inline uint32_t LoadU32(const uint8_t* in) {
    return uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16) | (uint32_t(in[3]) << 24);
}

inline void StoreU16(uint8_t* out, uint16_t value) {
    out[0] = uint8_t(value);
    out[1] = uint8_t(value >> 8);
}

inline void StoreU32(uint8_t* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = uint8_t(value >> (8 * i));
}

struct ChunkHeader {
    uint16_t sourceLength;   // bytes the chunk inflates to, at most 32768
    uint16_t payloadLength;  // bytes of payload that follow the header
};

inline ChunkHeader LoadChunkHeader(const uint8_t (&in)[kChunkHeaderSize]) {
    return ChunkHeader{LoadU16(in), LoadU16(in + 2)};
}

inline void StoreChunkHeader(uint8_t (&out)[kChunkHeaderSize], const ChunkHeader& header) {
    StoreU16(out, header.sourceLength);
    StoreU16(out + 2, header.payloadLength);
}

struct IndexTrailer {
    uint32_t indexLength;       // bytes of the inflated index text
    uint32_t indexBlockLength;  // bytes of the index block before the trailer
};

inline IndexTrailer LoadIndexTrailer(const uint8_t (&in)[kIndexTrailerSize]) {
    return IndexTrailer{LoadU32(in), LoadU32(in + 4)};
}

inline void StoreIndexTrailer(uint8_t (&out)[kIndexTrailerSize], const IndexTrailer& trailer) {
    StoreU32(out, trailer.indexLength);
    StoreU32(out + 4, trailer.indexBlockLength);
}

// The trailer's index block fits a package ending at `packageEnd`: it is
// longer than its length prefix and lies within the file before the tail.
bool IndexTrailerFits(const IndexTrailer& trailer, uint64_t packageEnd);

// Whether an index of `count` entries can belong to a package whose records
// lie within `recordBytes` bytes: every entry but the stub's needs a record
// of at least a chunk count.
bool IndexCountFits(int64_t count, uint64_t recordBytes);

// --- Where the package ends ----------------------------------------------------

// Random access to an installer file, for the end-of-package rule.
class InstallerBytes {
public:
    virtual uint64_t Size() const = 0;
    // True when all `count` bytes at `offset` were read.
    virtual bool ReadAt(uint64_t offset, void* buffer, uint32_t count) const = 0;

protected:
    ~InstallerBytes() {}
};

// The PE security directory (the Authenticode certificate table): its file
// offset and size, both 0 when the file has none or is not a PE image.
struct SecurityDirectory {
    uint32_t offset;
    uint32_t size;
};

SecurityDirectory ReadSecurityDirectory(const InstallerBytes& file);

// A signed installer carries its certificate table after the package: when
// the table ends exactly at the end of the file, the package ends where the
// table begins; otherwise at the end of the file.
uint64_t PackageEndFor(uint64_t fileSize, const SecurityDirectory& security);
uint64_t PackageEnd(const InstallerBytes& file);

// --- Which entry names may be installed ----------------------------------------

// An entry is installed at install directory + relativepath + filename.
// relativepath is empty or directory names each followed by "\"; filename is
// one name. The installer, vepack pack, verify and extract all accept exactly
// the entries this rule accepts.
enum EntryNameProblem {
    kEntryNameOk = 0,
    kEntryNameEmpty,                // an empty file name or directory name
    kEntryNameDotsOnly,             // "." or ".." (or only dots and spaces)
    kEntryNameSeparator,            // "/" anywhere, "\" inside the file name
    kEntryNameForbiddenCharacter,   // one of < > : " | ? *
    kEntryNameControlCharacter,     // a unit below 0x20
    kEntryNameTrailingDotOrSpace,   // Windows drops it: another file than named
    kEntryNameEdgeWhiteSpace,       // leading or trailing white space, lost by the index
    kEntryNameDeviceName,           // CON, NUL, COM1, LPT1, CONIN$, CLOCK$, ... with any extension
    kEntryNameTooLong,              // a name of more than 255 units
    kEntryNameUnpairedSurrogate,    // not a valid UTF-16 text
    kEntryPathNotDirectory,         // a relativepath that does not end with "\"
};

struct EntryNameCheck {
    EntryNameProblem problem;
    // The offending name: inside relativepath when inRelativePath, else the
    // file name; offset and length in UTF-16 units.
    bool inRelativePath;
    size_t offset;
    size_t length;
};

const size_t kMaxNameUnits = 255;

// The units the installer's INI reader trims from keys and values (its
// runtime's wide white-space class): a name may not begin or end with one.
bool IsIndexWhiteSpace(char16_t unit);

// A unit no Windows name may hold: a path separator, one of < > : " | ? *,
// or a control character.
bool IsForbiddenNameUnit(char16_t unit);

// One file or directory name: kEntryNameOk when Windows stores it under
// exactly this name, in any folder, and the index reproduces it.
EntryNameProblem CheckName(const char16_t* name, size_t length);

// The whole entry: every directory name of `relativePath` and `fileName`.
EntryNameCheck CheckEntryName(const char16_t* relativePath, size_t relativeLength, const char16_t* fileName,
                              size_t fileNameLength);

// A short English description of a problem, for the package writer's
// messages ("reserved Windows device name").
const char* EntryNameProblemText(EntryNameProblem problem);

// --- How long an installed path may be -------------------------------------------

// Paths are handed to the system without the long-path prefix: a file's
// full path holds at most 259 units, and the folder it lands in at most 246,
// which leaves room below it for the 8.3 name of the temporary file every
// file is written as first (the system creates no folder whose path leaves
// less).
const size_t kMaxTargetPathUnits = 259;
const size_t kMaxTargetFolderUnits = 246;

// Whether an entry fits below an install directory of `installDirUnits`
// units (with its trailing "\").
bool EntryPathFits(size_t installDirUnits, size_t relativeLength, size_t fileNameLength);

// The install directory vepack measures against: "C:\Program Files (x86)\"
// followed by the product code and "\".
const size_t kTypicalInstallDirPrefixUnits = 23;
inline size_t TypicalInstallDirUnits(size_t productCodeUnits) {
    return kTypicalInstallDirPrefixUnits + productCodeUnits + 1;
}
