#pragma once
// An INI profile in memory, in two forms at once: its sections with their
// entries, looked up by section name and key without regard to case, and
// every line in text order, for writing the text back. Loads UTF-16LE text
// with a byte-order mark, or text in the system's ANSI code page, from a file
// or from memory. Writes itself back only when marked modified.
#include <stdio.h>

#include <vector>

#include "base/VEIniLine.h"
#include "base/VELckMap.h"
#include "base/VESection.h"
#include "base/VEString.h"

class VEIniFile {
public:
    // Results of LoadFile and Save.
    static constexpr int kResultOk = 0;
    static constexpr int kResultMissingFile = 60001;  // nothing at the path, or not testable
    static constexpr int kResultCannotOpen = 60002;   // cannot open for reading / writing
    static constexpr int kResultShortRead = 60003;    // fewer bytes than the file's length

    // Longest path LoadFile accepts; a longer one is refused with
    // kResultCannotOpen and loads nothing.
    static constexpr int kMaxPathChars = 256;

    VEIniFile();
    // Saves when modified, then frees every line and section.
    ~VEIniFile();

    VEIniFile(const VEIniFile&) = delete;
    VEIniFile& operator=(const VEIniFile&) = delete;

    int LoadFile(const wchar_t* path);
    // Always 0. Leaves the unicode flag and the path alone.
    int LoadBuffer(const void* data, int length);

    // The same load for a text that arrives in pieces (the package index,
    // inflated piece by piece): BeginFeed, Feed with every piece in order,
    // EndFeed. UTF-16LE text after a mark FF FE is parsed line by line as it
    // comes, so only the unfinished line is held; any other text is
    // collected and loaded as LoadBuffer loads it.
    void BeginFeed();
    void Feed(const void* data, int length);
    void EndFeed();

    // Null texts count as empty. `out` receives the value, else
    // `defaultValue` (null: empty); true when the entry exists.
    bool GetString(const wchar_t* section, const wchar_t* key, VEStringW& out, const wchar_t* defaultValue);
    // The value read as a signed decimal number (wcstol, base 10, clamped to
    // 32 bits); 0 when missing or not a number.
    int GetInt(const wchar_t* section, const wchar_t* key);
    // "Count" of section "FileCount": the file count of a package index.
    int GetFileCount();

    // Writes the profile back to its path (UTF-16LE with a mark, a ".bak"
    // copy of the old file first) when it is modified.
    int Save();

    // A profile that is only read (the package index, thousands of lines)
    // need not keep its line records: without them it answers every lookup
    // but cannot be written back, so Save refuses while it is modified.
    // Choose before loading.
    void KeepLines(bool keep) { m_bKeepLines = keep; }

    void SetModified(bool modified) { m_bModified = modified; }
    bool IsModified() const { return m_bModified; }
    bool IsUnicode() const { return m_bUnicode; }
    const wchar_t* GetPath() const { return m_szPath; }
    // First line of the text; follow pNext.
    const VEIniLine* GetFirstLine() const { return m_pLines; }

private:
    int LoadOpenFile(FILE* file);
    void ParseUtf16(const unsigned char* bytes, int count);
    void ParseText(const VEStringW& text);
    void ParseUnits(const wchar_t* start, const wchar_t* end);
    const VEStringW& PooledKey(const VEStringW& key);
    VEIniLine* AppendLine(const VEIniLine& parsed, VEIniLine* tail);
    void FeedUnit(wchar_t unit);
    void ParseFedLine(int units);
    void ClassifyLine(VEIniLine& line, const VEStringW& raw, VEStringW& currentName, VESection*& current);
    void ClassifyHeader(VEIniLine* line, const VEStringW& trimmed, VEStringW& currentName, VESection*& current);
    VEIniLine* LastLine() const;
    bool WriteLines(FILE* file);
    VEStringW TextToSave(const VEIniLine& line);
    void DeleteLines();
    void DeleteSections();

    bool m_bUnicode;
    wchar_t m_szPath[kMaxPathChars + 1];
    VEIniLine* m_pLines;
    bool m_bModified;
    bool m_bKeepLines;
    // Sections by lowercased name. Its lock is the lock of the whole profile.
    VELckMap<VEStringW, const VEStringW&, VESection*, VESection*> m_mapSections;
    // The state of a load by pieces (BeginFeed to EndFeed).
    struct FeedState {
        std::vector<unsigned char> head;  // the first bytes until the mark is known; the whole text when not UTF-16
        bool bUtf16 = false;
        bool bDecided = false;
        bool bEnded = false;              // a zero unit ended the text
        int nOddByte = -1;                // a unit's first byte from the previous piece
        std::vector<wchar_t> line;        // the unfinished line
        VEIniLine* pTail = nullptr;
        VEStringW strCurrentName;
        VESection* pCurrent = nullptr;
    };
    FeedState m_feed;
    // One string per distinct stored key (see PooledKey).
    VEMap<VEStringW, const VEStringW&, VEStringW, const VEStringW&> m_mapKeyPool;
};
