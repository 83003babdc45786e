/*
 * Checks the two stages by which battery information is read. First, Linux power supply attributes
 * become a list of descriptions with keys such as Type and Max Capacity; then
 * PowerSources::readBattery takes the first usable internal battery from such a list. One table
 * feeds hand-built descriptions to the second stage, and another runs both stages over recorded
 * trees. The last tests look at the descriptions themselves, including the times worked out from
 * energy or charge counters.
 */
#include "modules/monitor/PowerSources.h"
#include "platform/linux/LinuxHostStatistics.h"

#include "tests/modules/monitor/RowName.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Sources = std::vector<std::optional<PowerSourceDescription>>;

// The least a description needs to be accepted: the type and both capacities as qint64. With
// nothing else set, the result is not charging, not on the adapter and without a time.
PowerSourceDescription battery(qint64 current, qint64 maximum) {
    return {{QStringLiteral("Type"), QStringLiteral("InternalBattery")},
            {QStringLiteral("Current Capacity"), current},
            {QStringLiteral("Max Capacity"), maximum}};
}

// Works on its own copy and returns it, so calls can be nested. insert replaces a value already
// present, which lets a row override what battery() has set.
PowerSourceDescription with(PowerSourceDescription description, const char* key, QVariant value) {
    description.insert(QString::fromLatin1(key), std::move(value));
    return description;
}

struct BatteryRow {
    const char* name;
    // An empty optional outside means that there is no power source information at all, which
    // differs from an empty list; an empty optional inside the list is a source without a
    // description.
    std::optional<Sources> sources;
    // The fields are level in percent, charging, on the adapter, and minutes left, which stay
    // empty when unknown. No value at all means that no usable battery was found.
    std::optional<BatteryInfo> expected;
};

class ReadBattery : public ::testing::TestWithParam<BatteryRow> {};

// The charging flag selects the time: Time to Full Charge when it is set, Time to Empty otherwise,
// even if the other one is present. In the charging row 135 is therefore taken and 400 ignored. A
// Time to Empty of zero or -1 leaves the minutes empty.
TEST_P(ReadBattery, ReadsTheFirstUsableInternalBattery) {
    EXPECT_EQ(PowerSources::readBattery(GetParam().sources), GetParam().expected);
}

// The level is current * 100 / maximum, cut off and not rounded: 2 * 100 / 3 gives 66. Both
// capacities at the largest qint64 must still give 100, although the product by itself would not
// fit in 64 bits, and a level too large for an int is held at its maximum. A source that is not
// accepted does not end the search: with a maximum of 0 in the first entry, the second one's 40
// wins, and the 70 after it is not used.
const BatteryRow batteryRows[] = {
    {"NoPowerSourceInfo", std::nullopt, std::nullopt},
    {"NoBatteryAtAll", Sources{}, std::nullopt},
    {"LevelIsCurrentTimesHundredOverMaximum", Sources{battery(4500, 5000)},
     BatteryInfo{90, false, false, {}}},
    {"LevelIsTruncated", Sources{battery(2, 3)}, BatteryInfo{66, false, false, {}}},
    {"MaxCapacityZeroRejected", Sources{battery(10, 0)}, std::nullopt},
    {"CapacitiesAtTheLimitsKeepTheirRatio",
     Sources{battery(std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max())},
     BatteryInfo{100, false, false, {}}},
    {"ALevelBeyondAnIntIsKeptToOne", Sources{battery(std::numeric_limits<qint64>::max() / 100, 1)},
     BatteryInfo{std::numeric_limits<int>::max(), false, false, {}}},
    {"MaxCapacityNegativeRejected", Sources{battery(10, -5)}, std::nullopt},
    {"CurrentNotAnIntegerRejected", Sources{with(battery(0, 100), "Current Capacity", QStringLiteral("50"))},
     std::nullopt},
    {"MaximumAsDoubleRejected", Sources{with(battery(50, 0), "Max Capacity", 100.0)}, std::nullopt},
    {"OtherTypeRejected", Sources{with(battery(50, 100), "Type", QStringLiteral("UPS"))}, std::nullopt},
    {"TypeComparedExactly", Sources{with(battery(50, 100), "Type", QStringLiteral("internalbattery"))},
     std::nullopt},
    {"SourceWithoutDescriptionSkipped", Sources{std::nullopt, battery(30, 100)},
     BatteryInfo{30, false, false, {}}},
    {"FirstAcceptedWins", Sources{battery(10, 0), battery(40, 100), battery(70, 100)},
     BatteryInfo{40, false, false, {}}},
    {"ChargingUsesTimeToFull",
     Sources{with(with(with(battery(85, 100), "Is Charging", true), "Time to Full Charge", qint64(135)),
                  "Time to Empty", qint64(400))},
     BatteryInfo{85, true, false, 135}},
    {"DischargingUsesTimeToEmpty",
     Sources{with(with(battery(85, 100), "Time to Empty", qint64(95)), "Time to Full Charge", qint64(5))},
     BatteryInfo{85, false, false, 95}},
    {"TimeToEmptyMinusOneIsUnknown", Sources{with(battery(85, 100), "Time to Empty", qint64(-1))},
     BatteryInfo{85, false, false, {}}},
    {"TimeToEmptyZeroIsUnknown", Sources{with(battery(85, 100), "Time to Empty", qint64(0))},
     BatteryInfo{85, false, false, {}}},
    {"ChargingFlagMustBeABool", Sources{with(battery(85, 100), "Is Charging", qint64(1))},
     BatteryInfo{85, false, false, {}}},
    {"OnAdapter", Sources{with(battery(85, 100), "Power Source State", QStringLiteral("AC Power"))},
     BatteryInfo{85, false, true, {}}},
    {"OnBatteryPower", Sources{with(battery(85, 100), "Power Source State", QStringLiteral("Battery Power"))},
     BatteryInfo{85, false, false, {}}},
};
// The last argument generates the test names, which GoogleTest requires to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Rows, ReadBattery, ::testing::ValuesIn(batteryRows), RowName{});

// The Linux source over recorded /sys/class/power_supply trees, read by the same logic.
struct SupplyTreeRow {
    const char* name;
    // A folder below the fixtures, used as the root of /sys. One that does not exist is a valid
    // case and must give no battery.
    const char* tree;
    std::optional<BatteryInfo> expected;
};

class PowerSupplyTree : public ::testing::TestWithParam<SupplyTreeRow> {};

TEST_P(PowerSupplyTree, GivesTheBatteryTheLogicReads) {
    LinuxHostStatistics::Options options;
    options.procRoot = QStringLiteral(MONITOR_FIXTURES "/proc");
    // The macro is a string literal and is joined with the slash at compile time; the tree's name
    // is known only at run time and has to be appended.
    options.sysRoot = QStringLiteral(MONITOR_FIXTURES "/") + QString::fromLatin1(GetParam().tree);
    LinuxHostStatistics host(options);
    EXPECT_EQ(PowerSources::readBattery(host.powerSources()), GetParam().expected);
}

// Times come out in minutes: 45 / 20 is 2.25 hours, so 135, and 8100 / 60 is 135 as well.
const SupplyTreeRow supplyTreeRows[] = {
    // 90 % by the kernel; 45 Wh left at 20 W is 135 minutes; the adapter is offline.
    {"LaptopOnBattery", "sys-laptop", BatteryInfo{90, false, false, 135}},
    // Charge figures 4.5 of 5 Ah; the kernel's own estimate of 8100 s to full.
    {"ChargingOnAdapter", "sys-charging", BatteryInfo{90, true, true, 135}},
    // Energy figures only, no adapter folder: a full battery means the adapter is in.
    {"FullWithoutAdapterFolder", "sys-energy", BatteryInfo{100, false, true, {}}},
    {"DesktopWithoutBattery", "sys-desktop", std::nullopt},
    {"NoPowerSupplyClass", "no-such-tree", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Rows, PowerSupplyTree, ::testing::ValuesIn(supplyTreeRows), RowName{});

TEST(PowerSupplyTreeDescriptions, DeviceBatteriesAreAccessoriesAndAdaptersAreNoSources) {
    LinuxHostStatistics::Options options;
    options.procRoot = QStringLiteral(MONITOR_FIXTURES "/proc");
    options.sysRoot = QStringLiteral(MONITOR_FIXTURES "/sys-laptop");
    LinuxHostStatistics host(options);
    const auto sources = host.powerSources();
    ASSERT_TRUE(sources);
    // The adapter gets no entry of its own; its state appears only as the Power Source State of
    // the battery.
    ASSERT_EQ(sources->size(), 2u);
    const PowerSourceDescription& internal = *sources->at(0);
    EXPECT_EQ(internal.value(QStringLiteral("Type")).toString(), QStringLiteral("InternalBattery"));
    EXPECT_EQ(internal.value(QStringLiteral("Power Source State")).toString(),
              QStringLiteral("Battery Power"));
    // -1 marks a time that is not known, here because the battery is discharging.
    EXPECT_EQ(internal.value(QStringLiteral("Time to Full Charge")).toLongLong(), -1);
    // A type other than InternalBattery is what keeps a device's battery from being read as the
    // computer's own.
    EXPECT_EQ(sources->at(1)->value(QStringLiteral("Type")).toString(), QStringLiteral("Accessory"));
}

TEST(PowerSupplyFormats, AnEmptyBatterySlotHasNoCapacities) {
    const auto sources = ProcFormats::powerSources(
        {{"BAT0", {{"type", "Battery"}, {"present", "0"}, {"capacity", "0"}, {"status", "Unknown"}}}});
    ASSERT_EQ(sources.size(), 1u);
    // The slot stays in the list, but with present at 0 its capacity of 0 is not passed on.
    // Otherwise an empty slot could be read as a battery at 0 %.
    EXPECT_FALSE(sources[0]->contains(QStringLiteral("Current Capacity")));
    EXPECT_FALSE(PowerSources::readBattery(sources));
}

TEST(PowerSupplyFormats, TimesFromChargeAndCurrent) {
    const auto sources = ProcFormats::powerSources({{"BAT0",
                                                     {{"type", "Battery"},
                                                      {"status", "Discharging"},
                                                      {"charge_now", "3000000"},
                                                      {"charge_full", "6000000"},
                                                      {"current_now", "1500000"}}},
                                                    {"BAT1",
                                                     {{"type", "Battery"},
                                                      {"status", "Charging"},
                                                      {"charge_now", "3000000"},
                                                      {"charge_full", "6000000"},
                                                      {"current_now", "2000000"}}}});
    ASSERT_EQ(sources.size(), 2u);
    // Discharging goes by what is left: 3000000 / 1500000 is 2 hours, so 120 minutes.
    EXPECT_EQ(sources[0]->value(QStringLiteral("Time to Empty")).toLongLong(), 120);
    // Charging goes by what is missing: (6000000 - 3000000) / 2000000 is 1.5 hours, so 90 minutes.
    EXPECT_EQ(sources[1]->value(QStringLiteral("Time to Full Charge")).toLongLong(), 90);
    // Without a mains supply, charging means the adapter is in and discharging means it is not.
    EXPECT_EQ(sources[0]->value(QStringLiteral("Power Source State")).toString(),
              QStringLiteral("Battery Power"));
    EXPECT_EQ(sources[1]->value(QStringLiteral("Power Source State")).toString(), QStringLiteral("AC Power"));
}

TEST(PowerSupplyFormats, CountersNoBatteryHasGiveUnknownTimes) {
    struct Row {
        const char* name;
        const char* status;
        const char* now;
        const char* full;
        const char* power;
    };
    // In the first row full minus now does not fit in 64 bits. In the second the difference fits,
    // but sixty times it does not, and the third has the same excess in the energy left.
    const Row rows[] = {
        {"difference beyond 64 bits", "Charging", "-9223372036854775807", "9223372036854775807", "1"},
        {"more minutes than fit", "Charging", "0", "9223372036854775807", "1"},
        {"discharging for ages", "Discharging", "9223372036854775807", "9223372036854775807", "1"},
    };
    for (const Row& row : rows) {
        const auto sources = ProcFormats::powerSources({{"BAT0",
                                                         {{"type", "Battery"},
                                                          {"status", row.status},
                                                          {"energy_now", row.now},
                                                          {"energy_full", row.full},
                                                          {"power_now", row.power}}}});
        ASSERT_EQ(sources.size(), 1u) << row.name;
        // Both times are checked for each row, so neither the one that applies nor the other may
        // carry an overflowed number.
        EXPECT_EQ(sources[0]->value(QStringLiteral("Time to Full Charge")).toLongLong(), -1) << row.name;
        EXPECT_EQ(sources[0]->value(QStringLiteral("Time to Empty")).toLongLong(), -1) << row.name;
    }
}

} // namespace
