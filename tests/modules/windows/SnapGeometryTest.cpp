/*
 * Checks the arithmetic that turns a snap action, a screen and a pointer position into rectangles
 * and choices. Placements are computed in Cocoa coordinates, with y growing upwards from the
 * bottom of the primary screen, and toCocoa flips them to or from accessibility space, where y
 * grows downwards from its top. The value that ties the two together is the height of the first
 * screen in the list. Tables of rows cover target frames, the screen lookup, the closeness test
 * and the edge zones, with many rows sitting exactly on a limit or just beside it.
 */
#include "modules/windows/SnapGeometry.h"

#include "tests/modules/windows/Printing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using SnapGeometry::rect;

struct TargetRow {
    const char* name;
    SnapAction action;
    Rect visible;
    // The window's present frame. It matters only to center, which keeps its size, and to restore,
    // which returns it as it is; the other rows pass an arbitrary one.
    Rect current;
    Rect expected;
};

class TargetFrame : public ::testing::TestWithParam<TargetRow> {};

TEST_P(TargetFrame, IsComputedFromTheVisibleFrame) {
    const TargetRow& row = GetParam();
    const Rect r = rect(row.action, row.visible, row.current);
    // Compared side by side with EXPECT_DOUBLE_EQ because thirds are not exact in binary; the
    // fractions stay in the result, as rounding belongs to the later writing step.
    EXPECT_DOUBLE_EQ(r.x, row.expected.x);
    EXPECT_DOUBLE_EQ(r.y, row.expected.y);
    EXPECT_DOUBLE_EQ(r.width, row.expected.width);
    EXPECT_DOUBLE_EQ(r.height, row.expected.height);
}

const Rect thousand(0, 0, 1000, 700);
// Starts at y = 25, so a formula that forgets the visible frame's origin fails: the top half
// begins at 25 + 875 / 2 = 462.5, not at 437.5.
const Rect laptop(0, 25, 1440, 875);
const Rect some(10, 20, 300, 200);

// Center works on each side separately. A 400 × 300 window gets x = (1440 − 400) / 2 = 520 and y =
// 25 + (875 − 300) / 2 = 312.5, while one 5000 high is cut to 875 and keeps its width of 400.
INSTANTIATE_TEST_SUITE_P(
    Rows, TargetFrame,
    ::testing::Values(
        TargetRow{"leftThird", SnapAction::leftThird, thousand, some, {0, 0, 1000.0 / 3, 700}},
        TargetRow{"centerThird", SnapAction::centerThird, thousand, some, {1000.0 / 3, 0, 1000.0 / 3, 700}},
        TargetRow{"rightThirdStartsAtTwoThirds",
                  SnapAction::rightThird,
                  thousand,
                  some,
                  {2000.0 / 3, 0, 1000.0 / 3, 700}},
        TargetRow{"leftTwoThirds", SnapAction::leftTwoThirds, thousand, some, {0, 0, 2000.0 / 3, 700}},
        TargetRow{
            "rightTwoThirds", SnapAction::rightTwoThirds, thousand, some, {1000.0 / 3, 0, 2000.0 / 3, 700}},
        TargetRow{"leftHalf", SnapAction::leftHalf, laptop, some, {0, 25, 720, 875}},
        TargetRow{"rightHalf", SnapAction::rightHalf, laptop, some, {720, 25, 720, 875}},
        TargetRow{"topHalfHasTheLargerY", SnapAction::topHalf, laptop, some, {0, 462.5, 1440, 437.5}},
        TargetRow{"bottomHalf", SnapAction::bottomHalf, laptop, some, {0, 25, 1440, 437.5}},
        TargetRow{"topLeft", SnapAction::topLeft, laptop, some, {0, 462.5, 720, 437.5}},
        TargetRow{"topRight", SnapAction::topRight, laptop, some, {720, 462.5, 720, 437.5}},
        TargetRow{"bottomLeft", SnapAction::bottomLeft, laptop, some, {0, 25, 720, 437.5}},
        TargetRow{"bottomRight", SnapAction::bottomRight, laptop, some, {720, 25, 720, 437.5}},
        TargetRow{"maximize", SnapAction::maximize, laptop, some, laptop},
        TargetRow{"centerOfALargerWindowIsTheVisibleFrame",
                  SnapAction::center,
                  laptop,
                  {-50, -80, 3000, 2000},
                  laptop},
        TargetRow{"centerOf400x300", SnapAction::center, laptop, {7, 9, 400, 300}, {520, 312.5, 400, 300}},
        TargetRow{"centerShrinksOnlyTheSideTooLarge",
                  SnapAction::center,
                  laptop,
                  {0, 0, 400, 5000},
                  {520, 25, 400, 875}},
        TargetRow{"restoreKeepsTheWindowWhereItIs", SnapAction::restore, laptop, some, some}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SnapGeometry, LeftThirdOfAThousandBecomes334WideWhenWritten) {
    const Rect r = rect(SnapAction::leftThird, thousand, some);
    // The right edge 333.33 is rounded out to 334.
    EXPECT_EQ(r.integral(), Rect(0, 0, 334, 700));
    // On a 700-point primary screen the same rectangle reads the same in accessibility space.
    EXPECT_EQ(SnapGeometry::writableFrame(r, 700), Rect(0, 0, 334, 700));
}

TEST(SnapGeometry, PlacementsAtTheRightOrTopEdgeEndExactlyThere) {
    // −1001 + 2002/3 + 1001/3 is a hair above 0 in floating point; written, it would reach x = 1.
    const Rect left(-1001, -703, 1001, 703);
    // Exact equality is meant here: the smallest excess over 0 is enough for integral() to add a
    // whole point, which would lie on the neighbouring screen.
    for (SnapAction action : {SnapAction::rightThird, SnapAction::rightTwoThirds, SnapAction::rightHalf,
                              SnapAction::topRight, SnapAction::bottomRight}) {
        EXPECT_EQ(rect(action, left, some).maxX(), 0) << action.sourceTitle().toString().toStdString();
        EXPECT_EQ(rect(action, left, some).integral().maxX(), 0);
    }
    // The same rule for the top edge, 0.3 + 10.1 = 10.4, with sides that have no exact binary
    // form, so adding up rounded parts could miss it.
    for (SnapAction action : {SnapAction::topHalf, SnapAction::topLeft, SnapAction::topRight})
        EXPECT_EQ(rect(action, Rect(3.1, 0.3, 7.7, 10.1), some).maxY(), 10.4);
}

TEST(SnapGeometry, WritableFrameRoundsOutwardsThenFlips) {
    // (520, 312.5, 400, 300) holds whole edges 312 and 613, so it is 301 high; on a 900-point
    // primary screen its top edge is 900 − 613 = 287 in accessibility space.
    EXPECT_EQ(SnapGeometry::writableFrame({520, 312.5, 400, 300}, 900), Rect(520, 287, 400, 301));
}

TEST(SnapGeometry, ToCocoaIsItsOwnInverse) {
    // The coordinates are whole quarters, which binary holds exactly, so flipping twice can be
    // compared without tolerance: with 900, y goes 33.25 → 900 − 514 = 386 → 33.25.
    const Rect a(-1280.5, 33.25, 640, 480.75);
    for (double h0 : {900.0, 1117.0, 0.0})
        EXPECT_EQ(SnapGeometry::toCocoa(SnapGeometry::toCocoa(a, h0), h0), a) << "H0 " << h0;
    // The flip takes the rectangle's far edge: 900 − (25 + 815) = 60.
    EXPECT_EQ(SnapGeometry::toCocoa(Rect(0, 25, 1440, 815), 900), Rect(0, 60, 1440, 815));
}

// An empty screen list gives a height and no failure; the flip then yields 0 − (20 + 40) = −60.
TEST(SnapGeometry, WithoutScreensPrimaryHeightIsZeroAndYBecomesMinusMaxY) {
    const double h0 = SnapGeometry::primaryHeight({});
    EXPECT_EQ(h0, 0);
    EXPECT_EQ(SnapGeometry::toCocoa(Rect(10, 20, 30, 40), h0), Rect(10, -60, 30, 40));
}

TEST(SnapGeometry, PrimaryHeightIsThatOfTheFirstScreen) {
    // The second screen is taller, so picking the largest height instead of the first would give
    // 1200.
    EXPECT_EQ(SnapGeometry::primaryHeight({{{0, 0, 1440, 900}, {}, 1, 1}, {{1440, 0, 1920, 1200}, {}, 1, 2}}),
              900);
}

struct ScreenForRow {
    const char* name;
    Point point;
    // Index into the screens below; -1 means the main screen was the fallback.
    int expected;
};

class ScreenFor : public ::testing::TestWithParam<ScreenForRow> {
protected:
    // The primary, a screen to its right and one above it; the main screen is a fourth, far away.
    const std::vector<Screen> screens{{{0, 0, 1440, 900}, {0, 60, 1440, 815}, 1, 1},
                                      {{1440, 0, 1000, 800}, {1440, 0, 1000, 775}, 1, 2},
                                      {{0, 900, 1440, 900}, {0, 900, 1440, 875}, 1, 3}};
    const Screen main{{9000, 9000, 10, 10}, {9000, 9000, 10, 10}, 1, 9};
};

TEST_P(ScreenFor, TakesTheFirstScreenWithinOnePoint) {
    const ScreenForRow& row = GetParam();
    const std::optional<Screen> found = SnapGeometry::screenFor(row.point, screens, main);
    // Stops the row before an empty optional is dereferenced below.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->displayID, row.expected < 0 ? 9u : screens[std::size_t(row.expected)].displayID);
}

// Each frame is grown by one point on every side, with the low edges included and the high ones
// excluded. The second screen ends at x = 2440 and is grown to 2441, so 2440.5 belongs to it and
// 2441 does not. Grown frames overlap, and list order decides: x = 1440 still lies within the
// first screen's 1441.
INSTANTIATE_TEST_SUITE_P(Rows, ScreenFor,
                         ::testing::Values(ScreenForRow{"inside", {700, 450}, 0},
                                           ScreenForRow{"onePointLeftOfTheLeftEdge", {-1, 450}, 0},
                                           ScreenForRow{"onePointBelowTheBottomEdge", {700, -1}, 0},
                                           ScreenForRow{"justBeyondOnePointLeft", {-1.01, 450}, -1},
                                           ScreenForRow{"rightEdgeGrownIsExclusive", {2441, 100}, -1},
                                           ScreenForRow{
                                               "onePointPastTheRightEdgeStillGrown", {2440.5, 100}, 1},
                                           ScreenForRow{"sharedEdgeGoesToTheFirstInList", {1440, 450}, 0},
                                           ScreenForRow{"aboveThePrimary", {700, 1000}, 2},
                                           ScreenForRow{"topEdgeGrownIsExclusive", {700, 1801}, -1}),
                         [](const auto& row) { return std::string(row.param.name); });

// With neither a match nor a main screen the result is empty, so callers have to handle having no
// screen.
TEST(SnapGeometry, ScreenForWithoutAMatchOrMainIsAbsent) {
    EXPECT_FALSE(SnapGeometry::screenFor({5, 5}, {}, std::nullopt));
}

struct CloseRow {
    const char* name;
    Rect b;
    bool expected;
};

class Close : public ::testing::TestWithParam<CloseRow> {};

// Both limits are strict: a difference of exactly 12 in an origin or 24 in a size is already too
// much. The call is made in both directions because the answer must not depend on which frame
// comes first.
TEST_P(Close, ComparesOriginsWithin12AndSizesWithin24) {
    const Rect a(100, 100, 800, 600);
    EXPECT_EQ(SnapGeometry::close(a, GetParam().b), GetParam().expected);
    EXPECT_EQ(SnapGeometry::close(GetParam().b, a), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, Close,
                         ::testing::Values(CloseRow{"same", {100, 100, 800, 600}, true},
                                           CloseRow{"widthExactly24Apart", {100, 100, 824, 600}, false},
                                           CloseRow{"widthJustUnder24", {100, 100, 823.99, 600}, true},
                                           CloseRow{"heightExactly24Apart", {100, 100, 800, 576}, false},
                                           CloseRow{"xExactly12Apart", {112, 100, 800, 600}, false},
                                           CloseRow{"yJustUnder12", {100, 88.01, 800, 600}, true},
                                           CloseRow{"yExactly12Apart", {100, 88, 800, 600}, false}),
                         [](const auto& row) { return std::string(row.param.name); });

struct ZoneRow {
    const char* name;
    // Accessibility space on a 1440 × 900 primary screen.
    Point pointer;
    // Empty means that the pointer is in no zone.
    std::optional<SnapAction> expected;
};

class Zone : public ::testing::TestWithParam<ZoneRow> {};

TEST_P(Zone, FirstMatchingRuleWins) {
    const Rect frame(0, 0, 1440, 900);
    // The rows are written with y from the top, but zone() expects Cocoa coordinates: a pointer at
    // y = 894 becomes 900 − 894 = 6, the last point of the bottom band.
    const Point p = SnapGeometry::toCocoa(GetParam().pointer, 900);
    EXPECT_EQ(SnapGeometry::zone(p, frame), GetParam().expected);
}

// The bands differ in depth: 6 points count at the left and bottom, 7 at the right and top. Within
// a band, up to 120 points from a corner selects that corner, so x = 120 at the top gives topLeft
// and 121 gives maximize. The middle of the top band means maximize, not the top half.
INSTANTIATE_TEST_SUITE_P(
    Rows, Zone,
    ::testing::Values(ZoneRow{"leftBandMiddle", {3, 450}, SnapAction::leftHalf},
                      ZoneRow{"leftBandNearTop", {3, 80}, SnapAction::topLeft},
                      ZoneRow{"topBandMiddle", {700, 2}, SnapAction::maximize},
                      ZoneRow{"bottomRightCorner", {1437, 899}, SnapAction::bottomRight},
                      ZoneRow{"leftBandIsSixPoints", {6, 450}, SnapAction::leftHalf},
                      ZoneRow{"pastTheLeftBand", {6.5, 450}, std::nullopt},
                      ZoneRow{"rightBandIsSevenPoints", {1433, 450}, SnapAction::rightHalf},
                      ZoneRow{"pastTheRightBand", {1432.5, 450}, std::nullopt},
                      ZoneRow{"topBandIsSevenPoints", {700, 7}, SnapAction::maximize},
                      ZoneRow{"bottomBandIsSixPoints", {700, 894}, SnapAction::bottomHalf},
                      ZoneRow{"pastTheBottomBand", {700, 893.5}, std::nullopt},
                      ZoneRow{"topBandNearLeftCorner", {120, 3}, SnapAction::topLeft},
                      ZoneRow{"topBandJustPastCornerReach", {121, 3}, SnapAction::maximize},
                      ZoneRow{"topBandNearRightCorner", {1320, 3}, SnapAction::topRight},
                      ZoneRow{"rightBandNearTop", {1437, 120}, SnapAction::topRight},
                      ZoneRow{"leftBandNearBottom", {3, 780}, SnapAction::bottomLeft},
                      ZoneRow{"bottomBandNearLeft", {100, 897}, SnapAction::bottomLeft},
                      ZoneRow{"bottomBandNearRight", {1330, 897}, SnapAction::bottomRight},
                      ZoneRow{"middleOfTheScreen", {700, 450}, std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
