#pragma once

#include "core/Localization.h"
#include "core/Settings.h"
#include "platform/HostServices.h"
#include "platform/UserDefaults.h"

#include <QTemporaryDir>

#include <optional>

// The host services of a benchmark: a fixed identity, English, a silent system log, a temporary
// home for the log file and the settings in memory with their defaults. A run never touches the
// user's own settings or log.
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

struct Environment {
    QTemporaryDir home;
    Bundle bundle;
    Languages languages;
    SilentSystemLog systemLog;
    TempFolders folders{home.path()};
    UserDefaults defaults;

    Environment() {
        Host::install({&bundle, &languages, &systemLog, &folders});
        UserDefaults::setStandard(&defaults);
        Settings::registerDefaults();
        defaults.setValue(Lang::key, QStringLiteral("en"));
    }
    ~Environment() { UserDefaults::setStandard(nullptr); }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
};

} // namespace bench
