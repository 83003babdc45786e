#pragma once

#include "platform/Workspace.h"

#include <QFileInfo>

#include <map>

// A workspace as a Linux desktop answers it: the running applications of `inner`, a file manager
// named by its desktop-entry id, the names and icons the desktop entries list, and applications
// described by desktop-entry files (the file name is the id).
class LinuxWorkspace final : public Workspace {
public:
    explicit LinuxWorkspace(Workspace& inner) : inner_(inner) {}

    std::optional<QString> fileManager = QStringLiteral("org.example.Files.desktop");
    std::map<QString, ApplicationLabel> labels{
        {QStringLiteral("org.example.Files.desktop"),
         {QStringLiteral("Files"), QStringLiteral("system-file-manager")}}};

    RunningApplicationRef frontmostApplication() override { return inner_.frontmostApplication(); }
    std::vector<RunningApplicationRef> runningApplications() override { return inner_.runningApplications(); }
    std::vector<RunningApplicationRef> runningApplications(const QString& id) override {
        return inner_.runningApplications(id);
    }
    RunningApplicationRef runningApplication(Pid pid) override { return inner_.runningApplication(pid); }
    bool openURL(const QUrl& url) override { return inner_.openURL(url); }
    std::optional<QUrl> urlForApplication(const QString& id) override { return inner_.urlForApplication(id); }
    std::optional<QString> fileManagerIdentifier() override { return fileManager; }
    std::optional<ApplicationLabel> applicationLabel(const QString& id) override {
        const auto found = labels.find(id);
        return found == labels.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<QString> identifierOfApplicationFile(const QString& path) override {
        const QFileInfo info(path);
        if (!info.isFile() || !path.endsWith(QStringLiteral(".desktop")))
            return std::nullopt;
        return info.fileName();
    }

private:
    Workspace& inner_;
};
