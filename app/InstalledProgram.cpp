#include "app/InstalledProgram.h"

#include <QFileInfo>

QStringList InstalledProgram::places() {
    QStringList result;
    for (const QString& place : QStringLiteral(VELMORA_INSTALLED_PROGRAMS).split(u';', Qt::SkipEmptyParts)) {
        if (!result.contains(place))
            result << place;
    }
    return result;
}

QString InstalledProgram::loginProgram(const QString& running, const QStringList& installed) {
    for (const QString& place : installed) {
        const QFileInfo info(place);
        if (info.isFile() && info.isExecutable())
            return place;
    }
    return running;
}
