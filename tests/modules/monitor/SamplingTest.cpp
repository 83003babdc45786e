/*
 * Checks the arithmetic that turns raw counters into shares, rates and sizes, and then
 * MonitorModel, which applies it on every sample. The Sampling tests call pure functions with
 * small numbers. The model tests change the fields of a simulated host, advance a virtual clock
 * and call sample(). CPU and network figures need two passes, because the first one only stores
 * the baseline, while memory, disk and battery are measured at once. Process listings take a
 * separate path: refreshProcesses queues the work and runPending carries it out.
 */
#include "modules/monitor/Sampling.h"
#include "modules/monitor/MonitorModel.h"
#include "platform/VirtualScheduler.h"
#include "sim/SimHostStatistics.h"
#include "tests/support/TestHost.h"

#include "tests/modules/monitor/RowName.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// Builds a link-level entry that is up unless other flags are given. The counters are 32 bits
// wide, as the totals test relies on.
InterfaceEntry link(const char* name, std::uint32_t in, std::uint32_t out,
                    unsigned flags = InterfaceEntry::upFlag) {
    return {name, flags, InterfaceEntry::linkLevelFamily, InterfaceEntry::Data{in, out}};
}

TEST(SamplingCpu, TickDeltasGiveTheShares) {
    // The order is user, system, idle, nice. The differences 30, 10, 50 and 10 add up to 100
    // ticks, and nice counts as user time: (30 + 10) / 100 = 0.4.
    const auto shares = Sampling::cpuShares({100, 100, 100, 100}, {130, 110, 150, 110});
    ASSERT_TRUE(shares);
    EXPECT_DOUBLE_EQ(shares->user, 0.4);
    EXPECT_DOUBLE_EQ(shares->system, 0.1);
    EXPECT_DOUBLE_EQ(shares->total, 0.5);
}

TEST(SamplingCpu, CounterBelowItsBaselineContributesNothing) {
    // The system counter went back: only user 30 and idle 30 count.
    const auto shares = Sampling::cpuShares({100, 500, 100, 100}, {130, 10, 130, 100});
    ASSERT_TRUE(shares);
    EXPECT_DOUBLE_EQ(shares->user, 0.5);
    EXPECT_DOUBLE_EQ(shares->system, 0.0);
    // A counter that went back gives 0. Plain unsigned subtraction would wrap to a huge number
    // instead.
    EXPECT_EQ(Sampling::counterDelta(5, 9), 0u);
    EXPECT_EQ(Sampling::counterDelta(9, 5), 4u);
}

TEST(SamplingCpu, NoTicksGiveNoFigure) {
    // With no tick in the sum there is nothing to divide by, so no shares are returned. The next
    // line gets there with every counter going back.
    EXPECT_FALSE(Sampling::cpuShares({7, 8, 9, 10}, {7, 8, 9, 10}));
    EXPECT_FALSE(Sampling::cpuShares({7, 8, 9, 10}, {1, 2, 3, 4}));
}

TEST(SamplingHistory, TheSixtyFirstValueDropsTheOldest) {
    QList<double> history;
    // The values 0 to 59 just fill the history, so the front value shows exactly which entry is
    // dropped next.
    for (int i = 0; i < 60; ++i)
        Sampling::appendToHistory(history, i);
    ASSERT_EQ(history.size(), 60);
    EXPECT_EQ(history.front(), 0);
    Sampling::appendToHistory(history, 60);
    ASSERT_EQ(history.size(), 60);
    EXPECT_EQ(history.front(), 1);
    EXPECT_EQ(history.back(), 60);
}

TEST(SamplingMemory, PagesBecomeBytesAndPurgeableAboveInternalGivesNoAppMemory) {
    // The order is internal, purgeable, wired, compressed. Application memory is 1000 - 200 = 800
    // pages, and used memory adds the rest: 800 + 300 + 50 = 1150.
    const auto figures = Sampling::memoryFigures({1000, 200, 300, 50}, 4096);
    EXPECT_EQ(figures.app, 800u * 4096);
    EXPECT_EQ(figures.wired, 300u * 4096);
    EXPECT_EQ(figures.compressed, 50u * 4096);
    EXPECT_EQ(figures.used, 1150u * 4096);
    EXPECT_EQ(Sampling::memoryFigures({200, 200, 1, 0}, 4096).app, 0u);
    EXPECT_EQ(Sampling::memoryFigures({200, 900, 1, 0}, 4096).app, 0u);
    // The application part stops at 0 instead of wrapping below it, which leaves the single wired
    // page as used memory.
    EXPECT_EQ(Sampling::memoryFigures({200, 900, 1, 0}, 4096).used, 4096u);
}

struct InterfaceRow {
    const char* name;
    InterfaceEntry entry;
    bool counted;
};

class InterfaceFilter : public ::testing::TestWithParam<InterfaceRow> {};

TEST_P(InterfaceFilter, CountsOnlyPhysicalInterfacesThatAreUp) {
    EXPECT_EQ(Sampling::isCountedInterface(GetParam().entry), GetParam().counted);
}

// An entry has to pass several tests: an accepted name, the up flag, the link-level family and
// counters. The last rows reuse the accepted name en0 but have another family, no family or no
// counters, so the name can't be what rejects them.
const InterfaceRow interfaceRows[] = {
    {"MacEthernet", link("en0", 1, 1), true},
    {"MacMobileData", link("pdp_ip0", 1, 1), true},
    {"LinuxPredictableEthernet", link("enp3s0", 1, 1), true},
    {"LinuxEthernet", link("eth0", 1, 1), true},
    {"LinuxWifi", link("wlp2s0", 1, 1), true},
    {"LinuxWwan", link("wwan0", 1, 1), true},
    {"Loopback", link("lo0", 1, 1), false},
    {"LinuxLoopback", link("lo", 1, 1), false},
    {"Tunnel", link("utun3", 1, 1), false},
    {"LinuxTunnel", link("tun0", 1, 1), false},
    {"WireGuard", link("wg0", 1, 1), false},
    {"Bridge", link("br-5f2a", 1, 1), false},
    {"DockerBridge", link("docker0", 1, 1), false},
    {"Veth", link("veth12ab", 1, 1), false},
    {"PeerToPeer", link("awdl0", 1, 1), false},
    {"EthernetDown", link("en1", 1, 1, 0), false},
    {"NotLinkLevel", {"en0", 1, 2, InterfaceEntry::Data{1, 1}}, false},
    {"NoAddress", {"en0", 1, std::nullopt, InterfaceEntry::Data{1, 1}}, false},
    {"NoData", {"en0", 1, InterfaceEntry::linkLevelFamily, std::nullopt}, false},
};
INSTANTIATE_TEST_SUITE_P(Rows, InterfaceFilter, ::testing::ValuesIn(interfaceRows), RowName{});

TEST(SamplingNetwork, TotalsSumOnlyCountedEntries) {
    const auto totals = Sampling::interfaceTotals({link("en0", 1000, 200), link("lo0", 999999, 999999),
                                                   link("wlan0", 4294967295u, 5), link("en1", 7, 7, 0)});
    // The second addend is the largest 32-bit value, so the sum is right only when the total is
    // kept in 64 bits. Loopback and the interface that is down add nothing.
    EXPECT_EQ(totals.in, std::uint64_t{1000} + 4294967295u);
    EXPECT_EQ(totals.out, 205u);
}

TEST(SamplingNetwork, RatesOverElapsedTimeAndWrappedCountersGiveZero) {
    // Incoming is (3000 - 1000) / 2 s = 1000 bytes a second. Outgoing fell from 5000 to 4000,
    // which reads as 0 and not as a negative rate.
    const auto rates = Sampling::netRates({1000, 5000}, {3000, 4000}, 2.0);
    ASSERT_TRUE(rates);
    EXPECT_DOUBLE_EQ(rates->in, 1000.0);
    EXPECT_DOUBLE_EQ(rates->out, 0.0);
    // Zero or negative time gives no rates at all, so the caller can tell this from a measured
    // rate of 0.
    EXPECT_FALSE(Sampling::netRates({1, 1}, {2, 2}, 0.0));
    EXPECT_FALSE(Sampling::netRates({1, 1}, {2, 2}, -1.0));
}

TEST(SamplingDisk, MissingValuesAndFailures) {
    EXPECT_EQ(Sampling::diskFigures(VolumeCapacities{500, 100}).total, 500);
    EXPECT_EQ(Sampling::diskFigures(VolumeCapacities{500, 100}).free, 100);
    // A missing value becomes 0 by itself and leaves the other one intact. Only a failed query
    // zeroes both.
    EXPECT_EQ(Sampling::diskFigures(VolumeCapacities{std::nullopt, 100}).total, 0);
    EXPECT_EQ(Sampling::diskFigures(VolumeCapacities{std::nullopt, 100}).free, 100);
    EXPECT_EQ(Sampling::diskFigures(VolumeCapacities{500, std::nullopt}).free, 0);
    EXPECT_EQ(Sampling::diskFigures(std::nullopt).total, 0);
    EXPECT_EQ(Sampling::diskFigures(std::nullopt).free, 0);
}

// The model over recorded host figures in virtual time.
class MonitorModelTest : public ::testing::Test {
protected:
    // Fills in the host and hands it back, so it can run inside the model's initializer, before
    // the constructor reads the memory size.
    static sim::SimHostStatistics& configured(sim::SimHostStatistics& host) {
        host.memory = 1000 * 4096;
        host.page = 4096;
        host.ticks = CpuLoadInfo{100, 100, 100, 100};
        host.vm = VmStatistics64{300, 100, 50, 25};
        host.interfaces = std::vector<InterfaceEntry>{link("en0", 1000, 500), link("lo0", 1, 1)};
        host.volume = VolumeCapacities{1000, 250};
        return host;
    }

    // Members are built in the order they are declared and destroyed in reverse. The clock and the
    // host must stay above the model, which is created from them.
    TestHost testHost;
    VirtualScheduler clock;
    sim::SimHostStatistics host;
    // Made after the recorded figures are in place, since creation reads the physical memory.
    MonitorModel model{configured(host), clock};
};

TEST_F(MonitorModelTest, CreationReadsPhysicalMemoryAndTakesNoSample) {
    EXPECT_EQ(model.memTotal(), 1000u * 4096);
    // Creation asks for the memory size without starting a pass, so the baselines below are still
    // empty.
    EXPECT_EQ(host.passes(), 0);
    EXPECT_FALSE(model.lastTicks());
    EXPECT_FALSE(model.lastNet());
}

TEST_F(MonitorModelTest, FirstPassSetsBaselinesOnlyAndTheSecondGivesFirstValues) {
    model.sample();
    EXPECT_EQ(model.cpu(), 0);
    EXPECT_EQ(model.cpuUser(), 0);
    EXPECT_EQ(model.cpuSystem(), 0);
    EXPECT_EQ(model.netIn(), 0);
    EXPECT_EQ(model.netOut(), 0);
    EXPECT_TRUE(model.cpuHistory().isEmpty());
    EXPECT_TRUE(model.netHistory().isEmpty());
    ASSERT_TRUE(model.lastTicks());
    ASSERT_TRUE(model.lastNet());
    // Memory, disk and battery are measured from the first pass on.
    EXPECT_EQ(model.memApp(), 200u * 4096);
    // 200 application pages plus 50 wired and 25 compressed make 275 of the 1000 pages, the
    // fraction 0.275 below.
    EXPECT_EQ(model.memUsed(), 275u * 4096);
    EXPECT_DOUBLE_EQ(model.memFraction(), 0.275);
    EXPECT_EQ(model.diskFree(), 250);
    EXPECT_DOUBLE_EQ(model.diskUsedFraction(), 0.75);
    EXPECT_FALSE(model.battery());

    // Two seconds pass, so en0 gives (5000 - 1000) / 2 = 2000 in and (1500 - 500) / 2 = 500 out.
    // The large jump on loopback must not show up.
    clock.advance(2);
    host.ticks = CpuLoadInfo{130, 110, 150, 110};
    host.interfaces = std::vector<InterfaceEntry>{link("en0", 5000, 1500), link("lo0", 900000, 900000)};
    model.sample();
    EXPECT_DOUBLE_EQ(model.cpuUser(), 0.4);
    EXPECT_DOUBLE_EQ(model.cpuSystem(), 0.1);
    EXPECT_DOUBLE_EQ(model.cpu(), 0.5);
    EXPECT_EQ(model.cpuHistory(), QList<double>{0.5});
    EXPECT_DOUBLE_EQ(model.netIn(), 2000.0);
    EXPECT_DOUBLE_EQ(model.netOut(), 500.0);
    // The network history stores one value for both directions, 2000 + 500.
    EXPECT_EQ(model.netHistory(), QList<double>{2500.0});
}

TEST_F(MonitorModelTest, AllZeroDeltasChangeOnlyTheBaseline) {
    model.sample();
    host.ticks = CpuLoadInfo{130, 110, 150, 110};
    model.sample();
    const QList<double> history = model.cpuHistory();
    // Every counter went back (a reset): no tick passed, so nothing but the baseline moves.
    host.ticks = CpuLoadInfo{10, 10, 10, 10};
    model.sample();
    EXPECT_DOUBLE_EQ(model.cpu(), 0.5);
    EXPECT_EQ(model.cpuHistory(), history);
    EXPECT_EQ(*model.lastTicks(), (CpuLoadInfo{10, 10, 10, 10}));
    // Measured from the reset baseline, user and idle gain 10 each, so the share is 0.5 again.
    // Against the old baseline these counters would still be too low and the history would not
    // grow to two values.
    host.ticks = CpuLoadInfo{20, 10, 20, 10};
    model.sample();
    EXPECT_DOUBLE_EQ(model.cpu(), 0.5);
    EXPECT_EQ(model.cpuHistory().size(), 2);
}

TEST_F(MonitorModelTest, FailedQueriesLeaveTheirAreaAndBaselineAlone) {
    model.sample();
    // Empty fields make the simulated host fail these queries while the sample itself goes on.
    host.ticks.reset();
    host.vm.reset();
    host.interfaces.reset();
    host.volume.reset();
    clock.advance(1);
    model.sample();
    EXPECT_EQ(*model.lastTicks(), (CpuLoadInfo{100, 100, 100, 100}));
    // The baseline keeps its old time although the clock moved on, so the next good sample is
    // measured over the whole gap.
    EXPECT_EQ(model.lastNet()->at, 0.0);
    EXPECT_EQ(model.memUsed(), 275u * 4096);
    // A failed disk query is the one failure that zeroes its figures.
    EXPECT_EQ(model.diskTotal(), 0);
    EXPECT_EQ(model.diskFree(), 0);
}

TEST_F(MonitorModelTest, NoElapsedTimeKeepsRatesButMovesTheBaseline) {
    model.sample();
    clock.advance(1);
    host.interfaces = std::vector<InterfaceEntry>{link("en0", 2000, 500)};
    model.sample();
    // The clock is not advanced here. A rate would need a division by zero seconds, so the 1000
    // from the last pass stays, while the stored total moves on to 9000.
    host.interfaces = std::vector<InterfaceEntry>{link("en0", 9000, 500)};
    model.sample();
    EXPECT_DOUBLE_EQ(model.netIn(), 1000.0);
    EXPECT_EQ(model.netHistory().size(), 1);
    EXPECT_EQ(model.lastNet()->in, 9000u);
}

TEST_F(MonitorModelTest, WrappedCounterReportsZeroThenMeasuresFromTheNewTotal) {
    model.sample();
    clock.advance(1);
    // Incoming drops from 1000 to 400 and reads as 0, while outgoing is still measured as 600 -
    // 500. The next pass then starts from 400: 1400 - 400 = 1000.
    host.interfaces = std::vector<InterfaceEntry>{link("en0", 400, 600)};
    model.sample();
    EXPECT_EQ(model.netIn(), 0.0);
    EXPECT_DOUBLE_EQ(model.netOut(), 100.0);
    clock.advance(1);
    host.interfaces = std::vector<InterfaceEntry>{link("en0", 1400, 600)};
    model.sample();
    EXPECT_DOUBLE_EQ(model.netIn(), 1000.0);
}

TEST_F(MonitorModelTest, HistoriesKeepTheLastSixtyValues) {
    model.sample();
    // The pass before the loop only sets the baseline, so 61 rounds produce 61 values, one more
    // than is kept. The network counters never change, and their zero rates are recorded as well.
    for (int i = 1; i <= 61; ++i) {
        clock.advance(1);
        host.ticks = CpuLoadInfo{100 + std::uint64_t(i) * 10, 100, 100 + std::uint64_t(i) * 10, 100};
        model.sample();
    }
    EXPECT_EQ(model.cpuHistory().size(), 60);
    EXPECT_EQ(model.netHistory().size(), 60);
}

TEST_F(MonitorModelTest, AssignmentsNotifyObservers) {
    QSignalSpy changed(&model, &MonitorModel::changed);
    model.sample();
    // The number of signals is left open. Observers only need to hear of a sample at least once.
    EXPECT_GT(changed.count(), 0);
}

TEST_F(MonitorModelTest, BatteryComesFromThePowerSources) {
    host.sources = std::vector<std::optional<PowerSourceDescription>>{
        PowerSourceDescription{{QStringLiteral("Type"), QStringLiteral("InternalBattery")},
                               {QStringLiteral("Current Capacity"), qint64(85)},
                               {QStringLiteral("Max Capacity"), qint64(100)},
                               {QStringLiteral("Is Charging"), true}}};
    model.sample();
    ASSERT_TRUE(model.battery());
    EXPECT_EQ(model.battery()->level, 85);
    EXPECT_TRUE(model.battery()->charging);
}

TEST_F(MonitorModelTest, ProcessesAreListedInTheBackgroundAndAFailureKeepsTheList) {
    host.listing = QByteArray(" 50.0 2048 busy\n 1.0 1024 idle one\n");
    model.refreshProcesses();
    // The request returns before the listing has run. The list is filled when the scheduler runs
    // its pending work.
    EXPECT_TRUE(model.topProcesses().empty());
    clock.runPending();
    ASSERT_EQ(model.topProcesses().size(), 2u);
    EXPECT_EQ(model.topProcesses()[0].name, QStringLiteral("busy"));
    EXPECT_EQ(model.topProcesses()[1].name, QStringLiteral("idle one"));

    host.listing.reset();
    model.refreshProcesses();
    clock.runPending();
    EXPECT_EQ(model.topProcesses().size(), 2u);
    // The failed listing was really asked for, so the unchanged list does not come from a skipped
    // request.
    EXPECT_EQ(host.listings(), 2);
}

} // namespace
