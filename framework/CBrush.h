#pragma once
// An owned brush.
#include "framework/CGdiObject.h"

class CBrush : public CGdiObject {
public:
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    bool CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
};
