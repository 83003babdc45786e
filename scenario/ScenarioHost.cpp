/*
 * Assembles the platform services one scenario runs on and takes them down again. The bundle data,
 * the languages and the silent system log are fixed objects shared by the process, while the tree,
 * settings, file services and process scope belong to one host. Construction goes from tree to
 * settings to scope to log observer, and destruction starts with the observer. That observer is
 * process-wide and captures the host, so two hosts at once would take each other's log lines.
 */
#include "scenario/ScenarioHost.h"

#include "core/Localization.h"
#include "core/Log.h"
#include "modules/autoquit/AutoQuitSettings.h"
#include "modules/dock/DockSettings.h"
#include "modules/monitor/MonitorSettings.h"
#include "modules/screenshots/ScreenshotSettings.h"
#include "modules/scroll/ScrollSettings.h"
#include "modules/windows/WindowSettings.h"
#include "platform/FileViewer.h"

#include <QDir>
#include <QTemporaryDir>

#include <map>

namespace scenario {

namespace {

// The application as the scenarios know it: "Velmora", bundle identifier "app.velmora".
class RunnerBundle final : public BundleInfo {
public:
    std::optional<QString> infoString(const QString& key) const override {
        const auto found = info_.find(key);
        return found == info_.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    std::optional<QString> bundleIdentifier() const override { return QStringLiteral("app.velmora"); }
    QString bundlePath() const override { return QStringLiteral("/Applications/Velmora.app"); }

private:
    std::map<QString, QString> info_{{QStringLiteral("CFBundleName"), QStringLiteral("Velmora")},
                                     {QStringLiteral("CFBundleShortVersionString"), QStringLiteral("0.1.0")}};
};

class RussianLanguages final : public PreferredLanguages {
public:
    QStringList preferredLanguages() const override { return {QStringLiteral("ru-RU")}; }
};

// The scenario records lines through the log's observer; the system log stays quiet.
class QuietSystemLog final : public SystemLog {
public:
    void write(const QString&) override {}
};

// Every tree of the process lives below one temporary folder, removed when the process ends.
QTemporaryDir& runFolder() {
    // Created on the first call, with the X's replaced by random characters so that parallel
    // processes get separate folders.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/velmora-scenario-XXXXXX"));
    return folder;
}

RunnerBundle bundle;
RussianLanguages languages;
QuietSystemLog systemLog;
// Never reset, so each host gets a new folder name: tree-1, then tree-2.
int treeCount = 0;

} // namespace

class ScenarioHost::Folders final : public UserFolders {
public:
    explicit Folders(QString home) : home_(std::move(home)) {}
    QString homeFolder() const override { return home_; }
    QString logFolder() const override { return ScenarioHost::logFolder(); }

private:
    QString home_;
};

// Scenarios have no file manager to show items in.
class ScenarioHost::NoFileViewer final : public FileViewer {
public:
    void activateFileViewerSelecting(const QStringList&) override {}
};

QString ScenarioHost::logFolder() {
    return runFolder().path() + QStringLiteral("/Logs");
}

// Fields are initialised in the order the header declares them: root_ before home_, and both
// before the services that take them.
ScenarioHost::ScenarioHost()
    : root_(runFolder().path() + QStringLiteral("/tree-") + QString::number(++treeCount))
    , home_(root_ + QStringLiteral("/Users/me"))
    , folders_(std::make_unique<Folders>(home_))
    , defaults_(std::make_unique<UserDefaults>())
    , files_(std::make_unique<ScenarioFiles>(root_))
    , fileViewer_(std::make_unique<NoFileViewer>())
    , desktop_(std::make_unique<NoDesktopApplications>(home_)) {
    // mkpath also makes the missing parents, so this one call creates the root and the home.
    QDir().mkpath(home_ + QStringLiteral("/Desktop"));
    // Every module's defaults, whichever modules the scenario's runner wires.
    DockSettings{*defaults_};
    WindowSettings{*defaults_};
    ScrollSettings{*defaults_};
    AutoQuitSettings{*defaults_};
    MonitorSettings{*defaults_};
    ScreenshotSettings{*defaults_, home_};
    defaults_->setValue(Lang::key, QStringLiteral("ru"));
    // services() dereferences every service pointer, so the scope opens only after all of them
    // exist.
    scope_ = std::make_unique<ProcessScope>(services());
    Log::setObserver([this](const QString& message) { log_.append(message); });
}

ScenarioHost::~ScenarioHost() {
    // The observer goes first because it captures this, and the scope closes while the services it
    // was given still live.
    Log::setObserver({});
    scope_.reset();
    QDir(root_).removeRecursively();
}

HostServices ScenarioHost::services() {
    // The order must match the fields of HostServices; files_ and desktop_ are repeated because
    // one object fills several roles.
    return {*defaults_, *folders_,    bundle,    languages, systemLog, *files_,
            *files_,    *fileViewer_, *desktop_, *desktop_, *desktop_};
}

} // namespace scenario
