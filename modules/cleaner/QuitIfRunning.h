#pragma once

#include "modules/cleaner/InstalledApp.h"

#include <functional>

class Scheduler;
class Workspace;

namespace Cleaner {

inline constexpr int quitChecks = 25;
inline constexpr double quitCheckInterval = 0.2;

// Asks every running instance of the application to quit (the ordinary request, which may let it
// ask the user to save) and reports whether none is left: at once when none runs or the bundle
// has no identifier, else after checks 0.2 s apart, at most 5 s. The running-application
// objects belong to the main thread, so the checks are scheduled on the main queue instead of
// sleeping a background thread; `done` runs on the main queue.
void quitIfRunning(const InstalledApp& app, Workspace& workspace, Scheduler& scheduler,
                   std::function<void(bool quit)> done);

} // namespace Cleaner
