#include "tools/WindowsName.h"

#include <cwctype>
#include <locale.h>

#include "format/PackageLayout.h"
#include "tools/Utf16.h"

namespace vepack {

namespace {

char16_t AsciiUpper(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') ? char16_t(unit - u'a' + u'A') : unit;
}

// The first unit of `units` that no Windows name may hold, described.
std::string CharacterProblemText(const std::u16string& units) {
    for (char16_t unit : units) {
        if (unit < 0x20) return "control character " + std::to_string(unsigned(unit)) + " not allowed in Windows names";
        if (IsForbiddenNameUnit(unit)) {
            return "character '" + Utf16ToUtf8(std::u16string(1, unit)) + "' not allowed in Windows names";
        }
    }
    return "character not allowed in Windows names";
}

locale_t Utf8CaseLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

}  // namespace

std::string WindowsNameProblem(const std::string& component) {
    const auto units = Utf8ToUtf16(component);
    if (!units) return "name is not valid UTF-8";
    const EntryNameProblem problem = CheckName(units->data(), units->size());
    switch (problem) {
    case kEntryNameSeparator:
    case kEntryNameForbiddenCharacter:
    case kEntryNameControlCharacter:
        return CharacterProblemText(*units);
    case kEntryNameDotsOnly:
        if (component == "." || component == "..") return "'" + component + "' path component";
        return EntryNameProblemText(problem);
    default:
        return EntryNameProblemText(problem);
    }
}

std::u16string FoldWindowsCase(const std::u16string& name) {
    std::u16string folded = name;
    const locale_t locale = Utf8CaseLocale();
    for (char16_t& unit : folded) {
        if (unit >= 0xD800 && unit <= 0xDFFF) continue;
        unit = locale != locale_t(0) ? char16_t(towupper_l(unit, locale)) : AsciiUpper(unit);
    }
    return folded;
}

}  // namespace vepack
