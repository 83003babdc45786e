#pragma once

#include "platform/Accessibility.h"
#include "platform/EventTaps.h"
#include "platform/TakenKeys.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct Platform;
class UserDefaults;

// What distinguishes one module's event tap: where it sits, what it sees, and its log lines.
struct TapDescription {
    TapPlacement placement = TapPlacement::headInsert;
    TapOptions options = TapOptions::defaultTap;
    std::uint64_t eventsOfInterest = 0;
    // Whether the module owns a system-wide element (created at construction) whose messaging
    // timeout `start()` sets to 0.1 s before creating the tap.
    bool systemWideElement = false;
    // Logged after the tap is installed; a function because some lines carry the state at start.
    std::function<QString()> startLine;
    // Logged when the system refuses the tap.
    QString failureLine;
    // Logged when the system disabled the tap, given the disabling type; nothing logs nothing.
    std::function<std::optional<QString>(EventType type)> disabledLine;

    // The key presses the tap must be able to swallow, read from the settings at start and after
    // every settings change; empty for a tap that swallows no keys.
    std::function<std::vector<KeyCombo>()> swallowedKeys;
    // Logged for each of those keys another program holds, given the key.
    std::function<QString(const KeyCombo& key)> takenLine;

    // "<prefix>система отключила перехват (<type in decimal>), включаю снова"
    static std::function<std::optional<QString>(EventType)> disabledLineWithType(const QString& prefix);
    // The same fixed line for either disabling type.
    static std::function<std::optional<QString>(EventType)> disabledLineFixed(const QString& line);
};

// The event-tap contract every tapping module shares: an idempotent `start()` that installs one
// session tap, logs the start or failure line, and re-enables the tap whenever the system
// disables it. The module's handler sees every other event; returning nothing swallows it.
class ModuleTap {
public:
    using Handler = std::function<std::optional<Event>(EventType type, Event& event)>;
    using LogWriter = std::function<void(const QString& message)>;

    ModuleTap(const Platform& platform, TapDescription description, Handler handler, LogWriter log);
    ~ModuleTap();
    ModuleTap(const ModuleTap&) = delete;
    ModuleTap& operator=(const ModuleTap&) = delete;

    // Installs the tap unless it already exists; a refused tap leaves the module inactive (a later
    // call tries again). Returns whether the tap exists afterwards.
    bool start();
    bool isActive() const { return tap_.has_value(); }
    const std::optional<TapHandle>& tap() const { return tap_; }
    // The module's system-wide element (null unless the description asks for one).
    const AXElement& systemWide() const { return systemWide_; }
    // Registers the keys the tap must swallow as the settings say now; the taken ones are logged
    // (once each while they stay taken) and kept in `takenKeys`.
    void updateKeys();
    const TakenKeys& takenKeys() const { return taken_; }

private:
    std::optional<Event> dispatch(EventType type, Event& event);

    Accessibility& accessibility_;
    EventTaps& taps_;
    // The store the description's keys are read from; a change claims them again.
    UserDefaults& settings_;
    TapDescription description_;
    Handler handler_;
    LogWriter log_;
    AXElement systemWide_;
    std::optional<TapHandle> tap_;
    std::vector<KeyCombo> registered_;
    TakenKeys taken_;
    QMetaObject::Connection settingsWatch_;
};
