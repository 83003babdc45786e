#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class DesktopEntries;
class FileSystem;
class FileViewer;
class PackageDatabase;
class Processes;
class Trash;
class UserDefaults;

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

// The host's side of the platform: the user's settings store and folders, the bundle, the system
// log and languages, the file system, the Trash and the file viewer, the installed desktop
// applications, the package database and the user's processes. Chosen once by main (or a test or
// scenario host) and handed down inside the Platform; the referenced objects outlive every user.
struct HostServices {
    UserDefaults& settings;
    UserFolders& folders;
    BundleInfo& bundle;
    PreferredLanguages& languages;
    SystemLog& systemLog;
    FileSystem& files;
    Trash& trash;
    FileViewer& fileViewer;
    DesktopEntries& desktopEntries;
    PackageDatabase& packages;
    Processes& processes;
};
