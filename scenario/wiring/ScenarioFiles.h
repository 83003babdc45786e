#pragma once

#include "platform/FileSystem.h"
#include "platform/Trash.h"
#include "platform/linux/PosixFileSystem.h"

#include <QString>

#include <optional>
#include <set>

// The scenario's file tree as the file system and the Trash of app removal. Paths are the tree's
// own ("/Applications/…", home "/Users/me"); the items really exist below the tree's folder.
// Items marked read-only, and the entries of folders marked so, cannot be deleted or moved: the
// tree answers this itself because the tests run as root, whom permissions alone would not stop.
// Nothing it makes or moves is ever outside the tree: links on the way are followed only while
// they stay inside, and a link the scene makes may not point out of it.
// What went to the Trash is recorded by its path in the tree.
namespace scenario {

class ScenarioFiles final : public FileSystem, public Trash {
public:
    static inline const QString homePath = QStringLiteral("/Users/me");

    // `root` is the folder that stands for "/".
    explicit ScenarioFiles(const QString& root);

    // The tree's path for a scenario path ("~/x" is "/Users/me/x").
    static QString treePath(const QString& scenarioPath);

    // Scene content; each gives the failure text when the item could not be made.
    std::optional<QString> addFile(const QString& path, qint64 size, const std::optional<QString>& link,
                                   bool readOnly);
    std::optional<QString> addFolder(const QString& path, bool readOnly);
    std::optional<QString> addBundle(const QString& path, const std::optional<QString>& bundleIdentifier,
                                     bool readOnly);

    bool wentToTrash(const QString& path) const { return trashed_.count(path) != 0; }

    // FileSystem
    QString homeFolder() const override { return files_.homeFolder(); }
    std::optional<QStringList> entryNames(const QString& folder) const override {
        return files_.entryNames(folder);
    }
    bool exists(const QString& path) const override { return files_.exists(path); }
    bool isDeletable(const QString& path) const override;
    QString displayName(const QString& path) const override { return files_.displayName(path); }
    std::optional<QString> bundleIdentifier(const QString& bundlePath) const override {
        return files_.bundleIdentifier(bundlePath);
    }
    QString resolvingSymlinks(const QString& path) const override { return files_.resolvingSymlinks(path); }
    std::optional<FileStat> stat(const QString& path) const override { return files_.stat(path); }
    bool enumerateDescendants(const QString& folder,
                              const std::function<void(const FileStat&)>& visit) const override {
        return files_.enumerateDescendants(folder, visit);
    }

    // Trash
    std::optional<QString> moveToTrash(const QString& path) override;

private:
    bool isReadOnly(const QString& path) const;
    bool isInTree(const QByteArray& real) const;
    // The real folder of a tree path, made where missing with `make`; nothing when a file, or a
    // link leading out of the tree, is on the way.
    std::optional<QByteArray> folderInTree(const QString& place, bool make) const;
    void markReadOnly(const QString& path, bool readOnly);

    QByteArray realRoot_; // the tree's folder, with every link in its path resolved
    PosixFileSystem files_;
    std::set<QString> readOnly_;
    std::set<QString> trashed_;
    int trashCount_ = 0;
};

} // namespace scenario
