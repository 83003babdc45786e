#pragma once

#include "modules/scroll/ScrollSettings.h"
#include "modules/scroll/ScrollSmoothing.h"
#include "platform/EventTaps.h"
#include "platform/ModuleTap.h"
#include "platform/Platform.h"

#include <QMetaObject>

#include <cstdint>
#include <memory>
#include <optional>

class RepeatingTimer;

// Smooth and reversed scrolling for mouse wheels; trackpad gestures pass untouched. One active
// tap on scroll-wheel events rewrites or swallows them; swallowed distance is replayed by a short
// 120 Hz timer as small pixel events that carry the module's own marker.
class ScrollModule {
public:
    // "VLSC" read as a big-endian number, in field 42 of every event the module posts.
    static constexpr std::int64_t marker = 0x564C5343;
    static constexpr double tickInterval = 1.0 / 120.0;

    explicit ScrollModule(const Platform& platform);
    ~ScrollModule();
    ScrollModule(const ScrollModule&) = delete;
    ScrollModule& operator=(const ScrollModule&) = delete;

    // Installs the tap once. Where the system reverses wheels itself (`Platform::wheelDevices`)
    // there is no tap: the mice follow "scroll.enabled" and "scroll.reverse" from then on, at every
    // change of the settings.
    void start();
    // The tap's handler for every scroll event: the event to pass (possibly changed in place) or
    // nothing when it was swallowed for smoothing.
    std::optional<Event> handleScroll(Event& event);
    // Negates, in this order, fields 11, 96, 93, 12, 97 and 94.
    static void invert(Event& event);
    // Starts the smoothing timer unless it is already running.
    void startTimer();

    bool isTimerRunning() const { return timer_ != nullptr; }
    double remainingY() const { return vertical_.remaining; }
    double remainingX() const { return horizontal_.remaining; }
    double carryY() const { return vertical_.carry; }
    double carryX() const { return horizontal_.carry; }
    bool isActive() const { return tap_.isActive() || followsSettings_; }

private:
    void logDiagnostics(const Event& event, bool enabled, bool smooth);
    std::optional<Event> passWithModifiers(Event& event, std::uint64_t held, std::uint64_t keyboard);
    void tick();
    void post(std::int32_t vertical, std::int32_t horizontal);
    void stopTimer();
    void applyToDevices();

    Platform platform_;
    ScrollSettings settings_;
    ScrollSmoothing::Axis vertical_;
    ScrollSmoothing::Axis horizontal_;
    std::shared_ptr<RepeatingTimer> timer_;
    bool loggedWheel_ = false;
    int zoomLogged_ = 0;
    int diagnosed_ = 0;
    ModuleTap tap_;
    bool followsSettings_ = false;
    QMetaObject::Connection settingsWatch_;
};
