#pragma once
// An edit control.
#include "framework/CWnd.h"

class CEdit : public CWnd {
public:
    void SetMargins(int left, int right) {
        SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, right));
    }
    void SetSel(int start, int end) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
    void SetReadOnly(bool readOnly = true) { SendMessage(EM_SETREADONLY, readOnly ? TRUE : FALSE); }
    void LimitText(int maxUnits) { SendMessage(EM_SETLIMITTEXT, static_cast<WPARAM>(maxUnits)); }
};
