#include "tools/WindowsName.h"

#include <cwctype>
#include <locale.h>

#include "tools/IniWhiteSpace.h"
#include "tools/Utf16.h"

namespace vepack {

namespace {

const char16_t kForbiddenCharacters[] = u"<>:\"/\\|?*";

bool IsForbiddenCharacter(char16_t unit) {
    for (const char16_t* p = kForbiddenCharacters; *p; ++p) {
        if (*p == unit) return true;
    }
    return false;
}

char16_t AsciiUpper(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') ? char16_t(unit - u'a' + u'A') : unit;
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9 (also with the superscript digits
// Windows treats the same), alone or followed by an extension.
bool IsReservedDeviceName(const std::u16string& name) {
    std::u16string stem = name.substr(0, name.find(u'.'));
    while (!stem.empty() && stem.back() == u' ') stem.pop_back();
    for (char16_t& unit : stem) unit = AsciiUpper(unit);
    if (stem == u"CON" || stem == u"PRN" || stem == u"AUX" || stem == u"NUL") return true;
    if (stem.size() != 4) return false;
    const std::u16string prefix = stem.substr(0, 3);
    if (prefix != u"COM" && prefix != u"LPT") return false;
    const char16_t digit = stem[3];
    return (digit >= u'1' && digit <= u'9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

std::string Quote(const std::u16string& units) { return "'" + Utf16ToUtf8(units) + "'"; }

std::string CharacterProblem(char16_t unit) {
    if (unit < 0x20) return "control character " + std::to_string(unsigned(unit)) + " not allowed in Windows names";
    if (IsForbiddenCharacter(unit)) return "character " + Quote(std::u16string(1, unit)) + " not allowed in Windows names";
    return {};
}

locale_t Utf8CaseLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

}  // namespace

std::string WindowsNameProblem(const std::string& component) {
    if (component.empty()) return "empty name";
    if (component == "." || component == "..") return "'" + component + "' path component";
    const auto units = Utf8ToUtf16(component);
    if (!units) return "name is not valid UTF-8";
    for (char16_t unit : *units) {
        std::string problem = CharacterProblem(unit);
        if (!problem.empty()) return problem;
    }
    if (units->back() == u'.' || units->back() == u' ') return "Windows names cannot end with a dot or a space";
    if (IsIniWhiteSpace(units->front()) || IsIniWhiteSpace(units->back())) {
        return "leading or trailing white space would be lost in the installer's index";
    }
    if (IsReservedDeviceName(*units)) return "reserved Windows device name";
    if (units->size() > kMaxWindowsNameUnits) {
        return "longer than " + std::to_string(kMaxWindowsNameUnits) + " UTF-16 units";
    }
    return {};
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
