#pragma once
// Builds installer images in memory for the tests, following the package
// layout: a stub, one record per file (chunks of up to 32768 source bytes,
// each an independent zlib stream behind its header), the UTF-16 index, the
// trailer, the configuration text and the end marker. The steps are
// separate so a test can damage any part precisely before finishing.
#include <stdint.h>

#include <string>
#include <vector>

#include "format/PackageLayout.h"

struct TestFile {
    std::wstring relativePath;  // empty or ending with "\"
    std::wstring fileName;
    std::string content;
};

struct TestIndexEntry {
    int64_t index;
    int64_t filepos;
    int64_t sourceLength;
    int64_t zipLength;
    std::wstring relativePath;
    std::wstring fileName;
};

struct TestPackageImage {
    std::string bytes;                   // stub and file records
    std::vector<TestIndexEntry> entries; // entry 0 is the stub
    std::vector<size_t> firstChunk;      // per entry: offset of its first chunk header (0 for none)
    int64_t count;                       // the index's Count
};

// Stub and records. `chunkSize` other than 32768 makes chunks a real
// writer never makes (for damaged-package tests).
TestPackageImage BuildTestRecords(const std::vector<TestFile>& files, size_t chunkSize = kChunkSourceSize);

// The index text (UTF-16LE with its mark, CR LF lines) of the image.
std::string TestIndexText(const TestPackageImage& image);

// Appends index block, trailer, configuration text and end marker for the
// given index text; returns the whole installer.
std::string FinishTestPackage(const std::string& records, const std::string& indexText);
std::string FinishTestPackage(const TestPackageImage& image);

// Little-endian helpers for patching images.
void PutU16(std::string& bytes, size_t offset, uint16_t value);
void PutU32(std::string& bytes, size_t offset, uint32_t value);
uint16_t GetU16(const std::string& bytes, size_t offset);
uint32_t GetU32(const std::string& bytes, size_t offset);

// Deterministic content: text-like (compressible) or noise (incompressible).
std::string TextContent(size_t size, unsigned seed);
std::string NoiseContent(size_t size, unsigned seed);
