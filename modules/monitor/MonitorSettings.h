#pragma once

#include "core/Setting.h"

#include <algorithm>

// The settings of the system monitor, read through the store the module (or its page) was given.
struct MonitorSettings {
    explicit MonitorSettings(UserDefaults& settings) : store(settings) {}

    // The sampling period in seconds: the stored interval, never below one second.
    double effectiveInterval() const { return std::max(1.0, interval()); }

    UserDefaults& store;
    BoolSetting enabled{store, "monitor.enabled", true};
    // What the status item shows.
    BoolSetting showCPU{store, "monitor.cpu", true};
    BoolSetting showRAM{store, "monitor.ram", true};
    BoolSetting showNet{store, "monitor.net", true};
    BoolSetting showBattery{store, "monitor.battery", false};
    NumberSetting interval{store, "monitor.interval", 2.0};
};
