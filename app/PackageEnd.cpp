#include "app/PackageEnd.h"

#include <string.h>

namespace {

const DWORD kPeSignature = 0x00004550;  // "PE\0\0"
const WORD kOptionalMagicPe32 = 0x10B;
const WORD kOptionalMagicPe32Plus = 0x20B;
const DWORD kSecurityDirectory = 4;

bool ReadAt(VEFileEx& file, DWORD offset, void* buffer, int count) {
    file.Seek(static_cast<LONG>(offset), FILE_BEGIN);
    return file.Read(buffer, count) == count;
}

// The security directory of the PE image at the start of `file`, or false.
bool ReadSecurityDirectory(VEFileEx& file, DWORD fileSize, DWORD* offset, DWORD* size) {
    DWORD peOffset = 0;
    if (fileSize < 0x40 || !ReadAt(file, 0x3C, &peOffset, 4)) return false;
    if (peOffset > fileSize - 24) return false;
    DWORD signature = 0;
    if (!ReadAt(file, peOffset, &signature, 4) || signature != kPeSignature) return false;
    const DWORD optional = peOffset + 24;
    WORD magic = 0;
    if (!ReadAt(file, optional, &magic, 2)) return false;
    DWORD directoriesAt;
    if (magic == kOptionalMagicPe32)
        directoriesAt = optional + 96;
    else if (magic == kOptionalMagicPe32Plus)
        directoriesAt = optional + 112;
    else
        return false;
    DWORD count = 0;
    if (!ReadAt(file, directoriesAt - 4, &count, 4) || count <= kSecurityDirectory) return false;
    DWORD entry[2] = {};
    if (!ReadAt(file, directoriesAt + kSecurityDirectory * 8, entry, 8)) return false;
    *offset = entry[0];
    *size = entry[1];
    return true;
}

}  // namespace

DWORD PackageEndFor(DWORD fileSize, DWORD securityOffset, DWORD securitySize) {
    if (securityOffset == 0 || securitySize == 0) return fileSize;
    if (securityOffset > fileSize || fileSize - securityOffset != securitySize) return fileSize;
    return securityOffset;
}

DWORD PackageEnd(VEFileEx& file) {
    if (!file.IsOpen()) return INVALID_FILE_SIZE;
    const DWORD size = file.GetSize();
    if (size == INVALID_FILE_SIZE) return size;
    DWORD offset = 0, length = 0;
    const bool signedImage = ReadSecurityDirectory(file, size, &offset, &length);
    file.Seek(0, FILE_BEGIN);
    return signedImage ? PackageEndFor(size, offset, length) : size;
}
