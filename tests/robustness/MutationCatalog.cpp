#include "tests/robustness/MutationCatalog.h"

#include <stdarg.h>
#include <stdio.h>
#include <wctype.h>

#include <random>

#include "tests/robustness/HostileNumbers.h"
#include "tests/robustness/IndexTextEdit.h"

namespace {

typedef std::mt19937 Rng;

const uint32_t kLargestIndexLength = 64u << 20;

size_t Uniform(Rng& rng, size_t low, size_t high) {
    return std::uniform_int_distribution<size_t>(low, high)(rng);
}

uint32_t AnyU32(Rng& rng) {
    return std::uniform_int_distribution<uint32_t>()(rng);
}

template <class T>
const T& Pick(Rng& rng, const std::vector<T>& items) {
    return items[Uniform(rng, 0, items.size() - 1)];
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    return text;
}

// ASCII for the detail line: other units as \uXXXX.
std::string Printable(const std::wstring& text) {
    std::string out;
    for (wchar_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F)
            out += static_cast<char>(unit);
        else
            out += Format("\\u%04X", static_cast<unsigned>(unit));
    }
    return out;
}

Mutation Start(const BaseInstaller& base, const char* kind, Expectation expect) {
    return Mutation{kind, "", base.bytes, expect, base.files};
}

void Flip(Mutation& m, size_t at, Rng& rng) {
    const unsigned mask = static_cast<unsigned>(Uniform(rng, 1, 255));
    m.bytes[at] = static_cast<char>(m.bytes[at] ^ mask);
    m.detail += Format("flip @%u ^%02X; ", static_cast<unsigned>(at), mask);
}

std::string FileName(const BaseInstaller& base, size_t file) {
    return Printable(base.files[file].relativePath + base.files[file].fileName);
}

// A value other than `original`, from interesting ones or at random.
uint32_t Another(Rng& rng, uint32_t original, const std::vector<uint32_t>& interesting) {
    uint32_t value = Uniform(rng, 0, 3) == 0 ? AnyU32(rng) : Pick(rng, interesting);
    return value == original ? value ^ 1u : value;
}

Mutation ChunkFlip(const BaseInstaller& base, Rng& rng) {
    Mutation m = Start(base, "chunk-flip", Expectation::kFailOrInstall);
    const ChunkSpan& chunk = Pick(rng, base.chunks);
    m.detail = "in " + FileName(base, chunk.file) + ": ";
    Flip(m, chunk.offset + Uniform(rng, 0, chunk.length - 1), rng);
    return m;
}

Mutation ChunkMultiFlip(const BaseInstaller& base, Rng& rng) {
    Mutation m = Start(base, "chunk-multiflip", Expectation::kFailOrInstall);
    const ChunkSpan& chunk = Pick(rng, base.chunks);
    m.detail = "in " + FileName(base, chunk.file) + ": ";
    for (size_t n = Uniform(rng, 2, 6); n > 0; --n) Flip(m, chunk.offset + Uniform(rng, 0, chunk.length - 1), rng);
    return m;
}

// The chunk's source length, payload length or the payload's own copy of
// the source length. Only a changed payload length can still read right:
// the stream ends by itself, and what follows it is never looked at.
Mutation ChunkHeader(const BaseInstaller& base, Rng& rng) {
    Mutation m = Start(base, "chunk-header", Expectation::kMustFail);
    const ChunkSpan& chunk = Pick(rng, base.chunks);
    const size_t field = Uniform(rng, 0, 2);
    if (field < 2) {
        const size_t at = chunk.offset + 2 * field;
        const uint16_t original = GetU16(m.bytes, at);
        const uint16_t value = static_cast<uint16_t>(
            Another(rng, original, {0u, 1u, original - 1u, original + 1u, 0x7FFFu, 0x8000u, 0x8001u, 0xFFFFu}));
        PutU16(m.bytes, at, value);
        if (field == 1) m.expect = Expectation::kFailOrInstall;
        m.detail = Format("%s of a chunk of ", field == 0 ? "source length" : "payload length") +
                   FileName(base, chunk.file) + Format(": %u -> %u", original, value);
    } else {
        const size_t at = chunk.offset + 4;
        const uint32_t original = GetU32(m.bytes, at);
        const uint32_t value = Another(rng, original, {0u, original - 1, original + 1, 0x8000u, 0x8001u,
                                                      0x80000000u, 0xFFFFFFFFu});
        PutU32(m.bytes, at, value);
        m.detail = "declared length in a payload of " + FileName(base, chunk.file) +
                   Format(": %u -> %u", original, value);
    }
    return m;
}

Mutation RecordCount(const BaseInstaller& base, Rng& rng) {
    Mutation m = Start(base, "record-count", Expectation::kFailOrInstall);
    const size_t file = Uniform(rng, 0, base.files.size() - 1);
    const size_t at = base.recordStart[file];
    const uint32_t original = GetU32(m.bytes, at);
    const uint32_t value = Another(rng, original, {0u, original - 1, original + 1, original + 2, 0x10000u,
                                                   0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu,
                                                   static_cast<uint32_t>(Uniform(rng, 0, 10))});
    PutU32(m.bytes, at, value);
    m.detail = "chunk count of " + FileName(base, file) + Format(": %u -> %u", original, value);
    return m;
}

// The block's first four bytes repeat the index length, which the reader
// skips; the rest is the zlib stream.
Mutation IndexBlockFlip(const BaseInstaller& base, Rng& rng) {
    const bool prefix = Uniform(rng, 0, 7) == 0;
    Mutation m = Start(base, "index-block-flip", prefix ? Expectation::kMustInstall : Expectation::kFailOrInstall);
    const size_t at = prefix ? base.indexBlockStart + Uniform(rng, 0, 3)
                             : base.indexBlockStart + 4 + Uniform(rng, 0, base.indexBlockLength - 5);
    Flip(m, at, rng);
    return m;
}

Mutation TrailerFlip(const BaseInstaller& base, Rng& rng) {
    Mutation m = Start(base, "trailer-flip", Expectation::kMustFail);
    Flip(m, base.trailerOffset + Uniform(rng, 0, 7), rng);
    return m;
}

uint32_t TrailerValue(Rng& rng, uint32_t original, uint32_t size) {
    switch (Uniform(rng, 0, 10)) {
    case 0: return AnyU32(rng);
    case 1: return static_cast<uint32_t>(Uniform(rng, 0, 16));
    case 2: return original + static_cast<uint32_t>(Uniform(rng, 0, 600)) - 300u;
    case 3: return static_cast<uint32_t>(Uniform(rng, 0, size));
    case 4: return 0xFFFFFFFFu;
    case 5: return 0x80000000u;
    case 6: return static_cast<uint32_t>(Uniform(rng, 0, kLargestIndexLength + 16));
    case 7: return size - static_cast<uint32_t>(kTailSize);
    case 8: return size - static_cast<uint32_t>(kTailSize) + 1;
    case 9: return kLargestIndexLength + static_cast<uint32_t>(Uniform(rng, 0, 1));
    default: return original ^ (1u << Uniform(rng, 0, 31));
    }
}

Mutation TrailerValues(const BaseInstaller& base, Rng& rng) {
    Mutation m = Start(base, "trailer-values", Expectation::kMustFail);
    const uint32_t size = static_cast<uint32_t>(m.bytes.size());
    const uint32_t indexLength = GetU32(m.bytes, base.trailerOffset);
    const uint32_t blockLength = GetU32(m.bytes, base.trailerOffset + 4);
    const size_t which = Uniform(rng, 0, 2);
    uint32_t newIndex = which == 1 ? indexLength : TrailerValue(rng, indexLength, size);
    uint32_t newBlock = which == 0 ? blockLength : TrailerValue(rng, blockLength, size);
    if (newIndex == indexLength && newBlock == blockLength) newBlock ^= 1u;
    PutU32(m.bytes, base.trailerOffset, newIndex);
    PutU32(m.bytes, base.trailerOffset + 4, newBlock);
    m.detail = Format("index length %u -> %u, block length %u -> %u", indexLength, newIndex, blockLength, newBlock);
    return m;
}

Mutation Truncate(const BaseInstaller& base, Rng& rng) {
    Mutation m = Start(base, "truncate", Expectation::kMustFail);
    m.bytes.resize(Uniform(rng, 0, base.bytes.size() - 1));
    m.detail = Format("cut to %u of %u bytes", static_cast<unsigned>(m.bytes.size()),
                      static_cast<unsigned>(base.bytes.size()));
    return m;
}

Mutation TruncateTail(const BaseInstaller& base, Rng& rng) {
    Mutation m = Truncate(base, rng);
    m.kind = "truncate-tail";
    m.bytes = base.bytes.substr(0, base.bytes.size() - Uniform(rng, 1, 2000));
    m.detail = Format("cut to %u of %u bytes", static_cast<unsigned>(m.bytes.size()),
                      static_cast<unsigned>(base.bytes.size()));
    return m;
}

Mutation Extend(const BaseInstaller& base, Rng& rng) {
    Mutation m = Start(base, "extend", Expectation::kMustFail);
    const size_t count = Uniform(rng, 1, 2000);
    switch (Uniform(rng, 0, 2)) {
    case 0:
        for (size_t i = 0; i < count; ++i) m.bytes.push_back(static_cast<char>(Uniform(rng, 0, 255)));
        m.detail = Format("%u random bytes appended", static_cast<unsigned>(count));
        break;
    case 1:
        m.bytes.append(count, '\0');
        m.detail = Format("%u zero bytes appended", static_cast<unsigned>(count));
        break;
    default:
        // A copy that holds the index block is a valid package end (record
        // positions count from the file's start); so is one that lacks only
        // the block's first four bytes, which the reader skips.
        m.bytes += base.bytes.substr(base.bytes.size() - count);
        if (count + 4 >= base.indexBlockLength + kTailSize) m.expect = Expectation::kMustInstall;
        m.detail = Format("the last %u bytes appended again", static_cast<unsigned>(count));
        break;
    }
    return m;
}

Mutation ConfigFlip(const BaseInstaller& base, Rng& rng) {
    Mutation m = Start(base, "config-flip", Expectation::kMustInstall);
    for (size_t n = Uniform(rng, 1, 8); n > 0; --n)
        Flip(m, base.configOffset + Uniform(rng, 0, base.bytes.size() - base.configOffset - 1), rng);
    return m;
}

// One flip cannot make the empty security directory name a table that ends
// at the end of the file, so nothing the reader uses changes.
Mutation StubFlip(const BaseInstaller& base, Rng& rng) {
    Mutation m = Start(base, "stub-flip", Expectation::kMustInstall);
    Flip(m, Uniform(rng, 0, base.stubLength - 1), rng);
    return m;
}

// A certificate table that ends exactly at the end of the file moves the
// package's end to its start, and nothing valid lies before that; any other
// table, or one in a header that is not a valid PE32 header, is ignored.
Mutation PeSecurity(const BaseInstaller& base, Rng& rng) {
    Mutation m = Start(base, "pe-security", Expectation::kMustInstall);
    const uint32_t size = static_cast<uint32_t>(m.bytes.size());
    const uint32_t offset = Uniform(rng, 0, 1) ? static_cast<uint32_t>(Uniform(rng, 1, size - 1))
                                               : size - static_cast<uint32_t>(Uniform(rng, 1, 2000));
    PutU32(m.bytes, kStubSecurityEntry, offset);
    PutU32(m.bytes, kStubSecurityEntry + 4, size - offset);
    m.detail = Format("table at %u of %u bytes", offset, size - offset);
    switch (Uniform(rng, 0, 6)) {
    case 0:
    case 1:
        m.expect = Expectation::kMustFail;
        break;
    case 2: {
        const uint32_t length = size - offset + static_cast<uint32_t>(Uniform(rng, 0, 1)) * 2u - 1u;
        PutU32(m.bytes, kStubSecurityEntry + 4, length);
        m.detail = Format("table at %u of %u bytes, not ending at %u", offset, length, size);
        break;
    }
    case 3: {
        const uint32_t peOffset = Pick(rng, std::vector<uint32_t>{0u, 1u, 0x3Cu, size - 24, size - 23, size,
                                                                   0x7FFFFFFFu, 0xFFFFFFFFu, AnyU32(rng)});
        PutU32(m.bytes, kStubPeOffsetField, peOffset);
        m.detail += Format(", PE header offset %u", peOffset);
        break;
    }
    case 4: {
        const uint32_t count = Pick(rng, std::vector<uint32_t>{0u, 1u, 4u, 5u, 0xFFFFFFFFu});
        PutU32(m.bytes, kStubDirectoryCount, count);
        if (count > 4) m.expect = Expectation::kMustFail;
        m.detail += Format(", %u directories", count);
        break;
    }
    case 5: {
        const uint16_t magic = Pick(rng, std::vector<uint16_t>{0x20B, 0x107, 0x10A, 0, 0xFFFF});
        PutU16(m.bytes, kStubOptionalHeader, magic);
        m.detail += Format(", optional header magic %04X", magic);
        break;
    }
    default: {
        const uint32_t other = AnyU32(rng);
        const uint32_t otherLength = AnyU32(rng);
        PutU32(m.bytes, kStubSecurityEntry, other);
        PutU32(m.bytes, kStubSecurityEntry + 4, otherLength);
        if (other != 0 && otherLength != 0 && other <= size && size - other == otherLength)
            m.expect = Expectation::kMustFail;
        m.detail = Format("table at %u of %u bytes", other, otherLength);
        break;
    }
    }
    return m;
}

std::wstring SectionOf(size_t entry) {
    return L"FileInfo" + std::to_wstring(entry);
}

Mutation WithIndex(const BaseInstaller& base, const char* kind, const std::string& indexText, Expectation expect) {
    Mutation m = Start(base, kind, expect);
    m.bytes = FinishTestPackage(base.image.bytes, indexText);
    return m;
}

// Count decides how many entries are read: a smaller one installs fewer
// files, a larger one meets a missing section.
Mutation IndexCount(const BaseInstaller& base, const std::wstring& text, bool addLine) {
    const int64_t files = static_cast<int64_t>(base.files.size());
    Mutation m = WithIndex(base, "index-number",
                           EditIndexValue(base.indexText, L"FileCount", L"Count", text, addLine),
                           Expectation::kFailOrInstall);
    m.detail = "Count=\"" + Printable(text) + "\"" + (addLine ? " (second line)" : "");
    long value = 0;
    if (!IndexValueOf(text, value)) return m;
    if (value > files + 1) {
        m.expect = Expectation::kMustFail;
    } else {
        m.expect = Expectation::kMustInstall;
        m.expected.resize(static_cast<size_t>(value <= 1 ? 0 : value - 1));
    }
    return m;
}

std::vector<int64_t> RelatedValues(const BaseInstaller& base, const std::wstring& key) {
    std::vector<int64_t> related;
    const int64_t size = static_cast<int64_t>(base.bytes.size());
    if (key == L"filepos") {
        for (size_t start : base.recordStart) {
            related.push_back(static_cast<int64_t>(start));
            related.push_back(static_cast<int64_t>(start) + 4);
        }
        related.insert(related.end(), {0, static_cast<int64_t>(base.stubLength),
                                       static_cast<int64_t>(base.indexBlockStart),
                                       static_cast<int64_t>(base.trailerOffset),
                                       static_cast<int64_t>(base.configOffset), size - 8, size - 4, size});
    } else if (key == L"filesourcelen") {
        for (const TestFile& file : base.files) related.push_back(static_cast<int64_t>(file.content.size()));
        related.insert(related.end(), {32767, 32768, 32769, 65536});
    } else if (key == L"index") {
        for (int64_t i = -1; i <= static_cast<int64_t>(base.files.size()) + 1; ++i) related.push_back(i);
    }
    return related;
}

Expectation EntryExpectation(const BaseInstaller& base, size_t entry, const std::wstring& key, int64_t original,
                             const std::wstring& text) {
    long value = 0;
    if (!IndexValueOf(text, value)) return Expectation::kFailOrInstall;
    // Entry 0 (the stub) is never read, and the zip length never counts.
    if (entry == 0 || key == L"fileziplen" || value == original) return Expectation::kMustInstall;
    // An empty file needs no more than four zero bytes at its position.
    if (key == L"filepos" && base.files[entry - 1].content.empty()) return Expectation::kFailOrInstall;
    return Expectation::kMustFail;
}

Mutation IndexEntryNumber(const BaseInstaller& base, Rng& rng, bool addLine) {
    const size_t entry = Uniform(rng, 0, base.files.size());
    static const std::vector<std::wstring> kKeys = {L"index", L"filepos", L"filesourcelen", L"fileziplen"};
    const std::wstring key = Pick(rng, kKeys);
    const TestIndexEntry& fields = base.image.entries[entry];
    const int64_t original = key == L"index"           ? fields.index
                             : key == L"filepos"       ? fields.filepos
                             : key == L"filesourcelen" ? fields.sourceLength
                                                       : fields.zipLength;
    const std::wstring text = Pick(rng, HostileNumberTexts(original, RelatedValues(base, key)));
    Mutation m = WithIndex(base, "index-number", EditIndexValue(base.indexText, SectionOf(entry), key, text, addLine),
                           EntryExpectation(base, entry, key, original, text));
    m.detail = Printable(SectionOf(entry)) + "." + Printable(key) + "=\"" + Printable(text) + "\"" +
               (addLine ? " (second line)" : "");
    return m;
}

// A section repeated later in the text is ignored whatever it holds.
Mutation IndexRepeatedSection(const BaseInstaller& base, Rng& rng) {
    const size_t entry = Uniform(rng, 0, base.files.size() + 1);
    const std::wstring hostile = Pick(rng, HostileNumberTexts(7, {}));
    std::wstring lines;
    if (entry > base.files.size()) {
        lines = L"[filecount]\r\nCount=" + hostile;
    } else {
        lines = L"[" + SectionOf(entry) + L"]\r\nindex=" + hostile + L"\r\nfilepos=" + hostile +
                L"\r\nfilesourcelen=" + hostile + L"\r\nrelativepath=..\\\r\nfilename=vemut_escape.bin";
    }
    Mutation m = WithIndex(base, "index-number", AppendIndexLines(base.indexText, lines), Expectation::kMustInstall);
    if (hostile.find(L'\0') != std::wstring::npos) m.expect = Expectation::kFailOrInstall;
    m.detail = "repeated section appended: " + Printable(lines);
    return m;
}

// Headers that name the same section (case, blanks, a missing "]") and
// headers that name another one.
Mutation IndexSectionName(const BaseInstaller& base, Rng& rng) {
    const size_t entry = Uniform(rng, 0, base.files.size() + 1);
    const bool countSection = entry > base.files.size();
    const std::wstring name = countSection ? L"FileCount" : SectionOf(entry);
    std::wstring lower = name;
    std::wstring upper = name;
    for (wchar_t& unit : lower) unit = static_cast<wchar_t>(towlower(unit));
    for (wchar_t& unit : upper) unit = static_cast<wchar_t>(towupper(unit));
    const std::vector<std::wstring> same = {L"[" + lower + L"]", L"[" + upper + L"]", L"[ " + name + L" ]",
                                            L"[" + name, L"\t[" + name + L"]  "};
    const std::wstring number = countSection ? L"" : std::to_wstring(entry);
    const std::vector<std::wstring> other = {L"[" + name + L"]x", L"[" + name + L"]]", name, L";[" + name + L"]",
                                             L"[" + name + L"\u00A0x]", L"[FileInfo0" + number + L"]",
                                             L"[FileInfo+" + number + L"]", L"[FileInfo " + number + L"]"};
    const bool renamed = Uniform(rng, 0, 1) == 1;
    const std::wstring header = Pick(rng, renamed ? other : same);
    Mutation m = WithIndex(base, "index-number", EditIndexHeader(base.indexText, name, header),
                           Expectation::kMustInstall);
    if (renamed && countSection) m.expected.clear();  // Count reads 0: nothing to install
    if (renamed && entry >= 1 && !countSection) m.expect = Expectation::kMustFail;
    m.detail = "header [" + Printable(name) + "] -> " + Printable(header);
    return m;
}

Mutation IndexNumber(const BaseInstaller& base, Rng& rng) {
    const size_t choice = Uniform(rng, 0, 99);
    const bool addLine = Uniform(rng, 0, 3) == 0;
    if (choice < 12) {
        const int64_t count = static_cast<int64_t>(base.files.size()) + 1;
        std::vector<int64_t> related;
        for (int64_t i = -1; i <= count + 2; ++i) related.push_back(i);
        return IndexCount(base, Pick(rng, HostileNumberTexts(count, related)), addLine);
    }
    if (choice < 20) return IndexRepeatedSection(base, rng);
    if (choice < 30) return IndexSectionName(base, rng);
    return IndexEntryNumber(base, rng, addLine);
}

// Entry paths that must be refused before anything is created, and paths
// too long to create (one whose failure report does not fit its record
// ends with 60000); a completion must leave the file under its new name.
Mutation IndexName(const BaseInstaller& base, Rng& rng) {
    static const std::vector<std::wstring> kPaths = {
        L"..\\", L"..\\..\\", L"..\\..\\..\\", L"sub\\..\\..\\", L".\\..\\", L"..  \\", L". .\\", L"...\\",
        L"a\\ \\", L"\\vemut_escape\\", L"C:\\vemut_escape\\", L"Z:\\vemut_escape\\", L"C:vemut_escape\\",
        L"\\\\?\\C:\\vemut_escape\\", L"\\\\.\\C:\\vemut_escape\\", L"\\\\localhost\\C$\\vemut_escape\\",
        L"/vemut_escape/", L"a/../../", L"..", L"con\\", L"AUX\\", L"com1.dir\\", L"a\\\\b\\",
    };
    static const std::vector<std::wstring> kNames = {
        L"", L".", L"..", L"...", L" ", L"..\\vemut_escape.bin", L"a\\b.bin", L"/vemut_escape.bin",
        L"c:vemut_escape.bin", L"vemut.bin:stream", L"NUL", L"con.txt", L"LPT9.log", L"CONOUT$", L"prn ",
    };
    static const std::vector<std::wstring> kLongPaths = {
        std::wstring(30, L'x') + L"\\" + std::wstring(30, L'y') + L"\\" + std::wstring(200, L'z') + L"\\",
        std::wstring(120, L'\u4E2D') + L"\\" + std::wstring(120, L'\u6587') + L"\\" +
            std::wstring(120, L'\u4EF6') + L"\\",
    };
    // Wine cuts a name beyond 255 UTF-8 bytes instead of refusing it when it
    // is made of multi-byte characters: only single-byte ones here.
    static const std::vector<std::wstring> kLongNames = {std::wstring(300, L'n')};
    const size_t entry = Uniform(rng, 1, base.files.size());
    const bool path = Uniform(rng, 0, 1) == 0;
    const bool tooLong = Uniform(rng, 0, 7) == 0;
    const std::wstring key = path ? L"relativepath" : L"filename";
    const std::wstring value = Pick(rng, tooLong ? (path ? kLongPaths : kLongNames) : (path ? kPaths : kNames));
    const bool addLine = Uniform(rng, 0, 3) == 0;
    Mutation m = WithIndex(base, "index-name", EditIndexValue(base.indexText, SectionOf(entry), key, value, addLine),
                           tooLong ? Expectation::kFailOrInstall : Expectation::kMustFail);
    TestFile& renamed = m.expected[entry - 1];
    (path ? renamed.relativePath : renamed.fileName) = value;
    m.detail = Printable(SectionOf(entry)) + "." + Printable(key) + "=\"" +
               Printable(value.size() > 60 ? value.substr(0, 20) + L"..." : value) +
               Format("\" (%u units)", static_cast<unsigned>(value.size())) + (addLine ? " (second line)" : "");
    return m;
}

Mutation ScatterFlip(const BaseInstaller& base, Rng& rng) {
    Mutation m = Start(base, "scatter-flip", Expectation::kFailOrInstall);
    for (size_t n = Uniform(rng, 2, 10); n > 0; --n) Flip(m, Uniform(rng, 0, base.bytes.size() - 1), rng);
    return m;
}

struct Kind {
    const char* name;
    int weight;
    Mutation (*make)(const BaseInstaller&, Rng&);
};

const Kind kKinds[] = {
    {"chunk-flip", 3, ChunkFlip},
    {"chunk-multiflip", 1, ChunkMultiFlip},
    {"chunk-header", 1, ChunkHeader},
    {"record-count", 1, RecordCount},
    {"index-block-flip", 2, IndexBlockFlip},
    {"trailer-flip", 1, TrailerFlip},
    {"trailer-values", 2, TrailerValues},
    {"truncate", 1, Truncate},
    {"truncate-tail", 1, TruncateTail},
    {"extend", 1, Extend},
    {"config-flip", 1, ConfigFlip},
    {"stub-flip", 1, StubFlip},
    {"pe-security", 1, PeSecurity},
    {"index-number", 4, IndexNumber},
    {"index-name", 1, IndexName},
    {"scatter-flip", 2, ScatterFlip},
};

std::vector<const Kind*> Cycle() {
    std::vector<const Kind*> cycle;
    for (const Kind& kind : kKinds)
        for (int i = 0; i < kind.weight; ++i) cycle.push_back(&kind);
    return cycle;
}

}  // namespace

Mutation MakeMutation(const BaseInstaller& base, uint32_t seed, int number) {
    static const std::vector<const Kind*> cycle = Cycle();
    std::seed_seq sequence{seed, static_cast<uint32_t>(number)};
    Rng rng(sequence);
    return cycle[static_cast<size_t>(number) % cycle.size()]->make(base, rng);
}

