/*
 * Moves a path to the Trash and returns nothing on success or the error text on failure. Ordinary
 * files are left to Qt. A symbolic link is moved by hand in a fixed order: make the folders, claim
 * a name through its info file, then rename the link or recreate it there. A failed move after the
 * claim removes the info file again.
 */
#include "platform/linux/QtTrash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Claims a name in the Trash by creating its info file, which nobody else can then create.
std::optional<QString> claimName(const QString& trash, const QString& name, const QByteArray& info) {
    constexpr int attempts = 10000;
    for (int n = 0; n < attempts; ++n) {
        // For "link" the names tried are "link", "link-0001" and so on up to "link-9999".
        const QString candidate =
            n == 0 ? name : name + QStringLiteral("-%1").arg(n, 4, 10, QLatin1Char('0'));
        struct stat taken {};
        // lstat does not follow links, so a trashed link whose target is gone still counts as
        // taken.
        if (::lstat(encoded(trash + QStringLiteral("/files/") + candidate).constData(), &taken) == 0)
            continue;
        const QByteArray infoPath =
            encoded(trash + QStringLiteral("/info/") + candidate + QStringLiteral(".trashinfo"));
        const int fd = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Another program took the name after the check above, so the next one is tried.
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        const bool written = ::write(fd, info.constData(), size_t(info.size())) == info.size();
        // Saved because close and unlink may overwrite errno, where the caller looks for the
        // reason.
        const int error = errno;
        ::close(fd);
        if (written)
            return candidate;
        ::unlink(infoPath.constData());
        errno = error;
        return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

} // namespace

std::optional<QString> QtTrash::moveToTrash(const QString& path) {
    if (QFileInfo(path).isSymLink())
        return moveLinkToHomeTrash(path);
    QFile file(path);
    if (file.moveToTrash())
        return std::nullopt;
    return file.errorString();
}

std::optional<QString> QtTrash::moveLinkToHomeTrash(const QString& path) {
    // The absolute path still names the link; a canonical one would name its target.
    const QString source = QFileInfo(path).absoluteFilePath();
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    if (!QDir().mkpath(trash + QStringLiteral("/files")) || !QDir().mkpath(trash + QStringLiteral("/info")))
        return qt_error_string(errno);
    // Escaping keeps a line break in a name from splitting the entry; slashes stay, so "/a b"
    // becomes "/a%20b".
    const QByteArray info = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(source, "/") +
                            "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() +
                            "\n";
    const auto name = claimName(trash, QFileInfo(source).fileName(), info);
    if (!name)
        return qt_error_string(errno);
    const QByteArray from = encoded(source);
    const QByteArray to = encoded(trash + QStringLiteral("/files/") + *name);
    int error = 0;
    if (::rename(from.constData(), to.constData()) != 0) {
        error = errno;
        // A link on another file system than the Trash: a link is only its target's name, so
        // the same link made in the Trash and the old one removed is the move.
        char buffer[4096];
        const ssize_t length = ::readlink(from.constData(), buffer, sizeof buffer);
        // readlink cuts a long target without an error, so a full buffer may hold only part of it
        // and is refused, leaving EXDEV as the result.
        if (error == EXDEV && length > 0 && length < ssize_t(sizeof buffer)) {
            error = 0;
            if (::symlink(QByteArray(buffer, length).constData(), to.constData()) != 0)
                error = errno;
            else if (::unlink(from.constData()) != 0) {
                // The old link is still there, so the new one is taken back rather than leaving
                // the link in both places.
                error = errno;
                ::unlink(to.constData());
            }
        }
    }
    if (error == 0)
        return std::nullopt;
    ::unlink(encoded(trash + QStringLiteral("/info/") + *name + QStringLiteral(".trashinfo")).constData());
    return qt_error_string(error);
}
