#pragma once
// A push button, check box or radio button.
#include "framework/CWnd.h"

class CButton : public CWnd {
public:
    UINT GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFFFF); }
};
