#pragma once
// An edit control.
#include "framework/CWnd.h"

class CEdit : public CWnd {
public:
    void SetMargins(int left, int right) {
        SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, right));
    }
};
