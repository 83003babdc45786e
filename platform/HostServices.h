#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Information the running bundle declares about itself (Info keys such as "CFBundleName").
class BundleInfo {
public:
    virtual ~BundleInfo() = default;
    virtual std::optional<QString> infoString(const QString& key) const = 0;
    virtual std::optional<QString> bundleIdentifier() const = 0;
    virtual QString bundlePath() const = 0;
};

// The user's preferred interface languages, most preferred first (codes such as "pl-PL", "uk").
class PreferredLanguages {
public:
    virtual ~PreferredLanguages() = default;
    virtual QStringList preferredLanguages() const = 0;
};

// The system log (NSLog on macOS). Receives the finished message; adds its own timestamp.
class SystemLog {
public:
    virtual ~SystemLog() = default;
    virtual void write(const QString& message) = 0;
};

// The current user's folders.
class UserFolders {
public:
    virtual ~UserFolders() = default;
    virtual QString homeFolder() const = 0;
    // Folder for diagnostic logs (~/Library/Logs on macOS).
    virtual QString logFolder() const = 0;
};

// The process-wide services of the host, chosen once by main (or a test) before first use.
// Values computed once from them (identity, log path) keep what they saw first.
namespace Host {
struct Services {
    BundleInfo* bundle = nullptr;
    PreferredLanguages* languages = nullptr;
    SystemLog* systemLog = nullptr;
    UserFolders* folders = nullptr;
};
void install(const Services& services);
const Services& services();
} // namespace Host
