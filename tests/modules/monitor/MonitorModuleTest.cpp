/*
 * Runs the whole monitor module against a simulated desktop and a virtual clock, from stored
 * settings to the title in the status bar. Tests change settings in the store, call apply() to
 * make the module take them up, and move the clock to produce ticks. Results are read from the
 * simulated status bar, from counters of statistics passes and process listings, and from a
 * recording panel. Together they fix when a tick happens, what restarts the timer, and what
 * survives switching the module off and on.
 */
#include "modules/monitor/MonitorModule.h"

#include "core/Log.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"
#include "sim/SimHostStatistics.h"
#include "sim/SimStatusBar.h"
#include "tests/support/TestHost.h"

#include "tests/modules/monitor/RowName.h"

#include <gtest/gtest.h>

namespace {

// A details panel that records what the module asks of it.
class RecordingPanel final : public DetailsPanel {
public:
    bool isShown() const override { return shown; }
    void show(const StatusItem& below) override {
        // The frame is saved as a value at the time of the call, so it can be checked without
        // keeping a reference to the status item.
        shown = true;
        shownBelow = below.buttonFrame();
    }
    void hide() override { shown = false; }
    void relayout() override { ++relayouts; }

    bool shown = false;
    std::optional<Rect> shownBelow;
    int relayouts = 0;
};

// The module on a simulated status bar and recorded host figures, in virtual time.
class MonitorModuleTest : public ::testing::Test {
protected:
    // The desktop takes the clock and the platform takes the desktop, so the member order below
    // matters: members are initialized in the order of their declaration.
    MonitorModuleTest() : desktop(clock), platform(desktop.platform(host.services())) {
        Log::setObserver([this](const QString& line) { logLines.append(line); });
        sim::SimHostStatistics& stats = desktop.hostStatistics();
        stats.memory = 8ULL << 30;
        stats.page = 4096;
        // 2 GiB counted in pages of 4096 bytes; out of 8 GiB this gives the 25 % that the titles
        // below show for RAM.
        stats.vm = VmStatistics64{(2ULL << 30) / 4096, 0, 0, 0};
        // Running totals and not a load: a percentage needs the difference between two passes, so
        // the first one shows 0 %.
        stats.ticks = CpuLoadInfo{1000, 1000, 1000, 1000};
        // A single line of process output, which is why the click test expects exactly one process
        // in the model.
        stats.listing = QByteArray("1 1024 p\n");
        module = std::make_unique<MonitorModule>(platform, [this](MonitorModel&) {
            auto made = std::make_unique<RecordingPanel>();
            // The module owns the panel; the fixture keeps a plain pointer, valid only while the
            // module keeps that panel.
            panel = made.get();
            ++panelsMade;
            return made;
        });
    }

    ~MonitorModuleTest() override {
        // The module goes first, while the log observer and the other members still exist. The
        // observer is then removed because it captures this fixture and would otherwise be left
        // pointing at a destroyed object.
        module.reset();
        Log::setObserver({});
    }

    void set(const QString& key, const QVariant& value) { host.defaults->setValue(key, value); }
    sim::SimStatusBar& bar() { return desktop.statusBar(); }
    // Null when the bar is empty. Tests use the result unchecked only where an item must already
    // exist.
    sim::SimStatusItem* item() { return bar().items().empty() ? nullptr : bar().items().front(); }
    int passes() { return desktop.hostStatistics().passes(); }
    // Counts exact matches of the line logged when the module is switched on, so a second start
    // shows up as a second line.
    int enabledLines() const { return int(logLines.count(QStringLiteral("Мониторинг: включён"))); }

    // Lets each tick see a busier processor: 25 % user, 25 % system.
    void busier() {
        // The totals grow by 100 in all, 50 of them not idle, so the next pass reads 50 %.
        auto& ticks = *desktop.hostStatistics().ticks;
        ticks.user += 25;
        ticks.system += 25;
        ticks.idle += 50;
    }

    TestHost host;
    VirtualScheduler clock;
    sim::Desktop desktop;
    Platform platform;
    QStringList logLines;
    RecordingPanel* panel = nullptr;
    int panelsMade = 0;
    std::unique_ptr<MonitorModule> module;
};

TEST_F(MonitorModuleTest, FirstApplyCreatesTheItemLogsAndTicksAtOnce) {
    // Zero before the first apply(): creating the module alone starts no timer.
    EXPECT_EQ(module->interval(), 0);
    module->apply();
    ASSERT_EQ(bar().items().size(), 1u);
    EXPECT_EQ(enabledLines(), 1);
    EXPECT_EQ(module->ticks(), 1);
    EXPECT_EQ(passes(), 1);
    EXPECT_EQ(module->interval(), 2.0);
    // The panel is made, hidden, on the first tick.
    ASSERT_EQ(panelsMade, 1);
    EXPECT_FALSE(panel->shown);
    // The first pass has no load figure and no rates, next to the real memory figure.
    EXPECT_EQ(item()->title, QStringLiteral("CPU 0%  RAM 25%  ↓0K ↑0K"));
    EXPECT_EQ(item()->font, (StatusTitleFont{11, 500, true}));
    // The symbol is only for an empty title, so with text in the bar it must be unset.
    EXPECT_TRUE(item()->symbol.isEmpty());
}

// A stored interval and the one that the module should really use; an invalid QVariant stands for
// no stored value.
struct IntervalRow {
    const char* name;
    QVariant stored;
    double effective;
};

class MonitorIntervals : public MonitorModuleTest, public ::testing::WithParamInterface<IntervalRow> {};

TEST_P(MonitorIntervals, StoredIntervalsNotAboveOneAreOne) {
    if (GetParam().stored.isValid())
        set(QStringLiteral("monitor.interval"), GetParam().stored);
    else
        host.defaults->registerDefaults({{QStringLiteral("monitor.interval"), QVariant()}});
    module->apply();
    EXPECT_EQ(module->interval(), GetParam().effective);
    const int before = passes();
    // Stops just before the third tick is due, then crosses it. For 2 seconds that is 5.99 and
    // then 6, which shows that the timer is neither early nor late.
    clock.advance(GetParam().effective * 3 - 0.01);
    EXPECT_EQ(passes(), before + 2);
    clock.advance(0.01);
    EXPECT_EQ(passes(), before + 3);
}

// Anything that is not above one, including zero and negative values, ends up as one second, so
// the timer cannot run faster than that.
const IntervalRow intervalRows[] = {
    {"Half", 0.5, 1.0},           {"One", 1.0, 1.0},  {"Two", 2.0, 2.0},
    {"Five", 5.0, 5.0},           {"Zero", 0.0, 1.0}, {"Negative", -3.0, 1.0},
    {"Missing", QVariant(), 1.0},
};
INSTANTIATE_TEST_SUITE_P(Rows, MonitorIntervals, ::testing::ValuesIn(intervalRows), RowName{});

TEST_F(MonitorModuleTest, ChangingTheIntervalRestartsTheTimerAndTicksAtOnce) {
    module->apply();
    // Shorter than the first interval of 2 seconds, so the second tick seen below can only come
    // from apply().
    clock.advance(1.5);
    EXPECT_EQ(module->ticks(), 1);
    set(QStringLiteral("monitor.interval"), 5.0);
    module->apply();
    EXPECT_EQ(module->ticks(), 2);
    EXPECT_EQ(module->interval(), 5.0);
    // The old 2-second timer is gone: nothing at 2 s; the new one fires 5 s after the restart.
    clock.advance(4.9);
    EXPECT_EQ(module->ticks(), 2);
    clock.advance(0.1);
    EXPECT_EQ(module->ticks(), 3);
    // A new interval restarts the timer alone: the item is the same one and switching on is not
    // logged again.
    EXPECT_EQ(bar().created(), 1);
    EXPECT_EQ(enabledLines(), 1);
}

TEST_F(MonitorModuleTest, TogglingADisplaySwitchRetitlesWithoutRestarting) {
    module->apply();
    clock.advance(1);
    set(QStringLiteral("monitor.cpu"), false);
    module->apply();
    // The title changes without a new tick, so it is rebuilt from figures that were already
    // measured.
    EXPECT_EQ(module->ticks(), 1);
    EXPECT_EQ(item()->title, QStringLiteral("RAM 25%  ↓0K ↑0K"));
    // The running timer keeps its phase: the next tick comes 2 s after the first.
    clock.advance(0.99);
    EXPECT_EQ(module->ticks(), 1);
    clock.advance(0.01);
    EXPECT_EQ(module->ticks(), 2);
}

TEST_F(MonitorModuleTest, TicksMeasureTheLoadAndRatesAfterTheFirstPass) {
    module->apply();
    busier();
    // No interface was listed on the first pass, so the whole count falls into these 2 seconds:
    // 2047000 / 2 / 1024 is 999.5 and reads 1000K, and 24576 / 2 / 1024 is 12K.
    desktop.hostStatistics().interfaces = std::vector<InterfaceEntry>{
        {"en0", 1, InterfaceEntry::linkLevelFamily, InterfaceEntry::Data{2047000, 24576}}};
    clock.advance(2);
    EXPECT_EQ(item()->title, QStringLiteral("CPU 50%  RAM 25%  ↓1000K ↑12K"));
    // The same figures for square slots, captioned by their part of the title.
    const std::vector<StatusFigure> expected{{"50", "%", "blue", StatusFigure::Mark::bar, "CPU 50%"},
                                             {"25", "%", "purple", StatusFigure::Mark::bar, "RAM 25%"},
                                             {"1.0", "M", "green", StatusFigure::Mark::down, "↓1000K"},
                                             {"12", "K", "orange", StatusFigure::Mark::up, "↑12K"}};
    EXPECT_EQ(item()->figures, expected);
}

TEST_F(MonitorModuleTest, SwitchingOffRemovesTheItemAndOnAgainMakesANewOne) {
    module->apply();
    set(QStringLiteral("monitor.enabled"), false);
    module->apply();
    EXPECT_TRUE(bar().items().empty());
    EXPECT_FALSE(module->isTimerRunning());
    const int ticks = module->ticks();
    // Long enough for several ticks at the default interval, so an unchanged count shows that the
    // timer has really stopped.
    clock.advance(10);
    EXPECT_EQ(module->ticks(), ticks);
    EXPECT_EQ(enabledLines(), 1);

    set(QStringLiteral("monitor.enabled"), true);
    module->apply();
    ASSERT_EQ(bar().items().size(), 1u);
    EXPECT_EQ(bar().created(), 2);
    EXPECT_EQ(item()->number(), 2);
    EXPECT_EQ(enabledLines(), 2);
    // The tick count goes on from before the pause, with one tick made at once by switching on.
    EXPECT_EQ(module->ticks(), ticks + 1);
    // The panel object survives the pause.
    EXPECT_EQ(panelsMade, 1);
}

TEST_F(MonitorModuleTest, SwitchedOffAtLaunchShowsNothingAndLogsNothing) {
    set(QStringLiteral("monitor.enabled"), false);
    module->apply();
    EXPECT_TRUE(bar().items().empty());
    EXPECT_EQ(module->ticks(), 0);
    EXPECT_EQ(enabledLines(), 0);
}

// With no part to show, the item would be empty and hard to find, so a symbol and its description
// take the place of the title and the figures.
TEST_F(MonitorModuleTest, AllPartsOffShowsTheGaugeSymbol) {
    set(QStringLiteral("monitor.cpu"), false);
    set(QStringLiteral("monitor.ram"), false);
    set(QStringLiteral("monitor.net"), false);
    module->apply();
    EXPECT_TRUE(item()->title.isEmpty());
    EXPECT_TRUE(item()->figures.empty());
    EXPECT_EQ(item()->symbol, QStringLiteral("gauge.with.dots.needle.33percent"));
    EXPECT_EQ(item()->symbolDescription, QStringLiteral("Мониторинг"));
}

// A part can be switched on and still have nothing to show: no power source is set here, so the
// result is the same as with all parts off.
TEST_F(MonitorModuleTest, OnlyTheBatteryOnWithoutABatteryShowsTheGaugeSymbol) {
    set(QStringLiteral("monitor.cpu"), false);
    set(QStringLiteral("monitor.ram"), false);
    set(QStringLiteral("monitor.net"), false);
    set(QStringLiteral("monitor.battery"), true);
    module->apply();
    EXPECT_TRUE(item()->title.isEmpty());
    EXPECT_EQ(item()->symbol, QStringLiteral("gauge.with.dots.needle.33percent"));
}

// Charging and the power source are set separately, so a test can describe a full battery that
// stays on the adapter. 85 of 100 gives the 85 % in the titles.
PowerSourceDescription battery85(bool charging, const char* state) {
    return {{QStringLiteral("Type"), QStringLiteral("InternalBattery")},
            {QStringLiteral("Current Capacity"), qint64(85)},
            {QStringLiteral("Max Capacity"), qint64(100)},
            {QStringLiteral("Is Charging"), charging},
            {QStringLiteral("Power Source State"), QString::fromLatin1(state)}};
}

TEST_F(MonitorModuleTest, BatteryPartWithTheChargingMark) {
    set(QStringLiteral("monitor.battery"), true);
    set(QStringLiteral("monitor.net"), false);
    desktop.hostStatistics().sources =
        std::vector<std::optional<PowerSourceDescription>>{battery85(true, "AC Power")};
    module->apply();
    // U+FE0E after the lightning sign asks for its plain text form instead of a coloured emoji.
    EXPECT_EQ(item()->title, QStringLiteral("CPU 0%  RAM 25%  \u26A1\uFE0E85%"));
    EXPECT_TRUE(item()->symbol.isEmpty());

    // Still on the adapter but no longer charging: the mark must go, so it follows the charging
    // flag and not the power source.
    desktop.hostStatistics().sources =
        std::vector<std::optional<PowerSourceDescription>>{battery85(false, "AC Power")};
    clock.advance(2);
    EXPECT_EQ(item()->title, QStringLiteral("CPU 0%  RAM 25%  85%"));
}

TEST_F(MonitorModuleTest, ClickTogglesThePanelAndListsProcesses) {
    module->apply();
    item()->click();
    ASSERT_TRUE(panel->shown);
    EXPECT_EQ(panel->shownBelow, item()->frame);
    // The listing is scheduled and not run inside the click, so the pending work has to run before
    // it can be counted.
    clock.runPending();
    EXPECT_EQ(desktop.hostStatistics().listings(), 1);
    EXPECT_EQ(module->model().topProcesses().size(), 1u);
    item()->click();
    EXPECT_FALSE(panel->shown);
    // Closing the panel must not cause another listing.
    EXPECT_EQ(desktop.hostStatistics().listings(), 1);
}

TEST_F(MonitorModuleTest, WhileThePanelIsShownEverySecondTickListsAndEveryTickRelayouts) {
    module->apply(); // tick 1
    item()->click();
    clock.runPending();
    // Taken after the listing caused by opening the panel, so the counts below contain only those
    // caused by ticks.
    const int listings = desktop.hostStatistics().listings();
    clock.advance(2); // tick 2: even
    EXPECT_EQ(desktop.hostStatistics().listings(), listings + 1);
    EXPECT_EQ(panel->relayouts, 1);
    clock.advance(2); // tick 3: odd
    EXPECT_EQ(desktop.hostStatistics().listings(), listings + 1);
    EXPECT_EQ(panel->relayouts, 2);
    // The parity goes on across a restart: the restart's own tick is the fourth.
    set(QStringLiteral("monitor.interval"), 1.0);
    module->apply();
    clock.runPending();
    EXPECT_EQ(module->ticks(), 4);
    EXPECT_EQ(desktop.hostStatistics().listings(), listings + 2);
}

TEST_F(MonitorModuleTest, AHiddenPanelListsNothing) {
    module->apply();
    // Ten more ticks at the default interval; with the panel hidden, none of them may list
    // processes or lay it out again.
    clock.advance(20);
    EXPECT_EQ(desktop.hostStatistics().listings(), 0);
    EXPECT_EQ(panel->relayouts, 0);
}

TEST_F(MonitorModuleTest, SwitchingOffLeavesAnOpenPanelOpen) {
    module->apply();
    item()->click();
    set(QStringLiteral("monitor.enabled"), false);
    module->apply();
    // Only the status item and the timer go away; the panel stays until the user closes it.
    EXPECT_TRUE(panel->shown);
}

TEST_F(MonitorModuleTest, TheItemMadeAfterARestartTogglesThePanel) {
    module->apply();
    set(QStringLiteral("monitor.enabled"), false);
    module->apply();
    set(QStringLiteral("monitor.enabled"), true);
    module->apply();
    // Clicks the second item, since the first was removed with the module off; it must be
    // connected to the panel just as the first one was.
    item()->click();
    EXPECT_TRUE(panel->shown);
}

} // namespace
