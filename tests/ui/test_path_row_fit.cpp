#include <gtest/gtest.h>

#include "ui/PathRowFit.h"

namespace {

// The template's path row on a 621-pixel client: label, edit, browse button
// and the disk line below.
const RECT kLabel = {10, 351, 59, 372};
const RECT kEdit = {66, 348, 498, 374};
const RECT kBrowse = {497, 348, 607, 374};
const RECT kDisk = {68, 379, 353, 395};

struct FitCase {
    const char* what;
    int labelText;
    int browseCaption;
    RECT label, edit, browse, disk;
};

TEST(PathRowFit, GrowsOnlyWhatItsTextNeeds) {
    const FitCase cases[] = {
        {"texts that fit change nothing but the disk line's reach", 48, 90,
         kLabel, kEdit, kBrowse, {68, 379, 607, 395}},
        {"a long label pushes the edit's left edge", 95, 90,
         {10, 351, 105, 372}, {109, 348, 498, 374}, kBrowse, {68, 379, 607, 395}},
        {"a long caption widens the browse button to the left", 48, 200,
         kLabel, {66, 348, 392, 374}, {391, 348, 607, 374}, {68, 379, 607, 395}},
        {"the edit keeps a minimum width", 95, 600,
         {10, 351, 105, 372}, {109, 348, 190, 374}, {189, 348, 607, 374}, {68, 379, 607, 395}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PathRow row = FitPathRow({kLabel, c.labelText, kEdit, kBrowse, c.browseCaption, kDisk});
        EXPECT_TRUE(EqualRect(&c.label, &row.label));
        EXPECT_TRUE(EqualRect(&c.edit, &row.edit)) << row.edit.left << "," << row.edit.right;
        EXPECT_TRUE(EqualRect(&c.browse, &row.browse)) << row.browse.left;
        EXPECT_TRUE(EqualRect(&c.disk, &row.disk));
    }
}

TEST(PathRowFit, IsStableWhenAppliedAgain) {
    const PathRow first = FitPathRow({kLabel, 95, kEdit, kBrowse, 200, kDisk});
    const PathRow second = FitPathRow({first.label, 95, first.edit, first.browse, 200, first.disk});
    EXPECT_TRUE(EqualRect(&first.label, &second.label));
    EXPECT_TRUE(EqualRect(&first.edit, &second.edit));
    EXPECT_TRUE(EqualRect(&first.browse, &second.browse));
    EXPECT_TRUE(EqualRect(&first.disk, &second.disk));
}

}  // namespace
