#pragma once

#include "platform/Accessibility.h"
#include "platform/DesktopAvailability.h"
#include "platform/DisplayCapture.h"
#include "platform/EventTaps.h"
#include "platform/FileSystem.h"
#include "platform/FileViewer.h"
#include "platform/HostServices.h"
#include "platform/HostStatistics.h"
#include "platform/Pasteboard.h"
#include "platform/Scheduler.h"
#include "platform/ScreenCaptureAccess.h"
#include "platform/Screens.h"
#include "platform/StatusBar.h"
#include "platform/SystemSounds.h"
#include "platform/Trash.h"
#include "platform/UserDefaults.h"
#include "platform/WheelDevices.h"
#include "platform/WindowList.h"
#include "platform/Workspace.h"

// Every service a module or page uses, chosen once by main (or a test fixture, or the scenario
// host) and handed down: the host's side (settings store, folders, files, Trash, …) and the
// desktop's. The only way in: nothing below reaches a service any other way. Every member is a
// reference, so a Platform cannot be built without one of them (a missing settings store does not
// compile). The referenced objects outlive every module that holds this record.
struct Platform : HostServices {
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
