#pragma once

#include "platform/Scheduler.h"

#include <QDateTime>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

// Virtual time for tests and the scenario runner. Nothing runs until the test advances the clock:
// `advance(seconds)` runs every due item in time order (ties in the order scheduled), including
// items scheduled while advancing that fall inside the window. Background work runs on the
// calling thread at the virtual moment it was requested, once the clock is advanced or drained;
// its hand-back is queued on the main queue like any `async` block.
class VirtualScheduler final : public Scheduler {
public:
    // The wall clock starts at `wallStart` (default 2025-01-31 14:05:09 UTC) and follows virtual time.
    explicit VirtualScheduler(QDateTime wallStart = QDateTime());
    ~VirtualScheduler() override;

    void async(std::function<void()> work) override;
    void asyncAfter(double seconds, std::function<void()> work) override;
    std::shared_ptr<RepeatingTimer> scheduleRepeating(double interval, std::function<void()> tick) override;
    double now() const override;
    QDateTime wallClock() const override;
    void background(std::function<void()> work, std::function<void()> done) override;
    using Scheduler::background;

    // Moves the clock forward, running everything due up to and including the new time.
    void advance(double seconds);
    // Runs everything due now (async blocks and zero-delay work), without moving the clock.
    void runPending();
    // Number of items still scheduled (repeating timers count while valid).
    std::size_t pendingCount() const;

private:
    class Timer;
    // A queued item; a repeating timer's tick carries its timer so it can re-arm or be skipped.
    struct Item {
        std::function<void()> work;
        std::shared_ptr<Timer> timer;
    };
    // Time is kept in whole nanoseconds so that sums of intervals such as 0.1 land exactly.
    using Nanoseconds = std::int64_t;
    static Nanoseconds toNanoseconds(double seconds);

    void schedule(Nanoseconds at, Item item);
    bool runNextDue(Nanoseconds limit);

    Nanoseconds now_ = 0;
    std::uint64_t sequence_ = 0;
    QDateTime wallStart_;
    std::map<std::pair<Nanoseconds, std::uint64_t>, Item> queue_;
};
