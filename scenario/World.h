#pragma once

#include "platform/Alerts.h"
#include "platform/Platform.h"

#include <QString>
#include <QStringList>

#include <vector>

class VirtualScheduler;

namespace sim {
class Desktop;
}

namespace scenario {
class ScenarioFiles;
}

// What one scenario runs on. Modules and their line handlers reach the desktop, the clock and
// the run's records through it; everything lives as long as the scenario.
namespace scenario {

// Modal alerts answered as the scenario says: the first button, or the second (the cancel
// button, or the only one when there is just one). Every request is recorded.
class ScriptedAlerts final : public Alerts {
public:
    int runModal(const AlertRequest& request) override;
    void answerFirst(bool first) { answerFirst_ = first; }
    const std::vector<AlertRequest>& shown() const { return shown_; }

private:
    bool answerFirst_ = false;
    std::vector<AlertRequest> shown_;
};

struct World {
    VirtualScheduler& clock;
    sim::Desktop& desktop;
    Platform platform;
    ScriptedAlerts& alerts;
    // Log lines written since the start, without timestamps.
    const QStringList& log;
    // The scenario's file tree ("/" of its paths) and the home folder inside it ("~").
    QString root;
    QString home;
    // The tree as the platform's file system and Trash, with the scene lines that fill it.
    ScenarioFiles& files;
};

} // namespace scenario
