#pragma once

#include "platform/QtScheduler.h"
#include "platform/linux/QtCapture.h"
#include "platform/linux/QtScreens.h"
#include "platform/x11/X11Desktop.h"
#include "sim/Desktop.h"
#include "tests/support/TestHost.h"
#include "tests/support/x11/TestDesktopEntries.h"
#include "tests/support/x11/XServer.h"

#include <memory>

// The services the application puts together on an X11 session, over a test host: the real X11
// desktop on the test's own server, Qt's screens, sounds, capture and pasteboard, and simulated
// stand-ins for the rest (the application itself, the status bar, host statistics).
struct X11AppPlatform {
    TestHost host;
    HostServices hostServices = host.services();
    TestDesktopEntries entries;
    std::unique_ptr<X11Desktop> x11 = X11Desktop::open(
        XServer::current()->display(), [] { return qtRootMapping(); }, entries);
    DesktopAvailability availability = x11->availability();
    QtScheduler scheduler;
    std::unique_ptr<sim::Desktop> rest = sim::makeDesktopFromScreens({}, scheduler);
    Platform simulated = rest->platform(hostServices);
    QtScreens screens;
    QtSounds sounds;
    OpenScreenCaptureAccess screenCapture;
    QtDisplayCapture displayCapture{scheduler};
    QtPasteboard pasteboard;
    Platform platform{hostServices,
                      x11->accessibility(),
                      x11->eventTaps(),
                      x11->workspace(),
                      simulated.application,
                      screens,
                      sounds,
                      screenCapture,
                      x11->windowList(),
                      displayCapture,
                      pasteboard,
                      scheduler,
                      simulated.statusBar,
                      simulated.hostStatistics,
                      availability};
};
