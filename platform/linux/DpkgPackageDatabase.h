#pragma once

#include "platform/PackageDatabase.h"

#include <QByteArray>
#include <QHash>

#include <mutex>
#include <utility>

// Debian's package database read in process, never through a shell or dpkg -S: the file lists
// in /var/lib/dpkg/info/<package>.list name every file a package installed. Only the desktop
// entries among them are kept, and the index is read again only when that folder changes, so
// listing the applications a second time costs one stat.
class DpkgPackageDatabase final : public PackageDatabase {
public:
    explicit DpkgPackageDatabase(QByteArray infoFolder = "/var/lib/dpkg/info");

    // Owners of desktop entries (files ending in ".desktop"); nothing for other files.
    std::optional<QString> owner(const QString& path) const override;
    QString removeCommand(const QString& package) const override;

    // Whether `name` is a package name as dpkg allows it: lower-case letters, digits and
    // "+-." of two characters or more, beginning with a letter or digit.
    static bool isPackageName(const QString& name);

private:
    // Reads the lists again when the folder changed since the last reading.
    void refresh() const;

    QByteArray infoFolder_;
    mutable std::mutex lock_;
    // The folder's modification time when it was last read (seconds, nanoseconds).
    mutable std::pair<qint64, qint64> stamp_{-1, 0};
    mutable QHash<QByteArray, QString> owners_;
};
