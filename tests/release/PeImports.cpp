#include "tests/release/PeImports.h"

#include <windows.h>

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "tests/package/InstallTestSupport.h"

namespace {

template <typename T>
bool ReadAt(const std::string& bytes, size_t offset, T* value) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
    memcpy(value, bytes.data() + offset, sizeof(T));
    return true;
}

class PeImage {
public:
    explicit PeImage(const std::string& bytes) : m_bytes(bytes) {}

    // Reads the headers; false when this is no PE image.
    bool Parse() {
        IMAGE_DOS_HEADER dos;
        if (!ReadAt(m_bytes, 0, &dos) || dos.e_magic != IMAGE_DOS_SIGNATURE) return false;
        DWORD signature = 0;
        IMAGE_FILE_HEADER header;
        if (!ReadAt(m_bytes, dos.e_lfanew, &signature) || signature != IMAGE_NT_SIGNATURE) return false;
        if (!ReadAt(m_bytes, dos.e_lfanew + 4, &header)) return false;
        const size_t optional = dos.e_lfanew + 4 + sizeof(IMAGE_FILE_HEADER);
        WORD magic = 0;
        if (!ReadAt(m_bytes, optional, &magic)) return false;
        IMAGE_DATA_DIRECTORY importDirectory;
        const size_t directories = optional + (magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC
                                                   ? offsetof(IMAGE_OPTIONAL_HEADER64, DataDirectory)
                                                   : offsetof(IMAGE_OPTIONAL_HEADER32, DataDirectory));
        if (!ReadAt(m_bytes, directories + IMAGE_DIRECTORY_ENTRY_IMPORT * sizeof(IMAGE_DATA_DIRECTORY),
                    &importDirectory))
            return false;
        m_importRva = importDirectory.VirtualAddress;
        m_sections = optional + header.SizeOfOptionalHeader;
        m_sectionCount = header.NumberOfSections;
        return true;
    }

    DWORD ImportRva() const { return m_importRva; }

    // The file offset of an address of the loaded image; false when no
    // section holds it.
    bool OffsetOf(DWORD rva, size_t* offset) const {
        for (WORD i = 0; i < m_sectionCount; ++i) {
            IMAGE_SECTION_HEADER section;
            if (!ReadAt(m_bytes, m_sections + i * sizeof(section), &section)) return false;
            const DWORD size = section.Misc.VirtualSize ? section.Misc.VirtualSize : section.SizeOfRawData;
            if (rva >= section.VirtualAddress && rva - section.VirtualAddress < size) {
                *offset = section.PointerToRawData + (rva - section.VirtualAddress);
                return true;
            }
        }
        return false;
    }

    std::string TextAt(DWORD rva) const {
        size_t offset = 0;
        if (!OffsetOf(rva, &offset) || offset >= m_bytes.size()) return std::string();
        const size_t end = m_bytes.find('\0', offset);
        return m_bytes.substr(offset, end == std::string::npos ? std::string::npos : end - offset);
    }

private:
    const std::string& m_bytes;
    DWORD m_importRva = 0;
    size_t m_sections = 0;
    WORD m_sectionCount = 0;
};

}  // namespace

std::vector<std::string> StaticImportsOf(const std::wstring& path) {
    std::vector<std::string> names;
    const std::string bytes = ReadBytes(path);
    PeImage image(bytes);
    size_t at = 0;
    if (!image.Parse() || image.ImportRva() == 0 || !image.OffsetOf(image.ImportRva(), &at)) return names;
    IMAGE_IMPORT_DESCRIPTOR descriptor;
    while (ReadAt(bytes, at, &descriptor) && descriptor.Name != 0) {
        names.push_back(image.TextAt(descriptor.Name));
        at += sizeof(descriptor);
    }
    return names;
}
