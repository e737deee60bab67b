#pragma once
// The picture of a drop shadow: premultiplied BGRA pixels, top row first,
// computed from the owner window's outline given as one span per row.
#include <windows.h>

#include <vector>

// The pixels [left, right) of one row; empty when left >= right.
struct ShadowSpan {
    int left;
    int right;
};

struct ShadowParams {
    int size;       // how far the picture extends beyond the owner on every side
    int sharpness;  // width of the fading edge
    int darkness;   // alpha of the darkest part, 0..255
    int xOffset;
    int yOffset;
    COLORREF color;
};

// The picture for an owner `ownerWidth` pixels wide with one span per owner
// row; it is (ownerWidth + 2 size) x (rows + 2 size) pixels, empty when that
// has no area.
std::vector<DWORD> RenderShadowPicture(const std::vector<ShadowSpan>& ownerRows, int ownerWidth,
                                       const ShadowParams& params);

// The owner's shape row by row: its window region, or its whole window
// rectangle when it has none, found by testing points from both ends.
std::vector<ShadowSpan> GetOwnerRowSpans(HWND owner, int width, int height);
