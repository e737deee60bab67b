#include "format/PackageLayout.h"

namespace {

const char16_t kForbiddenCharacters[] = u"<>:\"|?*";

// Names the system maps to devices in every folder, also with an extension
// ("nul.txt") or blanks before it. COM and LPT take a digit 1 to 9 or a
// superscript 1, 2 or 3.
const char* const kDeviceNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};

char16_t AsciiUpper(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') ? char16_t(unit - u'a' + u'A') : unit;
}

bool IsForbiddenCharacter(char16_t unit) {
    for (const char16_t* p = kForbiddenCharacters; *p; ++p)
        if (*p == unit) return true;
    return false;
}

bool EqualsAsciiUpper(const char16_t* name, size_t length, const char* upper) {
    size_t i = 0;
    for (; i < length && upper[i]; ++i)
        if (AsciiUpper(name[i]) != char16_t(upper[i])) return false;
    return i == length && upper[i] == 0;
}

bool IsPortDigit(char16_t unit) {
    return (unit >= u'1' && unit <= u'9') || unit == 0xB9 || unit == 0xB2 || unit == 0xB3;
}

bool IsDeviceName(const char16_t* name, size_t length) {
    size_t stem = 0;
    while (stem < length && name[stem] != u'.') ++stem;
    while (stem > 0 && name[stem - 1] == u' ') --stem;
    for (const char* device : kDeviceNames)
        if (EqualsAsciiUpper(name, stem, device)) return true;
    if (stem != 4 || !IsPortDigit(name[3])) return false;
    return EqualsAsciiUpper(name, 3, "COM") || EqualsAsciiUpper(name, 3, "LPT");
}

bool IsOnlyDotsAndSpaces(const char16_t* name, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (name[i] != u'.' && name[i] != u' ') return false;
    return true;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool HasUnpairedSurrogate(const char16_t* name, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (IsHighSurrogate(name[i]) && i + 1 < length && IsLowSurrogate(name[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(name[i]) || IsLowSurrogate(name[i])) {
            return true;
        }
    }
    return false;
}

EntryNameProblem CharacterProblem(const char16_t* name, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        const char16_t unit = name[i];
        if (unit == u'/' || unit == u'\\') return kEntryNameSeparator;
        if (unit < 0x20) return kEntryNameControlCharacter;
        if (IsForbiddenCharacter(unit)) return kEntryNameForbiddenCharacter;
    }
    return kEntryNameOk;
}

EntryNameCheck Found(EntryNameProblem problem, bool inRelativePath, size_t offset, size_t length) {
    EntryNameCheck check = {problem, inRelativePath, offset, length};
    return check;
}

}  // namespace

bool IsForbiddenNameUnit(char16_t unit) {
    return unit < 0x20 || unit == u'/' || unit == u'\\' || IsForbiddenCharacter(unit);
}

bool IsIndexWhiteSpace(char16_t unit) {
    switch (unit) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
    case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return unit >= 0x2000 && unit <= 0x200A;
    }
}

EntryNameProblem CheckName(const char16_t* name, size_t length) {
    if (length == 0) return kEntryNameEmpty;
    if (IsOnlyDotsAndSpaces(name, length)) return kEntryNameDotsOnly;
    const EntryNameProblem character = CharacterProblem(name, length);
    if (character != kEntryNameOk) return character;
    if (HasUnpairedSurrogate(name, length)) return kEntryNameUnpairedSurrogate;
    if (name[length - 1] == u'.' || name[length - 1] == u' ') return kEntryNameTrailingDotOrSpace;
    if (IsIndexWhiteSpace(name[0]) || IsIndexWhiteSpace(name[length - 1])) return kEntryNameEdgeWhiteSpace;
    if (IsDeviceName(name, length)) return kEntryNameDeviceName;
    if (length > kMaxNameUnits) return kEntryNameTooLong;
    return kEntryNameOk;
}

EntryNameCheck CheckEntryName(const char16_t* relativePath, size_t relativeLength, const char16_t* fileName,
                              size_t fileNameLength) {
    if (relativeLength > 0 && relativePath[relativeLength - 1] != u'\\')
        return Found(kEntryPathNotDirectory, true, 0, relativeLength);
    size_t start = 0;
    while (start < relativeLength) {
        size_t end = start;
        while (relativePath[end] != u'\\') ++end;
        const EntryNameProblem problem = CheckName(relativePath + start, end - start);
        if (problem != kEntryNameOk) return Found(problem, true, start, end - start);
        start = end + 1;
    }
    const EntryNameProblem problem = CheckName(fileName, fileNameLength);
    return Found(problem, false, 0, fileNameLength);
}

const char* EntryNameProblemText(EntryNameProblem problem) {
    switch (problem) {
    case kEntryNameOk: return "";
    case kEntryNameEmpty: return "empty name";
    case kEntryNameDotsOnly: return "a name of only dots and spaces ('.', '..')";
    case kEntryNameSeparator: return "path separator inside a name";
    case kEntryNameForbiddenCharacter: return "character not allowed in Windows names (< > : \" | ? *)";
    case kEntryNameControlCharacter: return "control character not allowed in Windows names";
    case kEntryNameTrailingDotOrSpace: return "Windows names cannot end with a dot or a space";
    case kEntryNameEdgeWhiteSpace: return "leading or trailing white space would be lost in the installer's index";
    case kEntryNameDeviceName: return "reserved Windows device name";
    case kEntryNameTooLong: return "longer than 255 UTF-16 units";
    case kEntryNameUnpairedSurrogate: return "not valid UTF-16 (unpaired surrogate)";
    case kEntryPathNotDirectory: return "relative path does not end with '\\'";
    }
    return "invalid name";
}

bool EntryPathFits(size_t installDirUnits, size_t relativeLength, size_t fileNameLength) {
    const size_t folder = installDirUnits + relativeLength;
    if (folder == 0) return false;
    // The folder without its trailing "\" is what the system creates.
    if (folder - 1 > kMaxTargetFolderUnits) return false;
    return folder + fileNameLength <= kMaxTargetPathUnits;
}
