#include "platform/VirtualScheduler.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

class VirtualScheduler::Timer final : public RepeatingTimer {
public:
    Timer(Nanoseconds every, std::function<void()> work) : interval(every), tick(std::move(work)) {}

    void invalidate() override { valid_ = false; }
    bool isValid() const override { return valid_; }

    const Nanoseconds interval;
    const std::function<void()> tick;

private:
    bool valid_ = true;
};

VirtualScheduler::VirtualScheduler(QDateTime wallStart)
    : wallStart_(wallStart.isValid() ? std::move(wallStart)
                                     : QDateTime(QDate(2025, 1, 31), QTime(14, 5, 9), QTimeZone::utc())) {}

VirtualScheduler::~VirtualScheduler() = default;

VirtualScheduler::Nanoseconds VirtualScheduler::toNanoseconds(double seconds) {
    if (!(seconds > 0))
        return 0;
    // About 31 years: far beyond any test, and far from overflowing when added to the clock.
    return std::llround(std::min(seconds, 1.0e9) * 1e9);
}

void VirtualScheduler::async(std::function<void()> work) {
    schedule(now_, {std::move(work), nullptr});
}

void VirtualScheduler::asyncAfter(double seconds, std::function<void()> work) {
    schedule(now_ + toNanoseconds(seconds), {std::move(work), nullptr});
}

std::shared_ptr<RepeatingTimer> VirtualScheduler::scheduleRepeating(double interval,
                                                                    std::function<void()> tick) {
    // A zero interval would never let the clock move; one millisecond is the floor, as with QTimer.
    const Nanoseconds step = std::max<Nanoseconds>(toNanoseconds(interval), 1'000'000);
    auto timer = std::make_shared<Timer>(step, std::move(tick));
    schedule(now_ + step, {{}, timer});
    return timer;
}

double VirtualScheduler::now() const {
    return static_cast<double>(now_) / 1e9;
}

QDateTime VirtualScheduler::wallClock() const {
    return wallStart_.addMSecs(now_ / 1'000'000);
}

void VirtualScheduler::background(std::function<void()> work, std::function<void()> done) {
    async([this, work = std::move(work), done = std::move(done)]() mutable {
        work();
        async(std::move(done));
    });
}

void VirtualScheduler::advance(double seconds) {
    const Nanoseconds target = now_ + toNanoseconds(seconds);
    while (runNextDue(target)) {
    }
    now_ = target;
}

void VirtualScheduler::runPending() {
    while (runNextDue(now_)) {
    }
}

std::size_t VirtualScheduler::pendingCount() const {
    return static_cast<std::size_t>(std::count_if(queue_.begin(), queue_.end(), [](const auto& entry) {
        return !entry.second.timer || entry.second.timer->isValid();
    }));
}

void VirtualScheduler::schedule(Nanoseconds at, Item item) {
    queue_.emplace(std::make_pair(at, sequence_++), std::move(item));
}

bool VirtualScheduler::runNextDue(Nanoseconds limit) {
    const auto next = queue_.begin();
    if (next == queue_.end() || next->first.first > limit)
        return false;
    const Nanoseconds due = next->first.first;
    Item item = std::move(next->second);
    queue_.erase(next);
    now_ = due;
    if (!item.timer) {
        item.work();
        return true;
    }
    // An invalidated timer's last queued tick is simply dropped when it comes due.
    if (!item.timer->isValid())
        return true;
    // Re-armed from the due time, so ticks never drift, and before the tick runs, as a run-loop timer is.
    schedule(due + item.timer->interval, {{}, item.timer});
    item.timer->tick();
    return true;
}
