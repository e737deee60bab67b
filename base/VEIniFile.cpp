#include "base/VEIniFile.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

#include <vector>

#include "base/VEAutoLocker.h"
#include "base/VEIniSaveBuffer.h"

namespace {

const UINT kSectionBuckets = 571;

// The number of UTF-16LE units before the first zero unit; an odd last byte
// is ignored.
int Utf16UnitsBeforeZero(const unsigned char* bytes, int count) {
    int units = 0;
    while (units < count / 2 && (bytes[2 * units] || bytes[2 * units + 1])) ++units;
    return units;
}

// ANSI bytes up to the first zero byte, converted with the system code page.
VEStringW TextFromAnsi(const unsigned char* bytes, int count) {
    std::vector<char> text(count + 1, 0);
    memcpy(text.data(), bytes, count);
    return VEStringW(static_cast<const char*>(text.data()));
}

bool HasUtf16Mark(const unsigned char* bytes, int count) {
    return count >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
}

bool ReadExactly(FILE* file, void* buffer, size_t count) {
    return fread(buffer, 1, count, file) == count;
}

VEStringW Trimmed(const VEStringW& text) {
    VEStringW result(text);
    result.TrimLeft();
    result.TrimRight();
    return result;
}

const wchar_t* FindLineBreak(const wchar_t* from, const wchar_t* end) {
    for (const wchar_t* p = from; p + 1 < end; ++p)
        if (p[0] == L'\r' && p[1] == L'\n') return p;
    return nullptr;
}

}  // namespace

VEIniFile::VEIniFile() : m_bUnicode(false), m_pLines(nullptr), m_bModified(false), m_bKeepLines(true) {
    memset(m_szPath, 0, sizeof(m_szPath));
    m_mapSections.InitHashTable(kSectionBuckets);
}

VEIniFile::~VEIniFile() {
    Save();
    VEAutoLocker lock(&m_mapSections);
    DeleteLines();
    DeleteSections();
}

int VEIniFile::LoadFile(const wchar_t* path) {
    if (!path) path = L"";
    if (wcslen(path) > static_cast<size_t>(kMaxPathChars)) return kResultCannotOpen;
    wcscpy(m_szPath, path);
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return kResultMissingFile;
    FILE* file = _wfopen(path, L"rb");
    if (!file) return kResultCannotOpen;
    const int result = LoadOpenFile(file);
    fclose(file);
    return result;
}

int VEIniFile::LoadOpenFile(FILE* file) {
    if (fseek(file, 0, SEEK_END) != 0) return kResultShortRead;
    const long length = ftell(file);
    if (length < 0) return kResultShortRead;
    if (length == 0) return kResultOk;
    fseek(file, 0, SEEK_SET);
    std::vector<unsigned char> bytes(length);
    if (length >= 2) {
        if (!ReadExactly(file, bytes.data(), 2)) return kResultShortRead;
        m_bUnicode = HasUtf16Mark(bytes.data(), 2);
    }
    // A one-byte file cannot hold a mark: it is read as ANSI text whatever
    // an earlier load left in the flag.
    if (m_bUnicode && length >= 2) {
        if (!ReadExactly(file, bytes.data() + 2, length - 2)) return kResultShortRead;
        ParseUtf16(bytes.data() + 2, length - 2);
        return kResultOk;
    }
    fseek(file, 0, SEEK_SET);
    if (!ReadExactly(file, bytes.data(), length)) return kResultShortRead;
    ParseText(TextFromAnsi(bytes.data(), length));
    return kResultOk;
}

int VEIniFile::LoadBuffer(const void* data, int length) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (!bytes || length < 0) length = 0;
    if (HasUtf16Mark(bytes, length))
        ParseUtf16(bytes + 2, length - 2);
    else
        ParseText(TextFromAnsi(bytes, length));
    return kResultOk;
}

void VEIniFile::BeginFeed() {
    m_feed = FeedState();
    m_feed.pTail = LastLine();
}

void VEIniFile::Feed(const void* data, int length) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (!bytes || length <= 0) return;
    int at = 0;
    if (!m_feed.bDecided) {
        while (at < length && m_feed.head.size() < 2) m_feed.head.push_back(bytes[at++]);
        if (m_feed.head.size() < 2) return;
        m_feed.bDecided = true;
        m_feed.bUtf16 = HasUtf16Mark(m_feed.head.data(), 2);
        if (m_feed.bUtf16) m_feed.head.clear();
    }
    if (!m_feed.bUtf16) {
        m_feed.head.insert(m_feed.head.end(), bytes + at, bytes + length);
        return;
    }
    VEAutoLocker lock(&m_mapSections);
    for (; at < length && !m_feed.bEnded; ++at) {
        if (m_feed.nOddByte < 0) {
            m_feed.nOddByte = bytes[at];
            continue;
        }
        const wchar_t unit = static_cast<wchar_t>(m_feed.nOddByte | (bytes[at] << 8));
        m_feed.nOddByte = -1;
        FeedUnit(unit);
    }
}

// Lines end only at CR LF, as in a whole text.
void VEIniFile::FeedUnit(wchar_t unit) {
    if (unit == 0) {
        m_feed.bEnded = true;
        return;
    }
    m_feed.line.push_back(unit);
    const size_t size = m_feed.line.size();
    if (size >= 2 && m_feed.line[size - 2] == L'\r' && m_feed.line[size - 1] == L'\n') {
        ParseFedLine(static_cast<int>(size - 2));
        m_feed.line.clear();
    }
}

void VEIniFile::ParseFedLine(int units) {
    VEIniLine parsed = {};
    ClassifyLine(parsed, VEStringW::FromUnits(m_feed.line.data(), units), m_feed.strCurrentName, m_feed.pCurrent);
    if (m_bKeepLines) m_feed.pTail = AppendLine(parsed, m_feed.pTail);
}

// The text after the last CR LF is one more line, even when it is empty. A
// text too short for a mark, or without one, loads as LoadBuffer loads it.
void VEIniFile::EndFeed() {
    if (!m_feed.bUtf16) {
        LoadBuffer(m_feed.head.data(), static_cast<int>(m_feed.head.size()));
    } else {
        VEAutoLocker lock(&m_mapSections);
        ParseFedLine(static_cast<int>(m_feed.line.size()));
    }
    m_feed = FeedState();
}

// UTF-16LE text is parsed where it lies when it is aligned for wchar_t (a
// package index of tens of thousands of entries is not copied once more).
void VEIniFile::ParseUtf16(const unsigned char* bytes, int count) {
    const int units = Utf16UnitsBeforeZero(bytes, count);
    if (reinterpret_cast<uintptr_t>(bytes) % alignof(wchar_t) == 0) {
        const wchar_t* text = reinterpret_cast<const wchar_t*>(bytes);
        ParseUnits(text, text + units);
        return;
    }
    std::vector<wchar_t> aligned(units + 1, 0);
    memcpy(aligned.data(), bytes, units * sizeof(wchar_t));
    ParseUnits(aligned.data(), aligned.data() + units);
}

void VEIniFile::ParseText(const VEStringW& text) {
    const wchar_t* start = text;
    ParseUnits(start, start + text.GetLength());
}

// Lines end only at CR LF; the text after the last CR LF is one more line,
// even when it is empty.
void VEIniFile::ParseUnits(const wchar_t* start, const wchar_t* end) {
    VEAutoLocker lock(&m_mapSections);
    VEIniLine* tail = LastLine();
    VEStringW currentName;
    VESection* current = nullptr;
    for (;;) {
        const wchar_t* lineBreak = FindLineBreak(start, end);
        const wchar_t* lineEnd = lineBreak ? lineBreak : end;
        VEIniLine parsed = {};
        ClassifyLine(parsed, VEStringW::FromUnits(start, static_cast<int>(lineEnd - start)), currentName, current);
        if (m_bKeepLines) tail = AppendLine(parsed, tail);
        if (!lineBreak) break;
        start = lineBreak + 2;
    }
}

// Links a copy of `parsed` after `tail` and returns it.
VEIniLine* VEIniFile::AppendLine(const VEIniLine& parsed, VEIniLine* tail) {
    VEIniLine* line = new VEIniLine(parsed);
    line->pNext = nullptr;
    line->pPrev = tail;
    if (tail)
        tail->pNext = line;
    else
        m_pLines = line;
    return line;
}

void VEIniFile::ClassifyLine(VEIniLine& line, const VEStringW& raw, VEStringW& currentName, VESection*& current) {
    const VEStringW trimmed = Trimmed(raw);
    line.nKind = VEIniLine::kOther;
    line.strText = trimmed;
    const int equals = trimmed.Find(L'=');
    if (trimmed.IsEmpty()) {
        // blank line
    } else if (trimmed.GetAt(0) == L'[') {
        ClassifyHeader(&line, trimmed, currentName, current);
    } else if (!currentName.IsEmpty() && trimmed.GetAt(0) != L';' && equals >= 0) {
        const VEStringW key = Trimmed(trimmed.Left(equals));
        current->SetStoredValue(PooledKey(VEIniKeyOf(key)), Trimmed(trimmed.Mid(equals + 1, trimmed.GetLength())));
        line.nKind = VEIniLine::kEntry;
        line.strText = key;
    }
    line.strSection = currentName;
}

// Sections of one profile mostly hold the same keys: every entry's stored
// key shares the one string of its spelling.
const VEStringW& VEIniFile::PooledKey(const VEStringW& key) {
    VEStringW& pooled = m_mapKeyPool.SetAt(key);
    if (pooled.IsEmpty()) pooled = key;
    return pooled;
}

// '[Main]' and '[Main' give 'Main', '[ Main ]' gives 'Main', '[Main] x'
// gives 'Main]'. A name met before makes the line and its section's lines
// ordinary ones.
void VEIniFile::ClassifyHeader(VEIniLine* line, const VEStringW& trimmed, VEStringW& currentName,
                               VESection*& current) {
    VEStringW name = trimmed.Mid(1, trimmed.GetLength());
    if (trimmed.Find(L']') >= 0) name = name.Left(name.GetLength() - 1);
    name = Trimmed(name);
    const VEStringW key = VEIniKeyOf(name);
    UINT bucket = 0;
    if (m_mapSections.GetAssocAt(key, bucket)) {
        currentName.Empty();
        current = nullptr;
        return;
    }
    current = new VESection(name);
    m_mapSections.SetAt(key) = current;
    currentName = name;
    line->nKind = VEIniLine::kSection;
    line->strText = name;
}

VEIniLine* VEIniFile::LastLine() const {
    VEIniLine* line = m_pLines;
    while (line && line->pNext) line = line->pNext;
    return line;
}

bool VEIniFile::GetString(const wchar_t* section, const wchar_t* key, VEStringW& out, const wchar_t* defaultValue) {
    const VEStringW sectionKey = VEIniKeyOf(section);
    out = defaultValue;
    VEAutoLocker lock(&m_mapSections);
    VESection* found = nullptr;
    if (!m_mapSections.Lookup(sectionKey, found)) return false;
    return found->GetValue(key, out, defaultValue);
}

int VEIniFile::GetInt(const wchar_t* section, const wchar_t* key) {
    VEStringW value;
    if (!GetString(section, key, value, nullptr)) return 0;
    // long is 32 bits here: wcstol itself clamps to the 32-bit limits.
    return static_cast<int>(wcstol(value, nullptr, 10));
}

int VEIniFile::GetFileCount() { return GetInt(L"FileCount", L"Count"); }

int VEIniFile::Save() {
    VEAutoLocker lock(&m_mapSections);
    if (!m_bModified) return kResultOk;
    // Without its lines the text would be written back empty.
    if (!m_bKeepLines) return kResultCannotOpen;
    VEStringW backup(m_szPath);
    backup += L".bak";
    CopyFileW(m_szPath, backup, FALSE);
    FILE* file = _wfopen(m_szPath, L"wb+");
    if (!file) return kResultCannotOpen;
    const bool written = WriteLines(file);
    const bool closed = fclose(file) == 0;
    if (!written || !closed) return kResultCannotOpen;
    m_bModified = false;
    return kResultOk;
}

bool VEIniFile::WriteLines(FILE* file) {
    static const unsigned char kMark[2] = {0xFF, 0xFE};
    if (fwrite(kMark, 1, sizeof(kMark), file) != sizeof(kMark)) return false;
    VEIniSaveBuffer buffer(file);
    for (const VEIniLine* line = m_pLines; line; line = line->pNext) buffer.AddLine(TextToSave(*line));
    return buffer.Flush() && fflush(file) == 0;
}

// Entries are written with the value the profile holds now.
VEStringW VEIniFile::TextToSave(const VEIniLine& line) {
    if (line.nKind == VEIniLine::kSection) return L"[" + line.strSection + L"]";
    if (line.nKind == VEIniLine::kEntry) {
        VEStringW value;
        GetString(line.strSection, line.strText, value, L"");
        return line.strText + L"=" + value;
    }
    return line.strText;
}

void VEIniFile::DeleteLines() {
    while (m_pLines) {
        VEIniLine* next = m_pLines->pNext;
        delete m_pLines;
        m_pLines = next;
    }
}

void VEIniFile::DeleteSections() {
    VEPOSITION position = m_mapSections.GetStartPosition();
    while (position) {
        VEStringW name;
        VESection* section = nullptr;
        m_mapSections.GetNextAssoc(position, name, section);
        section->m_mapValues.RemoveAll();
        delete section;
    }
    m_mapSections.RemoveAll();
}
