#pragma once
// A flat edit box: its single line vertically centred in a taller box, its
// own non-client painting and a one-pixel border whose colours change while
// the pointer is inside (and, optionally, while focused).
#include "framework/CBrush.h"
#include "framework/CEdit.h"
#include "framework/CFont.h"

class CEditFlat : public CEdit {
public:
    // A font from the current one with height `height` (unless 0) and weight 100.
    void SetFontHeight(int height);
    // The background and all eight border colours (normal and hot, four sides).
    void SetFlatColors(COLORREF background, COLORREF border);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnReflectedCtlColor(HDC hdc, UINT ctlType) override;

protected:
    void PreSubclassWindow() override;

public:
    int m_bTracking = 0;
    int m_bFocused = 0;
    COLORREF m_crBackground = RGB(255, 255, 255);
    CBrush m_brBackground;
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crHotBorder[4] = {RGB(86, 157, 229), RGB(86, 157, 229), RGB(86, 157, 229), RGB(86, 157, 229)};
    COLORREF m_crNormalBorder[4] = {RGB(160, 160, 160), RGB(160, 160, 160), RGB(160, 160, 160),
                                    RGB(160, 160, 160)};
    CFont m_font;
    bool m_bHighlightOnHover = true;
    bool m_bHighlightOnFocus = false;

private:
    void ApplyFrameChange();
    // Height of the sample line in the edit's font.
    int MeasureLineHeight();
    // Makes `proposed` a band of the line height plus padding, vertically centred.
    void CenterTextBand(RECT* proposed);
    bool IsHot() const;
    void DrawBorder();
    void PaintNonClient();
};
