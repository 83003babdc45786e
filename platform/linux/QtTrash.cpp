#include "platform/linux/QtTrash.h"

#include <QFile>

std::optional<QString> QtTrash::moveToTrash(const QString& path) {
    QFile file(path);
    if (file.moveToTrash())
        return std::nullopt;
    return file.errorString();
}
