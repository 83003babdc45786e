#pragma once

#include "platform/Accessibility.h"
#include "platform/DesktopAvailability.h"
#include "platform/DisplayCapture.h"
#include "platform/EventTaps.h"
#include "platform/HostStatistics.h"
#include "platform/Pasteboard.h"
#include "platform/Scheduler.h"
#include "platform/ScreenCaptureAccess.h"
#include "platform/Screens.h"
#include "platform/StatusBar.h"
#include "platform/SystemSounds.h"
#include "platform/WheelDevices.h"
#include "platform/WindowList.h"
#include "platform/Workspace.h"

// The platform services the modules use, chosen once by main (or a test) and handed down. The
// referenced objects outlive every module that holds this record.
struct Platform {
    Accessibility& accessibility;
    EventTaps& eventTaps;
    Workspace& workspace;
    CurrentApplication& application;
    Screens& screens;
    SystemSounds& sounds;
    ScreenCaptureAccess& screenCapture;
    WindowList& windowList;
    DisplayCapture& displayCapture;
    Pasteboard& pasteboard;
    Scheduler& scheduler;
    StatusBar& statusBar;
    HostStatistics& hostStatistics;
    // What of the desktop-facing behaviour can work on this desktop, and why not.
    const DesktopAvailability& availability;
    // Where the system reverses mouse wheels itself (X11); nothing where the scroll tap does it.
    WheelDevices* wheelDevices = nullptr;
};
