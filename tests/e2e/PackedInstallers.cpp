#include "tests/e2e/PackedInstallers.h"

#include <stdint.h>
#include <string.h>

#include "base/VEIniFile.h"
#include "package/PackageReader.h"
#include "tests/package/InstallTestSupport.h"

namespace {

PackedInstaller Packed(const wchar_t* kind) {
    const std::wstring folder = UnixToWinePath(VE_E2E_INSTALLER_DIR) + L"\\";
    return {folder + L"setup_" + kind + L".exe", folder + L"tree_" + kind + L"\\"};
}

uint16_t ReadU16(const std::string& bytes, size_t offset) {
    uint16_t value = 0;
    memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

uint32_t ReadU32(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

}  // namespace

bool InstallersWerePacked() { return VE_E2E_HAVE_VEPACK != 0; }

PackedInstaller FirstInstaller() { return Packed(L"first"); }

PackedInstaller RenamedInstaller() { return Packed(L"renamed"); }

DamagedEntry WriteCopyWithDamagedLastEntry(const std::wstring& installer, const std::wstring& copyPath) {
    DamagedEntry damaged;
    VEIniFile index;
    PackageReader reader;
    if (!reader.Open(installer.c_str()) || reader.ReadIndex(index) != PackageReader::kIndexLoaded) return damaged;
    reader.Close();

    VEStringW section(L"FileInfo");
    section.AppendNumber(index.GetFileCount() - 1);
    const size_t filepos = static_cast<size_t>(index.GetInt(section, L"filepos"));
    VEStringW relativePath;
    VEStringW fileName;
    index.GetString(section, L"relativepath", relativePath, L"");
    index.GetString(section, L"filename", fileName, L"");

    // record: u32 chunk count; chunk: u16 source length, u16 payload length,
    // payload ending in the zlib stream's Adler-32 check value
    std::string bytes = ReadBytes(installer);
    const size_t header = filepos + 4;
    if (header + 4 > bytes.size() || ReadU32(bytes, filepos) == 0) return damaged;
    const size_t payloadEnd = header + 4 + ReadU16(bytes, header + 2);
    if (payloadEnd > bytes.size()) return damaged;
    bytes[payloadEnd - 1] ^= 0x5A;
    WriteBytes(copyPath, bytes);

    damaged.made = true;
    damaged.relativePath = relativePath.c_str();
    damaged.fileName = fileName.c_str();
    return damaged;
}
