#include "package/PackageEnd.h"

DWORD PackageEnd(VEFileEx& file) {
    if (!file.IsOpen()) return INVALID_FILE_SIZE;
    return file.GetSize();
}
