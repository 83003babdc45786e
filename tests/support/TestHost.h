#pragma once

#include "core/ProcessScope.h"
#include "platform/FileViewer.h"
#include "platform/HostServices.h"
#include "platform/NoDesktopApplications.h"
#include "platform/Trash.h"
#include "platform/UserDefaults.h"
#include "platform/linux/PosixFileSystem.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

// Host services for tests: a bundle with chosen Info values, chosen preferred languages, a system
// log that records, folders and files inside a temporary home, a Trash and a file viewer that only
// record, no desktop applications. Nothing touches the user's real files.
class FakeBundle final : public BundleInfo {
public:
    std::map<QString, QString> info{{QStringLiteral("CFBundleName"), QStringLiteral("Velmora")},
                                    {QStringLiteral("CFBundleShortVersionString"), QStringLiteral("0.1.0")}};
    std::optional<QString> identifier = QStringLiteral("app.velmora");
    QString path = QStringLiteral("/Applications/Velmora.app");

    std::optional<QString> infoString(const QString& key) const override;
    std::optional<QString> bundleIdentifier() const override { return identifier; }
    QString bundlePath() const override { return path; }
};

class FakeLanguages final : public PreferredLanguages {
public:
    QStringList languages{QStringLiteral("ru-RU")};
    QStringList preferredLanguages() const override { return languages; }
};

class RecordingSystemLog final : public SystemLog {
public:
    void write(const QString& message) override;
    QStringList lines() const;

private:
    mutable std::mutex lock_;
    QStringList lines_;
};

class TempFolders final : public UserFolders {
public:
    explicit TempFolders(QString home) : home_(std::move(home)) {}
    QString homeFolder() const override { return home_; }
    QString logFolder() const override { return home_ + QStringLiteral("/Library/Logs"); }

private:
    QString home_;
};

// A Trash that moves nothing: it records each request and answers that there is no Trash.
class RecordingTrash final : public Trash {
public:
    std::optional<QString> moveToTrash(const QString& path) override;
    QStringList requested;
};

class RecordingFileViewer final : public FileViewer {
public:
    void activateFileViewerSelecting(const QStringList& paths) override { shown.append(paths); }
    QStringList shown;
};

// The fakes and a fresh in-memory settings store (with "app.language" = "ru") for the lifetime of
// the object, whose process scope (texts, identity, log) is open meanwhile. `services()` is the
// host's side of a platform: `desktop.platform(host.services())`.
class TestHost {
    // Declared first, because the folders below are made from its path.
    QTemporaryDir dir_;

public:
    TestHost();
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    QString home() const { return dir_.path(); }
    HostServices services();

    FakeBundle bundle;
    FakeLanguages languages;
    RecordingSystemLog systemLog;
    std::unique_ptr<TempFolders> folders;
    std::unique_ptr<UserDefaults> defaults;
    PosixFileSystem files{dir_.path()};
    RecordingTrash trash;
    RecordingFileViewer fileViewer;
    NoDesktopApplications desktop{dir_.path()};

private:
    std::unique_ptr<ProcessScope> scope_;
};
