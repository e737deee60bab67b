#pragma once
// An owned font.
#include "framework/CGdiObject.h"

class CFont : public CGdiObject {
public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    bool CreateFontIndirect(const LOGFONTW* font) { return Attach(::CreateFontIndirectW(font)); }
    bool GetLogFont(LOGFONTW* font) const { return GetObject(sizeof(LOGFONTW), font) == sizeof(LOGFONTW); }
};
