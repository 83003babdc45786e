/*
 * Checks rules that must hold for placements on many screen layouts, without listing expected
 * frames. Each action goes through the same two steps as a real write: rect() computes the target
 * in Cocoa space, then writableFrame() rounds it outwards and flips it. The visible frame is
 * flipped with the same primary height, so both sides are compared in accessibility space. Odd
 * sizes and negative origins in the layouts bring out rounding errors.
 */
#include "modules/windows/SnapGeometry.h"

#include "tests/modules/windows/Printing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct ScreenRow {
    const char* name;
    // The screen list; the placements are checked on every screen of it.
    std::vector<Screen> screens;
};

// For every placement on every screen: the integral target written to the window lies inside the
// visible frame, and placements that share an edge meet without a gap and overlap by under a point.
class PlacementInvariants : public ::testing::TestWithParam<ScreenRow> {
protected:
    Rect written(SnapAction action, const Screen& screen) const {
        // The height comes from the first screen of the list even when the target is on another
        // one, since all screens share one coordinate system.
        const double h0 = SnapGeometry::primaryHeight(GetParam().screens);
        return SnapGeometry::writableFrame(SnapGeometry::rect(action, screen.visibleFrame, window), h0);
    }
    Rect visible(const Screen& screen) const {
        return SnapGeometry::toCocoa(screen.visibleFrame, SnapGeometry::primaryHeight(GetParam().screens));
    }

    // The odd width makes centring land on half points: on a 1440-point screen x = (1440 − 641) /
    // 2 = 399.5, which is written as 399 to 1041.
    const Rect window{0, 0, 641, 479};
};

// Touching edges count as inside, as maximize fills the visible frame exactly. Rounding outwards
// can't cross an edge that is itself a whole number, so the layouts below use whole visible
// frames.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

TEST_P(PlacementInvariants, EveryTargetLiesInsideTheVisibleFrame) {
    for (const Screen& screen : GetParam().screens) {
        for (SnapAction action : SnapAction::allCases) {
            // Restore returns the window's own frame, which need not fit: this one starts at y =
            // 0, below a visible frame that starts at 60.
            if (action == SnapAction::restore)
                continue;
            const Rect r = written(action, screen);
            EXPECT_TRUE(inside(r, visible(screen)))
                << action.sourceTitle().toString().toStdString() << " on screen " << screen.displayID;
            EXPECT_EQ(r, r.integral());
        }
    }
}

// `before` lies left of (or above, in accessibility space) `after`; together they may span the
// whole visible frame.
struct Neighbours {
    SnapAction before;
    SnapAction after;
    bool horizontal;
    // False for pairs of single thirds, which cover only two thirds of the width, so their outer
    // edges can't both match the visible frame.
    bool spanning = true;
};

TEST_P(PlacementInvariants, AdjacentPlacementsAbutWithoutGaps) {
    using A = SnapAction;
    const std::vector<Neighbours> pairs{
        {A::leftHalf, A::rightHalf, true},
        {A::topLeft, A::topRight, true},
        {A::bottomLeft, A::bottomRight, true},
        {A::leftThird, A::centerThird, true, false},
        {A::centerThird, A::rightThird, true, false},
        {A::leftTwoThirds, A::rightThird, true},
        {A::leftThird, A::rightTwoThirds, true},
        {A::topHalf, A::bottomHalf, false},
        {A::topLeft, A::bottomLeft, false},
        {A::topRight, A::bottomRight, false},
    };
    for (const Screen& screen : GetParam().screens) {
        for (const Neighbours& pair : pairs) {
            const Rect a = written(pair.before, screen);
            const Rect b = written(pair.after, screen);
            // The far edge of the first is set against the near edge of the second. For vertical
            // pairs the upper placement comes first, because y grows downwards here.
            const double end = pair.horizontal ? a.maxX() : a.maxY();
            const double start = pair.horizontal ? b.minX() : b.minY();
            const std::string what = pair.before.sourceTitle().toString().toStdString() + " / " +
                                     pair.after.sourceTitle().toString().toStdString() + " on screen " +
                                     std::to_string(screen.displayID);
            EXPECT_GE(end, start) << "gap: " << what;
            // An overlap of exactly 1 is allowed: a width of 1001 splits at 500.5, so the left
            // half ends at 501 and the right half starts at 500.
            EXPECT_LE(end - start, 1) << "overlap: " << what;
            if (!pair.spanning)
                continue;
            // Together they span the visible frame's whole width (or height).
            const Rect v = visible(screen);
            // Exact again: rounding may shift the shared edge, but not the outer ones.
            EXPECT_EQ(pair.horizontal ? a.minX() : a.minY(), pair.horizontal ? v.minX() : v.minY()) << what;
            EXPECT_EQ(pair.horizontal ? b.maxX() : b.maxY(), pair.horizontal ? v.maxX() : v.maxY()) << what;
        }
    }
}

Screen screen(Rect frame, Rect visibleFrame, std::uint32_t id) {
    return {frame, visibleFrame, 1, id};
}

// The primary screen has to come first in each row, as its height drives the flip. The one below
// and to the left ends at x = 0, where a tiny excess in a sum of thirds would push the written
// edge to 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, PlacementInvariants,
    ::testing::Values(ScreenRow{"laptop", {screen({0, 0, 1440, 900}, {0, 60, 1440, 815}, 1)}},
                      ScreenRow{"oddSize", {screen({0, 0, 1001, 703}, {0, 0, 1001, 703}, 1)}},
                      ScreenRow{"oddVisibleFrame", {screen({0, 0, 1003, 707}, {0, 41, 1003, 641}, 1)}},
                      ScreenRow{"tinyOdd", {screen({0, 0, 7, 5}, {0, 0, 7, 5}, 1)}},
                      ScreenRow{"secondLeftWithNegativeOrigin",
                                {screen({0, 0, 1440, 900}, {0, 60, 1440, 815}, 1),
                                 screen({-1281, 0, 1281, 1023}, {-1281, 0, 1281, 999}, 2)}},
                      ScreenRow{"secondAbove",
                                {screen({0, 0, 1440, 900}, {0, 60, 1440, 815}, 1),
                                 screen({-200, 900, 1921, 1081}, {-200, 900, 1921, 1057}, 2)}},
                      ScreenRow{"secondBelowAndLeft",
                                {screen({0, 0, 1440, 900}, {0, 60, 1440, 815}, 1),
                                 screen({-1001, -703, 1001, 703}, {-1001, -703, 1001, 703}, 2)}},
                      ScreenRow{"portrait", {screen({0, 0, 1080, 1920}, {0, 0, 1080, 1895}, 1)}},
                      ScreenRow{"portraitBesideOddPrimary",
                                {screen({0, 0, 1001, 703}, {0, 0, 1001, 678}, 1),
                                 screen({1001, -500, 1081, 1921}, {1001, -500, 1081, 1921}, 2)}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
