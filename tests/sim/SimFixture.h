/*
 * Builds the small desktop that the input and tap tests start from, and gives them the platform
 * services that act on it. Tests send input through the desktop and use the platform as a client
 * would, so both see the same state.
 */
#pragma once

#include "platform/AX.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

// One 1440 × 900 screen (menu bar 25, Dock 60), two applications with a window each, the second
// in front, and AX working through the desktop.
class SimFixture : public ::testing::Test {
protected:
    SimFixture() {
        // The second rectangle counts y from the bottom: 60 for the Dock, then 815, leaves 900 -
        // 875 = 25 at the top.
        desktop.addScreen({Rect(0, 0, 1440, 900), Rect(0, 60, 1440, 815), 2, 0});
        desktop.addApp({.pid = 501,
                        .bundleIdentifier = QStringLiteral("com.example.editor"),
                        .name = QStringLiteral("Editor")});
        desktop.addApp({.pid = 502,
                        .bundleIdentifier = QStringLiteral("com.example.mail"),
                        .name = QStringLiteral("Mail")});
        desktop.addWindow({.id = QStringLiteral("w1"), .pid = 501, .frame = Rect(200, 200, 600, 400)});
        desktop.addWindow({.id = QStringLiteral("w2"), .pid = 502, .frame = Rect(900, 100, 400, 300)});
        desktop.setFront(502);
    }

    TestHost host;
    // The order matters: the desktop needs the clock, the platform needs host and desktop, and AX
    // needs the platform.
    VirtualScheduler clock;
    sim::Desktop desktop{clock};
    Platform platform = desktop.platform(host.services());
    const AX ax{platform.accessibility, platform.workspace};
    const QString w1 = QStringLiteral("w1");
    const QString w2 = QStringLiteral("w2");
};
