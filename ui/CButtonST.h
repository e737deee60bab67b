#pragma once
// A colour button: background and text colours for its normal, hover and
// focus states, a flat style and a cursor of its own.
#include "framework/CButton.h"

class CButtonST : public CButton {
public:
    enum ColorSlot { kBkIn, kFgIn, kBkOut, kFgOut, kBkFocus, kFgFocus, kColorSlots };

    void SetFlat(bool flat);
    void SetColor(ColorSlot slot, COLORREF color);
    void SetCursor(HCURSOR cursor);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnReflectedDrawItem(DRAWITEMSTRUCT* item) override;

protected:
    void PreSubclassWindow() override;

public:
    bool m_bFlat = true;
    COLORREF m_crColors[kColorSlots] = {};
    HCURSOR m_hCursor = nullptr;
    bool m_bMouseInside = false;
};
