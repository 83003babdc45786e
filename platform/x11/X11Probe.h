#pragma once

#include "platform/DesktopAvailability.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11XInput.h"

#include <QStringList>

// What the X server and its window manager offer, found once at start.
struct X11Probe {
    // A window manager answers _NET_SUPPORTING_WM_CHECK with a live check window.
    bool windowManager = false;
    QString windowManagerName;
    // The hints of `requiredHints` that _NET_SUPPORTED does not list.
    QStringList missingHints;
    // XInput's version as the server agreed to it (0.0 without the extension).
    int xinputMajor = 0;
    int xinputMinor = 0;
    bool xres = false;

    // The EWMH hints the window modules cannot do without.
    static const QStringList& requiredHints();

    bool hasXInput22() const { return isXInput22(xinputMajor, xinputMinor); }

    static X11Probe run(X11Connection& connection);
    // The availability on this X session.
    DesktopAvailability availability() const;
};
