/*
 * Checks how a list of windows becomes capture rectangles local to one screen, and how the pointer
 * is matched to a rectangle and a screen. Window bounds count y downwards from the top of the
 * primary screen, while screen frames and the pointer count it upwards from its bottom, so the
 * primary height is passed along to convert one into the other. The table rows reach their test
 * bodies through GetParam, and a row's name becomes the last part of its test's name.
 */
#include "modules/screenshots/CaptureGeometry.h"

#include <gtest/gtest.h>

namespace {

// The primary screen, 1440 × 900 points.
const Rect primary{0, 0, 1440, 900};

// The defaults give an opaque window on layer 0, which passes the alpha and layer conditions, so a
// row that gives bounds alone is decided by its geometry. An explicit std::nullopt means the value
// is absent, which is not the same as zero.
WindowInfo window(Rect bounds, std::optional<double> alpha = 1.0, std::optional<std::int64_t> layer = 0) {
    WindowInfo info;
    info.bounds = bounds;
    info.alpha = alpha;
    info.layer = layer;
    return info;
}

struct CandidateRow {
    const char* name;
    WindowInfo window;
    // Empty when the window must be refused, otherwise its visible part.
    std::optional<Rect> candidate;
};

class WindowCandidate : public ::testing::TestWithParam<CandidateRow> {};

TEST_P(WindowCandidate, onThePrimaryScreen) {
    const CandidateRow& row = GetParam();
    // The primary frame starts at the origin and has the height used for the flip, so local
    // rectangles equal the window bounds wherever nothing is clipped.
    const auto found = CaptureGeometry::windowCandidates({row.window}, primary, primary.height);
    if (!row.candidate) {
        EXPECT_TRUE(found.empty());
        return;
    }
    // Ends the test on a wrong count, because front() on an empty list is undefined.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front(), *row.candidate);
}

// Two limits meet here: the full side must exceed 40, while the visible part needs at least 40. A
// width of 41 at x -1 ends at 40 and keeps 40 visible points, at x -2 it keeps 39 and is refused;
// a width of 40 is refused although wholly visible. A missing alpha passes, a missing layer does
// not.
INSTANTIATE_TEST_SUITE_P(
    Rows, WindowCandidate,
    ::testing::Values(
        CandidateRow{"inside", window({100, 100, 600, 400}), Rect{100, 100, 600, 400}},
        CandidateRow{"width41With39Visible", window({-2, 100, 41, 300}), std::nullopt},
        CandidateRow{"width41With40Visible", window({-1, 100, 41, 300}), Rect{0, 100, 40, 300}},
        CandidateRow{"rightEdgeWith39Visible", window({1401, 100, 41, 300}), std::nullopt},
        CandidateRow{"rightEdgeWith40Visible", window({1400, 100, 41, 300}), Rect{1400, 100, 40, 300}},
        CandidateRow{"width40", window({100, 100, 40, 300}), std::nullopt},
        CandidateRow{"height40", window({100, 100, 300, 40}), std::nullopt},
        CandidateRow{"bottomWith30Visible", window({100, 870, 300, 300}), std::nullopt},
        CandidateRow{"offScreen", window({2000, 100, 300, 300}), std::nullopt},
        CandidateRow{"alphaZero", window({100, 100, 600, 400}, 0.0), std::nullopt},
        CandidateRow{"alphaNegative", window({100, 100, 600, 400}, -0.5), std::nullopt},
        CandidateRow{"alphaTiny", window({100, 100, 600, 400}, 0.01), Rect{100, 100, 600, 400}},
        CandidateRow{"alphaMissing", window({100, 100, 600, 400}, std::nullopt), Rect{100, 100, 600, 400}},
        CandidateRow{"layerDock", window({100, 100, 600, 400}, 1.0, 20), std::nullopt},
        CandidateRow{"layerMissing", window({100, 100, 600, 400}, 1.0, std::nullopt), std::nullopt},
        CandidateRow{"noBounds", WindowInfo{1, 1, 0, 1.0, std::nullopt}, std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(WindowCandidates, keepTheListOrderFrontMostFirst) {
    // The middle window spans x -500 to -400, wholly off the screen, so it drops out without
    // disturbing the order of the other two.
    const auto found = CaptureGeometry::windowCandidates(
        {window({300, 300, 100, 100}), window({-500, 0, 100, 100}), window({0, 0, 800, 600})}, primary,
        primary.height);
    EXPECT_EQ(found, (std::vector<Rect>{{300, 300, 100, 100}, {0, 0, 800, 600}}));
}

struct ScreenRow {
    const char* name;
    Rect screenFrame; // screen space
    Rect bounds;      // accessibility space
    Rect local;
};

class SecondScreen : public ::testing::TestWithParam<ScreenRow> {};

// Rectangles are relative to the captured screen's top-left corner, whatever its place.
TEST_P(SecondScreen, rectanglesAreLocalToIt) {
    const ScreenRow& row = GetParam();
    const auto found =
        CaptureGeometry::windowCandidates({window(row.bounds)}, row.screenFrame, primary.height);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front(), row.local);
}

// The screen's top in accessibility space is the primary height minus the frame's upper edge. For
// the taller screen that is 900 - 1080 = -180, so bounds at y -100 land at local y 80, and x 1500
// - 1440 gives 60. In the clipped row the window runs from 1400 to 1700, loses the 40 points left
// of 1440 and keeps 260.
INSTANTIATE_TEST_SUITE_P(
    Rows, SecondScreen,
    ::testing::Values(
        ScreenRow{"tallerOnTheRight", {1440, 0, 1920, 1080}, {1500, -100, 400, 300}, {60, 80, 400, 300}},
        ScreenRow{"aboveTheLeft", {-1280, 900, 1280, 720}, {-1200, -700, 500, 400}, {80, 20, 500, 400}},
        ScreenRow{"lowerOnTheLeft", {-1280, 100, 1280, 720}, {-1200, 100, 500, 400}, {80, 20, 500, 400}},
        ScreenRow{"clippedAtItsEdge", {1440, 0, 1920, 1080}, {1400, 0, 300, 300}, {0, 180, 260, 300}}),
    [](const auto& row) { return std::string(row.param.name); });

struct PointerRow {
    const char* name;
    Point pointer;
    bool inside;
};

class MouseInRect : public ::testing::TestWithParam<PointerRow> {};

// Unflipped: the left and top edges belong to the rectangle, the right and bottom edges do not.
TEST_P(MouseInRect, edges) {
    EXPECT_EQ(CaptureGeometry::mouseInRect(GetParam().pointer, primary), GetParam().inside);
}

// In numbers, x counts from 0 up to but not including 1440, and y from just above 0 up to and
// including 900.
INSTANTIATE_TEST_SUITE_P(Rows, MouseInRect,
                         ::testing::Values(PointerRow{"middle", {720, 450}, true},
                                           PointerRow{"leftEdge", {0, 450}, true},
                                           PointerRow{"rightEdge", {1440, 450}, false},
                                           PointerRow{"topEdge", {720, 900}, true},
                                           PointerRow{"bottomEdge", {720, 0}, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ScreenUnderPointer, isTheFirstHoldingThePointerElseTheMainScreen) {
    const Screen first{primary, primary, 2, 1};
    const Screen second{{1440, 0, 1920, 1080}, {1440, 0, 1920, 1080}, 1, 2};
    // The fallback differs from the expected screen in these two calls, so returning it by mistake
    // would fail.
    EXPECT_EQ(CaptureGeometry::screenUnderPointer({2000, 500}, {first, second}, first), second);
    EXPECT_EQ(CaptureGeometry::screenUnderPointer({100, 100}, {first, second}, second), first);
    // No frame reaches 5000, so the last argument is the answer, even when it is empty.
    EXPECT_EQ(CaptureGeometry::screenUnderPointer({5000, 5000}, {first, second}, second), second);
    EXPECT_EQ(CaptureGeometry::screenUnderPointer({5000, 5000}, {}, std::nullopt), std::nullopt);
}

} // namespace
