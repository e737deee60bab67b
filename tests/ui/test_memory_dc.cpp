// The off-screen context copies exactly its area back to the target, in
// the target's coordinates; the caption-text routine measures without
// drawing and draws within its rectangle.
#include <gtest/gtest.h>

#include "framework/CGdiplusSession.h"
#include "tests/ui/DibCanvas.h"
#include "tests/ui/LookAsserts.h"
#include "ui/CVEMemDC.h"
#include "ui/CaptionText.h"
#include "ui/ShadowPicture.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(200, 0, 0);

TEST(MemoryDC, CopiesOnlyItsAreaBackWhenDestroyed) {
    DibCanvas target(20, 20, kWhite);
    const RECT area = {5, 6, 15, 16};
    {
        CVEMemDC dc(target.dc(), &area);
        ASSERT_TRUE(dc.IsValid());
        dc.FillSolidRect(RECT{0, 0, 20, 20}, kRed);
        dc.FillSolidRect(RECT{5, 6, 6, 7}, RGB(0, 0, 255));
        // nothing reaches the target before the copy
        EXPECT_COLOR(kWhite, target.At(10, 10));
    }
    EXPECT_COLOR(RGB(0, 0, 255), target.At(5, 6));  // same coordinates as on the target
    EXPECT_COLOR(kRed, target.At(14, 15));
    EXPECT_COLOR(kWhite, target.At(4, 10));
    EXPECT_COLOR(kWhite, target.At(15, 10));
    EXPECT_COLOR(kWhite, target.At(10, 5));
    EXPECT_COLOR(kWhite, target.At(10, 16));
}

TEST(MemoryDC, WithoutAnAreaCoversTheTargetsClipBox) {
    DibCanvas target(20, 20, kWhite);
    HRGN clip = ::CreateRectRgn(2, 2, 8, 8);
    ::SelectClipRgn(target.dc(), clip);
    ::DeleteObject(clip);
    {
        CVEMemDC dc(target.dc());
        EXPECT_EQ(2, dc.GetArea().left);
        EXPECT_EQ(8, dc.GetArea().bottom);
        dc.FillSolidRect(RECT{0, 0, 20, 20}, kRed);
    }
    ::SelectClipRgn(target.dc(), nullptr);
    EXPECT_COLOR(kRed, target.At(2, 2));
    EXPECT_COLOR(kRed, target.At(7, 7));
    EXPECT_COLOR(kWhite, target.At(8, 8));
}

TEST(MemoryDC, FollowsTheTargetsMovedOrigin) {
    DibCanvas target(20, 20, kWhite);
    ::SetViewportOrgEx(target.dc(), 4, 4, nullptr);  // logical (0, 0) is device (4, 4)
    const RECT area = {0, 0, 4, 4};
    {
        CVEMemDC dc(target.dc(), &area);
        dc.FillSolidRect(RECT{0, 0, 4, 4}, kRed);
    }
    ::SetViewportOrgEx(target.dc(), 0, 0, nullptr);
    EXPECT_COLOR(kRed, target.At(4, 4));
    EXPECT_COLOR(kRed, target.At(7, 7));
    EXPECT_COLOR(kWhite, target.At(3, 3));
    EXPECT_COLOR(kWhite, target.At(8, 8));
}

int CountPixels(const DibCanvas& canvas, COLORREF color, const RECT& within) {
    int count = 0;
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x) count += canvas.At(x, y) == color;
    return count;
}

TEST(CaptionText, MeasuresWithoutDrawingThenDrawsInsideTheRectangle) {
    CGdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Startup());
    DibCanvas canvas(200, 60, RGB(0, 0, 0));
    const RECT all = {0, 0, 200, 60};
    RECT measured = {0, 0, 0, 0};
    DrawCaptionText(canvas.dc(), 100, &measured, L"Erection sequence", 2, kWhite, DT_SINGLELINE | DT_CALCRECT, true);
    EXPECT_EQ(0, CountPixels(canvas, kWhite, all));
    const int height = measured.bottom - measured.top;
    EXPECT_EQ(0, measured.bottom);
    EXPECT_GT(height, 8);
    EXPECT_LT(height, 40);
    EXPECT_GT(measured.right, 40);

    // a larger enlargement measures taller
    RECT larger = {0, 0, 0, 0};
    DrawCaptionText(canvas.dc(), 100, &larger, L"Erection sequence", 8, kWhite, DT_SINGLELINE | DT_CALCRECT, true);
    EXPECT_GT(larger.bottom - larger.top, height);

    RECT band = {30, 6, 200, 10 + height};
    EXPECT_GT(DrawCaptionText(canvas.dc(), 100, &band, L"Erection sequence", 2, kWhite,
                      DT_SINGLELINE | DT_VCENTER, false), 0);
    EXPECT_GT(CountPixels(canvas, kWhite, band), 10);
    EXPECT_EQ(0, CountPixels(canvas, kWhite, RECT{0, 0, 30, 60}));
    EXPECT_EQ(0, CountPixels(canvas, kWhite, RECT{0, 10 + height + 2, 200, 60}));
}

TEST(OwnerRowSpans, FollowTheWindowRegionOrTheWholeRectangle) {
    HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 12, 10, nullptr, nullptr,
            ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    const std::vector<ShadowSpan> whole = GetOwnerRowSpans(window, 12, 10);
    ASSERT_EQ(10u, whole.size());
    EXPECT_EQ(0, whole[0].left);
    EXPECT_EQ(12, whole[9].right);

    ::SetWindowRgn(window, ::CreateRectRgn(2, 3, 8, 9), FALSE);
    const std::vector<ShadowSpan> shaped = GetOwnerRowSpans(window, 12, 10);
    ASSERT_EQ(10u, shaped.size());
    for (int y : {0, 2, 9}) EXPECT_GE(shaped[y].left, shaped[y].right) << "row " << y;
    for (int y : {3, 8}) {
        EXPECT_EQ(2, shaped[y].left) << "row " << y;
        EXPECT_EQ(8, shaped[y].right) << "row " << y;
    }
    ::DestroyWindow(window);
}

}  // namespace
