#pragma once

#include "platform/HostServices.h"
#include "platform/UserDefaults.h"

#include <QString>
#include <QStringList>

#include <memory>

// The process services one scenario runs with: host services over a fresh temporary tree (its
// home is the tree's /Users/me), a fresh in-memory settings store installed as the standard one
// (registered defaults, "app.language" = "ru"), and the log lines written since the start.
// Nothing reaches the user's real settings, log or folders. One at a time per process.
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

    // The folder that holds the log file for the whole process. The log's path is fixed at its
    // first use, so it lives outside the scenarios' trees and outlives them all.
    static QString logFolder();

private:
    class Folders;
    QString root_;
    QString home_;
    std::unique_ptr<Folders> folders_;
    std::unique_ptr<UserDefaults> defaults_;
    QStringList log_;
    Host::Services previous_;
};

} // namespace scenario
