/*
 * Runs one set of typed tests against both a virtual-time scheduler and a Qt event-loop scheduler,
 * so the contract checked there has to hold for either. A driver owns the scheduler and offers
 * runUntil and runFor, which let a test pass time without knowing whether a clock is advanced or
 * an event loop spins. The later tests use the virtual scheduler directly to assert exact times,
 * tie order and pending counts, and the last one covers how the Qt scheduler waits for background
 * work. Tasks report through captured locals, which must stay alive for as long as a task can
 * still run.
 */
#include "platform/QtScheduler.h"
#include "platform/VirtualScheduler.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QEventLoop>
#include <QStringList>
#include <QThread>
#include <QTime>
#include <QTimeZone>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Order = std::vector<std::string>;

// Appends `label` to `order` when run.
std::function<void()> record(Order& order, std::string label) {
    // The closure owns its label but only refers to the order, so the order must outlive the
    // scheduled task.
    return [&order, label = std::move(label)] { order.push_back(label); };
}

// Drives a scheduler until a condition holds; the two implementations differ only in how time passes.
struct VirtualDriver {
    static constexpr const char* kName = "Virtual";
    // Expected answer to whether background work runs on a thread other than the one that gets the
    // hand-back.
    static constexpr bool kBackgroundOnWorkerThread = false;
    VirtualScheduler scheduler;

    // The limit counts virtual seconds, so the default allows about 5000 steps of 0.001 and costs
    // no real waiting. The condition is tested before each step, so one that already holds leaves
    // the clock where it is, and the clock overshoots the moment it came true by less than one
    // step.
    bool runUntil(const std::function<bool()>& condition, double limit = 5.0) {
        for (double waited = 0; !condition() && waited < limit; waited += 0.001)
            scheduler.advance(0.001);
        // Asked again because the loop also ends at the limit, and its last step may have made the
        // condition true.
        return condition();
    }
    void runFor(double seconds) { scheduler.advance(seconds); }
};

// Passes real time by spinning a nested event loop on the calling thread, so it needs a running
// QCoreApplication.
struct QtDriver {
    static constexpr const char* kName = "Qt";
    static constexpr bool kBackgroundOnWorkerThread = true;
    QtScheduler scheduler;

    // Runs the event loop until the condition holds, bounded so a broken scheduler fails instead of hanging.
    bool runUntil(const std::function<bool()>& condition, double limit = 5.0) {
        // A condition that already holds returns without turning the event loop, so queued work
        // stays queued.
        if (condition())
            return true;
        QEventLoop loop;
        QTimer poll;
        // The condition is polled, not checked after each task, so further tasks may run between
        // it coming true and the loop quitting. Tests on counters that keep growing therefore
        // compare with >= or take a snapshot.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (condition())
                loop.quit();
        });
        poll.start(1);
        // The default 5.0 becomes 5000 ms. With the loop as receiver, a deadline still pending
        // after an early quit is dropped when the loop is destroyed.
        QTimer::singleShot(static_cast<int>(limit * 1000), &loop, &QEventLoop::quit);
        loop.exec();
        // The loop ends on success and on the deadline alike, so only a fresh check tells them
        // apart.
        return condition();
    }
    void runFor(double seconds) {
        QEventLoop loop;
        // The cast drops fractions of a millisecond: 0.05 waits 50 ms, while anything under 0.001
        // waits 0.
        QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
        loop.exec();
    }
};

// GoogleTest calls GetName for each type in the list and puts the result in the suite name, as in
// SchedulerContract/Virtual, where it would otherwise print an index.
struct DriverNames {
    template <class Driver> static std::string GetName(int) { return Driver::kName; }
};

// Every test gets a fresh driver, so no queued work or running timer carries over from another
// test. Tests reach the members through this-> because the base class depends on the template
// parameter.
template <class Driver> class SchedulerContract : public ::testing::Test {
protected:
    Driver driver;
    // Hands out the common interface, which keeps the contract tests from relying on anything one
    // implementation adds.
    Scheduler& scheduler() { return driver.scheduler; }
};

using Implementations = ::testing::Types<VirtualDriver, QtDriver>;
TYPED_TEST_SUITE(SchedulerContract, Implementations, DriverNames);

TYPED_TEST(SchedulerContract, WorkRunsByDueTimeAndTiesInTheOrderScheduled) {
    Scheduler& s = this->scheduler();
    Order order;
    s.asyncAfter(0.02, record(order, "late 1"));
    s.async(record(order, "async 1"));
    s.asyncAfter(0.01, record(order, "early"));
    // A zero delay is due at the same time as plain async work, so it takes its place by
    // scheduling order, between "async 1" and "async 2".
    s.asyncAfter(0, record(order, "zero delay"));
    s.asyncAfter(0.02, record(order, "late 2"));
    s.async(record(order, "async 2"));
    EXPECT_TRUE(order.empty()) << "nothing runs inside the call that schedules it";

    ASSERT_TRUE(this->driver.runUntil([&] { return order.size() == 6; }));
    EXPECT_EQ(order, (Order{"async 1", "zero delay", "async 2", "early", "late 1", "late 2"}));
}

TYPED_TEST(SchedulerContract, WorkScheduledFromATaskRunsLaterNotReentrantly) {
    Scheduler& s = this->scheduler();
    Order order;
    // "next" is already queued when this task runs, so the two inner tasks land behind it. Running
    // them inside the scheduling call would put "inner" before "outer end".
    s.async([&] {
        order.push_back("outer start");
        s.async(record(order, "inner"));
        s.asyncAfter(0, record(order, "inner zero delay"));
        order.push_back("outer end");
    });
    s.async(record(order, "next"));

    ASSERT_TRUE(this->driver.runUntil([&] { return order.size() == 5; }));
    EXPECT_EQ(order, (Order{"outer start", "outer end", "next", "inner", "inner zero delay"}));
}

TYPED_TEST(SchedulerContract, RepeatingTimerTicksUntilInvalidated) {
    int ticks = 0;
    const auto timer = this->scheduler().scheduleRepeating(0.01, [&] { ++ticks; });
    EXPECT_TRUE(timer->isValid());
    ASSERT_TRUE(this->driver.runUntil([&] { return ticks >= 3; }));

    timer->invalidate();
    // The count may have passed 3 by the time runUntil returns, so later ticks are measured
    // against this snapshot. The 0.05 that follows is room for about five more.
    const int seen = ticks;
    this->driver.runFor(0.05);
    EXPECT_EQ(ticks, seen);
    EXPECT_FALSE(timer->isValid());
}

TYPED_TEST(SchedulerContract, InvalidatingInsideATickStopsFurtherTicks) {
    int ticks = 0;
    // Declared first and captured by reference so the callback can reach its own handle. The
    // handle is assigned once scheduleRepeating returns, which is early enough because no tick
    // runs inside that call.
    std::shared_ptr<RepeatingTimer> timer;
    timer = this->scheduler().scheduleRepeating(0.01, [&] {
        if (++ticks == 2)
            timer->invalidate();
    });
    ASSERT_TRUE(this->driver.runUntil([&] { return ticks == 2; }));

    this->driver.runFor(0.05);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(timer->isValid());
}

TYPED_TEST(SchedulerContract, DroppedTimerHandleKeepsTicking) {
    // The timer is still armed when the test body returns and the scheduler lives until the
    // fixture is destroyed, so the callback shares ownership of the counter instead of referring
    // to a local.
    const auto ticks = std::make_shared<int>(0);
    this->scheduler().scheduleRepeating(0.01, [ticks] { ++*ticks; });
    EXPECT_TRUE(this->driver.runUntil([&] { return *ticks >= 3; }));
}

TYPED_TEST(SchedulerContract, TimerHandleOutlivesItsScheduler) {
    std::shared_ptr<RepeatingTimer> timer;
    {
        // A second driver is needed because the fixture's own scheduler lives through the whole
        // test. This one is gone at the closing brace, and the handle must still accept
        // invalidate() without reaching into it.
        TypeParam other;
        timer = other.scheduler.scheduleRepeating(0.01, [] {});
    }
    timer->invalidate();
    EXPECT_FALSE(timer->isValid());
}

TYPED_TEST(SchedulerContract, BackgroundHandsBackOnTheMainQueueAfterTheWork) {
    // Written by the work and read here only after the hand-back has been seen, which comes after
    // the work, so a plain pointer is enough.
    QThread* workThread = nullptr;
    QThread* doneThread = nullptr;
    std::atomic<bool> workFinished = false;
    bool doneSawWork = false;
    this->scheduler().background(
        [&] {
            workThread = QThread::currentThread();
            workFinished = true;
        },
        [&] {
            doneThread = QThread::currentThread();
            doneSawWork = workFinished;
        });
    EXPECT_EQ(doneThread, nullptr) << "the hand-back waits for a turn of the main queue";

    ASSERT_TRUE(this->driver.runUntil([&] { return doneThread != nullptr; }));
    EXPECT_TRUE(doneSawWork);
    EXPECT_EQ(doneThread, QCoreApplication::instance()->thread());
    // Work and hand-back share a thread under virtual time, making the comparison false, and
    // differ under Qt, making it true.
    EXPECT_EQ(workThread != doneThread, TypeParam::kBackgroundOnWorkerThread);
}

TYPED_TEST(SchedulerContract, TypedBackgroundPassesItsResult) {
    Scheduler& s = this->scheduler();
    std::optional<QStringList> list;
    std::unique_ptr<int> moveOnly;
    s.background<QStringList>(
        [] {
            return QStringList{QStringLiteral("a"), QStringLiteral("b")};
        },
        [&](QStringList result) { list = std::move(result); });
    // A unique_ptr cannot be copied, so this compiles only if the result is moved all the way from
    // the work to the hand-back.
    s.background<std::unique_ptr<int>>([] { return std::make_unique<int>(42); },
                                       [&](std::unique_ptr<int> result) { moveOnly = std::move(result); });

    ASSERT_TRUE(this->driver.runUntil([&] { return list && moveOnly; }));
    EXPECT_EQ(*list, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(*moveOnly, 42);
}

TYPED_TEST(SchedulerContract, ClockMovesForwardWhileDelayedWorkWaits) {
    Scheduler& s = this->scheduler();
    const double scheduledAt = s.now();
    std::optional<double> ranAt;
    s.asyncAfter(0.02, [&] { ranAt = s.now(); });
    ASSERT_TRUE(this->driver.runUntil([&] { return ranAt.has_value(); }));
    // Asks only that the clock has moved, not that exactly 0.02 has passed; exact times are
    // checked in the virtual tests below.
    EXPECT_GT(*ranAt, scheduledAt);
    EXPECT_GE(s.now(), *ranAt);
}

class VirtualSchedulerTest : public ::testing::Test {
protected:
    VirtualScheduler scheduler;
};

// A negative delay counts as due now and queues behind earlier async work. runPending runs what is
// due at the current time without moving the clock, so the item at 0.1 stays pending.
TEST_F(VirtualSchedulerTest, NothingRunsUntilDrainedAndDrainingKeepsTheClock) {
    Order order;
    scheduler.async(record(order, "async"));
    scheduler.asyncAfter(-1, record(order, "negative delay"));
    scheduler.asyncAfter(0.1, record(order, "later"));
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(scheduler.pendingCount(), 3u);

    scheduler.runPending();
    EXPECT_EQ(order, (Order{"async", "negative delay"}));
    EXPECT_EQ(scheduler.now(), 0.0);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
}

// One case of the tick test, with interval and total in virtual seconds.
struct TickRow {
    const char* name;
    double interval;
    double total;
    int pieces; // the advance is split into this many equal calls
    int expectedTicks;
};

// Names the row in CTest's listing instead of dumping its bytes.
void PrintTo(const TickRow& row, std::ostream* out) {
    *out << row.name;
}

class VirtualTicks : public ::testing::TestWithParam<TickRow> {};

// Guards against rounding drift. Adding 0.1 ten times in doubles gives slightly less than 1.0, so
// a scheduler that simply summed its steps could miss the tenth tick or run it at the wrong time.
TEST_P(VirtualTicks, RepeatingTimerTicksAtExactMultiplesOfItsInterval) {
    const TickRow row = GetParam();
    VirtualScheduler scheduler;
    std::vector<double> tickTimes;
    const auto timer =
        scheduler.scheduleRepeating(row.interval, [&] { tickTimes.push_back(scheduler.now()); });
    for (int i = 0; i < row.pieces; ++i)
        scheduler.advance(row.total / row.pieces);

    ASSERT_EQ(static_cast<int>(tickTimes.size()), row.expectedTicks);
    for (std::size_t k = 0; k < tickTimes.size(); ++k)
        EXPECT_DOUBLE_EQ(tickTimes[k], static_cast<double>(k + 1) * row.interval) << "tick " << k + 1;
    // The clock ends at the full total even when the last tick came earlier, as with 3.5 after a
    // tick at 3.0. The one pending item is the timer, armed for its next tick.
    EXPECT_DOUBLE_EQ(scheduler.now(), row.total);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
}

// In the last row ticks fall at 0.7 and 1.4 and the next would be at 2.1, past 2.0, so two are
// expected. In the tenths and twentieths rows the final tick falls exactly on the end of the
// advance and must still run.
INSTANTIATE_TEST_SUITE_P(Rows, VirtualTicks,
                         ::testing::Values(TickRow{"WholeSeconds", 1.0, 3.5, 1, 3},
                                           TickRow{"TenthsInOneAdvance", 0.1, 1.0, 1, 10},
                                           TickRow{"TenthsInTenAdvances", 0.1, 1.0, 10, 10},
                                           TickRow{"TwentiethsInThirds", 0.05, 0.3, 3, 6},
                                           TickRow{"StopsShortOfTheNextTick", 0.7, 2.0, 4, 2}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(VirtualSchedulerTest, AdvanceRunsManyTimersAndOneShotsInTimeOrder) {
    std::vector<std::pair<double, std::string>> runs;
    // Each callback notes the virtual time at which it runs, so order and clock are checked
    // together.
    auto mark = [&](std::string label) {
        return [&runs, label, this] { runs.emplace_back(scheduler.now(), label); };
    };
    const auto t3 = scheduler.scheduleRepeating(0.3, mark("0.3s"));
    const auto t5 = scheduler.scheduleRepeating(0.5, mark("0.5s"));
    const auto t7 = scheduler.scheduleRepeating(0.7, mark("0.7s"));
    scheduler.asyncAfter(0.2, mark("A"));
    scheduler.asyncAfter(1.0, mark("B"));
    scheduler.asyncAfter(2.1, mark("C"));

    // At 1.0, "B" was scheduled at 0 and the 0.5s timer re-armed at 0.5, so "B" goes first. At
    // 1.5, the 0.5s timer re-armed at 1.0 beats the 0.3s timer re-armed at 1.2. Items due at 2.1
    // itself are included.
    scheduler.advance(2.1);
    // Ties go to whichever item was scheduled (or re-armed) first.
    const std::vector<std::pair<double, std::string>> expected{
        {0.2, "A"},    {0.3, "0.3s"}, {0.5, "0.5s"}, {0.6, "0.3s"}, {0.7, "0.7s"}, {0.9, "0.3s"},
        {1.0, "B"},    {1.0, "0.5s"}, {1.2, "0.3s"}, {1.4, "0.7s"}, {1.5, "0.5s"}, {1.5, "0.3s"},
        {1.8, "0.3s"}, {2.0, "0.5s"}, {2.1, "C"},    {2.1, "0.7s"}, {2.1, "0.3s"}};
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].second, expected[i].second) << "run " << i;
        EXPECT_DOUBLE_EQ(runs[i].first, expected[i].first) << "run " << i;
    }
}

TEST_F(VirtualSchedulerTest, WorkScheduledWhileAdvancingRunsIfItFallsInsideTheWindow) {
    std::vector<std::pair<double, std::string>> runs;
    auto mark = [&](std::string label) {
        return [&runs, label, this] { runs.emplace_back(scheduler.now(), label); };
    };
    // Delays count from the moment this task runs, 0.2, not from the start or end of the advance.
    // "inside" is due at 0.7, within the window, and "outside" at 1.2, beyond it.
    scheduler.asyncAfter(0.2, [&] {
        scheduler.asyncAfter(0.5, mark("inside"));
        scheduler.asyncAfter(1.0, mark("outside"));
    });

    scheduler.advance(1.0);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].second, "inside");
    EXPECT_DOUBLE_EQ(runs[0].first, 0.7);
    EXPECT_DOUBLE_EQ(scheduler.now(), 1.0);
    EXPECT_EQ(scheduler.pendingCount(), 1u);

    scheduler.advance(0.2);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].second, "outside");
    EXPECT_DOUBLE_EQ(runs[1].first, 1.2);
}

TEST_F(VirtualSchedulerTest, TiesFollowSchedulingOrderEvenWhenScheduledAtDifferentTimes) {
    Order order;
    scheduler.asyncAfter(1.0, record(order, "scheduled at 0"));
    scheduler.advance(0.5);
    // Due at 0.5 + 0.5, the same moment as the first item, so only the scheduling order separates
    // them.
    scheduler.asyncAfter(0.5, record(order, "scheduled at 0.5"));
    scheduler.advance(0.5);
    EXPECT_EQ(order, (Order{"scheduled at 0", "scheduled at 0.5"}));
}

TEST_F(VirtualSchedulerTest, BackgroundIsQueuedLikeAsyncAndItsHandBackFollows) {
    Order order;
    std::optional<double> workAt;
    // The work is queued at 0.5 ahead of the async task. Its hand-back is queued only once the
    // work has run, and so ends up behind that task.
    scheduler.asyncAfter(0.5, [&] {
        scheduler.background(
            [&] {
                workAt = scheduler.now();
                order.push_back("work");
            },
            record(order, "done"));
        scheduler.async(record(order, "async after background"));
    });
    scheduler.advance(0.4);
    EXPECT_TRUE(order.empty());

    scheduler.advance(0.6);
    EXPECT_EQ(order, (Order{"work", "async after background", "done"}));
    ASSERT_TRUE(workAt.has_value());
    EXPECT_DOUBLE_EQ(*workAt, 0.5);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(VirtualSchedulerTest, WallClockFollowsVirtualTime) {
    const QDateTime start(QDate(2025, 1, 31), QTime(14, 5, 9), QTimeZone::utc());
    EXPECT_EQ(scheduler.wallClock(), start);
    // Fractions of a second carry over to the wall clock: 90.5 s is 90,500 ms.
    scheduler.advance(90.5);
    EXPECT_EQ(scheduler.wallClock(), start.addMSecs(90'500));

    const QDateTime chosen(QDate(2024, 12, 31), QTime(23, 59, 59), QTimeZone::utc());
    VirtualScheduler other(chosen);
    // One second past 23:59:59 on the last day of December has to roll over day, month and year.
    other.advance(1.0);
    EXPECT_EQ(other.wallClock(), QDateTime(QDate(2025, 1, 1), QTime(0, 0), QTimeZone::utc()));
}

TEST_F(VirtualSchedulerTest, PendingCountDropsInvalidatedTimers) {
    const auto timer = scheduler.scheduleRepeating(1.0, [] {});
    scheduler.asyncAfter(5.0, [] {});
    EXPECT_EQ(scheduler.pendingCount(), 2u);
    // An invalidated timer leaves the count at once, without the clock having to reach its next
    // tick.
    timer->invalidate();
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    scheduler.advance(5.0);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST(QtSchedulerTest, WaitForBackgroundWaitsForTheWorkButNotTheHandBack) {
    QtScheduler scheduler;
    std::atomic<bool> workFinished = false;
    bool handedBack = false;
    scheduler.background(
        [&] {
            // Long enough that returning without waiting would be caught.
            QThread::msleep(20);
            workFinished = true;
        },
        [&] { handedBack = true; });

    // Blocks until the work is done but does not turn the main queue, so the hand-back stays
    // queued until processEvents runs it on this thread.
    scheduler.waitForBackground();
    EXPECT_TRUE(workFinished);
    EXPECT_FALSE(handedBack);
    QCoreApplication::processEvents();
    EXPECT_TRUE(handedBack);
}

} // namespace
