#pragma once

#include "modules/cleaner/InstalledApp.h"
#include "platform/Workspace.h"

#include <functional>
#include <vector>

class Processes;
class Scheduler;

namespace Cleaner {

inline constexpr int quitChecks = 25;
inline constexpr double quitCheckInterval = 0.2;

// The running instances of an application. A bundle's are the running applications with its
// identifier. A desktop application's are those the workspace names by its desktop-file id,
// its StartupWMClass or its entry's file; when it has no such window, the processes that run
// its program (not for Flatpak, whose program is the launcher, nor for a program many
// applications share, such as an interpreter).
std::vector<RunningApplicationRef> runningInstances(const InstalledApp& app, Workspace& workspace,
                                                    Processes& processes);

// Asks every running instance of the application to quit (the ordinary request, which may let it
// ask the user to save) and reports whether none is left: at once when none runs or the bundle
// has no identifier, else after checks 0.2 s apart, at most 5 s. The running-application
// objects belong to the main thread, so the checks are scheduled on the main queue instead of
// sleeping a background thread; `done` runs on the main queue.
void quitIfRunning(const InstalledApp& app, Workspace& workspace, Processes& processes, Scheduler& scheduler,
                   std::function<void(bool quit)> done);

} // namespace Cleaner
