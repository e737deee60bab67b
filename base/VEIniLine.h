#pragma once
// One line of an INI text, kept in text order so the profile can be written
// back as it was read.
#include "base/VEString.h"

struct VEIniLine {
    enum Kind {
        kOther = 0,    // blank, comment, outside a section, no "=", or in a repeated section
        kSection = 1,  // section header
        kEntry = 2,    // key=value inside a section
    };

    VEIniLine* pPrev;
    VEIniLine* pNext;
    int nKind;
    // kOther: the trimmed line; kSection: the section name; kEntry: the key,
    // trimmed, in the case in which it was written.
    VEStringW strText;
    // The current section after this line: its name as written, or empty
    // before the first header and after a repeated one.
    VEStringW strSection;
};
