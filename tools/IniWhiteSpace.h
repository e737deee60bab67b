#pragma once
// The characters the installer's INI reader trims from lines, keys and values
// (its runtime's wide white-space class).
namespace vepack {

inline bool IsIniWhiteSpace(char16_t unit) {
    switch (unit) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
    case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return unit >= 0x2000 && unit <= 0x200A;
    }
}

}  // namespace vepack
