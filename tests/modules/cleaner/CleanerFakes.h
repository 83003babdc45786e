/*
 * Fakes of the platform services that the cleaner module's tests run against, all working in
 * memory. A test fills the public fields with the answers it wants, runs the code under test and
 * then reads the counters and lists in which the fakes recorded the calls. Some of them share
 * state: a fake application quits through the scheduler it was given and then drops out of the
 * workspace's lookup by identifier, and the fake trash removes items from the same FakeFileSystem
 * the test set up.
 */
#pragma once

#include "modules/cleaner/DesktopApps.h"
#include "platform/DesktopEntries.h"
#include "platform/FileViewer.h"
#include "platform/PackageDatabase.h"
#include "platform/Processes.h"
#include "platform/Scheduler.h"
#include "platform/Trash.h"
#include "platform/Workspace.h"
#include "tests/modules/cleaner/FakeFileSystem.h"

#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// A running application that quits a set time after it is asked to, or never.
class FakeRunningApp final : public RunningApplication {
public:
    // An empty `quitsAfter` makes an application that never quits. The scheduler is kept by
    // reference and must outlive this object.
    FakeRunningApp(Scheduler& scheduler, QString bundleID, std::optional<double> quitsAfter)
        : scheduler_(scheduler)
        , bundleID_(std::move(bundleID))
        , quitsAfter_(quitsAfter) {}

    // The same number for all fake applications, so tests have to tell them apart by bundle
    // identifier.
    Pid processIdentifier() const override { return 700; }
    std::optional<QString> localizedName() const override { return bundleID_; }
    std::optional<QString> bundleIdentifier() const override { return bundleID_; }
    std::optional<QUrl> bundleURL() const override { return url; }
    ActivationPolicy activationPolicy() const override { return ActivationPolicy::regular; }
    bool isActive() const override { return false; }
    bool isHidden() const override { return false; }
    bool isTerminated() const override { return terminated_; }
    bool activate(unsigned) override { return false; }
    bool hide() override { return false; }
    bool unhide() override { return false; }
    // Returns true even for an application that never quits: the result means that the request was
    // accepted, not that the application has gone. With quitsAfter 2.0, isTerminated() turns true
    // once the scheduler has advanced by 2.0. The callback holds a plain `this`, so the object
    // must still exist then.
    bool terminate() override {
        ++terminateRequests;
        if (quitsAfter_)
            scheduler_.asyncAfter(*quitsAfter_, [this] { terminated_ = true; });
        return true;
    }

    int terminateRequests = 0;
    // Empty until a test sets it, so bundleURL() reports no location by default.
    std::optional<QUrl> url;

private:
    Scheduler& scheduler_;
    QString bundleID_;
    std::optional<double> quitsAfter_;
    bool terminated_ = false;
};

// Knows the applications started with run(). There is no frontmost application, and a lookup by
// process identifier finds nothing.
class FakeWorkspace final : public Workspace {
public:
    // The workspace and the caller share the application, so a test can keep the pointer and read
    // terminateRequests later.
    std::shared_ptr<FakeRunningApp> run(Scheduler& scheduler, const QString& bundleID,
                                        std::optional<double> quitsAfter) {
        auto app = std::make_shared<FakeRunningApp>(scheduler, bundleID, quitsAfter);
        apps_.push_back(app);
        return app;
    }

    RunningApplicationRef frontmostApplication() override { return nullptr; }
    // Lists terminated applications too, unlike the lookup by identifier below.
    std::vector<RunningApplicationRef> runningApplications() override { return {apps_.begin(), apps_.end()}; }
    std::vector<RunningApplicationRef> runningApplications(const QString& bundleIdentifier) override {
        // Counted before the search, so lookups that find nothing are included and a test can tell
        // how often the code polled.
        ++lookups;
        std::vector<RunningApplicationRef> found;
        for (const auto& app : apps_) {
            // Leaving out terminated applications lets code that waits for a quit see the result
            // become empty.
            if (!app->isTerminated() && app->bundleIdentifier() == bundleIdentifier)
                found.push_back(app);
        }
        return found;
    }
    RunningApplicationRef runningApplication(Pid) override { return nullptr; }
    bool openURL(const QUrl&) override { return false; }

    int lookups = 0;

private:
    std::vector<std::shared_ptr<FakeRunningApp>> apps_;
};

// Moves items out of the fake file system, except those told to fail.
class FakeTrash final : public Trash {
public:
    explicit FakeTrash(FakeFileSystem& files) : files_(files) {}

    // An empty result means success; otherwise it is the error text set for the path. The attempt
    // is recorded first, so a failing path appears in `attempted` but not in `moved`, and its file
    // stays in the file system.
    std::optional<QString> moveToTrash(const QString& path) override {
        attempted.append(path);
        const auto failure = failures.find(path);
        if (failure != failures.end())
            return failure->second;
        files_.remove(path);
        moved.append(path);
        return std::nullopt;
    }

    std::map<QString, QString> failures;
    QStringList attempted;
    QStringList moved;

private:
    FakeFileSystem& files_;
};

class FakeViewer final : public FileViewer {
public:
    // Paths of successive calls run together in one list, so the number of calls cannot be read
    // from it.
    void activateFileViewerSelecting(const QStringList& paths) override { shown.append(paths); }
    QStringList shown;
};

// Desktop entries, package owners and windowless processes as a test sets them.
class FakeDesktop final : public DesktopEntries, public PackageDatabase, public Processes {
public:
    explicit FakeDesktop(const QString& home = QStringLiteral("/Users/me"))
        : folders(XdgBaseFolders::defaultsBelow(home)) {}

    // The language is recorded but does not affect the answer: the same entries come back for any
    // language.
    std::vector<DesktopEntry> applications(const QString& language) const override {
        languages.append(language);
        return entries;
    }
    XdgBaseFolders userFolders() const override { return folders; }
    // A path without an entry in `owners` belongs to no package and gives an empty result.
    std::optional<QString> owner(const QString& path) const override {
        const auto found = owners.find(path);
        return found == owners.end() ? std::nullopt : std::optional(found->second);
    }
    QString removeCommand(const QString& package) const override { return "apt remove " + package; }
    // Records the question even when nothing is found. A program missing from `processes` counts
    // as not running and gives an empty list.
    std::vector<RunningApplicationRef> running(const QString& program) override {
        programsAsked.append(program);
        const auto found = processes.find(program);
        return found == processes.end() ? std::vector<RunningApplicationRef>{} : found->second;
    }

    // One object fills all three roles, so a test sets up entries, owners and processes in one
    // place.
    DesktopServices services() { return {*this, *this, *this}; }

    std::vector<DesktopEntry> entries;
    XdgBaseFolders folders;
    std::map<QString, QString> owners;
    std::map<QString, std::vector<RunningApplicationRef>> processes;
    // Mutable because applications() is const in the interface and still has to record the
    // language it was asked for.
    mutable QStringList languages;
    QStringList programsAsked;
};
