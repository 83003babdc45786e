#pragma once

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

// A repeating timer handed out by a Scheduler. Invalidating it stops further ticks, also from
// inside a tick; a timer that is dropped without invalidation keeps running, like a scheduled
// timer on the main run loop.
class RepeatingTimer {
public:
    virtual ~RepeatingTimer() = default;
    virtual void invalidate() = 0;
    virtual bool isValid() const = 0;
};

// Everything that waits, delays or repeats goes through this, so tests can run in virtual time.
// All callbacks except the background work run on the main thread (the main queue).
class Scheduler {
public:
    virtual ~Scheduler() = default;

    // Runs `work` on a later turn of the main queue, never re-entrantly.
    virtual void async(std::function<void()> work) = 0;
    // Runs `work` on the main queue `seconds` later; work due at the same time runs in the order scheduled.
    virtual void asyncAfter(double seconds, std::function<void()> work) = 0;
    // Calls `tick` every `interval` seconds (at least 1 ms) on the main queue until the timer is invalidated.
    virtual std::shared_ptr<RepeatingTimer> scheduleRepeating(double interval,
                                                              std::function<void()> tick) = 0;
    // Monotonic seconds since an arbitrary origin.
    virtual double now() const = 0;
    // The wall clock (dates file names and log lines); follows `now` in virtual time.
    virtual QDateTime wallClock() const = 0;
    // Runs `work` off the main thread, then `done` on the main queue.
    virtual void background(std::function<void()> work, std::function<void()> done) = 0;

    // Background work with a result handed back to the main queue.
    template <class T> void background(std::function<T()> work, std::function<void(T)> done) {
        auto result = std::make_shared<std::optional<T>>();
        background([result, work = std::move(work)] { result->emplace(work()); },
                   [result, done = std::move(done)] { done(std::move(**result)); });
    }
};
