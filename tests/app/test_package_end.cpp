#include <gtest/gtest.h>

#include <string.h>
#include <string>
#include <vector>

#include "app/ConfigText.h"
#include "app/Startup.h"
#include "package/InstallerFile.h"

namespace {

TEST(PackageEnd, TheCertificateTableCountsOnlyWhenItEndsTheFile) {
    const struct {
        DWORD size, offset, length, end;
    } cases[] = {
        {10000, 0, 0, 10000},       // unsigned
        {10000, 9000, 1000, 9000},  // signed: the table ends the file
        {10000, 9000, 500, 10000},  // a table that stops short of the end
        {10000, 9000, 2000, 10000}, // a table that claims to run past the end
        {10000, 12000, 8, 10000},   // an offset beyond the file
        {10000, 9000, 0, 10000},    // an empty table
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.end, PackageEndFor(c.size, SecurityDirectory{c.offset, c.length})) << c.offset << "+" << c.length;
}

// A minimal PE32 image: DOS header, "PE\0\0", file header and an optional
// header with 16 data directories, the security one set as given.
std::vector<unsigned char> FakeImage(DWORD securityOffset, DWORD securitySize, bool pe) {
    std::vector<unsigned char> image(0x200, 0);
    image[0] = 'M';
    image[1] = 'Z';
    const DWORD peOffset = 0x40;
    memcpy(&image[0x3C], &peOffset, 4);
    if (pe) memcpy(&image[peOffset], "PE\0\0", 4);
    const WORD optionalSize = 224;  // PE32 with 16 data directories
    memcpy(&image[peOffset + 4 + 16], &optionalSize, 2);
    const DWORD optional = peOffset + 24;
    const WORD magic = 0x10B;
    memcpy(&image[optional], &magic, 2);
    const DWORD directories = 16;
    memcpy(&image[optional + 92], &directories, 4);
    memcpy(&image[optional + 96 + 4 * 8], &securityOffset, 4);
    memcpy(&image[optional + 96 + 4 * 8 + 4], &securitySize, 4);
    return image;
}

std::wstring WriteTempFile(const std::vector<unsigned char>& bytes) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring path = std::wstring(dir) + L"package_end_test.exe";
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    CloseHandle(h);
    return path;
}

// An installer of `image`, a configuration text and the end marker, then
// `certificate` bytes of a certificate table.
std::vector<unsigned char> Installer(std::vector<unsigned char> image, const char* text, size_t certificate) {
    std::vector<unsigned char> tail(8 + 768 + 8, 0);
    memcpy(&tail[8], text, strlen(text));
    memcpy(&tail[8 + 768], "AABBCCDD", 8);
    image.insert(image.end(), tail.begin(), tail.end());
    image.insert(image.end(), certificate, 0x5A);
    return image;
}

TEST(PackageEnd, StartUpReadsTheConfigurationOfASignedInstaller) {
    const size_t imageSize = 0x200, certificate = 1024;
    const DWORD tableAt = static_cast<DWORD>(imageSize + 784);
    const struct {
        std::vector<unsigned char> image;
        size_t certificate;
        size_t end;
        const wchar_t* name;
    } cases[] = {
        {FakeImage(tableAt, certificate, true), certificate, tableAt, L"Signed"},
        {FakeImage(0, 0, true), 0, tableAt, L"Signed"},
        // Without the PE signature the directory means nothing: the whole
        // file is the installer, and its last bytes are no configuration.
        {FakeImage(tableAt, certificate, false), certificate, tableAt + certificate, L""},
    };
    for (const auto& c : cases) {
        const std::wstring path = WriteTempFile(Installer(c.image, "Pub;Signed;code", c.certificate));
        unsigned char bytes[kConfigTextSize];
        ReadConfigBytes(path.c_str(), bytes);
        ProductConfiguration config;
        ParseConfigText(bytes, config);
        EXPECT_STREQ(c.name, config.m_szProductName);
        VEFileEx file;
        ASSERT_TRUE(file.Open(path.c_str(), VEFileEx::kRead));
        EXPECT_EQ(c.end, InstallerFile(file).PackageEnd());
        file.Close();
        DeleteFileW(path.c_str());
    }
}

}  // namespace
