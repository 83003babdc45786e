#include "scenario/wiring/ScenarioFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace scenario {

namespace {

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

bool writeBytes(const QString& physical, const QByteArray& bytes) {
    QFile file(physical);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Really written, so the file system allocates every block (a sparse file would occupy nothing).
bool writeZeros(const QString& physical, qint64 size) {
    QFile file(physical);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray chunk(64 * 1024, '\0');
    for (qint64 left = size; left > 0;) {
        const qint64 step = std::min<qint64>(left, chunk.size());
        if (file.write(chunk.constData(), step) != step)
            return false;
        left -= step;
    }
    return file.flush();
}

} // namespace

ScenarioFiles::ScenarioFiles(const QString& root) : root_(root), files_(homePath, root) {}

QString ScenarioFiles::treePath(const QString& scenarioPath) {
    if (scenarioPath == u"~")
        return homePath;
    if (scenarioPath.startsWith(QStringLiteral("~/")))
        return QDir::cleanPath(homePath + scenarioPath.mid(1));
    return QDir::cleanPath(scenarioPath);
}

std::optional<QString> ScenarioFiles::addFile(const QString& path, qint64 size,
                                              const std::optional<QString>& link, bool readOnly) {
    const QString place = treePath(path);
    const QString physical = files_.physicalPath(place);
    if (!QDir().mkpath(QFileInfo(physical).path()))
        return QStringLiteral("expected the folder of %1 to be made, found it could not be").arg(path);
    if (link) {
        // Absolute targets stay inside the tree, as the scenario names them.
        const bool absolute = link->startsWith(u'/') || link->startsWith(u'~');
        const QString target = absolute ? files_.physicalPath(treePath(*link)) : *link;
        QFile::remove(physical);
        if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(physical).constData()) != 0)
            return QStringLiteral("expected a link at %1, found it could not be made").arg(path);
    } else if (!writeZeros(physical, size)) {
        return QStringLiteral("expected a file of %1 bytes at %2, found it could not be written")
            .arg(size)
            .arg(path);
    }
    markReadOnly(place, readOnly);
    return std::nullopt;
}

std::optional<QString> ScenarioFiles::addFolder(const QString& path, bool readOnly) {
    const QString place = treePath(path);
    if (!QDir().mkpath(files_.physicalPath(place)))
        return QStringLiteral("expected a folder at %1, found it could not be made").arg(path);
    markReadOnly(place, readOnly);
    return std::nullopt;
}

std::optional<QString>
ScenarioFiles::addBundle(const QString& path, const std::optional<QString>& bundleIdentifier, bool readOnly) {
    const QString place = treePath(path);
    const QString contents = files_.physicalPath(place) + QStringLiteral("/Contents");
    QString name = QFileInfo(place).fileName();
    name.remove(QStringLiteral(".app"));
    if (!QDir().mkpath(contents) ||
        !writeBytes(contents + QStringLiteral("/Info.plist"), infoPlist(bundleIdentifier, name).toUtf8()))
        return QStringLiteral("expected a bundle at %1, found it could not be made").arg(path);
    markReadOnly(place, readOnly);
    return std::nullopt;
}

bool ScenarioFiles::isReadOnly(const QString& path) const {
    const QString place = QDir::cleanPath(path);
    return readOnly_.count(place) != 0 || readOnly_.count(QFileInfo(place).path()) != 0;
}

void ScenarioFiles::markReadOnly(const QString& path, bool readOnly) {
    if (readOnly)
        readOnly_.insert(path);
}

bool ScenarioFiles::isDeletable(const QString& path) const {
    return !isReadOnly(path) && files_.isDeletable(path);
}

std::optional<QString> ScenarioFiles::moveToTrash(const QString& path) {
    const QString place = QDir::cleanPath(path);
    struct stat item {};
    if (lstat(QFile::encodeName(files_.physicalPath(place)).constData(), &item) != 0)
        return QStringLiteral("No such file or directory");
    if (isReadOnly(place))
        return QStringLiteral("Permission denied");
    // The tree's own Trash folder: outside every folder the cleaner looks in, and each item
    // under a fresh number so equal names never collide.
    const QString trash = root_ + QStringLiteral("/.Trash/") + QString::number(++trashCount_);
    if (!QDir().mkpath(trash))
        return QStringLiteral("Input/output error");
    const QString physical = files_.physicalPath(place);
    if (::rename(QFile::encodeName(physical).constData(),
                 QFile::encodeName(trash + u'/' + QFileInfo(place).fileName()).constData()) != 0)
        return QStringLiteral("Input/output error");
    trashed_.insert(place);
    return std::nullopt;
}

} // namespace scenario
