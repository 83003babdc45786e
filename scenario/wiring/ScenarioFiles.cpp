/*
 * Builds the scenario's items on the real disk below one root folder and answers deletion and
 * Trash requests about them. The add functions turn a scenario path into a tree path, get the real
 * parent from folderInTree(), which makes missing folders and refuses to leave the root, and then
 * write the item there. Read-only marks live in a set keyed by tree path, not in disk permissions,
 * and both isDeletable() and moveToTrash() consult it.
 */
#include "scenario/wiring/ScenarioFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scenario {

namespace {

// Name and identifier are escaped so that characters such as & or < keep the XML well formed.
// Without an identifier the key is left out altogether rather than written empty.
QString infoPlist(const std::optional<QString>& bundleIdentifier, const QString& name) {
    QString keys =
        QStringLiteral("\t<key>CFBundleName</key>\n\t<string>%1</string>\n").arg(name.toHtmlEscaped());
    if (bundleIdentifier)
        keys += QStringLiteral("\t<key>CFBundleIdentifier</key>\n\t<string>%1</string>\n")
                    .arg(bundleIdentifier->toHtmlEscaped());
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                          "<plist version=\"1.0\">\n<dict>\n%1</dict>\n</plist>\n")
        .arg(keys);
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped; an error or
// a write of nothing ends it as a failure.
bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Writes a new plain file at `physical`: a link already there is replaced, never written through.
bool writeFile(const QByteArray& physical, const QByteArray& bytes, qint64 zeros = 0) {
    // lstat() looks at the link itself, so a dangling link is found too. O_NOFOLLOW below makes
    // open() fail should the last part still be a link.
    struct stat item {};
    if (::lstat(physical.constData(), &item) == 0 && S_ISLNK(item.st_mode))
        ::unlink(physical.constData());
    const int fd = ::open(physical.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Really written, so the file system allocates every block (a sparse file would occupy nothing).
    bool written = writeAll(fd, bytes.constData(), bytes.size());
    // Zeros go out in 64 KiB pieces. For 100000 of them the first write is 65536 bytes and the
    // second the remaining 34464; `left` then drops below zero and the loop ends.
    const QByteArray chunk(64 * 1024, '\0');
    for (qint64 left = zeros; written && left > 0; left -= chunk.size())
        written = writeAll(fd, chunk.constData(), std::min<qint64>(left, chunk.size()));
    // close() comes first in the condition so the descriptor is released even after a failed
    // write; its own error counts as a failure too.
    return ::close(fd) == 0 && written;
}

// Gives an empty array when the path does not resolve, which isInTree() then rejects. realpath()
// allocates the buffer here, so it has to be freed.
QByteArray realPath(const QByteArray& path) {
    char* resolved = ::realpath(path.constData(), nullptr);
    if (resolved == nullptr)
        return {};
    QByteArray result(resolved);
    std::free(resolved);
    return result;
}

} // namespace

// The folder is made before it is resolved, because realpath() fails on a missing path. If either
// step fails, realRoot_ stays empty and folderInTree() refuses every path.
ScenarioFiles::ScenarioFiles(const QString& root)
    : realRoot_(QDir().mkpath(root) ? realPath(QFile::encodeName(root)) : QByteArray())
    , files_(homePath, root) {}

QString ScenarioFiles::treePath(const QString& scenarioPath) {
    if (scenarioPath == u"~")
        return homePath;
    // mid(1) drops only the tilde and keeps the slash, so "~/x" becomes "/Users/me" plus "/x".
    if (scenarioPath.startsWith(QStringLiteral("~/")))
        return QDir::cleanPath(homePath + scenarioPath.mid(1));
    return QDir::cleanPath(scenarioPath);
}

bool ScenarioFiles::isInTree(const QByteArray& real) const {
    // The slash matters: with the root /tmp/tree, /tmp/tree/a is inside but /tmp/tree2 is not,
    // though it begins with the same text.
    return !realRoot_.isEmpty() && (real == realRoot_ || real.startsWith(realRoot_ + '/'));
}

// Walks down from the real root one part at a time, so each existing part is examined before
// anything is made below it. With `make` off, the first missing part ends the walk with nothing.
std::optional<QByteArray> ScenarioFiles::folderInTree(const QString& place, bool make) const {
    QByteArray current = realRoot_;
    if (current.isEmpty())
        return std::nullopt;
    for (const QString& part : QDir::cleanPath(place).split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..")
            return std::nullopt;
        const QByteArray next = current + '/' + QFile::encodeName(part);
        struct stat item {};
        if (::lstat(next.constData(), &item) != 0) {
            if (!make || (::mkdir(next.constData(), 0755) != 0 && errno != EEXIST))
                return std::nullopt;
            current = next;
        } else if (S_ISDIR(item.st_mode)) {
            current = next;
        } else if (S_ISLNK(item.st_mode)) {
            // A link on the way is followed only as far as the tree goes.
            const QByteArray real = realPath(next);
            struct stat folder {};
            if (!isInTree(real) || ::stat(real.constData(), &folder) != 0 || !S_ISDIR(folder.st_mode))
                return std::nullopt;
            // The walk goes on from the resolved folder, so later parts are checked at their real
            // place and not through the link.
            current = real;
        } else {
            return std::nullopt;
        }
    }
    return current;
}

std::optional<QString> ScenarioFiles::addFile(const QString& path, qint64 size,
                                              const std::optional<QString>& link, bool readOnly) {
    const QString place = treePath(path);
    const auto folder = folderInTree(QFileInfo(place).path(), true);
    if (!folder)
        return QStringLiteral("expected the folder of %1 to be made inside the tree, found a file or a link "
                              "leading out of the tree on the way")
            .arg(path);
    const QByteArray physical = *folder + '/' + QFile::encodeName(QFileInfo(place).fileName());
    if (link) {
        // Absolute targets stay inside the tree, as the scenario names them; a relative one must too.
        const bool absolute = link->startsWith(u'/') || link->startsWith(u'~');
        const QString target = absolute ? files_.physicalPath(treePath(*link)) : *link;
        const QString from = absolute ? QFile::decodeName(realRoot_) + treePath(*link)
                                      : QFile::decodeName(*folder) + u'/' + *link;
        // The check works on the text of the path, so the target need not exist. For a link in
        // /Users/me, "../x" cleans to /Users/x below the root and passes, while "../../../x"
        // climbs above the root and is refused.
        if (!isInTree(QFile::encodeName(QDir::cleanPath(from))))
            return QStringLiteral("expected a link at %1 that stays inside the tree, found its target %2 "
                                  "leads out of it")
                .arg(path, *link);
        // symlink() fails on an existing name, so an old file or link is removed first. A folder
        // is left in place, and the line then fails.
        struct stat item {};
        if (::lstat(physical.constData(), &item) == 0 && !S_ISDIR(item.st_mode))
            ::unlink(physical.constData());
        if (::symlink(QFile::encodeName(target).constData(), physical.constData()) != 0)
            return QStringLiteral("expected a link at %1, found it could not be made").arg(path);
    } else if (!writeFile(physical, {}, size)) {
        return QStringLiteral("expected a file of %1 bytes at %2, found it could not be written")
            .arg(size)
            .arg(path);
    }
    markReadOnly(place, readOnly);
    return std::nullopt;
}

std::optional<QString> ScenarioFiles::addFolder(const QString& path, bool readOnly) {
    const QString place = treePath(path);
    if (!folderInTree(place, true))
        return QStringLiteral("expected a folder at %1, found it could not be made inside the tree")
            .arg(path);
    markReadOnly(place, readOnly);
    return std::nullopt;
}

std::optional<QString>
ScenarioFiles::addBundle(const QString& path, const std::optional<QString>& bundleIdentifier, bool readOnly) {
    const QString place = treePath(path);
    // Making Contents also makes the bundle folder on the way. The bundle's name in the plist is
    // its folder name without ".app": "Notes.app" gives "Notes".
    const auto contents = folderInTree(place + QStringLiteral("/Contents"), true);
    QString name = QFileInfo(place).fileName();
    name.remove(QStringLiteral(".app"));
    if (!contents || !writeFile(*contents + "/Info.plist", infoPlist(bundleIdentifier, name).toUtf8()))
        return QStringLiteral("expected a bundle at %1, found it could not be made inside the tree")
            .arg(path);
    markReadOnly(place, readOnly);
    return std::nullopt;
}

bool ScenarioFiles::isReadOnly(const QString& path) const {
    const QString place = QDir::cleanPath(path);
    return readOnly_.count(place) != 0 || readOnly_.count(QFileInfo(place).path()) != 0;
}

// Marks are only ever added; adding the same path again without read-only does not lift an earlier
// one.
void ScenarioFiles::markReadOnly(const QString& path, bool readOnly) {
    if (readOnly)
        readOnly_.insert(path);
}

bool ScenarioFiles::isDeletable(const QString& path) const {
    return !isReadOnly(path) && files_.isDeletable(path);
}

// A missing item is reported before a read-only one. lstat() and rename() act on the item itself,
// so a link goes to the Trash and its target stays.
std::optional<QString> ScenarioFiles::moveToTrash(const QString& path) {
    const QString place = QDir::cleanPath(path);
    const auto folder = folderInTree(QFileInfo(place).path(), false);
    const QByteArray name = QFile::encodeName(QFileInfo(place).fileName());
    struct stat item {};
    if (!folder || name.isEmpty() || ::lstat((*folder + '/' + name).constData(), &item) != 0)
        return QStringLiteral("No such file or directory");
    if (isReadOnly(place))
        return QStringLiteral("Permission denied");
    // The tree's own Trash folder: outside every folder the cleaner looks in, and each item
    // under a fresh number so equal names never collide.
    const auto trash = folderInTree(QStringLiteral("/.Trash/") + QString::number(++trashCount_), true);
    if (!trash || ::rename((*folder + '/' + name).constData(), (*trash + '/' + name).constData()) != 0)
        return QStringLiteral("Input/output error");
    // Recorded only after the move has succeeded, under the cleaned original path, which is the
    // form wentToTrash() has to be asked with.
    trashed_.insert(place);
    return std::nullopt;
}

} // namespace scenario
