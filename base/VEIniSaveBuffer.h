#pragma once
// Collects the lines of a profile being saved and writes them to the file in
// UTF-16LE, a buffer of 32768 units at a time.
#include <stdio.h>

#include "base/VEString.h"

class VEIniSaveBuffer {
public:
    static constexpr int kCapacity = 32768;
    // Before each line the buffer is written out unless this much room is left.
    static constexpr int kLineReserve = 2048;

    explicit VEIniSaveBuffer(FILE* file);
    ~VEIniSaveBuffer();

    VEIniSaveBuffer(const VEIniSaveBuffer&) = delete;
    VEIniSaveBuffer& operator=(const VEIniSaveBuffer&) = delete;

    // Adds the text and CR LF. A line that does not fit the room left goes
    // out after what was collected; one longer than the whole buffer is
    // written directly.
    void AddLine(const VEStringW& text);
    // Writes out what is collected. False once any write has failed.
    bool Flush();

private:
    void Collect(const wchar_t* units, int count);
    void WriteUnits(const wchar_t* units, int count);

    FILE* m_file;
    wchar_t* m_units;
    int m_nCollected;
    bool m_bFailed;
};
