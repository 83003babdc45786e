/*
 * Tests the calculations behind the monitor's display: where the details panel goes, which battery
 * symbol, tint and status line are used, the points of a sparkline, the width of a bar and the
 * process columns. Most of them take plain values and return plain values, so the cases are mainly
 * tables of inputs with exact results. Only the tests that read localized text need a TestHost,
 * because the language comes from its store.
 */
#include "modules/monitor/MonitorDisplay.h"

#include "core/Localization.h"
#include "platform/UserDefaults.h"
#include "tests/support/TestHost.h"

#include "tests/modules/monitor/RowName.h"

#include <gtest/gtest.h>

namespace {

// Screens in screen space (bottom-left origin, y up), each with a 25-point menu bar on top.
Screen screen(double x, double y, double w, double h, std::uint32_t id) {
    // With y pointing up, taking 25 off the height alone lowers the top edge and leaves the origin
    // where it is.
    return {Rect{x, y, w, h}, Rect{x, y, w, h - 25}, 1.0, id};
}

// The item's frame, the wanted panel size and the known screens, with the main screen as the
// fallback when the anchor lies on none of them.
struct PlacementRow {
    const char* name;
    Rect anchor;
    Size content;
    std::vector<Screen> screens;
    std::optional<Screen> main;
    Rect expected;
};

class PanelPlacement : public ::testing::TestWithParam<PlacementRow> {};

TEST_P(PanelPlacement, PlacesThePanelBelowTheItemInsideTheVisibleFrame) {
    const PlacementRow& row = GetParam();
    EXPECT_EQ(MonitorDisplay::panelFrame(row.anchor, row.content, row.screens, row.main), row.expected);
}

// The visible tops used in the rows below follow from these: 875 for the laptop, 956 for the
// second screen (-100 + 1081 - 25) and -25 for the portrait one. The second screen's right edge is
// at 3361.
const Screen laptop = screen(0, 0, 1440, 900, 1);
const Screen rightOfIt = screen(1440, -100, 1921, 1081, 2);
const Screen portraitBelow = screen(-1080, -1920, 1080, 1920, 3);

// The panel is centred on the anchor, then kept 8 from the sides and the bottom. Its top is the
// lower of 6 below the anchor and 2 below the visible top. A panel that is too tall loses height:
// with the top at 870 and the bottom held at 8, 1200 becomes 862.
const PlacementRow placementRows[] = {
    // Centred under the item: x = 700 + 30 - 160; top = 876 - 6.
    {"CentredUnderTheItem", {700, 876, 60, 24}, {320, 500}, {laptop}, laptop, {570, 370, 320, 500}},
    {"NearTheRightEdgeStaysEightInside",
     {1400, 876, 40, 24},
     {320, 500},
     {laptop},
     laptop,
     {1440 - 320 - 8, 370, 320, 500}},
    {"NearTheLeftEdgeStaysEightInside", {10, 876, 40, 24}, {320, 500}, {laptop}, laptop, {8, 370, 320, 500}},
    {"ExactlyAtTheLeftLimitMovesToIt", {8, 876, 320, 24}, {320, 500}, {laptop}, laptop, {8, 370, 320, 500}},
    {"ContentTallerThanTheSpaceIsCut", {700, 876, 60, 24}, {320, 1200}, {laptop}, laptop, {570, 8, 320, 862}},
    {"AnchorAboveTheScreenStartsTwoBelowTheVisibleTop",
     {700, 950, 60, 24},
     {320, 300},
     {laptop},
     laptop,
     {570, 873 - 300, 320, 300}},
    {"SecondScreenByTheAnchorCentre",
     {3000, 956, 40, 24},
     {320, 400},
     {laptop, rightOfIt},
     laptop,
     {3020 - 160, 550, 320, 400}},
    {"SecondScreenRightEdge",
     {3340, 956, 20, 24},
     {320, 400},
     {laptop, rightOfIt},
     laptop,
     {1440 + 1921 - 320 - 8, 550, 320, 400}},
    {"PortraitScreenWithNegativeOrigin",
     {-600, -30, 40, 24},
     {320, 400},
     {laptop, portraitBelow},
     laptop,
     {-740, -436, 320, 400}},
    {"AnchorOnNoScreenUsesTheMainScreen",
     {5000, 5000, 40, 24},
     {320, 400},
     {laptop, rightOfIt},
     rightOfIt,
     {1440 + 1921 - 320 - 8, 956 - 2 - 400, 320, 400}},
    {"NoMainScreenUsesTheFirst",
     {5000, 5000, 40, 24},
     {320, 400},
     {laptop, rightOfIt},
     std::nullopt,
     {1440 - 320 - 8, 873 - 400, 320, 400}},
    // The centre x = 1440 is the first column of the second screen, not the last of the first.
    {"TheLeftEdgeOfAFrameBelongsToIt",
     {1420, 500, 40, 24},
     {320, 400},
     {laptop, rightOfIt},
     laptop,
     {1440 + 8, 94, 320, 400}},
};
INSTANTIATE_TEST_SUITE_P(Rows, PanelPlacement, ::testing::ValuesIn(placementRows), RowName{});

// Sweeps an anchor across each screen with panels of three heights and checks only the margins, so
// positions that the table does not list are covered too.
TEST(PanelPlacementInvariant, AlwaysInsideTheVisibleFrameSidesAndAboveItsBottom) {
    const std::vector<Screen> screens{laptop, rightOfIt, portraitBelow};
    for (const Screen& on : screens) {
        const Rect visible = on.visibleFrame;
        // 0.0625 is exact in binary, so the sum reaches 1.0 without drift and the rightmost
        // position is tested as well.
        for (double fx = 0; fx <= 1.0; fx += 0.0625) {
            // The anchor sits in the menu bar strip, just above the visible frame; subtracting its
            // own width of 30 keeps it on the screen at fx = 1.
            const Rect anchor{visible.minX() + fx * (visible.width - 30), visible.maxY() + 1, 30, 22};
            for (double height : {100.0, 700.0, 5000.0}) {
                const Rect frame = MonitorDisplay::panelFrame(anchor, {320, height}, screens, laptop);
                // Adds the screen, position and height to a failure message, which would otherwise
                // not tell which pass of the loops failed.
                SCOPED_TRACE(testing::Message()
                             << "screen " << on.displayID << " fx " << fx << " h " << height);
                EXPECT_GE(frame.minX(), visible.minX() + 8);
                EXPECT_LE(frame.maxX(), visible.maxX() - 8);
                EXPECT_GE(frame.minY(), visible.minY() + 8);
                EXPECT_LE(frame.maxY(), visible.maxY() - 2);
            }
        }
    }
}

struct BatteryIconRow {
    int level;
    const char* symbol;
};

class BatteryIcon : public ::testing::TestWithParam<BatteryIconRow> {};

// The limits belong to the higher step: 14 gives battery.0 and 15 gives battery.25.
TEST_P(BatteryIcon, StepsAt15_40_65And90) {
    EXPECT_EQ(MonitorDisplay::batterySymbol({GetParam().level, false, false, {}}),
              QString::fromLatin1(GetParam().symbol));
    // While charging the bolt wins at any level.
    EXPECT_EQ(MonitorDisplay::batterySymbol({GetParam().level, true, true, {}}),
              QStringLiteral("battery.100.bolt"));
}

// Holds the level on both sides of each limit, plus the two ends of the range.
const BatteryIconRow batteryIconRows[] = {
    {14, "battery.0"},  {15, "battery.25"}, {39, "battery.25"},  {40, "battery.50"}, {64, "battery.50"},
    {65, "battery.75"}, {89, "battery.75"}, {90, "battery.100"}, {0, "battery.0"},   {100, "battery.100"},
};
INSTANTIATE_TEST_SUITE_P(Levels, BatteryIcon, ::testing::ValuesIn(batteryIconRows),
                         [](const ::testing::TestParamInfo<BatteryIconRow>& row) {
                             // The level is the only part of the name that changes, so no level
                             // may appear twice in the table.
                             return "Level" + std::to_string(row.param.level);
                         });

TEST(BatteryTint, TwentyIsRedTwentyOneIsGreen) {
    EXPECT_EQ(MonitorDisplay::batteryTint(20), MonitorDisplay::BatteryTint::red);
    EXPECT_EQ(MonitorDisplay::batteryTint(21), MonitorDisplay::BatteryTint::green);
    EXPECT_EQ(MonitorDisplay::batteryTint(0), MonitorDisplay::BatteryTint::red);
    EXPECT_EQ(MonitorDisplay::batteryTint(100), MonitorDisplay::BatteryTint::green);
}

// The battery values are the level, whether it is charging, whether the adapter is connected, and
// the minutes, which may be missing.
struct StatusLineRow {
    const char* name;
    const char* language;
    BatteryInfo battery;
    const char* expected;
};

class BatteryStatusLine : public ::testing::TestWithParam<StatusLineRow> {
protected:
    TestHost host;
};

// Charging is named before the adapter, although both flags are set in those rows; the adapter is
// named only when the battery is not charging.
TEST_P(BatteryStatusLine, ReadsChargingAdapterAndTimeLeft) {
    host.defaults->setValue(Lang::key, QString::fromLatin1(GetParam().language));
    EXPECT_EQ(MonitorDisplay::batteryStatusLine(GetParam().battery).toStdString(),
              std::string(GetParam().expected));
}

// Minutes are split into hours and minutes: 135 gives 2 and 15. The hours stay even when they are
// zero, as 59 shows, and without a time the line ends after the state.
const StatusLineRow statusLineRows[] = {
    {"ChargingWithTime", "ru", {85, true, true, 135}, "Заряжается · до полной 2 ч 15 мин"},
    {"ChargingWithoutTime", "ru", {85, true, true, {}}, "Заряжается"},
    {"OnAdapter", "ru", {100, false, true, {}}, "От сети"},
    {"OnBatteryWithTime", "ru", {40, false, false, 65}, "От батареи · осталось 1 ч 5 мин"},
    {"OnBatteryEnglish", "en", {40, false, false, 59}, "On battery · 0 h 59 min left"},
    {"ChargingEnglish", "en", {40, true, true, 120}, "Charging · full in 2 h 0 min"},
    {"OnAdapterPolish", "pl", {100, false, true, {}}, "Zasilanie z sieci"},
};
INSTANTIATE_TEST_SUITE_P(Rows, BatteryStatusLine, ::testing::ValuesIn(statusLineRows), RowName{});

// Points are spaced by the width divided by the count minus one, so a single value has no spacing
// and gives no line.
TEST(Sparkline, FewerThanTwoValuesDrawOnlyTheBackground) {
    EXPECT_TRUE(MonitorDisplay::sparklinePoints({}, 1.0, 200, 34).empty());
    EXPECT_TRUE(MonitorDisplay::sparklinePoints({0.5}, 1.0, 200, 34).empty());
}

// Here y grows downwards, so larger values get smaller y: 0.25 of a height of 40 lies at 40 - 10 =
// 30.
TEST(Sparkline, TwoValuesSpanTheWholeWidth) {
    const auto points = MonitorDisplay::sparklinePoints({0.25, 0.75}, 1.0, 200, 40);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (Point{0, 30}));
    EXPECT_EQ(points[1], (Point{200, 10}));
}

// With a fixed scale of 1.0, three equal values of 0.1 stay near the bottom instead of being
// stretched to the top. 2.0 is limited to the scale, so its y is 0 and not negative.
TEST(Sparkline, AFixedScaleKeepsLowLoadLowAndValuesAboveItSitAtTheTop) {
    const auto low = MonitorDisplay::sparklinePoints({0.1, 0.1, 0.1}, 1.0, 100, 34);
    EXPECT_DOUBLE_EQ(low[1].x, 50);
    EXPECT_DOUBLE_EQ(low[1].y, 34 * 0.9);
    const auto over = MonitorDisplay::sparklinePoints({2.0, 0.5}, 1.0, 100, 34);
    EXPECT_DOUBLE_EQ(over[0].y, 0);
}

// The largest value, 4000, becomes the scale, so 1000 is a quarter of the height and lies at 28 *
// 0.75 = 21.
TEST(Sparkline, WithoutAScaleTheLargestValueReachesTheTop) {
    const auto points = MonitorDisplay::sparklinePoints({1000, 4000, 2000}, std::nullopt, 100, 28);
    EXPECT_DOUBLE_EQ(points[1].y, 0);
    EXPECT_DOUBLE_EQ(points[0].y, 28 * 0.75);
    // All zero: the scale floor keeps the line at the bottom instead of dividing by zero.
    const auto zeros = MonitorDisplay::sparklinePoints({0, 0}, std::nullopt, 100, 28);
    EXPECT_DOUBLE_EQ(zeros[0].y, 28);
}

// The stub is a minimum width: 1 % of 288 is 2.88 and is raised to 4, and so are zero and negative
// fractions. Fractions above one stop at the full width.
TEST(BarFill, ClampedFractionWithAFourPointStub) {
    EXPECT_DOUBLE_EQ(MonitorDisplay::barFillWidth(288, 0.5), 144);
    EXPECT_DOUBLE_EQ(MonitorDisplay::barFillWidth(288, 0), 4);
    EXPECT_DOUBLE_EQ(MonitorDisplay::barFillWidth(288, -1), 4);
    EXPECT_DOUBLE_EQ(MonitorDisplay::barFillWidth(288, 0.01), 4);
    EXPECT_DOUBLE_EQ(MonitorDisplay::barFillWidth(288, 1.7), 288);
}

// The processor column takes a percentage and not a fraction, and may pass 100. Memory is given in
// megabytes and stays in that unit: 1536.4 reads 1536 MB and is not turned into gigabytes.
TEST(ProcessColumns, PercentAndLocalizedMegabytes) {
    TestHost host;
    EXPECT_EQ(MonitorDisplay::processCpuText(12.4), QStringLiteral("12%"));
    EXPECT_EQ(MonitorDisplay::processCpuText(150.0), QStringLiteral("150%"));
    EXPECT_EQ(MonitorDisplay::processMemoryText(20.0), QStringLiteral("20 МБ"));
    // Changed between two calls, so the text must follow the language at the time of the call.
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    EXPECT_EQ(MonitorDisplay::processMemoryText(1536.4), QStringLiteral("1536 MB"));
}

} // namespace
