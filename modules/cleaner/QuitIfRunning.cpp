/*
 * Finds the running instances of an application, asks each to quit and waits, without blocking the
 * thread, until they have gone or the time is up. quitIfRunning takes the list once from
 * runningInstances and hands it to check, which schedules itself again; an instance started later
 * is not waited for. The state lives in one shared QuitWait, kept alive by the scheduled closure.
 */
#include "modules/cleaner/QuitIfRunning.h"

#include "modules/cleaner/XdgLeftovers.h"
#include "platform/Processes.h"
#include "platform/Scheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Cleaner {

namespace {

struct QuitWait {
    Scheduler& scheduler;
    std::vector<RunningApplicationRef> running;
    std::function<void(bool)> done;
    int sleeps = 0;

    bool allTerminated() const {
        return std::all_of(running.begin(), running.end(),
                           [](const RunningApplicationRef& app) { return app->isTerminated(); });
    }
};

// One check: done when every instance has gone; after the 25th pause the answer is final.
void check(const std::shared_ptr<QuitWait>& wait) {
    // The first check follows the requests without a pause, so `done` may be called before
    // quitIfRunning returns. After that, 25 pauses of 0.2 s make the 5 s limit.
    if (wait->allTerminated() || wait->sleeps == quitChecks) {
        wait->done(wait->allTerminated());
        return;
    }
    ++wait->sleeps;
    wait->scheduler.asyncAfter(quitCheckInterval, [wait] { check(wait); });
}

// Needs app.desktop to be set. An empty StartupWMClass is skipped, or it would match an instance
// whose identifier is empty.
bool isInstanceOf(const RunningApplication& running, const InstalledApp& app) {
    const DesktopApp& desktop = *app.desktop;
    if (const std::optional<QString> id = running.bundleIdentifier()) {
        if (*id == desktop.id || *id == app.bundleID ||
            (!desktop.startupWMClass.isEmpty() && *id == desktop.startupWMClass))
            return true;
    }
    const std::optional<QUrl> url = running.bundleURL();
    return url && url->isLocalFile() && url->toLocalFile() == app.url;
}

// "/usr/bin/python3" ends in the shared name "python3": its processes may belong to other
// applications.
bool hasOwnProgram(const DesktopApp& desktop) {
    return desktop.origin != AppOrigin::flatpak && !desktop.program.isEmpty() &&
           !isSharedName(desktop.program.section(u'/', -1));
}

} // namespace

std::vector<RunningApplicationRef> runningInstances(const InstalledApp& app, Workspace& workspace,
                                                    Processes& processes) {
    if (!app.desktop)
        return app.bundleID ? workspace.runningApplications(*app.bundleID)
                            : std::vector<RunningApplicationRef>{};
    std::vector<RunningApplicationRef> found;
    for (const RunningApplicationRef& running : workspace.runningApplications()) {
        if (!running->isTerminated() && isInstanceOf(*running, app))
            found.push_back(running);
    }
    // Only a fallback: one match in the workspace is enough to leave the processes unasked.
    if (found.empty() && hasOwnProgram(*app.desktop))
        found = processes.running(app.desktop->program);
    return found;
}

void quitIfRunning(const InstalledApp& app, Workspace& workspace, Processes& processes, Scheduler& scheduler,
                   std::function<void(bool quit)> done) {
    if (!app.bundleID && !app.desktop) {
        done(true);
        return;
    }
    auto wait = std::make_shared<QuitWait>(
        QuitWait{scheduler, runningInstances(app, workspace, processes), std::move(done)});
    if (wait->running.empty()) {
        wait->done(true);
        return;
    }
    for (const RunningApplicationRef& running : wait->running)
        running->terminate();
    check(wait);
}

} // namespace Cleaner
