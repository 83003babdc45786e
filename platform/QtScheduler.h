#pragma once

#include "platform/Scheduler.h"

#include <QElapsedTimer>
#include <QObject>
#include <QThreadPool>

// The scheduler of the running application: the Qt event loop of the thread that created it
// (the main thread), QTimer for delays and repeats, and a thread pool for background work.
class QtScheduler final : public Scheduler {
public:
    QtScheduler();
    ~QtScheduler() override;

    void async(std::function<void()> work) override;
    void asyncAfter(double seconds, std::function<void()> work) override;
    std::shared_ptr<RepeatingTimer> scheduleRepeating(double interval, std::function<void()> tick) override;
    double now() const override;
    QDateTime wallClock() const override;
    void background(std::function<void()> work, std::function<void()> done) override;
    using Scheduler::background;

    // Waits for background work still running (used at shutdown and by tests).
    void waitForBackground();

private:
    QObject context_;
    QElapsedTimer clock_;
    QThreadPool pool_;
};
