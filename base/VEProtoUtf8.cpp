#include "base/VEProtoUtf8.h"

#include <string.h>

#include <vector>

namespace {

int EncodedUnitLength(wchar_t unit) {
    if (unit < 0x80) return 1;
    if (unit < 0x800) return 2;
    return 3;
}

// What a lead byte starts, by its bits 7, 5 and 4. Bit 6 is not looked at, so
// stray continuation bytes decode like the lead bytes that share the others.
enum class LeadKind { kSingle, kPair, kTriple, kSkip };

LeadKind ClassifyLead(unsigned char lead) {
    if (!(lead & 0x80)) return LeadKind::kSingle;
    if (!(lead & 0x20)) return LeadKind::kPair;    // 0x80-0x9F, 0xC0-0xDF
    if (!(lead & 0x10)) return LeadKind::kTriple;  // 0xA0-0xAF, 0xE0-0xEF
    return LeadKind::kSkip;                        // 0xB0-0xBF, 0xF0-0xFF
}

// Decodes the sequence at `bytes`. Returns the bytes used, 0 when the text
// ends inside the sequence. `unit` is set, or left alone for a skipped byte.
int DecodeSequence(const unsigned char* bytes, wchar_t& unit, bool& hasUnit) {
    const unsigned char lead = bytes[0];
    hasUnit = true;
    switch (ClassifyLead(lead)) {
    case LeadKind::kSingle:
        unit = lead;
        return 1;
    case LeadKind::kPair:
        if (!bytes[1]) return 0;
        unit = static_cast<wchar_t>(((lead & 0x1F) << 6) + (bytes[1] & 0x3F));
        return 2;
    case LeadKind::kTriple:
        if (!bytes[1] || !bytes[2]) return 0;
        unit = static_cast<wchar_t>(((lead & 0x0F) << 12) + ((bytes[1] & 0x3F) << 6) +
                                    (bytes[2] & 0x3F));
        return 3;
    case LeadKind::kSkip:
        break;
    }
    hasUnit = false;
    return 1;
}

}  // namespace

long long MeasureProtoUtf8(const wchar_t* text) {
    long long bytes = 0;
    if (text)
        for (; *text; ++text) bytes += EncodedUnitLength(*text);
    return bytes;
}

void EncodeProtoUtf8(const wchar_t* text, unsigned char* bytes) {
    if (!text) return;
    for (; *text; ++text) {
        const unsigned unit = static_cast<unsigned>(*text);
        switch (EncodedUnitLength(*text)) {
        case 1:
            *bytes++ = static_cast<unsigned char>(unit);
            break;
        case 2:
            *bytes++ = static_cast<unsigned char>(0xC0 + (unit >> 6));
            *bytes++ = static_cast<unsigned char>(0x80 + (unit & 0x3F));
            break;
        default:
            *bytes++ = static_cast<unsigned char>(0xE0 + (unit >> 12));
            *bytes++ = static_cast<unsigned char>(0x80 + ((unit >> 6) & 0x3F));
            *bytes++ = static_cast<unsigned char>(0x80 + (unit & 0x3F));
            break;
        }
    }
}

VEStringW DecodeProtoUtf8(const unsigned char* bytes) {
    if (!bytes) return VEStringW();
    // Never more units than bytes.
    std::vector<wchar_t> units;
    units.reserve(strlen(reinterpret_cast<const char*>(bytes)));
    for (const unsigned char* p = bytes; *p;) {
        wchar_t unit = 0;
        bool hasUnit = false;
        const int used = DecodeSequence(p, unit, hasUnit);
        if (!used) break;
        if (hasUnit) units.push_back(unit);
        p += used;
    }
    return VEStringW::FromUnits(units.data(), static_cast<int>(units.size()));
}
