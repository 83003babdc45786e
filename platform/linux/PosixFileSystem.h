#pragma once

#include "platform/FileSystem.h"

#include <QByteArray>
#include <QString>

// The file system through POSIX calls. Folders are walked with directory descriptors (openat,
// fstatat), which is what keeps sizing a large tree as fast as `du`; allocated sizes are
// st_blocks × 512 and links are never followed. Folders report no allocated size, as on macOS.
//
// With a root, every path lives below that folder, which stands for "/": the scenario runner's
// tree uses this, and links resolved inside it are named by their place in the tree.
class PosixFileSystem final : public FileSystem {
public:
    explicit PosixFileSystem(QString home, QString root = QString());

    QString homeFolder() const override { return home_; }
    std::optional<QStringList> entryNames(const QString& folder) const override;
    bool exists(const QString& path) const override;
    bool isDeletable(const QString& path) const override;
    QString displayName(const QString& path) const override;
    std::optional<QString> bundleIdentifier(const QString& bundlePath) const override;
    QString resolvingSymlinks(const QString& path) const override;
    std::optional<FileStat> stat(const QString& path) const override;
    bool enumerateDescendants(const QString& folder,
                              const std::function<void(const FileStat&)>& visit) const override;

    // Where a path really is on this machine.
    QString physicalPath(const QString& path) const;

private:
    QByteArray physical(const QString& path) const;

    QString home_;
    QByteArray root_;
    QByteArray canonicalRoot_;
};
