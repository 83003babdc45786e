#pragma once

#include "core/Localization.h"
#include "core/ProcessScope.h"
#include "platform/FileViewer.h"
#include "platform/HostServices.h"
#include "platform/NoDesktopApplications.h"
#include "platform/Trash.h"
#include "platform/UserDefaults.h"
#include "platform/linux/PosixFileSystem.h"

#include <QTemporaryDir>

#include <optional>

// The host services of a benchmark: a fixed identity, English, a silent system log, a temporary
// home for the log file and the files, the settings in memory, no desktop applications. A run
// never touches the user's own settings, log or files; its process scope is open while it lives.
namespace bench {

class Bundle final : public BundleInfo {
public:
    std::optional<QString> infoString(const QString& key) const override {
        if (key == u"CFBundleName")
            return QStringLiteral("Velmora");
        return std::nullopt;
    }
    std::optional<QString> bundleIdentifier() const override { return QStringLiteral("app.velmora"); }
    QString bundlePath() const override { return QString(); }
};

class Languages final : public PreferredLanguages {
public:
    QStringList preferredLanguages() const override { return {QStringLiteral("en-US")}; }
};

// Discards the mirror so that the figures measure our work, not a terminal.
class SilentSystemLog final : public SystemLog {
public:
    void write(const QString&) override {}
};

class TempFolders final : public UserFolders {
public:
    explicit TempFolders(QString home) : home_(std::move(home)) {}
    QString homeFolder() const override { return home_; }
    QString logFolder() const override { return home_ + QStringLiteral("/Logs"); }

private:
    QString home_;
};

// Benchmarks remove and show no files.
class NoTrash final : public Trash {
public:
    std::optional<QString> moveToTrash(const QString&) override { return QStringLiteral("no Trash here"); }
};

class NoFileViewer final : public FileViewer {
public:
    void activateFileViewerSelecting(const QStringList&) override {}
};

struct Environment {
    QTemporaryDir home;
    Bundle bundle;
    Languages languages;
    SilentSystemLog systemLog;
    TempFolders folders{home.path()};
    UserDefaults defaults;
    PosixFileSystem files{home.path()};
    NoTrash trash;
    NoFileViewer fileViewer;
    NoDesktopApplications desktop{home.path()};

    HostServices services() {
        return {defaults, folders,    bundle,  languages, systemLog, files,
                trash,    fileViewer, desktop, desktop,   desktop};
    }

    Environment() {
        defaults.setValue(Lang::key, QStringLiteral("en"));
        scope = std::make_unique<ProcessScope>(services());
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    std::unique_ptr<ProcessScope> scope;
};

} // namespace bench
