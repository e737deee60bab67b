// The drawn close and minimise buttons: which frame of the strip a state
// shows, and how a frame reaches the owner's surface.
#include <gtest/gtest.h>

#include "tests/ui/DibCanvas.h"
#include "tests/ui/LookAsserts.h"
#include "ui/CDUIButton.h"

namespace {

TEST(DrawnButtonFrame, StateChoosesAFrameTheStripHas) {
    const struct {
        const char* name;
        int frames;
        bool hover, pressed, disabled;
        int frame;
    } cases[] = {
        {"close normal", 4, false, false, false, 0},
        {"close hover", 4, true, false, false, 1},
        {"close pressed", 4, true, true, false, 2},
        {"close disabled", 4, false, false, true, 3},
        {"close disabled wins over pressed", 4, true, true, true, 3},
        {"minimise normal", 3, false, false, false, 0},
        {"minimise hover", 3, true, false, false, 1},
        {"minimise pressed", 3, true, true, false, 2},
        {"minimise has no disabled frame", 3, false, false, true, 0},
        {"minimise disabled under the pointer", 3, true, false, true, 1},
        {"two frames cannot show pressed", 2, false, true, false, 0},
        {"one frame shows it always", 1, true, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.frame, CDUIButton::ChooseFrame(c.frames, c.hover, c.pressed, c.disabled));
    }
}

// A strip of four 4 x 2 frames: the top-left pixel of each is magenta, the
// rest has the frame's own colour.
class DrawnButtonStrip : public ::testing::Test {
protected:
    static COLORREF FrameColor(int frame) { return RGB(40 * frame + 10, 200, 30); }

    void SetUp() override {
        HDC screen = ::GetDC(nullptr);
        m_strip = ::CreateCompatibleBitmap(screen, 16, 2);
        HDC dc = ::CreateCompatibleDC(screen);
        ::ReleaseDC(nullptr, screen);
        HGDIOBJ previous = ::SelectObject(dc, m_strip);
        for (int frame = 0; frame < 4; ++frame)
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 4; ++x)
                    ::SetPixel(dc, frame * 4 + x, y, (x == 0 && y == 0) ? kKey : FrameColor(frame));
        ::SelectObject(dc, previous);
        ::DeleteDC(dc);

        m_button.m_rect = {2, 1, 6, 3};
        m_button.m_pStrip = &m_strip;
        m_button.m_nFrameCount = 4;
        m_button.m_nTransparentMask = 9;  // frames 0 and 3
    }
    void TearDown() override { ::DeleteObject(m_strip); }

    static const COLORREF kKey = RGB(255, 0, 255);
    static const COLORREF kBackground = RGB(0, 0, 128);
    HBITMAP m_strip = nullptr;
    CDUIButton m_button;
};

TEST_F(DrawnButtonStrip, KeyedFramesLeaveTheirTopLeftColourOut) {
    const struct {
        const char* name;
        bool hover, pressed, disabled;
        COLORREF corner;  // what (2, 1) shows
        COLORREF body;    // what (3, 2) shows
    } cases[] = {
        {"normal, keyed", false, false, false, kBackground, FrameColor(0)},
        {"hover, copied", true, false, false, kKey, FrameColor(1)},
        {"pressed, copied", true, true, false, kKey, FrameColor(2)},
        {"disabled, keyed", false, false, true, kBackground, FrameColor(3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibCanvas canvas(8, 4, kBackground);
        m_button.m_bHover = c.hover;
        m_button.m_bPressed = c.pressed;
        m_button.m_bDisabled = c.disabled;
        m_button.Draw(canvas.dc());
        EXPECT_COLOR(c.corner, canvas.At(2, 1));
        EXPECT_COLOR(c.body, canvas.At(3, 2));
        EXPECT_COLOR(c.body, canvas.At(5, 1));
        EXPECT_COLOR(kBackground, canvas.At(6, 1));  // nothing outside the rectangle
        EXPECT_COLOR(kBackground, canvas.At(1, 1));
    }
}

TEST_F(DrawnButtonStrip, HiddenButtonDrawsNothing) {
    DibCanvas canvas(8, 4, kBackground);
    m_button.m_bVisible = 0;
    m_button.Draw(canvas.dc());
    EXPECT_COLOR(kBackground, canvas.At(3, 2));
}

TEST_F(DrawnButtonStrip, CaptionIsDrawnWhiteOverTheFrame) {
    DibCanvas canvas(60, 30, kBackground);
    m_button.m_rect = {0, 0, 60, 30};
    m_button.m_pStrip = nullptr;
    m_button.m_strText = L"WWW";
    m_button.Draw(canvas.dc());
    int white = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) white += canvas.At(x, y) == RGB(255, 255, 255);
    EXPECT_GT(white, 10);
}

}  // namespace
