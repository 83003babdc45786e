#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What one item of the file system is, read without following a symbolic link: a link is
// never a folder, and its size is the link's own.
struct FileStat {
    bool isDirectory = false;
    // Bytes allocated on disk; absent when the system reports none (folders usually have none).
    std::optional<qint64> allocatedSize;
};

// The file operations app removal relies on (NSFileManager, NSBundle and URL resource values on
// macOS). Paths are absolute, as the system names them. Every operation may run on any thread;
// a failure is an absent value, an empty result or false.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The current user's home folder.
    virtual QString homeFolder() const = 0;
    // The names of a folder's entries, hidden ones included, in a stable order; absent when it
    // cannot be listed.
    virtual std::optional<QStringList> entryNames(const QString& folder) const = 0;
    // Whether anything exists at the path (a link counts when its target exists).
    virtual bool exists(const QString& path) const = 0;
    // Whether the current user may delete the item at the path.
    virtual bool isDeletable(const QString& path) const = 0;
    // The name the user sees for the item.
    virtual QString displayName(const QString& path) const = 0;
    // CFBundleIdentifier from the bundle's Contents/Info.plist (XML or binary).
    virtual std::optional<QString> bundleIdentifier(const QString& bundlePath) const = 0;
    // The path with every symbolic link resolved; the path itself when it cannot be resolved.
    virtual QString resolvingSymlinks(const QString& path) const = 0;
    // The item itself, not what a link points to; absent when it cannot be read.
    virtual std::optional<FileStat> stat(const QString& path) const = 0;
    // Calls `visit` for every descendant of a folder at every depth, hidden items and bundle
    // contents included, never descending through a link. False when the folder cannot be opened.
    virtual bool enumerateDescendants(const QString& folder,
                                      const std::function<void(const FileStat&)>& visit) const = 0;
};
