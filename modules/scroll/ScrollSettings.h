#pragma once

#include "core/Setting.h"

// The settings of mouse scrolling, read through the store the module (or its page) was given.
struct ScrollSettings {
    explicit ScrollSettings(UserDefaults& settings) : store(settings) {}

    UserDefaults& store;
    BoolSetting enabled{store, "scroll.enabled", true};
    BoolSetting smooth{store, "scroll.smooth", true};
    BoolSetting reverse{store, "scroll.reverse", true};
    // Zooming (a wheel with ⌘, ⌃ or ⌥) follows the reversed direction too.
    BoolSetting reverseZoom{store, "scroll.reverseZoom", true};
    // Smoothing's gain, 0.5 to 3 on the page.
    NumberSetting speed{store, "scroll.speed", 1.0};
    // How softly smoothed motion ends, 0 to 1 on the page.
    NumberSetting smoothness{store, "scroll.smoothness", 0.5};
};
