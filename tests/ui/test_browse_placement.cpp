#include <gtest/gtest.h>

#include "ui/BrowseFolder.h"

namespace {

TEST(BrowsePlacement, BesideTheOwnerWithinTheWorkArea) {
    const RECT work = {0, 0, 1280, 1000};
    const struct {
        const char* name;
        RECT browser;
        RECT owner;
        POINT expected;
    } cases[] = {
        {"room enough", {0, 0, 400, 450}, {100, 100, 721, 534}, {300, 150}},
        // x + w = 1300 > 1280: right edge pulled in
        {"too far right", {0, 0, 400, 450}, {700, 100, 1321, 534}, {860, 150}},
        // y + h = 1050 > 1000: bottom edge pulled in
        {"too low", {0, 0, 400, 450}, {100, 550, 721, 984}, {300, 530}},
        {"exactly at the edges", {0, 0, 400, 450}, {680, 500, 1300, 934}, {880, 550}},
    };
    for (const auto& c : cases) {
        const POINT at = PlaceBrowserWindow(c.browser, c.owner, work);
        EXPECT_EQ(c.expected.x, at.x) << c.name;
        EXPECT_EQ(c.expected.y, at.y) << c.name;
    }
}

}  // namespace
