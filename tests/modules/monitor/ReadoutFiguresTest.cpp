/*
 * Checks how ReadoutFigures shortens rates and fractions to a few digits with a unit, and how it
 * builds the status figures from them. The rate table sits on the borders where rounding changes
 * the digits or the unit. The later tests pass Inputs together with caption strings and compare
 * complete figures, including tint and mark.
 */
#include "modules/monitor/ReadoutFigures.h"

#include "tests/modules/monitor/RowName.h"

#include <gtest/gtest.h>

namespace {

struct RateCase {
    const char* name;
    double bytesPerSecond;
    const char* digits;
    const char* unit;
};

class CompactRateTest : public ::testing::TestWithParam<RateCase> {};

// Digits and unit are compared separately, so a row fails as well when the number is right but the
// unit has not switched.
TEST_P(CompactRateTest, FitsInThreeDigitsAndAUnit) {
    const ReadoutFigures::Compact compact = ReadoutFigures::rate(GetParam().bytesPerSecond);
    EXPECT_EQ(compact.digits, QString::fromUtf8(GetParam().digits));
    EXPECT_EQ(compact.unit, QString::fromUtf8(GetParam().unit));
}

// Units step by 1024, while the switch to the next unit depends on the rounded digits.
constexpr double K = 1024;
constexpr double M = 1024 * K;

// The unit changes as soon as rounding would need a third digit in K or a fourth in M. 99.4 K
// still reads 99, but 99.5 K would round to 100 and is shown as 99.5 / 1024 = 0.097, so 0.1 M. In
// the same way 9.95 M loses its decimal and becomes 10, and 999.5 M becomes 0.976 G, shown as 1.0.
INSTANTIATE_TEST_SUITE_P(
    Rates, CompactRateTest,
    ::testing::Values(RateCase{"idle", 0, "0", "K"}, RateCase{"negativeIsIdle", -5, "0", "K"},
                      RateCase{"halfKRoundsUp", 0.5 * K, "1", "K"}, RateCase{"twelveK", 12 * K, "12", "K"},
                      RateCase{"justBelowHundredK", 99.4 * K, "99", "K"},
                      RateCase{"hundredKIsATenthOfM", 99.5 * K, "0.1", "M"},
                      RateCase{"halfM", 512 * K, "0.5", "M"}, RateCase{"oneAndAHalfM", 1.5 * M, "1.5", "M"},
                      RateCase{"justBelowTenM", 9.94 * M, "9.9", "M"}, RateCase{"tenM", 9.95 * M, "10", "M"},
                      RateCase{"bigM", 999 * M, "999", "M"}, RateCase{"thousandMIsG", 999.5 * M, "1.0", "G"},
                      RateCase{"twelveG", 12 * 1024 * M, "12", "G"}),
    RowName());

TEST(ReadoutFiguresTest, PercentagesRoundHalvesAwayFromZero) {
    // 0.125 is exact in binary, so this is a true half: 12.5 becomes 13, where rounding to even
    // would give 12.
    EXPECT_EQ(ReadoutFigures::percent(0.125), (ReadoutFigures::Compact{"13", "%"}));
    EXPECT_EQ(ReadoutFigures::percent(0.004), (ReadoutFigures::Compact{"0", "%"}));
    EXPECT_EQ(ReadoutFigures::percent(1.0), (ReadoutFigures::Compact{"100", "%"}));
}

TEST(ReadoutFiguresTest, OneFigurePerShownPartTheNetworkGivingTwo) {
    ReadoutFigures::Inputs inputs;
    inputs.cpuFraction = 0.12;
    inputs.memFraction = 0.456;
    inputs.netIn = 12 * K;
    inputs.netOut = 3 * K;
    const QStringList captions{QStringLiteral("CPU 12%"), QStringLiteral("RAM 46%"),
                               QStringLiteral("↓12K ↑3K")};
    const std::vector<StatusFigure> figures = ReadoutFigures::figures(inputs, captions);
    // Three captions give four figures, since the network caption is split into its down and up
    // halves, each kept with its own figure.
    ASSERT_EQ(figures.size(), 4u);
    EXPECT_EQ(figures[0], (StatusFigure{"12", "%", "blue", StatusFigure::Mark::bar, "CPU 12%"}));
    EXPECT_EQ(figures[1], (StatusFigure{"46", "%", "purple", StatusFigure::Mark::bar, "RAM 46%"}));
    EXPECT_EQ(figures[2], (StatusFigure{"12", "K", "green", StatusFigure::Mark::down, "↓12K"}));
    EXPECT_EQ(figures[3], (StatusFigure{"3", "K", "orange", StatusFigure::Mark::up, "↑3K"}));
}

TEST(ReadoutFiguresTest, TheBatteryShowsOnlyWhenPresentAndSwitchedOn) {
    // The first three parts are switched off and the last is on. With no battery information even
    // that one gives no figure.
    ReadoutFigures::Inputs inputs{false, false, false, true};
    EXPECT_TRUE(ReadoutFigures::figures(inputs, {}).empty());
    inputs.batteryInfo = BatteryInfo{85, true, true, std::nullopt};
    // Here the bolt takes the place of the percent sign as the unit, and the caption is passed
    // through unchanged.
    EXPECT_EQ(ReadoutFigures::figures(inputs, {QStringLiteral("⚡︎85%")}),
              (std::vector<StatusFigure>{{"85", "⚡", "green", StatusFigure::Mark::bar, "⚡︎85%"}}));
    // With both flags off the percent sign returns, and a level of 20 is tinted red.
    inputs.batteryInfo = BatteryInfo{20, false, false, std::nullopt};
    const std::vector<StatusFigure> low = ReadoutFigures::figures(inputs, {QStringLiteral("20%")});
    ASSERT_EQ(low.size(), 1u);
    EXPECT_EQ(low[0].unit, QStringLiteral("%"));
    EXPECT_EQ(low[0].tint, QStringLiteral("red"));
}

} // namespace
