#pragma once

#include "core/ProcessScope.h"
#include "platform/HostServices.h"
#include "platform/NoDesktopApplications.h"
#include "platform/UserDefaults.h"
#include "scenario/wiring/ScenarioFiles.h"

#include <QString>
#include <QStringList>

#include <memory>

// The host services one scenario runs with: a fresh temporary tree that stands for the file
// system (its files and Trash; its home is the tree's /Users/me), a fresh in-memory settings store
// with every module's defaults and "app.language" = "ru", and the log lines written since the
// start. Its process scope is open while it lives. Nothing reaches the user's real settings, log
// or folders. One at a time per process.
namespace scenario {

class ScenarioHost {
public:
    ScenarioHost();
    ~ScenarioHost();
    ScenarioHost(const ScenarioHost&) = delete;
    ScenarioHost& operator=(const ScenarioHost&) = delete;

    // The tree that stands for the file system, and its home folder.
    const QString& root() const { return root_; }
    const QString& home() const { return home_; }
    const QStringList& log() const { return log_; }
    UserDefaults& defaults() { return *defaults_; }
    ScenarioFiles& files() { return *files_; }
    // The host's side of the scenario's platform.
    HostServices services();

    // The folder that holds the log files of the whole process, outside the scenarios' trees (a
    // log file inside one would be one more item in the tree the app-removal lines look at).
    static QString logFolder();

private:
    class Folders;
    class NoFileViewer;
    QString root_;
    QString home_;
    std::unique_ptr<Folders> folders_;
    std::unique_ptr<UserDefaults> defaults_;
    std::unique_ptr<ScenarioFiles> files_;
    std::unique_ptr<NoFileViewer> fileViewer_;
    // The scenarios' desktop has the application folders' bundles only.
    std::unique_ptr<NoDesktopApplications> desktop_;
    QStringList log_;
    std::unique_ptr<ProcessScope> scope_;
};

} // namespace scenario
