#pragma once

#include "platform/Platform.h"

// The same platform with one service or record replaced, for tests of what a module does on
// another desktop (references cannot be reseated, so the record is made anew).
inline Platform withAvailability(const Platform& p, const DesktopAvailability& availability) {
    return {p,           p.accessibility,  p.eventTaps,  p.workspace,      p.application, p.screens,
            p.sounds,    p.screenCapture,  p.windowList, p.displayCapture, p.pasteboard,  p.scheduler,
            p.statusBar, p.hostStatistics, availability, p.wheelDevices};
}

inline Platform withWorkspace(const Platform& p, Workspace& workspace) {
    return {p,           p.accessibility,  p.eventTaps,    workspace,        p.application, p.screens,
            p.sounds,    p.screenCapture,  p.windowList,   p.displayCapture, p.pasteboard,  p.scheduler,
            p.statusBar, p.hostStatistics, p.availability, p.wheelDevices};
}

// Every desktop feature out for one reason, as in a Wayland session.
inline DesktopAvailability nothingAvailable(UnavailableReason reason) {
    DesktopAvailability result;
    for (FeatureAvailability& feature : result.features)
        feature = {false, reason, {}};
    return result;
}
