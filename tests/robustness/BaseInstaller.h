#pragma once
// The valid installer that the mutation suite damages: a small PE-like stub
// (the package readers look at its security directory), five files with
// distinct lengths in six chunks (one empty file, a two-chunk incompressible
// one), and the map of where each part of the package lies.
#include <stddef.h>

#include <string>
#include <vector>

#include "tests/package/TestPackageWriter.h"

// Fields of the stub's PE header, as offsets in the installer.
const size_t kStubPeOffsetField = 0x3C;       // e_lfanew
const size_t kStubOptionalHeader = 0x58;      // magic
const size_t kStubDirectoryCount = 0x58 + 92; // NumberOfRvaAndSizes
const size_t kStubSecurityEntry = 0x58 + 96 + 4 * 8;  // security directory: offset, size

struct ChunkSpan {
    size_t offset;  // its u16 source length
    size_t length;  // 4 + payload length
    size_t file;    // index into BaseInstaller::files
};

struct BaseInstaller {
    std::vector<TestFile> files;  // entry i of the index is files[i - 1]
    TestPackageImage image;       // stub and records, entries with their filepos
    std::string indexText;        // UTF-16LE with its mark
    std::string bytes;            // the whole installer
    size_t stubLength;
    std::vector<size_t> recordStart;  // per file
    std::vector<ChunkSpan> chunks;
    size_t indexBlockStart;
    size_t indexBlockLength;
    size_t trailerOffset;  // u32 index length, u32 index block length
    size_t configOffset;   // 768 bytes of configuration text, then the end marker
};

BaseInstaller MakeBaseInstaller();
