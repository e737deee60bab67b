#include <gtest/gtest.h>

#include "ui/SetupLayout.h"

namespace {

struct LayoutCase {
    const char* name;
    RECT client;
    RECT install;  // before the layout
    RECT browse;
    RECT edit;     // before the layout
    // expected
    RECT close;
    RECT minimize;
    RECT install2;
    RECT launch;
    RECT progress;
    RECT edit2;
};

void ExpectRect(const RECT& expected, const RECT& actual, const char* what) {
    EXPECT_EQ(expected.left, actual.left) << what;
    EXPECT_EQ(expected.top, actual.top) << what;
    EXPECT_EQ(expected.right, actual.right) << what;
    EXPECT_EQ(expected.bottom, actual.bottom) << what;
}

TEST(SetupLayout, PlacesEveryControlForTheClientArea) {
    const LayoutCase cases[] = {
        {"the template's size", {0, 0, 621, 434}, {173, 292, 399, 329}, {497, 357, 607, 385}, {66, 360, 488, 384},
         {592, 3, 618, 27}, {566, 3, 592, 27}, {197, 292, 423, 329}, {197, 339, 423, 376},
         {80, 297, 541, 300}, {66, 357, 498, 385}},
        // an odd remainder is dropped: (501 - 100) / 2 = 200
        {"odd width", {0, 0, 501, 300}, {0, 100, 100, 130}, {400, 250, 480, 270}, {10, 255, 300, 265},
         {472, 3, 498, 27}, {446, 3, 472, 27}, {200, 100, 300, 130}, {200, 140, 300, 170},
         {80, 105, 421, 108}, {10, 250, 401, 270}},
        // a button wider than the client area sticks out on both sides
        {"narrow", {0, 0, 100, 200}, {10, 20, 150, 40}, {60, 150, 90, 170}, {0, 150, 50, 170},
         {71, 3, 97, 27}, {45, 3, 71, 27}, {-20, 20, 120, 40}, {-20, 50, 120, 70},
         {80, 25, 20, 28}, {0, 150, 61, 170}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetupLayoutInput in = {c.client, c.install, c.browse, c.edit, {26, 24}};
        const SetupLayout out = ComputeSetupLayout(in);
        ExpectRect(c.close, out.close, "close");
        ExpectRect(c.minimize, out.minimize, "minimize");
        ExpectRect(c.install2, out.install, "install");
        ExpectRect(c.launch, out.launch, "launch");
        ExpectRect(c.progress, out.progress, "progress");
        ExpectRect(c.edit2, out.edit, "edit");
    }
}

TEST(SetupLayout, CloseButtonTakesTheStripFrameSize) {
    SetupLayoutInput in = {{0, 0, 400, 300}, {0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}, {30, 20}};
    const SetupLayout out = ComputeSetupLayout(in);
    ExpectRect(RECT{367, 3, 397, 23}, out.close, "close");
    ExpectRect(RECT{337, 3, 367, 23}, out.minimize, "minimize");
}

}  // namespace
