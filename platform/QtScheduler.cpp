#include "platform/QtScheduler.h"

#include <QDateTime>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The QTimer belongs to the scheduler's context object, so it keeps ticking when the handle is dropped
// and goes away with the scheduler; the handle only watches it and stays safe after either is gone.
class QtRepeatingTimer final : public RepeatingTimer {
public:
    explicit QtRepeatingTimer(QTimer* timer) : timer_(timer) {}

    void invalidate() override {
        if (timer_) {
            timer_->stop();
            // Deferred, because the timer may be emitting the very tick that invalidates it.
            timer_->deleteLater();
        }
        timer_.clear();
    }
    bool isValid() const override { return !timer_.isNull(); }

private:
    QPointer<QTimer> timer_;
};

// QTimer counts whole milliseconds in an int; anything longer than a few weeks is clamped.
int toMilliseconds(double seconds) {
    if (!(seconds > 0))
        return 0;
    return static_cast<int>(std::llround(std::min(seconds, 2.0e6) * 1000.0));
}

} // namespace

QtScheduler::QtScheduler() {
    clock_.start();
}

QtScheduler::~QtScheduler() {
    waitForBackground();
}

void QtScheduler::async(std::function<void()> work) {
    QMetaObject::invokeMethod(&context_, std::move(work), Qt::QueuedConnection);
}

void QtScheduler::asyncAfter(double seconds, std::function<void()> work) {
    const int msec = toMilliseconds(seconds);
    // Zero-delay work joins the posted queue so it keeps its place among async blocks.
    if (msec == 0) {
        async(std::move(work));
        return;
    }
    QTimer::singleShot(msec, Qt::PreciseTimer, &context_, std::move(work));
}

std::shared_ptr<RepeatingTimer> QtScheduler::scheduleRepeating(double interval, std::function<void()> tick) {
    auto* timer = new QTimer(&context_);
    timer->setTimerType(Qt::PreciseTimer);
    // A zero interval would spin the event loop; one millisecond is the floor.
    timer->setInterval(std::max(toMilliseconds(interval), 1));
    QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
    timer->start();
    return std::make_shared<QtRepeatingTimer>(timer);
}

double QtScheduler::now() const {
    return static_cast<double>(clock_.nsecsElapsed()) / 1e9;
}

QDateTime QtScheduler::wallClock() const {
    return QDateTime::currentDateTime();
}

void QtScheduler::background(std::function<void()> work, std::function<void()> done) {
    pool_.start([this, work = std::move(work), done = std::move(done)]() mutable {
        work();
        async(std::move(done));
    });
}

void QtScheduler::waitForBackground() {
    pool_.waitForDone();
}
