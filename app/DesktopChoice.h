#pragma once

#include "platform/DesktopAvailability.h"
#include "platform/Platform.h"

#include <QString>

#include <memory>

class DesktopEntries;
class X11Desktop;
class X11NaturalScrolling;
class X11WindowList;
namespace sim {
class Desktop;
}

// The one place that decides which desktop the modules act on: the user's real X11 session when
// there is one, the simulated desktop otherwise, or when VELMORA_DESKTOP=simulated asks for it (for
// demonstrations). What cannot work on the chosen desktop is in `availability`, never faked.
class DesktopChoice {
public:
    // `entries` names the applications of the X11 workspace; it outlives the choice.
    DesktopChoice(const HostServices& host, Screens& screens, Scheduler& scheduler,
                  const DesktopEntries& entries);
    ~DesktopChoice();
    DesktopChoice(const DesktopChoice&) = delete;
    DesktopChoice& operator=(const DesktopChoice&) = delete;

    Accessibility& accessibility();
    EventTaps& eventTaps();
    Workspace& workspace();
    CurrentApplication& application();
    WindowList& windowList();
    // The mice's own wheel direction, on X11; nothing elsewhere.
    WheelDevices* wheelDevices();
    const DesktopAvailability& availability() const { return availability_; }
    bool isX11() const { return useX11_; }
    // The log line that says which desktop was chosen and why.
    QString logLine() const { return logLine_; }

    // Wayland, told by the session (XWayland would show only a part of the desktop).
    static bool isWaylandSession();

private:
    std::unique_ptr<sim::Desktop> simulated_;
    Platform simulatedPlatform_;
    std::unique_ptr<X11Desktop> x11_;
    std::unique_ptr<X11WindowList> noWindows_;
    std::unique_ptr<X11NaturalScrolling> wheels_;
    bool useX11_ = false;
    DesktopAvailability availability_;
    QString logLine_;
};
