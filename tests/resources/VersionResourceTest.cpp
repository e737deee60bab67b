// The version resource: the project's version, and the marker by which
// vepack knows a bare installer stub of this project, read as Windows reads
// them (this test program carries the stub's resources).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "VeVersion.h"

namespace {

std::wstring Wide(const char* ascii) { return std::wstring(ascii, ascii + strlen(ascii)); }

class OwnVersionInfo {
public:
    OwnVersionInfo() {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        DWORD handle = 0;
        const DWORD size = GetFileVersionInfoSizeW(path, &handle);
        if (size == 0) return;
        m_data.resize(size);
        if (!GetFileVersionInfoW(path, 0, size, m_data.data())) m_data.clear();
    }

    bool Loaded() const { return !m_data.empty(); }

    std::wstring String(const char* key) const {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring query = L"\\StringFileInfo\\040904B0\\" + Wide(key);
        if (!VerQueryValueW(m_data.data(), query.c_str(), &value, &length) || length == 0) return std::wstring();
        return std::wstring(static_cast<const wchar_t*>(value));
    }

    const VS_FIXEDFILEINFO* Fixed() const {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(m_data.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
            return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

private:
    std::vector<unsigned char> m_data;
};

TEST(VersionResource, CarriesTheProjectVersionAndTheStubMarker) {
    const OwnVersionInfo info;
    ASSERT_TRUE(info.Loaded());
    EXPECT_EQ(info.String("ProductVersion"), Wide(VE_VERSION_TEXT));
    EXPECT_EQ(info.String("FileVersion"), Wide(VE_VERSION_TEXT));
    EXPECT_EQ(info.String(VE_STUB_MARKER_KEY), Wide(VE_STUB_MARKER_VALUE));
    const VS_FIXEDFILEINFO* fixed = info.Fixed();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(HIWORD(fixed->dwProductVersionMS), VE_VERSION_MAJOR);
    EXPECT_EQ(LOWORD(fixed->dwProductVersionMS), VE_VERSION_MINOR);
    EXPECT_EQ(HIWORD(fixed->dwProductVersionLS), VE_VERSION_PATCH);
}

}  // namespace
