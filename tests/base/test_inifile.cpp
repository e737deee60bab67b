#include <gtest/gtest.h>
#include <limits.h>
#include <stdio.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/VEIniFile.h"
#include "tests/base/StdoutCapture.h"

namespace {

// A private directory under the temporary directory, emptied at the end.
class ScratchDir {
public:
    ScratchDir() {
        static int serial = 0;
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        m_path = std::wstring(temp) + L"veini-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(++serial);
        CreateDirectoryW(m_path.c_str(), nullptr);
    }
    ~ScratchDir() {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((m_path + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileW(Path(found.cFileName).c_str());
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(m_path.c_str());
    }
    std::wstring Path(const std::wstring& name) const { return m_path + L"\\" + name; }
    const std::wstring& Root() const { return m_path; }

private:
    std::wstring m_path;
};

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    FILE* file = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file) return bytes;
    char chunk[4096];
    size_t got = 0;
    while ((got = fread(chunk, 1, sizeof(chunk), file)) > 0) bytes.append(chunk, got);
    fclose(file);
    return bytes;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Utf16WithMark(const std::wstring& text) {
    return "\xFF\xFE" + std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

void LoadText(VEIniFile& ini, const std::string& bytes) {
    EXPECT_EQ(ini.LoadBuffer(bytes.data(), static_cast<int>(bytes.size())), 0);
}

struct Line {
    int kind;
    std::wstring text;
    std::wstring section;
    bool operator==(const Line& o) const { return kind == o.kind && text == o.text && section == o.section; }
};

void PrintTo(const Line& line, std::ostream* os) {
    *os << "{" << line.kind << ", \"" << testing::PrintToString(line.text) << "\", "
        << testing::PrintToString(line.section) << "}";
}

std::vector<Line> LinesOf(const VEIniFile& ini) {
    std::vector<Line> lines;
    const VEIniLine* previous = nullptr;
    for (const VEIniLine* line = ini.GetFirstLine(); line; line = line->pNext) {
        EXPECT_EQ(line->pPrev, previous);
        lines.push_back({line->nKind, line->strText.c_str(), line->strSection.c_str()});
        previous = line;
    }
    return lines;
}

std::wstring Lookup(VEIniFile& ini, const wchar_t* section, const wchar_t* key, bool* found) {
    VEStringW out;
    *found = ini.GetString(section, key, out, L"x");
    return out.c_str();
}

TEST(VEIniFile, LooksUpSectionsAndKeysWithoutRegardToCase) {
    struct Case {
        const char* text;
        const wchar_t* section;
        const wchar_t* key;
        bool found;
        const wchar_t* value;  // "x" is the default
    };
    const Case cases[] = {
        {"[Setup]\r\n Name = Demo \r\n", L"setup", L"NAME", true, L"Demo"},
        {"\t[a]\t\r\n\tk\t=\tsome value\t", L" A ", L"K", true, L"some value"},
        {"[a]\r\r\nk=v\r", L"a", L"k", true, L"v"},  // a lone CR at a line's end is white space
        {"x=1\r\n[a]", L"a", L"x", false, L"x"},     // before any header: not stored
        {"[a]\r\nx=1\r\n[A]\r\nx=2", L"a", L"x", true, L"1"},
        {"[a]\r\nx=1\r\nX=2", L"a", L"x", true, L"2"},
        {"[a]\r\n;x=1", L"a", L"x", false, L"x"},
        {"[a]\r\n#x=1", L"a", L"#x", true, L"1"},  // only ';' starts a comment
        {"[a]\r\nk=v=w", L"a", L"k", true, L"v=w"},
        {"[a]\r\nk=", L"a", L"k", true, L""},
        {"[a]\r\n=x", L"a", L"", true, L"x"},
        {"[a]\r\nk", L"a", L"k", false, L"x"},
        {"[ Main ]\r\nk=v", L"main", L"k", true, L"v"},
        {"[Main\r\nk=v", L"main", L"k", true, L"v"},
        {"[Main] x\r\nk=v", L"main]", L"k", true, L"v"},
        {"[Main] x\r\nk=v", L"main", L"k", false, L"x"},
        {"[]\r\nk=v", L"", L"k", false, L"x"},
        {"[a]\nk=v", L"a", L"k", false, L"x"},  // LF alone separates nothing
        {"\xEF\xBB\xBF[a]\r\nk=v\r\n[b]\r\nk=w", L"a", L"k", false, L"x"},
        {"\xEF\xBB\xBF[a]\r\nk=v\r\n[b]\r\nk=w", L"b", L"k", true, L"w"},
        {"[a]\r\nk=v", L"b", L"k", false, L"x"},
    };
    for (const Case& c : cases) {
        VEIniFile ini;
        LoadText(ini, c.text);
        bool found = false;
        const std::wstring value = Lookup(ini, c.section, c.key, &found);
        EXPECT_EQ(found, c.found) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(VEIniFile, KeepsEveryLineInTextOrderWithItsKind) {
    struct Case {
        const char* text;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"x=1\r\n [a] \r\n K = v \r\n; c\r\n\r\n[A]\r\nk=w\r\n",
         {{0, L"x=1", L""},
          {1, L"a", L"a"},
          {2, L"K", L"a"},
          {0, L"; c", L"a"},
          {0, L"", L"a"},
          {0, L"[A]", L""},
          {0, L"k=w", L""},
          {0, L"", L""}}},
        {"[a]\nk=v", {{1, L"a]\nk=", L"a]\nk="}}},
        {"k=v\n[a]", {{0, L"k=v\n[a]", L""}}},
        {"[]\r\nk=v", {{1, L"", L""}, {0, L"k=v", L""}}},
        {"", {{0, L"", L""}}},
    };
    for (const Case& c : cases) {
        VEIniFile ini;
        LoadText(ini, c.text);
        EXPECT_EQ(LinesOf(ini), c.lines) << c.text;
    }
}

TEST(VEIniFile, SecondLoadAppendsAndRepeatsKnownSections) {
    VEIniFile ini;
    LoadText(ini, "[a]\r\nk=1");
    LoadText(ini, "[A]\r\nk=2\r\n[b]\r\nk=3");
    EXPECT_EQ(LinesOf(ini), (std::vector<Line>{{1, L"a", L"a"},
                                               {2, L"k", L"a"},
                                               {0, L"[A]", L""},
                                               {0, L"k=2", L""},
                                               {1, L"b", L"b"},
                                               {2, L"k", L"b"}}));
    EXPECT_EQ(ini.GetInt(L"a", L"k"), 1);
    EXPECT_EQ(ini.GetInt(L"b", L"k"), 3);
}

TEST(VEIniFile, BufferStopsAtItsLengthOrFirstZero) {
    const std::string text("[a]\r\nk=v1\0k=v2", 14);
    struct Case {
        int length;
        const wchar_t* value;
    };
    const Case cases[] = {{8, L"v"}, {14, L"v1"}, {0, L"x"}};
    for (const Case& c : cases) {
        VEIniFile ini;
        EXPECT_EQ(ini.LoadBuffer(text.data(), c.length), 0);
        bool found = false;
        EXPECT_EQ(Lookup(ini, L"a", L"k", &found), c.value) << c.length;
    }
    VEIniFile unicode;
    LoadText(unicode, Utf16WithMark(std::wstring(L"[a]\r\nk=v\0k=w", 12)) + "x");  // odd last byte
    bool found = false;
    EXPECT_EQ(Lookup(unicode, L"a", L"k", &found), L"v");
    EXPECT_FALSE(unicode.IsUnicode());  // only LoadFile sets it
}

TEST(VEIniFile, GetIntReadsALeadingDecimalNumberClampedTo32Bits) {
    VEIniFile ini;
    LoadText(ini,
             "[n]\r\na=12abc\r\nb=-5\r\nc=abc\r\nd=99999999999\r\ne=-99999999999\r\nf=+7\r\n"
             "[FileCount]\r\nCount=42");
    struct Case {
        const wchar_t* key;
        int value;
    };
    const Case cases[] = {{L"a", 12}, {L"b", -5}, {L"c", 0}, {L"missing", 0},
                          {L"d", INT_MAX}, {L"e", INT_MIN}, {L"f", 7}};
    for (const Case& c : cases) EXPECT_EQ(ini.GetInt(L"n", c.key), c.value) << c.key;
    EXPECT_EQ(ini.GetFileCount(), 42);
    EXPECT_EQ(ini.GetInt(L"missing", L"a"), 0);
}

TEST(VEIniFile, NullTextsCountAsEmpty) {
    VEIniFile ini;
    LoadText(ini, "[a]\r\nk=v");
    VEStringW out(L"old");
    EXPECT_FALSE(ini.GetString(L"a", L"missing", out, nullptr));
    EXPECT_TRUE(out.IsEmpty());
    out = L"old";
    EXPECT_FALSE(ini.GetString(nullptr, nullptr, out, nullptr));
    EXPECT_TRUE(out.IsEmpty());
}

TEST(VEIniFile, LoadsUtf16FileWithMark) {
    ScratchDir dir;
    const std::wstring path = dir.Path(L"prod.ini");
    WriteBytes(path, Utf16WithMark(L"[\u8BBE\u7F6E]\r\n\u540D\u79F0 = \u6F14\u793A\r\n"));
    VEIniFile ini;
    EXPECT_EQ(ini.LoadFile(path.c_str()), VEIniFile::kResultOk);
    EXPECT_TRUE(ini.IsUnicode());
    EXPECT_EQ(std::wstring(ini.GetPath()), path);
    bool found = false;
    EXPECT_EQ(Lookup(ini, L"\u8BBE\u7F6E", L"\u540D\u79F0", &found), L"\u6F14\u793A");
    EXPECT_TRUE(found);

    // One byte cannot hold a mark: ANSI text, and the flag stays as it was.
    const std::wstring oneByte = dir.Path(L"one.ini");
    WriteBytes(oneByte, "z");
    EXPECT_EQ(ini.LoadFile(oneByte.c_str()), VEIniFile::kResultOk);
    EXPECT_TRUE(ini.IsUnicode());
    EXPECT_EQ(LinesOf(ini).back(), (Line{0, L"z", L""}));
}

// Runs with the system code page 936 (Simplified Chinese).
TEST(VEIniFile, LoadsAnsiFileInTheSystemCodePage) {
    ASSERT_EQ(GetACP(), 936u);
    ScratchDir dir;
    const std::wstring path = dir.Path(L"prod.ini");
    WriteBytes(path, "[\xC9\xE8\xD6\xC3]\r\n\xC3\xFB\xB3\xC6=\xD1\xDD\xCA\xBE");
    VEIniFile ini;
    EXPECT_EQ(ini.LoadFile(path.c_str()), VEIniFile::kResultOk);
    EXPECT_FALSE(ini.IsUnicode());
    bool found = false;
    EXPECT_EQ(Lookup(ini, L"\u8BBE\u7F6E", L"\u540D\u79F0", &found), L"\u6F14\u793A");
    EXPECT_TRUE(found);
}

TEST(VEIniFile, LoadFileReportsWhatStoppedIt) {
    ScratchDir dir;
    const std::wstring empty = dir.Path(L"empty.ini");
    WriteBytes(empty, "");
    const std::wstring tooLong = dir.Root() + L"\\" + std::wstring(VEIniFile::kMaxPathChars, L'a');
    struct Case {
        std::wstring path;
        int result;
    };
    const Case cases[] = {
        {empty, VEIniFile::kResultOk},
        {dir.Path(L"missing.ini"), VEIniFile::kResultMissingFile},
        {dir.Root(), VEIniFile::kResultCannotOpen},  // a directory cannot be read as a file
        {tooLong, VEIniFile::kResultCannotOpen},
    };
    for (const Case& c : cases) {
        VEIniFile ini;
        EXPECT_EQ(ini.LoadFile(c.path.c_str()), c.result) << testing::PrintToString(c.path);
        EXPECT_EQ(ini.GetFirstLine(), nullptr);
    }
    VEIniFile ini;
    ini.LoadFile(tooLong.c_str());
    EXPECT_EQ(std::wstring(ini.GetPath()), L"");  // never cut to fit
}

TEST(VEIniFile, ModifiedProfileSavesAsUtf16AfterABackup) {
    ScratchDir dir;
    const std::wstring path = dir.Path(L"prod.ini");
    const std::wstring backup = path + L".bak";
    const std::string original = "  [a]  \r\n k = v \r\n;c\r\n[A]\r\n z = 1\r\nk=changed";
    WriteBytes(path, original);
    {
        VEIniFile ini;
        ASSERT_EQ(ini.LoadFile(path.c_str()), 0);
        EXPECT_EQ(ini.Save(), 0);  // not modified: nothing written
        EXPECT_FALSE(Exists(backup));
        EXPECT_EQ(ReadBytes(path), original);

        ini.SetModified(true);
        EXPECT_EQ(ini.Save(), 0);
        EXPECT_FALSE(ini.IsModified());
    }
    EXPECT_EQ(ReadBytes(backup), original);
    EXPECT_EQ(ReadBytes(path), Utf16WithMark(L"[a]\r\nk=v\r\n;c\r\n[A]\r\nz = 1\r\nk=changed\r\n"));

    // Destruction saves a profile that is still modified.
    {
        VEIniFile ini;
        ASSERT_EQ(ini.LoadFile(path.c_str()), 0);
        LoadText(ini, "[b]\r\nn=2");
        ini.SetModified(true);
    }
    EXPECT_EQ(ReadBytes(path), Utf16WithMark(L"[a]\r\nk=v\r\n;c\r\n[A]\r\nz = 1\r\nk=changed\r\n\r\n[b]\r\nn=2\r\n"));
}

TEST(VEIniFile, SaveThatCannotOpenItsFileStaysModified) {
    VEIniFile ini;
    LoadText(ini, "[a]\r\nk=v");  // no path
    ini.SetModified(true);
    EXPECT_EQ(ini.Save(), VEIniFile::kResultCannotOpen);
    EXPECT_TRUE(ini.IsModified());
    ini.SetModified(false);
}

TEST(VEIniFile, LinesLongerThanTheSaveBufferRoundTrip) {
    ScratchDir dir;
    const std::wstring path = dir.Path(L"long.ini");
    // Short lines fill the buffer several times over; one line is longer
    // than the whole buffer and one longer than the room kept for a line.
    std::wstring text = L"[a]\r\n";
    const std::wstring filler(100, L'v');
    for (int i = 0; i < 400; ++i) text += L"n" + std::to_wstring(i) + L"=" + filler + L"\r\n";
    const std::wstring huge(40000, L'h');
    const std::wstring big(5000, L'b');
    text += L"huge=" + huge + L"\r\n";
    for (int i = 0; i < 400; ++i) text += L"m" + std::to_wstring(i) + L"=" + filler + std::to_wstring(i) + L"\r\n";
    text += L"big=" + big + L"\r\nlast=1\r\n";
    WriteBytes(path, Utf16WithMark(text));
    {
        VEIniFile ini;
        ASSERT_EQ(ini.LoadFile(path.c_str()), 0);
        ini.SetModified(true);
        ASSERT_EQ(ini.Save(), 0);
    }
    // The text already had the saved form; the empty line after its last
    // CR LF comes back as one more CR LF.
    EXPECT_EQ(ReadBytes(path), Utf16WithMark(text + L"\r\n"));
    VEIniFile reread;
    ASSERT_EQ(reread.LoadFile(path.c_str()), 0);
    bool found = false;
    EXPECT_EQ(Lookup(reread, L"a", L"huge", &found), huge);
    EXPECT_EQ(Lookup(reread, L"a", L"big", &found), big);
    EXPECT_EQ(Lookup(reread, L"a", L"m399", &found), filler + L"399");
}

}  // namespace

namespace {

// A package index of `files` entries as the package writer makes it.
std::wstring LargeIndexText(int files) {
    std::wstring text = L"[FileCount]\r\nCount=" + std::to_wstring(files + 1) + L"\r\n";
    for (int i = 0; i <= files; ++i) {
        const std::wstring n = std::to_wstring(i);
        text += L"[FileInfo" + n + L"]\r\nindex=" + n + L"\r\nfilepos=" + std::to_wstring(1000 + 37 * i) +
                L"\r\nfilesourcelen=" + std::to_wstring(i % 5000) + L"\r\nfileziplen=" + std::to_wstring(i % 700) +
                L"\r\nrelativepath=lang\\part" + std::to_wstring(i % 40) + L"\\\r\nfilename=s" + n + L".txt\r\n";
    }
    return text;
}

}  // namespace

// A large product's index loads without a single "unreasonable hash key"
// line (its sections' chains stay short), and every entry is found.
TEST(VEIniFile, LargeIndexLoadsQuietlyAndFindsEveryEntry) {
    const int kFiles = 20000;
    const std::string bytes = Utf16WithMark(LargeIndexText(kFiles));
    for (bool keepLines : {true, false}) {
        SCOPED_TRACE(keepLines ? "lines kept" : "lines not kept");
        VEIniFile ini;
        ini.KeepLines(keepLines);
        std::string output = RawStdoutOf([&] { LoadText(ini, bytes); });
        EXPECT_EQ(output, "");
        EXPECT_EQ(ini.GetFileCount(), kFiles + 1);
        int wrong = 0;
        output = RawStdoutOf([&] {
            for (int i = 0; i <= kFiles; ++i) {
                const std::wstring section = L"fileinfo" + std::to_wstring(i);
                VEStringW name;
                if (ini.GetInt(section.c_str(), L"index") != i || ini.GetInt(section.c_str(), L"FILEPOS") != 1000 + 37 * i ||
                    !ini.GetString(section.c_str(), L"filename", name, nullptr) ||
                    std::wstring(name.c_str()) != L"s" + std::to_wstring(i) + L".txt")
                    ++wrong;
            }
            VEStringW missing;
            EXPECT_FALSE(ini.GetString(L"FileInfo20001", L"index", missing, nullptr));
        });
        EXPECT_EQ(output, "");
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(ini.GetFirstLine() != nullptr, keepLines);
    }
}

// A text fed in pieces of any size loads exactly as the whole text does:
// lines cut between CR and LF or inside a unit, a zero unit ending the text,
// text without a mark (ANSI), texts too short for a mark.
TEST(VEIniFile, TextFedInPiecesLoadsAsTheWholeText) {
    const std::string texts[] = {
        Utf16WithMark(L"[a]\r\nk = v \r\n;c\r\n[A]\r\nz=1\r\n[b]\r\nx=\u4E2D\r\ny=lone\rcr\nlf\r\n"),
        Utf16WithMark(L"[a]\r\nk=v") + std::string("\0\0[b]\r\0\n\0", 10),  // a zero unit ends it
        Utf16WithMark(L"[a]\r\nk=v\r\n") + "x",                                // an odd last byte
        "[a]\r\nk=ansi\r\n",
        "[",
        "",
        "\xFF\xFE",
    };
    for (const std::string& text : texts) {
        VEIniFile whole;
        LoadText(whole, text);
        for (size_t piece = 1; piece <= 7; ++piece) {
            SCOPED_TRACE(testing::Message() << "text of " << text.size() << " bytes, pieces of " << piece);
            VEIniFile fed;
            fed.BeginFeed();
            for (size_t at = 0; at < text.size(); at += piece)
                fed.Feed(text.data() + at, static_cast<int>(std::min(piece, text.size() - at)));
            fed.EndFeed();
            EXPECT_EQ(LinesOf(fed), LinesOf(whole));
            for (const wchar_t* key : {L"k", L"z", L"x", L"y"}) {
                bool foundWhole = false;
                bool foundFed = false;
                for (const wchar_t* section : {L"a", L"b"})
                    EXPECT_EQ(Lookup(fed, section, key, &foundFed), Lookup(whole, section, key, &foundWhole));
                EXPECT_EQ(foundFed, foundWhole);
            }
        }
    }
}

// Without its lines a profile answers lookups but never writes itself back:
// the file would lose its text.
TEST(VEIniFile, ProfileWithoutLinesRefusesToSave) {
    ScratchDir dir;
    const std::wstring path = dir.Path(L"prod.ini");
    const std::string original = "[oem]\r\nprodname_2=Demo\r\n";
    WriteBytes(path, original);
    {
        VEIniFile ini;
        ini.KeepLines(false);
        ASSERT_EQ(ini.LoadFile(path.c_str()), 0);
        bool found = false;
        EXPECT_EQ(Lookup(ini, L"OEM", L"prodname_2", &found), L"Demo");
        EXPECT_TRUE(found);
        EXPECT_EQ(ini.GetFirstLine(), nullptr);
        EXPECT_EQ(ini.Save(), 0);  // not modified: nothing to do
        ini.SetModified(true);
        EXPECT_EQ(ini.Save(), VEIniFile::kResultCannotOpen);
        EXPECT_TRUE(ini.IsModified());
    }  // destruction tries once more and refuses again
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_FALSE(Exists(path + L".bak"));
}
