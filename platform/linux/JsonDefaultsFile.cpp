#include "platform/linux/JsonDefaultsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

JsonDefaultsFile::JsonDefaultsFile(QString path) : path_(std::move(path)) {}

QString JsonDefaultsFile::defaultPath(const QString& bundleID) {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QLatin1Char('/') + bundleID + QStringLiteral(".json");
}

DefaultsPersistence::LoadResult JsonDefaultsFile::load() {
    QFileInfo info(path_);
    if (!info.exists() && !info.isSymLink())
        return {};

    QString problem;
    QFile file(path_);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("не читается");
    } else {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        file.close();
        if (error.error != QJsonParseError::NoError)
            problem = QStringLiteral("не JSON: ") + error.errorString();
        else if (!document.isObject())
            problem = QStringLiteral("верхний уровень не объект");
        else
            return {true, document.object().toVariantHash(), {}};
    }

    // Keep the user's file for inspection instead of overwriting it with the next write.
    const QString aside = path_ + QStringLiteral(".bad");
    if (QFileInfo(aside).isDir())
        QDir(aside).removeRecursively();
    else
        QFile::remove(aside);
    const bool moved = QFile::rename(path_, aside);
    keepOffFile_ = !moved;
    LoadResult result;
    result.ok = false;
    result.problem = QStringLiteral("файл настроек %1 повреждён (%2); %3")
                         .arg(path_, problem,
                              moved ? QStringLiteral("сохранён как ") + aside
                                    : QStringLiteral("не удалось переименовать, изменения не сохраняются"));
    return result;
}

bool JsonDefaultsFile::save(const QVariantHash& values) {
    if (keepOffFile_)
        return false;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(QJsonObject::fromVariantHash(values)).toJson(QJsonDocument::Indented));
    return file.commit();
}
