#include "tests/robustness/GuardedBytes.h"

#include <string.h>
#include <windows.h>

#include <stdexcept>

namespace {

size_t PageSize() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

}  // namespace

GuardedBytes::GuardedBytes(const void* data, size_t length) : m_pBase(nullptr), m_pData(nullptr), m_nLength(length) {
    const size_t page = PageSize();
    const size_t dataPages = (length + page - 1) / page + (length == 0 ? 1 : 0);
    const size_t total = (dataPages + 1) * page;
    m_pBase = VirtualAlloc(nullptr, total, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!m_pBase) throw std::runtime_error("VirtualAlloc failed");
    unsigned char* guard = static_cast<unsigned char*>(m_pBase) + dataPages * page;
    DWORD old = 0;
    if (!VirtualProtect(guard, page, PAGE_NOACCESS, &old)) {
        VirtualFree(m_pBase, 0, MEM_RELEASE);
        throw std::runtime_error("VirtualProtect failed");
    }
    m_pData = guard - length;
    if (length > 0) memcpy(m_pData, data, length);
}

GuardedBytes::~GuardedBytes() {
    VirtualFree(m_pBase, 0, MEM_RELEASE);
}
