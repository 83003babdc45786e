/*
 * Checks where the editor's bars and size label land for a given selection, and what the label
 * says. The layout functions are static and work on plain rectangles in points, so rows of numbers
 * can drive the tests without a window or a model. The bar rows share one screen size, while the
 * label needs only the selection.
 */
#include "modules/screenshots/editor/OverlayLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr Size screen{1440, 900};

struct BarRow {
    const char* name;
    Rect selection;
    Point tools;
    Point actions;
};

class OverlayBars : public ::testing::TestWithParam<BarRow> {};

// The tools bar goes 8 points right of the selection, else left of it, else inside: in fullWidth
// 1440 - 56 - 8 = 1376. The actions bar lines up with the selection's right edge and goes below,
// above or inside. Both keep 4 points from the screen's edges, so 1440 - 470 - 4 = 966.
TEST_P(OverlayBars, sitBesideTheSelectionOrInsideWhenThereIsNoRoom) {
    const BarRow& row = GetParam();
    EXPECT_EQ(OverlayLayout::toolsBarOrigin(row.selection, screen), row.tools);
    EXPECT_EQ(OverlayLayout::actionsBarOrigin(row.selection, screen), row.actions);
}

// The tools bar is 56 points wide with its padding and 288 high; the actions bar 470 × 44.
INSTANTIATE_TEST_SUITE_P(
    Rows, OverlayBars,
    ::testing::Values(BarRow{"middle", {500, 300, 400, 200}, {908, 300}, {430, 508}},
                      BarRow{"reachingTheRightEdge", {1000, 300, 440, 200}, {936, 300}, {966, 508}},
                      BarRow{"fullWidth", {0, 300, 1440, 200}, {1376, 300}, {966, 508}},
                      BarRow{"reachingTheBottom", {500, 600, 400, 300}, {908, 596}, {430, 548}},
                      BarRow{"fullScreen", {0, 0, 1440, 900}, {1376, 4}, {966, 848}},
                      BarRow{"nearTheTopLeft", {0, 0, 100, 100}, {108, 4}, {4, 108}},
                      BarRow{"belowTheToolsRoom", {100, 800, 200, 50}, {308, 596}, {4, 748}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(OverlayLayout, theToolsBarHoldsSevenToolsAndTheUndoRow) {
    EXPECT_EQ(OverlayLayout::toolsSize(), (Size{44, 288}));
}

struct LabelRow {
    const char* name;
    double top;
    double y;
};

class OverlaySizeLabel : public ::testing::TestWithParam<LabelRow> {};

// The label goes 24 points above the top edge, so 27 gives 3. At 26 only 2 would be left, and it
// goes 4 points inside instead, at 30.
TEST_P(OverlaySizeLabel, sitsAboveTheTopEdgeWhenThereIsRoom) {
    EXPECT_EQ(OverlayLayout::sizeLabelOrigin({40, GetParam().top, 100, 100}), (Point{40, GetParam().y}));
}

INSTANTIATE_TEST_SUITE_P(Rows, OverlaySizeLabel,
                         ::testing::Values(LabelRow{"top26Inside", 26, 30}, LabelRow{"top27Above", 27, 3},
                                           LabelRow{"top0Inside", 0, 4}, LabelRow{"top100Above", 100, 76}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(OverlayLayout, theSizeLabelCountsPixelsTruncated) {
    EXPECT_EQ(OverlayLayout::sizeLabelText({0, 0, 100, 50}, 2), QStringLiteral("200 × 100"));
    EXPECT_EQ(OverlayLayout::sizeLabelText({0, 0, 10.9, 3.99}, 1), QStringLiteral("10 × 3"));
    // 33.3 × 1.5 is 49.95, which rounding would turn into 50.
    EXPECT_EQ(OverlayLayout::sizeLabelText({0, 0, 33.3, 10}, 1.5), QStringLiteral("49 × 15"));
}

} // namespace
