#include <gtest/gtest.h>

#include <string>

#include "base/VEFileEx.h"

namespace {

class FileWrapper : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t dir[MAX_PATH];
        GetTempPathW(MAX_PATH, dir);
        path_ = std::wstring(dir) + L"vefileex_test.bin";
        DeleteFileW(path_.c_str());
    }
    void TearDown() override { DeleteFileW(path_.c_str()); }

    void WriteExisting(const char* bytes) {
        HANDLE h = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD done = 0;
        WriteFile(h, bytes, static_cast<DWORD>(strlen(bytes)), &done, nullptr);
        CloseHandle(h);
    }
    DWORD SizeOnDisk() {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        GetFileAttributesExW(path_.c_str(), GetFileExInfoStandard, &data);
        return data.nFileSizeLow;
    }

    std::wstring path_;
};

TEST_F(FileWrapper, RefusedOpensChangeNothing) {
    VEFileEx file;
    EXPECT_FALSE(file.Open(path_.c_str(), 0));
    EXPECT_FALSE(file.Open(nullptr, 1));
    EXPECT_FALSE(file.Open(L"", 1));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_STREQ(L"", file.GetPath());

    std::wstring tooLong(1024, L'a');
    EXPECT_FALSE(file.Open(tooLong.c_str(), 0x302));
    EXPECT_STREQ(L"", file.GetPath());
}

TEST_F(FileWrapper, OpenExistingFailsOnAMissingFileButKeepsThePath) {
    VEFileEx file;
    EXPECT_FALSE(file.Open(path_.c_str(), 1));
    EXPECT_EQ(INVALID_HANDLE_VALUE, file.GetHandle());
    EXPECT_EQ(path_, file.GetPath());
}

struct CreationCase {
    unsigned flags;
    bool existing;
    bool opens;
    DWORD sizeAfter;  // "abc" is 3 bytes
};

TEST_F(FileWrapper, CreationRules) {
    const CreationCase cases[] = {
        {0x002, true, true, 3},     // no creation bits: open existing
        {0x002, false, false, 0},
        {0x102, true, true, 3},
        {0x202, false, true, 0},    // open or create
        {0x202, true, true, 3},
        {0x302, true, true, 0},     // create, truncating
        {0x402, true, false, 3},    // create only if missing
        {0x402, false, true, 0},
        {0x502, false, false, 0},   // not a rule: the platform refuses it
    };
    for (const CreationCase& c : cases) {
        DeleteFileW(path_.c_str());
        if (c.existing) WriteExisting("abc");
        {
            VEFileEx file;
            EXPECT_EQ(c.opens, file.Open(path_.c_str(), c.flags)) << std::hex << c.flags << " existing=" << c.existing;
        }
        if (c.existing || c.opens) {
            EXPECT_EQ(c.sizeAfter, SizeOnDisk()) << std::hex << c.flags;
        }
    }
}

TEST_F(FileWrapper, SharingFlags) {
    WriteExisting("abc");
    struct {
        unsigned flags;
        bool otherReaderAllowed;
        bool otherWriterAllowed;
    } cases[] = {{1, true, true}, {0x11, false, true}, {0x21, true, false}, {0x31, false, false}};
    for (const auto& c : cases) {
        VEFileEx file;
        ASSERT_TRUE(file.Open(path_.c_str(), c.flags));
        HANDLE reader = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        HANDLE writer = CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(c.otherReaderAllowed, reader != INVALID_HANDLE_VALUE) << std::hex << c.flags;
        EXPECT_EQ(c.otherWriterAllowed, writer != INVALID_HANDLE_VALUE) << std::hex << c.flags;
        if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
        if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    }
}

TEST_F(FileWrapper, CreatedFileAttributes) {
    VEFileEx file;
    ASSERT_TRUE(file.Open(path_.c_str(), 0x302 | 0x2000));
    file.Close();
    EXPECT_TRUE(GetFileAttributesW(path_.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileWrapper, ReadWriteSeekAndClose) {
    VEFileEx file;
    ASSERT_TRUE(file.Open(path_.c_str(), 0x303));
    EXPECT_EQ(-1, file.Write("x", 0));
    EXPECT_EQ(5, file.Write("hello", 5));
    EXPECT_EQ(5u, file.GetSize());

    char buffer[8] = {};
    EXPECT_EQ(0, file.Read(buffer, 8));  // at the end
    file.Seek(-3, FILE_END);
    EXPECT_EQ(-1, file.Read(buffer, 0));
    EXPECT_EQ(-1, file.Read(nullptr, 4));
    EXPECT_EQ(3, file.Read(buffer, 8));
    EXPECT_STREQ("llo", buffer);

    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(-1, file.Read(buffer, 1));
    EXPECT_EQ(-1, file.Write("x", 1));
}

TEST_F(FileWrapper, DestructionClosesTheHandle) {
    HANDLE handle;
    {
        VEFileEx file;
        ASSERT_TRUE(file.Open(path_.c_str(), 0x302 | 0x30));
        handle = file.GetHandle();
    }
    DWORD flags = 0;
    EXPECT_FALSE(GetHandleInformation(handle, &flags));
    // No sharing was allowed: a new exclusive open works only if the old one is gone.
    VEFileEx again;
    EXPECT_TRUE(again.Open(path_.c_str(), 0x102 | 0x30));
}

}  // namespace
