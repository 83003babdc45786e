/*
 * Checks the arithmetic that spreads a wheel notch over several ticks. A distance is added to an
 * axis, each drain moves a share of the remainder into a carry and returns the carry's whole
 * pixels, and the motion ends when both axes are settled. The smoothness setting picks the share.
 * The main rule is that the steps add up to the whole pixels of the distance, in both directions;
 * the remaining tests cover turning round, values that are not finite, and steps too large for 32
 * bits.
 */
#include "modules/scroll/ScrollSmoothing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using ScrollSmoothing::Axis;

struct ShareRow {
    const char* name;
    double smoothness;
    double share;
};

class ReleaseShare : public ::testing::TestWithParam<ShareRow> {};

TEST_P(ReleaseShare, FollowsTheSmoothness) {
    EXPECT_DOUBLE_EQ(ScrollSmoothing::releaseShare(GetParam().smoothness), GetParam().share);
}

// The share falls in a straight line from 0.4 to 0.08, that is 0.4 - 0.32 × smoothness: 0.25 gives
// 0.32 and 0.5 gives 0.24. A higher smoothness releases less per tick and so lasts longer.
INSTANTIATE_TEST_SUITE_P(ScrollSmoothingTest, ReleaseShare,
                         ::testing::Values(ShareRow{"sharp", 0.0, 0.4}, ShareRow{"middle", 0.5, 0.24},
                                           ShareRow{"soft", 1.0, 0.08}, ShareRow{"quarter", 0.25, 0.32}),
                         [](const ::testing::TestParamInfo<ShareRow>& row) {
                             return std::string(row.param.name);
                         });

// Drains until the motion settles and returns every tick's whole-pixel step.
std::vector<std::int32_t> drainAll(Axis axis, double share) {
    // The axis is taken by value, so the caller's copy is not drained. The limit of 1000 ticks
    // turns a motion that never settles into a failed comparison and not a hang.
    std::vector<std::int32_t> steps;
    // Stays idle, so settled() depends on the drained axis alone.
    Axis other;
    do {
        steps.push_back(ScrollSmoothing::drain(axis, share));
    } while (!ScrollSmoothing::settled(axis, other) && steps.size() < 1000);
    return steps;
}

// The first tick takes 48 × 0.24 = 11.52: 11 go out, 0.52 waits and 36.48 remain. The second takes
// 8.7552, with the carry 9.2752, so 9 go out. The sixteenth starts with about 0.78 left, below one
// pixel, so the whole rest is released and the total is 48.
TEST(ScrollSmoothingTest, OneNotchIsReleasedOverSixteenTicksInWholePixels) {
    Axis axis;
    ScrollSmoothing::add(axis, 48);
    EXPECT_EQ(drainAll(axis, 0.24),
              (std::vector<std::int32_t>{11, 9, 6, 5, 4, 3, 2, 2, 1, 1, 1, 1, 0, 0, 1, 1}));
}

// Smoothness 0.25 gives the share 0.32, so the first tick takes 23.04 and posts 23. The zero near
// the end is a tick whose carry had not yet reached a pixel.
TEST(ScrollSmoothingTest, ANotchAtSpeedOneAndAHalfPostsAllItsSeventyTwoPixels) {
    Axis axis;
    ScrollSmoothing::add(axis, 72);
    EXPECT_EQ(drainAll(axis, ScrollSmoothing::releaseShare(0.25)),
              (std::vector<std::int32_t>{23, 15, 11, 7, 5, 3, 3, 1, 1, 1, 0, 1, 1}));
}

// Every notch posts its whole pixels, whatever the distance and smoothness and in either
// direction; a fraction of a pixel beyond them is what is dropped.
TEST(ScrollSmoothingTest, TheStepsOfANotchAddUpToItsWholePixels) {
    for (int pixels = 1; pixels <= 400; ++pixels) {
        for (int percent = 0; percent <= 100; percent += 5) {
            for (double extra : {0.0, 0.5}) {
                for (int direction : {1, -1}) {
                    Axis axis;
                    ScrollSmoothing::add(axis, direction * (pixels + extra));
                    std::int64_t posted = 0;
                    for (std::int32_t step : drainAll(axis, ScrollSmoothing::releaseShare(percent / 100.0)))
                        posted += step;
                    // With the extra half, 1.5 pixels must post 1 and -1.5 must post -1. The
                    // assertion stops at the first failing combination, so its message names one
                    // case and not thousands.
                    ASSERT_EQ(posted, direction * pixels)
                        << pixels + extra << " pixels at smoothness " << percent << " %";
                }
            }
        }
    }
}

// The exact mirror of the positive run. Rounding down would turn the first -11.52 into -12 and
// make the two directions differ.
TEST(ScrollSmoothingTest, NegativeDistanceTruncatesTowardZero) {
    Axis axis;
    ScrollSmoothing::add(axis, -48);
    EXPECT_EQ(drainAll(axis, 0.24),
              (std::vector<std::int32_t>{-11, -9, -6, -5, -4, -3, -2, -2, -1, -1, -1, -1, 0, 0, -1, -1}));
}

TEST(ScrollSmoothingTest, FractionsStayInTheCarryBetweenTicks) {
    Axis axis{.remaining = 0.7, .carry = 0.5};
    // Below one pixel the whole remainder is released: 1.2 in the carry, one pixel out.
    EXPECT_EQ(ScrollSmoothing::drain(axis, 0.24), 1);
    // A plain 0.24 share would have taken 0.168 and posted nothing.
    EXPECT_DOUBLE_EQ(axis.remaining, 0.0);
    // Compared with a tolerance because 1.2 - 1 has no exact binary result.
    EXPECT_NEAR(axis.carry, 0.2, 1e-12);
}

TEST(ScrollSmoothingTest, AddingInTheSameDirectionAccumulates) {
    Axis axis{.remaining = 20, .carry = 0.3};
    ScrollSmoothing::add(axis, 48);
    EXPECT_DOUBLE_EQ(axis.remaining, 68);
    EXPECT_DOUBLE_EQ(axis.carry, 0.3);
}

// The result is -48 and not 20 - 48 = -28: the new direction takes effect at once, without first
// working off the old motion.
TEST(ScrollSmoothingTest, TurningTheOtherWayDropsTheOldRemainder) {
    Axis axis{.remaining = 20, .carry = 0.3};
    ScrollSmoothing::add(axis, -48);
    EXPECT_DOUBLE_EQ(axis.remaining, -48);
}

// An infinity or NaN taken into the remainder would stay there through later additions, so such
// amounts must be ignored.
TEST(ScrollSmoothingTest, ZeroAndNonFiniteAmountsChangeNothing) {
    Axis axis{.remaining = -5, .carry = 0};
    ScrollSmoothing::add(axis, 0);
    ScrollSmoothing::add(axis, std::numeric_limits<double>::infinity());
    ScrollSmoothing::add(axis, std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(axis.remaining, -5);
}

// The plain sum of two maximal doubles is infinity, so the remainder has to be held at the largest
// finite value.
TEST(ScrollSmoothingTest, AnOverflowingSumStaysFinite) {
    Axis axis{.remaining = std::numeric_limits<double>::max(), .carry = 0};
    ScrollSmoothing::add(axis, std::numeric_limits<double>::max());
    EXPECT_EQ(axis.remaining, std::numeric_limits<double>::max());
}

struct ClampRow {
    const char* name;
    double distance;
    std::int32_t step;
};

class ClampedSteps : public ::testing::TestWithParam<ClampRow> {};

// Of 1e10, the first drain posts 2147483647 and leaves 7852516353 in the carry. The second finds
// no remainder but posts the same maximum again from the carry, so nothing is lost to the limit.
TEST_P(ClampedSteps, StayInTheWheelRangeAndKeepTheRestInTheCarry) {
    Axis axis;
    ScrollSmoothing::add(axis, GetParam().distance);
    // All of it is released at once; what does not fit one posted value waits in the carry.
    EXPECT_EQ(ScrollSmoothing::drain(axis, 1.0), GetParam().step);
    EXPECT_DOUBLE_EQ(axis.carry + GetParam().step, GetParam().distance);
    EXPECT_EQ(ScrollSmoothing::drain(axis, 1.0), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(
    ScrollSmoothingTest, ClampedSteps,
    ::testing::Values(ClampRow{"upward", 1e10, std::numeric_limits<std::int32_t>::max()},
                      ClampRow{"downward", -1e10, std::numeric_limits<std::int32_t>::min()}),
    [](const ::testing::TestParamInfo<ClampRow>& row) { return std::string(row.param.name); });

struct SettledRow {
    const char* name;
    double vertical;
    double horizontal;
    bool settled;
};

class Settled : public ::testing::TestWithParam<SettledRow> {};

TEST_P(Settled, WhenBothRemaindersAreBelowHalfAPixel) {
    EXPECT_EQ(
        ScrollSmoothing::settled({.remaining = GetParam().vertical}, {.remaining = GetParam().horizontal}),
        GetParam().settled);
}

// The limit is strict: 0.49 is settled, 0.5 is not, and the sign does not matter. NaN must count
// as settled so that a motion can end; a plain "magnitude < 0.5" would be false for it.
INSTANTIATE_TEST_SUITE_P(
    ScrollSmoothingTest, Settled,
    ::testing::Values(SettledRow{"idle", 0, 0, true}, SettledRow{"bothSmall", 0.49, -0.49, true},
                      SettledRow{"verticalAtHalf", -0.5, 0, false}, SettledRow{"horizontalLeft", 0, 3, false},
                      SettledRow{"notANumber", std::numeric_limits<double>::quiet_NaN(), 0, true}),
    [](const ::testing::TestParamInfo<SettledRow>& row) { return std::string(row.param.name); });

} // namespace
