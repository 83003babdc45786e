#pragma once

#include "platform/HostServices.h"

// Bundle information compiled in by the build: name, identifier and version; the bundle path is
// the executable's folder.
class CompiledBundleInfo final : public BundleInfo {
public:
    std::optional<QString> infoString(const QString& key) const override;
    std::optional<QString> bundleIdentifier() const override;
    QString bundlePath() const override;
};

// Preferred languages from LANGUAGE (a colon-separated list), then LC_ALL, LC_MESSAGES and LANG.
class EnvironmentLanguages final : public PreferredLanguages {
public:
    QStringList preferredLanguages() const override;
    // "pl_PL.UTF-8" → "pl-PL"; "C" and "POSIX" name no language.
    static QStringList fromEnvironment(const QString& language, const QString& lcAll,
                                       const QString& lcMessages, const QString& lang);
};

// The system log's stand-in: one line per message on standard error.
class StandardErrorLog final : public SystemLog {
public:
    void write(const QString& message) override;
};

// Home from HOME; logs in $XDG_STATE_HOME (default ~/.local/state).
class XdgUserFolders final : public UserFolders {
public:
    QString homeFolder() const override;
    QString logFolder() const override;
};
