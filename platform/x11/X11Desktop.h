#pragma once

#include "platform/DesktopAvailability.h"
#include "platform/DesktopEntries.h"
#include "platform/x11/X11Accessibility.h"
#include "platform/x11/X11EventTaps.h"
#include "platform/x11/X11Probe.h"
#include "platform/x11/X11WindowList.h"
#include "platform/x11/X11Workspace.h"

#include <memory>

// The real desktop of an X session: one connection of the application's own, probed once, and the
// accessibility, event-tap, workspace and window-list services over it.
class X11Desktop {
public:
    // Connects to `display` (DISPLAY when empty); nothing when no X server answers.
    // `entries` (the installed applications) outlives the desktop.
    static std::unique_ptr<X11Desktop> open(const QByteArray& display, RootMappingSource mapping,
                                            const DesktopEntries& entries,
                                            X11Workspace::LanguageSource language = {});
    X11Desktop(std::unique_ptr<X11Connection> connection, QByteArray display, RootMappingSource mapping,
               const DesktopEntries& entries, X11Workspace::LanguageSource language = {});

    X11Connection& connection() { return *connection_; }
    X11Windows& windows() { return windows_; }
    X11Accessibility& accessibility() { return accessibility_; }
    X11EventTaps& eventTaps() { return eventTaps_; }
    X11Workspace& workspace() { return workspace_; }
    X11WindowList& windowList() { return windowList_; }
    const X11Probe& probe() const { return probe_; }
    DesktopAvailability availability() const { return probe_.availability(); }

private:
    std::unique_ptr<X11Connection> connection_;
    X11Probe probe_;
    X11Windows windows_;
    X11Accessibility accessibility_;
    X11EventTaps eventTaps_;
    X11Workspace workspace_;
    X11WindowList windowList_;
};
