// The drop shadow's picture: the fading band around the owner, the
// transparent area under it, full darkness where sharpness is below size,
// offsets, colour premultiplication and shaped owners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/CDropShadow.h"
#include "ui/ShadowPicture.h"

namespace {

class Picture {
public:
    Picture(std::vector<DWORD> pixels, int width) : m_pixels(std::move(pixels)), m_width(width) {}
    DWORD At(int x, int y) const { return m_pixels[size_t(y) * m_width + x]; }
    int Alpha(int x, int y) const { return static_cast<int>(At(x, y) >> 24); }
    size_t Size() const { return m_pixels.size(); }

private:
    std::vector<DWORD> m_pixels;
    int m_width;
};

// The dialog's shadow around an owner 40 x 30: size 4, sharpness 5,
// darkness 100, no offsets, black.
const int kOwnerWidth = 40;
const int kOwnerHeight = 30;
const int kWidth = kOwnerWidth + 8;
const int kHeight = kOwnerHeight + 8;

Picture DialogShadow() {
    return Picture(CDropShadow::RenderPicture(kOwnerWidth, kOwnerHeight, 4, 5, 100, 0, 0, RGB(0, 0, 0)), kWidth);
}

TEST(ShadowPicture, HasTheOwnersSizePlusSizeOnEverySide) {
    EXPECT_EQ(size_t(kWidth) * kHeight, DialogShadow().Size());
    EXPECT_TRUE(CDropShadow::RenderPicture(0, 0, 0, 5, 100, 0, 0, 0).empty());
}

TEST(ShadowPicture, FadesOutwardsFromTheMiddleOfEachSide) {
    const Picture picture = DialogShadow();
    const int expected[] = {66, 50, 33, 16};
    const int midX = 4 + kOwnerWidth / 2;
    const int midY = 4 + kOwnerHeight / 2;
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE("pixel " + std::to_string(step + 1) + " outside the owner");
        EXPECT_EQ(expected[step], picture.Alpha(3 - step, midY)) << "left";
        EXPECT_EQ(expected[step], picture.Alpha(4 + kOwnerWidth + step, midY)) << "right";
        EXPECT_EQ(expected[step], picture.Alpha(midX, 3 - step)) << "top";
        EXPECT_EQ(expected[step], picture.Alpha(midX, 4 + kOwnerHeight + step)) << "bottom";
    }
    // black, premultiplied: only the alpha byte is set
    EXPECT_EQ(DWORD(66) << 24, picture.At(3, midY));
}

TEST(ShadowPicture, IsFullyTransparentUnderTheOwner) {
    const Picture picture = DialogShadow();
    int covered = 0;
    for (int y = 4; y < 4 + kOwnerHeight; ++y)
        for (int x = 4; x < 4 + kOwnerWidth; ++x) covered += picture.At(x, y) != 0;
    EXPECT_EQ(0, covered);
}

TEST(ShadowPicture, CornersAreRoundedAndFainterThanTheSides) {
    const Picture picture = DialogShadow();
    EXPECT_EQ(0, picture.Alpha(0, 0));
    EXPECT_LT(picture.Alpha(2, 2), picture.Alpha(2, 4 + kOwnerHeight / 2));
    EXPECT_GT(picture.Alpha(3, 3), 0);
}

TEST(ShadowPicture, ColourIsPremultipliedByAlpha) {
    const Picture picture(CDropShadow::RenderPicture(10, 10, 4, 5, 100, 0, 0, RGB(255, 128, 0)), 18);
    // alpha 66: red 255 * 66 / 255 = 66, green 128 * 66 / 255 = 33
    EXPECT_EQ(DWORD(0x42422100), picture.At(3, 9));
}

TEST(ShadowPicture, SharpnessBelowSizeKeepsTheInnerBandFullyDark) {
    // size 6, sharpness 2: within 6 - 2 = 4 pixels of the shape the kernel is
    // at full darkness, then it fades over the sharpness
    const int width = 20 + 12;
    const Picture picture(CDropShadow::RenderPicture(20, 20, 6, 2, 100, 0, 0, RGB(0, 0, 0)), width);
    const int midY = 6 + 10;
    const int expected[] = {100, 100, 100, 100, 66, 33};
    for (int step = 0; step < 6; ++step) {
        EXPECT_EQ(expected[step], picture.Alpha(5 - step, midY)) << "left, pixel " << step + 1;
        EXPECT_EQ(expected[step], picture.Alpha(6 + 20 + step, midY)) << "right, pixel " << step + 1;
    }
    EXPECT_EQ(0, picture.Alpha(6, midY));
}

TEST(ShadowPicture, OffsetShadowIsFullyDarkWhereTheOwnerDoesNotCoverIt) {
    // owner 40 x 30 placed at (1, 1) in the picture by offsets (3, 3)
    const Picture picture(CDropShadow::RenderPicture(kOwnerWidth, kOwnerHeight, 4, 5, 100, 3, 3, RGB(0, 0, 0)),
            kWidth);
    const int midY = 4 + kOwnerHeight / 2;
    EXPECT_EQ(0, picture.Alpha(1, midY));
    EXPECT_EQ(0, picture.Alpha(kOwnerWidth, midY));
    EXPECT_EQ(100, picture.Alpha(kOwnerWidth + 1, midY));
    EXPECT_EQ(100, picture.Alpha(kOwnerWidth + 2, midY));
    EXPECT_EQ(83, picture.Alpha(kOwnerWidth + 3, midY));
    EXPECT_EQ(66, picture.Alpha(kOwnerWidth + 4, midY));
    // on the left the owner covers the band but for its outermost pixel
    EXPECT_EQ(16, picture.Alpha(0, midY));
}

TEST(ShadowPicture, FollowsAShapedOwner) {
    // a 10 x 10 owner whose top half is only its middle four columns
    std::vector<ShadowSpan> rows(10, ShadowSpan{0, 10});
    for (int y = 0; y < 5; ++y) rows[y] = {3, 7};
    const ShadowParams params = {4, 5, 100, 0, 0, RGB(0, 0, 0)};
    const Picture picture(RenderShadowPicture(rows, 10, params), 18);
    EXPECT_EQ(0, picture.Alpha(4 + 3, 4));      // under the narrow part
    EXPECT_EQ(66, picture.Alpha(4 + 2, 6));     // just left of the narrow part
    EXPECT_EQ(66, picture.Alpha(3, 4 + 7));     // just left of the wide part
    EXPECT_EQ(66, picture.Alpha(4 + 1, 4 + 4));  // above the wide part's left end
}

}  // namespace
