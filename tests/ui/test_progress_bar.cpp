// The progress bar: its 64 gradient bands over the done part and the pale
// rest, as numbers and painted into memory.
#include <gtest/gtest.h>

#include "tests/ui/DibCanvas.h"
#include "tests/ui/LookAsserts.h"
#include "ui/VEProgress.h"

namespace {

const COLORREF kRest = RGB(153, 217, 234);

TEST(ProgressBands, DoneWidthIsTheTruncatedShareOfTheBar) {
    const struct {
        int width, percent, done;
    } cases[] = {{461, 0, 0}, {461, 50, 230}, {461, 100, 461}, {200, 33, 66}, {3, 99, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " px at " + std::to_string(c.percent) + " %");
        EXPECT_EQ(c.done, VEProgress::DoneWidth(c.width, c.percent));
    }
}

TEST(ProgressBands, ColoursRunFromGreenToDarkGreen) {
    const struct {
        int band;
        COLORREF color;
    } cases[] = {{0, RGB(0, 255, 0)}, {1, RGB(0, 253, 1)}, {32, RGB(17, 216, 38)}, {63, RGB(33, 178, 74)}};
    for (const auto& c : cases) {
        SCOPED_TRACE("band " + std::to_string(c.band));
        EXPECT_COLOR(c.color, VEProgress::GetBand(230, c.band).color);
    }
}

TEST(ProgressBands, BandsTileTheDonePartWithoutGapsOrOverlap) {
    for (int done : {0, 1, 63, 64, 230, 461}) {
        SCOPED_TRACE("done " + std::to_string(done));
        EXPECT_EQ(0, VEProgress::GetBand(done, 0).left);
        for (int i = 0; i + 1 < VEProgress::kBandCount; ++i)
            EXPECT_EQ(VEProgress::GetBand(done, i).right, VEProgress::GetBand(done, i + 1).left);
        EXPECT_EQ(done, VEProgress::GetBand(done, VEProgress::kBandCount - 1).right);
    }
    // 230 pixels: band 63 is the last four (230 * 63 / 64 = 226)
    EXPECT_EQ(226, VEProgress::GetBand(230, 63).left);
}

// A bar 461 x 3 bound to a hidden static, painted through WM_PRINTCLIENT.
class PaintedBar : public ::testing::Test {
protected:
    void SetUp() override {
        m_window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 461, 3, nullptr, nullptr,
                ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(m_window, nullptr);
        ASSERT_TRUE(m_bar.SubclassWindow(m_window));
    }
    void TearDown() override {
        m_bar.UnsubclassWindow();
        ::DestroyWindow(m_window);
    }
    void PaintAt(int percent, DibCanvas& canvas) {
        m_bar.SetPos(percent);
        m_bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
    }

    HWND m_window = nullptr;
    VEProgress m_bar;
};

TEST_F(PaintedBar, HalfWayPaintsTheGradientOver230Pixels) {
    DibCanvas canvas(461, 3, RGB(0, 0, 0));
    PaintAt(50, canvas);
    EXPECT_COLOR(RGB(0, 255, 0), canvas.At(0, 1));
    EXPECT_COLOR(RGB(17, 216, 38), canvas.At(115, 1));
    EXPECT_COLOR(RGB(33, 178, 74), canvas.At(229, 2));
    EXPECT_COLOR(kRest, canvas.At(230, 0));
    EXPECT_COLOR(kRest, canvas.At(460, 2));
}

TEST_F(PaintedBar, EmptyAndFullBars) {
    DibCanvas empty(461, 3, RGB(0, 0, 0));
    PaintAt(0, empty);
    for (int x : {0, 1, 230, 460}) EXPECT_COLOR(kRest, empty.At(x, 1)) << "x " << x;

    DibCanvas full(461, 3, RGB(0, 0, 0));
    PaintAt(100, full);
    EXPECT_COLOR(RGB(0, 255, 0), full.At(0, 1));
    EXPECT_COLOR(RGB(33, 178, 74), full.At(460, 1));
}

TEST_F(PaintedBar, PositionIsKeptWithinZeroToHundred) {
    EXPECT_TRUE(m_bar.SetPos(150));
    EXPECT_EQ(100, m_bar.GetPos());
    EXPECT_FALSE(m_bar.SetPos(100));
    EXPECT_TRUE(m_bar.SetPos(-5));
    EXPECT_EQ(0, m_bar.GetPos());
}

}  // namespace
