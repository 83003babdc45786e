#include "platform/linux/JsonDefaultsFile.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Renames without ever replacing what is at `to` (a file, a folder, or a link of any kind).
bool renameWithoutReplacing(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without that flag: a second name that cannot exist twice, then the old one goes.
    struct stat item {};
    if (::lstat(from.constData(), &item) != 0 || S_ISDIR(item.st_mode))
        return false;
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    return ::unlink(from.constData()) == 0;
}

// Moves the file at `path` to the first free name of path.bad, path.bad.1, …; the name it got.
std::optional<QString> moveAside(const QString& path) {
    constexpr int attempts = 1000;
    const QByteArray from = QFile::encodeName(path);
    for (int n = 0; n < attempts; ++n) {
        QString aside = path + QStringLiteral(".bad");
        if (n > 0)
            aside += u'.' + QString::number(n);
        if (renameWithoutReplacing(from, QFile::encodeName(aside)))
            return aside;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

JsonDefaultsFile::JsonDefaultsFile(QString path) : path_(std::move(path)) {}

QString JsonDefaultsFile::defaultPath(const QString& bundleID) {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QLatin1Char('/') + bundleID + QStringLiteral(".json");
}

DefaultsPersistence::LoadResult JsonDefaultsFile::parse(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    LoadResult result;
    result.ok = false;
    if (error.error != QJsonParseError::NoError)
        result.problem = QStringLiteral("не JSON: ") + error.errorString();
    else if (!document.isObject())
        result.problem = QStringLiteral("верхний уровень не объект");
    else
        return {true, document.object().toVariantHash(), {}};
    return result;
}

void JsonDefaultsFile::removeLeftovers() const {
    const QFileInfo info(path_);
    const QDir folder = info.dir();
    const QString name = info.fileName();
    for (const QString& entry : folder.entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        const QByteArray leftover = QFile::encodeName(folder.filePath(entry));
        struct stat item {};
        // Only plain files of that exact pattern are ours; links and folders are someone else's.
        if (AtomicFile::isTemporaryName(entry, name) && ::lstat(leftover.constData(), &item) == 0 &&
            S_ISREG(item.st_mode))
            ::unlink(leftover.constData());
    }
}

DefaultsPersistence::LoadResult JsonDefaultsFile::load() {
    removeLeftovers();
    QFileInfo info(path_);
    if (!info.exists() && !info.isSymLink())
        return {};

    QString problem;
    QFile file(path_);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("не читается");
    } else {
        LoadResult parsed = parse(file.readAll());
        file.close();
        if (parsed.ok)
            return parsed;
        problem = parsed.problem;
    }

    // Keep the user's file for inspection instead of overwriting it with the next write.
    const std::optional<QString> aside = moveAside(path_);
    keepOffFile_ = !aside;
    LoadResult result;
    result.ok = false;
    result.problem = QStringLiteral("файл настроек %1 повреждён (%2); %3")
                         .arg(path_, problem,
                              aside ? QStringLiteral("сохранён как ") + *aside
                                    : QStringLiteral("не удалось переименовать, изменения не сохраняются"));
    return result;
}

DefaultsPersistence::SaveResult JsonDefaultsFile::save(const QVariantHash& values) {
    if (keepOffFile_)
        return {
            false,
            QStringLiteral("файл настроек %1 повреждён и не перенесён, он не перезаписывается").arg(path_)};
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder))
        return {false, QStringLiteral("не удалось создать папку %1").arg(folder)};
    const QByteArray bytes =
        QJsonDocument(QJsonObject::fromVariantHash(values)).toJson(QJsonDocument::Indented);
    // A link the user made (dotfiles kept elsewhere) stays a link.
    if (const auto problem = AtomicFile::write(path_, bytes, AtomicFile::Links::follow))
        return {false, QStringLiteral("не удалось сохранить %1: %2").arg(path_, *problem)};
    return {};
}
