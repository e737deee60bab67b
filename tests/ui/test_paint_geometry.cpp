// Where the dialog paints its banner, slide dots and title icon.
#include <gtest/gtest.h>

#include "tests/ui/LookAsserts.h"
#include "ui/SetupPaintGeometry.h"

namespace {

TEST(PaintGeometry, BannerTakesTheTruncatedGoldenShare) {
    const struct {
        int clientBottom, bannerBottom;
    } cases[] = {{434, 268}, {0, 0}, {1, 0}, {100, 61}, {403, 249}};
    for (const auto& c : cases) EXPECT_EQ(c.bannerBottom, BannerBottom(c.clientBottom)) << c.clientBottom;
}

TEST(PaintGeometry, DotsSitSideBySideAboveTheSlideBottom) {
    const struct {
        int clientRight, slideHeight, index, x, y;
    } cases[] = {
        {621, 270, 0, 280, 245},
        {621, 270, 1, 305, 245},
        {620, 270, 0, 280, 245},
        // no slide: the dots land above the client area
        {621, 0, 1, 305, -25},
    };
    for (const auto& c : cases) {
        const POINT origin = SlideDotOrigin(c.clientRight, c.slideHeight, c.index);
        EXPECT_EQ(c.x, origin.x);
        EXPECT_EQ(c.y, origin.y);
    }
}

TEST(PaintGeometry, TheShownSlidesDotIsPale) {
    const COLORREF pale = RGB(213, 228, 230);
    const COLORREF blue = RGB(108, 160, 230);
    EXPECT_COLOR(pale, SlideDotColor(0, 0));
    EXPECT_COLOR(blue, SlideDotColor(1, 0));
    EXPECT_COLOR(blue, SlideDotColor(0, 1));
    EXPECT_COLOR(pale, SlideDotColor(1, 1));
}

TEST(PaintGeometry, TitleIconIsCentredOnTheTitleBand) {
    EXPECT_EQ(6, TitleIconTop(12));   // band 16 high
    EXPECT_EQ(7, TitleIconTop(15));   // (15 + 4 - 16) / 2 = 1
    EXPECT_EQ(10, TitleIconTop(20));
}

}  // namespace
