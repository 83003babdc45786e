#pragma once

#include "core/Setting.h"

// The Dock click's settings, read through the store the module (or its page) was given.
struct DockSettings {
    explicit DockSettings(UserDefaults& settings) : store(settings) {}

    UserDefaults& store;
    BoolSetting enabled{store, "dock.enabled", true};
    // What a click on the active application does: "minimize" its windows or "hide" it.
    TextSetting mode{store, "dock.mode", "minimize"};
};
