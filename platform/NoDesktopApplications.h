#pragma once

#include "platform/DesktopEntries.h"
#include "platform/PackageDatabase.h"
#include "platform/Processes.h"

// A host without desktop applications of its own: no desktop entries, no package database, no
// processes beside the workspace's applications; the XDG folders are the defaults below `home`.
// What a test, benchmark or scenario host has unless it sets up a desktop.
class NoDesktopApplications final : public DesktopEntries, public PackageDatabase, public Processes {
public:
    explicit NoDesktopApplications(QString home) : home_(std::move(home)) {}

    std::vector<DesktopEntry> applications(const QString&) const override { return {}; }
    XdgBaseFolders userFolders() const override { return XdgBaseFolders::defaultsBelow(home_); }
    std::optional<QString> owner(const QString&) const override { return std::nullopt; }
    QString removeCommand(const QString&) const override { return {}; }
    std::vector<RunningApplicationRef> running(const QString&) override { return {}; }

private:
    QString home_;
};
