/*
 * Answers which package installed a desktop entry, from an index in memory that maps paths to
 * package names. Each owner() call takes lock_ and runs refresh, which compares the folder's
 * modification time with stamp_ and, when they differ, rebuilds owners_ from the .list files. The
 * lookup then tries the path as given and after that with its links resolved.
 */
#include "platform/linux/DpkgPackageDatabase.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view listSuffix = ".list";
constexpr std::string_view entrySuffix = ".desktop";

// The whole file; empty when it cannot be read.
QByteArray readAll(int folder, const char* name) {
    // The name is looked up inside the open folder, and O_NOFOLLOW makes a symbolic link fail to
    // open, so it reads as empty.
    const int fd = openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return {};
    QByteArray content;
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        content.resize(static_cast<qsizetype>(status.st_size));
        qsizetype done = 0;
        while (done < content.size()) {
            const ssize_t n = ::read(fd, content.data() + done, static_cast<size_t>(content.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        // If the file shrank after fstat, the loop ends early and only the bytes actually read are
        // kept.
        content.truncate(done);
    }
    ::close(fd);
    return content;
}

// "firefox-esr.list" → "firefox-esr"; "libfoo:amd64.list" → "libfoo".
QString packageOf(std::string_view fileName) {
    // The caller must have checked that the name ends in the suffix and is longer than it.
    fileName.remove_suffix(listSuffix.size());
    if (const auto colon = fileName.find(':'); colon != std::string_view::npos)
        fileName = fileName.substr(0, colon);
    return QString::fromLatin1(fileName.data(), static_cast<qsizetype>(fileName.size()));
}

} // namespace

DpkgPackageDatabase::DpkgPackageDatabase(QByteArray infoFolder) : infoFolder_(std::move(infoFolder)) {}

bool DpkgPackageDatabase::isPackageName(const QString& name) {
    if (name.size() < 2)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool alnum = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        // "g++" passes, while "+g" fails on its first character.
        if (!alnum && (i == 0 || (c != u'+' && c != u'-' && c != u'.')))
            return false;
    }
    return true;
}

// Must run with lock_ held, since it rewrites owners_ and stamp_.
void DpkgPackageDatabase::refresh() const {
    struct stat folder {};
    if (::stat(infoFolder_.constData(), &folder) != 0) {
        owners_.clear();
        // Back to the initial stamp, so the lists are read again once the folder can be reached.
        stamp_ = {-1, 0};
        return;
    }
    const std::pair<qint64, qint64> changed{folder.st_mtim.tv_sec, folder.st_mtim.tv_nsec};
    if (changed == stamp_)
        return;
    owners_.clear();
    // This time was taken before the lists are read, so a list added during the reading gives the
    // folder a newer time and the next call reads again.
    stamp_ = changed;
    const int fd = ::open(infoFolder_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
    if (dir == nullptr) {
        // fdopendir takes over fd only when it succeeds, and closedir then closes it; after a
        // failure it must be closed here.
        if (fd >= 0)
            ::close(fd);
        return;
    }
    while (const dirent* item = readdir(dir)) {
        const std::string_view name(item->d_name);
        if (name.size() <= listSuffix.size() || !name.ends_with(listSuffix))
            continue;
        const QString package = packageOf(name);
        if (!isPackageName(package))
            continue;
        const QByteArray list = readAll(dirfd(dir), item->d_name);
        const std::string_view content(list.constData(), static_cast<size_t>(list.size()));
        for (size_t start = 0; start < content.size();) {
            // A last line without a newline ends at the content's size: in "/a\n/b.desktop" the
            // lines span 0 to 2 and 3 to 13, then start becomes 14 and the loop ends.
            const size_t end = std::min(content.find('\n', start), content.size());
            const std::string_view line = content.substr(start, end - start);
            if (line.ends_with(entrySuffix))
                owners_.insert(QByteArray(line.data(), static_cast<qsizetype>(line.size())), package);
            start = end + 1;
        }
    }
    closedir(dir);
}

std::optional<QString> DpkgPackageDatabase::owner(const QString& path) const {
    const QByteArray encoded = QFile::encodeName(path);
    // The data folders may be named through a link ("/usr/local/share/../share" or a merged
    // /usr); the lists name the files where the package put them.
    char* resolved = realpath(encoded.constData(), nullptr);
    // realpath fails for a path that doesn't exist; the empty candidate then matches nothing,
    // since every key ends in ".desktop".
    const QByteArray real = resolved == nullptr ? QByteArray() : QByteArray(resolved);
    std::free(resolved);
    const std::lock_guard guard(lock_);
    refresh();
    for (const QByteArray& candidate : {encoded, real}) {
        const auto found = owners_.constFind(candidate);
        if (found != owners_.constEnd())
            return *found;
    }
    return std::nullopt;
}

QString DpkgPackageDatabase::removeCommand(const QString& package) const {
    // Only builds the text. A name that came from owner() has passed isPackageName, so it holds no
    // spaces or quotes.
    return QStringLiteral("sudo apt remove ") + package;
}
