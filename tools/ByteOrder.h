#pragma once
// Little-endian integers in byte buffers.
#include <cstdint>
#include <string>

namespace vepack {

inline void AppendU16(std::string& out, std::uint16_t value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char(value >> 8));
}

inline void AppendU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((value >> shift) & 0xFF));
}

inline void StoreU16(unsigned char* out, std::uint16_t value) {
    out[0] = std::uint8_t(value);
    out[1] = std::uint8_t(value >> 8);
}

inline void StoreU32(unsigned char* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = std::uint8_t(value >> (8 * i));
}

inline std::uint16_t LoadU16(const unsigned char* in) {
    return std::uint16_t(in[0] | (in[1] << 8));
}

inline std::uint32_t LoadU32(const unsigned char* in) {
    return std::uint32_t(in[0]) | (std::uint32_t(in[1]) << 8) | (std::uint32_t(in[2]) << 16) |
           (std::uint32_t(in[3]) << 24);
}

}  // namespace vepack
