#include "platform/linux/PosixFileSystem.h"

#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

qint64 allocatedBytes(const struct stat& status) {
    return static_cast<qint64>(status.st_blocks) * 512;
}

FileStat statOf(const struct stat& status) {
    if (S_ISDIR(status.st_mode))
        return {true, std::nullopt};
    return {false, allocatedBytes(status)};
}

// Walks the folder open at `fd` (and closes it). Only the entry's name is handed to the kernel,
// relative to its folder's descriptor, so no path is ever rebuilt or resolved again. Entries the
// directory marks as folders need no fstatat: a folder's own size is never counted.
void walk(int fd, const std::function<void(const FileStat&)>& visit) {
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    const int dirFd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        if (isDotOrDotDot(entry->d_name))
            continue;
        bool folder = entry->d_type == DT_DIR;
        if (!folder) {
            struct stat status {};
            if (fstatat(dirFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            folder = S_ISDIR(status.st_mode);
            if (!folder) {
                visit({false, allocatedBytes(status)});
                continue;
            }
        }
        visit({true, std::nullopt});
        const int child = openat(dirFd, entry->d_name, folderFlags);
        if (child >= 0)
            walk(child, visit);
    }
    closedir(dir);
}

QByteArray canonical(const QByteArray& path) {
    if (path.isEmpty())
        return {};
    char* resolved = realpath(path.constData(), nullptr);
    if (resolved == nullptr)
        return path;
    QByteArray result(resolved);
    std::free(resolved);
    return result;
}

} // namespace

PosixFileSystem::PosixFileSystem(QString home, QString root)
    : home_(std::move(home))
    , root_(QFile::encodeName(root))
    , canonicalRoot_(canonical(root_)) {}

QByteArray PosixFileSystem::physical(const QString& path) const {
    return root_ + QFile::encodeName(path);
}

QString PosixFileSystem::physicalPath(const QString& path) const {
    return QFile::decodeName(physical(path));
}

std::optional<QStringList> PosixFileSystem::entryNames(const QString& folder) const {
    DIR* dir = opendir(physical(folder).constData());
    if (dir == nullptr)
        return std::nullopt;
    QStringList names;
    while (const dirent* entry = readdir(dir)) {
        if (!isDotOrDotDot(entry->d_name))
            names.append(QFile::decodeName(entry->d_name));
    }
    closedir(dir);
    // Directories come back in the file system's hash order; sorting keeps results repeatable.
    names.sort();
    return names;
}

bool PosixFileSystem::exists(const QString& path) const {
    struct stat status {};
    return ::stat(physical(path).constData(), &status) == 0;
}

bool PosixFileSystem::isDeletable(const QString& path) const {
    const QString cleaned = QDir::cleanPath(path);
    if (cleaned == QLatin1String("/") || !cleaned.startsWith(u'/'))
        return false;
    struct stat item {};
    if (lstat(physical(cleaned).constData(), &item) != 0)
        return false;
    // Removing an entry needs write and search access to its folder; a sticky folder (such as
    // /tmp) further limits it to the owners.
    const QByteArray parent = physical(QFileInfo(cleaned).path());
    if (faccessat(AT_FDCWD, parent.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    struct stat folder {};
    if (::stat(parent.constData(), &folder) != 0)
        return false;
    if ((folder.st_mode & S_ISVTX) == 0)
        return true;
    const uid_t user = geteuid();
    return user == 0 || item.st_uid == user || folder.st_uid == user;
}

QString PosixFileSystem::displayName(const QString& path) const {
    return QFileInfo(path).fileName();
}

std::optional<QString> PosixFileSystem::bundleIdentifier(const QString& bundlePath) const {
    return PropertyList::bundleIdentifierOfBundle(physicalPath(bundlePath));
}

QString PosixFileSystem::resolvingSymlinks(const QString& path) const {
    char* resolved = realpath(physical(path).constData(), nullptr);
    if (resolved == nullptr)
        return QDir::cleanPath(path);
    const QByteArray real(resolved);
    std::free(resolved);
    if (canonicalRoot_.isEmpty())
        return QFile::decodeName(real);
    if (real == canonicalRoot_)
        return QStringLiteral("/");
    if (real.startsWith(canonicalRoot_ + '/'))
        return QFile::decodeName(real.mid(canonicalRoot_.size()));
    // A link that leads out of the root: its real place is the best name there is.
    return QFile::decodeName(real);
}

std::optional<FileStat> PosixFileSystem::stat(const QString& path) const {
    struct stat status {};
    if (fstatat(AT_FDCWD, physical(path).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return statOf(status);
}

bool PosixFileSystem::enumerateDescendants(const QString& folder,
                                           const std::function<void(const FileStat&)>& visit) const {
    const int fd = ::open(physical(folder).constData(), folderFlags);
    if (fd < 0)
        return false;
    walk(fd, visit);
    return true;
}
