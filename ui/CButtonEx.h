#pragma once
// A flat owner-drawn push button: a coloured face with hover and pressed
// shades derived from it, a rounded window region, an optional border and a
// caption drawn with the system message font.
#include "framework/CButton.h"
#include "framework/CBrush.h"
#include "framework/CRgn.h"

class CButtonEx : public CButton {
public:
    static const COLORREF kDerived = static_cast<COLORREF>(-1);

    // Rebuilds the window and clip regions with rounded corners and repaints.
    void SetCornerEllipse(int width, int height);
    // Turns the border on with `color`; repaints when anything changed.
    void SetBorder(COLORREF color);

    // Colour, weight and enlargement setters repaint the button.
    void SetFaceColor(COLORREF color);
    void SetTextColor(COLORREF color);
    void SetDisabledFaceColor(COLORREF color);
    void SetDisabledTextColor(COLORREF color);
    void SetCaptionWeight(int weight);
    void SetCaptionEnlargement(int pixels);

    COLORREF GetFaceColor() const { return m_crFace; }
    COLORREF GetTextColor() const { return m_crText; }
    COLORREF GetDisabledFaceColor() const { return m_crDisabledFace; }
    COLORREF GetDisabledTextColor() const { return m_crDisabledText; }

    // 60 % face + 40 % white, and 80 % face + 20 % black.
    static COLORREF DeriveHoverFace(COLORREF face);
    static COLORREF DerivePressedFace(COLORREF face);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnReflectedCtlColor(HDC hdc, UINT ctlType) override;
    bool OnReflectedDrawItem(DRAWITEMSTRUCT* item) override;

protected:
    void PreSubclassWindow() override;

public:
    int m_bHover = 0;
    int m_bPressed = 0;
    COLORREF m_crFace = RGB(255, 139, 49);
    COLORREF m_crText = RGB(255, 255, 255);
    COLORREF m_crHoverFace = kDerived;
    COLORREF m_crHoverText = kDerived;
    COLORREF m_crPressedFace = kDerived;
    COLORREF m_crPressedText = kDerived;
    COLORREF m_crDisabledFace = kDerived;
    COLORREF m_crDisabledText = RGB(160, 160, 160);
    int m_nCornerWidth = 0;
    int m_nCornerHeight = 0;
    CRgn m_rgnWindow;
    CRgn m_rgnClip;
    bool m_bBorder = false;
    COLORREF m_crBorder = RGB(0, 0, 0);
    CBrush m_brBorder;
    int m_nBorderWidth = 1;
    int m_nCaptionWeight = 100;
    int m_nCaptionEnlargement = 0;
    POINT m_ptPressedOffset = {0, 0};
    bool m_bShowCaption = true;
    RECT m_rcText = {0, 0, 0, 0};
    int m_nHotPart = -1;

    // The face to fill with, and the face and text colours of a state.
    struct Colors {
        COLORREF fill;
        COLORREF face;
        COLORREF text;
    };
    Colors ChooseColors(bool disabled, bool pressed, bool hover, int hotPart) const;

private:
    void Repaint();
    void RebuildRegions();
    void Paint();
    // 0 when the cursor lies in the client area, -1 otherwise.
    int HitPart() const;
    void ResetMouseState();
    void OnMouseMove();
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
};
