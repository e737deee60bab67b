#pragma once
// The thin progress bar: a 64-band green gradient over the done part and a
// pale blue rest. Subclasses the template's static control.
#include "framework/CWnd.h"

class VEProgress : public CWnd {
public:
    int GetPos() const { return m_nPos; }
    // Sets the percentage (0..100) and repaints without erasing when it changed.
    // Returns whether it changed.
    bool SetPos(int percent);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // One band of the done part: its x range within the bar and its colour.
    struct Band {
        int left;
        int right;
        COLORREF color;
    };
    static const int kBandCount = 64;
    // Band i of a done part `doneWidth` pixels wide, relative to the bar's left.
    static Band GetBand(int doneWidth, int i);
    // The done width for a bar of `width` pixels at `percent`.
    static int DoneWidth(int width, int percent) { return width * percent / 100; }

    int m_nPos = 0;

private:
    // The bar lies under the install button, and a child's clip-siblings
    // style cannot be added once it exists: leave out of `dc` every visible
    // sibling above the bar.
    void ExcludeSiblingsAbove(HDC dc) const;
    // Paints the bar through an off-screen context onto `target`.
    void PaintTo(HDC target);
};
