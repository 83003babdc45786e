#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>

// What of the desktop-facing behaviour can work on the desktop the application runs on, and why
// not where it cannot. Found once at start by probing the session; the pages and the overview show
// it, and nothing is faked where it cannot work.
enum class DesktopFeature : std::size_t {
    dock,                // Dock click to minimize
    windowSnapping,      // drag to an edge
    windowShortcuts,     // Control+Option placement keys
    greenButton,         // the title bar's green button
    scrollSmoothing,     // smoothing mouse-wheel scrolling
    scrollReversal,      // reversing the wheel
    autoQuit,            // quit on last window close
    screenshotShortcuts, // the global capture keys
    screenCapture,       // capturing the screen at all
};
inline constexpr std::size_t desktopFeatureCount = 9;

enum class UnavailableReason {
    none,
    noX11Session,          // no X server to talk to
    waylandSession,        // a Wayland session: other applications' windows and input are out of reach
    windowManagerSupport,  // the window manager lacks EWMH hints the feature needs (listed in `missing`)
    noXInput,              // the X server lacks XInput 2.2
    noDock,                // nothing like the Dock exists
    windowManagerButtons,  // the window manager draws the title-bar buttons
    inputDevicePermission, // needs access to the input devices
};

struct FeatureAvailability {
    bool available = true;
    UnavailableReason reason = UnavailableReason::none;
    // What the reason is about, for example the hints the window manager does not list.
    QStringList missing;
};

struct DesktopAvailability {
    // "simulated" or "x11".
    QString desktop;
    // The window manager's name (_NET_WM_NAME of its check window), when one runs.
    QString windowManager;
    std::array<FeatureAvailability, desktopFeatureCount> features{};
    // The wheel is reversed by its device (not event by event), so the reversal also turns zoom.
    bool wheelReversedByDevice = false;

    const FeatureAvailability& of(DesktopFeature feature) const {
        return features[static_cast<std::size_t>(feature)];
    }
    FeatureAvailability& of(DesktopFeature feature) { return features[static_cast<std::size_t>(feature)]; }
    void unavailable(DesktopFeature feature, UnavailableReason reason, QStringList missing = {}) {
        of(feature) = {false, reason, std::move(missing)};
    }
    // What a caller told nothing about the desktop assumes: everything works, as on the simulated
    // desktop.
    static const DesktopAvailability& everything() {
        static const DesktopAvailability all{QStringLiteral("simulated"), {}, {}};
        return all;
    }
    bool everythingAvailable() const {
        for (const FeatureAvailability& feature : features) {
            if (!feature.available)
                return false;
        }
        return true;
    }
};
