#pragma once

#include "core/Setting.h"

// The settings of window management, read through the store the module (or its page) was given.
struct WindowSettings {
    explicit WindowSettings(UserDefaults& settings) : store(settings) {}

    UserDefaults& store;
    // Snapping a dragged window to the screen's edges and corners.
    BoolSetting dragSnap{store, "snap.drag", true};
    // The green title-bar button fills the visible screen instead of entering full screen.
    BoolSetting greenButton{store, "window.greenButton", true};
    // The green button's resize is animated (the system's tiling command or the module's own).
    BoolSetting animation{store, "window.animation", true};
    // The Control+Option shortcuts.
    BoolSetting shortcuts{store, "snap.enabled", false};
};
