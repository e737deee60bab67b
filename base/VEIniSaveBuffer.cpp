#include "base/VEIniSaveBuffer.h"

#include <string.h>

namespace {
const wchar_t kLineEnd[] = L"\r\n";
const int kLineEndUnits = 2;
}  // namespace

VEIniSaveBuffer::VEIniSaveBuffer(FILE* file)
    : m_file(file), m_units(new wchar_t[kCapacity]), m_nCollected(0), m_bFailed(false) {}

VEIniSaveBuffer::~VEIniSaveBuffer() { delete[] m_units; }

void VEIniSaveBuffer::AddLine(const VEStringW& text) {
    if (m_nCollected + kLineReserve > kCapacity) Flush();
    const int needed = text.GetLength() + kLineEndUnits;
    if (needed > kCapacity - m_nCollected) Flush();
    if (needed > kCapacity) {
        WriteUnits(text, text.GetLength());
        WriteUnits(kLineEnd, kLineEndUnits);
        return;
    }
    Collect(text, text.GetLength());
    Collect(kLineEnd, kLineEndUnits);
}

bool VEIniSaveBuffer::Flush() {
    WriteUnits(m_units, m_nCollected);
    m_nCollected = 0;
    return !m_bFailed;
}

void VEIniSaveBuffer::Collect(const wchar_t* units, int count) {
    memcpy(m_units + m_nCollected, units, count * sizeof(wchar_t));
    m_nCollected += count;
}

// Units are little-endian in memory, as the file wants them.
void VEIniSaveBuffer::WriteUnits(const wchar_t* units, int count) {
    if (count <= 0) return;
    const size_t bytes = count * sizeof(wchar_t);
    if (fwrite(units, 1, bytes, m_file) != bytes) m_bFailed = true;
}
