#include "modules/cleaner/QuitIfRunning.h"

#include "platform/Scheduler.h"
#include "platform/Workspace.h"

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
    if (wait->allTerminated() || wait->sleeps == quitChecks) {
        wait->done(wait->allTerminated());
        return;
    }
    ++wait->sleeps;
    wait->scheduler.asyncAfter(quitCheckInterval, [wait] { check(wait); });
}

} // namespace

void quitIfRunning(const InstalledApp& app, Workspace& workspace, Scheduler& scheduler,
                   std::function<void(bool quit)> done) {
    if (!app.bundleID) {
        done(true);
        return;
    }
    auto wait = std::make_shared<QuitWait>(
        QuitWait{scheduler, workspace.runningApplications(*app.bundleID), std::move(done)});
    if (wait->running.empty()) {
        wait->done(true);
        return;
    }
    for (const RunningApplicationRef& running : wait->running)
        running->terminate();
    check(wait);
}

} // namespace Cleaner
