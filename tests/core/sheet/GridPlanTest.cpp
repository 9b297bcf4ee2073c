/*
 * Checks planGrid, which picks a point size and column count for a requested number of columns to
 * fit a width. It takes a per-size cell width and gap from the two functions below. Type shrinks
 * down to kSmallestShrinkSize before columns are dropped, unless the size is fixed. notice
 * describes any change against the requested columns and size.
 */
#include <gtest/gtest.h>

#include "core/sheet/GridPlan.h"

using namespace pellumo::core;

namespace {

// A cell 6 characters wide, each character as wide as the point size.
double widest(int size) {
    return 6.0 * size;
}
double gap(int size) {
    return 1.0 * size;
}

} // namespace

TEST(GridPlan, fitsAsAsked) {
    // At 14 points, 4×84 + 3×14 = 378 equals the width, so nothing changes and the notice is
    // empty.
    const GridPlan plan = planGrid(4, 14, 4 * 84 + 3 * 14, widest, gap);
    EXPECT_EQ(plan.pointSize, 14);
    EXPECT_EQ(plan.columns, 4);
    EXPECT_EQ(plan.notice(4, 14), "");
}

TEST(GridPlan, shrinksTypeBeforeDroppingColumns) {
    // At 14, 378 exceeds 324. At 12, 4×72 + 3×12 = 324 fits, so only the size drops.
    const GridPlan plan = planGrid(4, 14, 4 * 72 + 3 * 12, widest, gap);
    EXPECT_EQ(plan.pointSize, 12);
    EXPECT_EQ(plan.columns, 4);
    EXPECT_TRUE(plan.shrunk);
    EXPECT_FALSE(plan.fewerColumns);
    EXPECT_EQ(plan.notice(4, 14), "每行4道题放不下，字号由四号改为小四");
}

TEST(GridPlan, fewerColumnsAtFiveHaoWhenShrinkingIsNotEnough) {
    const GridPlan plan = planGrid(10, 14, 400, widest, gap);
    EXPECT_EQ(plan.pointSize, kSmallestShrinkSize);
    EXPECT_EQ(plan.columns, 5); // 5*60 + 4*10 = 340 <= 400; 6 columns need 410
    EXPECT_TRUE(plan.fewerColumns);
    EXPECT_EQ(plan.notice(10, 14), "每行10道题放不下，字号由四号改为五号，改为每行5道");
}

TEST(GridPlan, smallTypeIsNeverShrunkFurther) {
    // At 8 points one column needs 48. Two need 2×48 + 8 = 104, which is more than 100.
    const GridPlan plan = planGrid(10, 8, 100, widest, gap);
    EXPECT_EQ(plan.pointSize, 8);
    EXPECT_EQ(plan.columns, 1);
    EXPECT_FALSE(plan.shrunk);
}

TEST(GridPlan, fixedSizeIsKept_fewerColumnsInstead) {
    const GridPlan plan = planGrid(4, 14, 4 * 72 + 3 * 12, widest, gap, true);
    EXPECT_EQ(plan.pointSize, 14);
    EXPECT_EQ(plan.columns, 3); // 3*84 + 2*14 = 280 <= 324
    EXPECT_FALSE(plan.shrunk);
    EXPECT_EQ(plan.notice(4, 14), "每行4道题放不下，改为每行3道");
}
