/*
 * Lists where an installed program may be and picks the first place that holds an executable file.
 */
#include "app/InstalledProgram.h"

#include <QFileInfo>

QStringList InstalledProgram::places() {
    QStringList result{QStringLiteral(VELMORA_PACKAGE_PROGRAM)};
    // Both macros may name the same path, which is then listed once.
    if (!result.contains(QStringLiteral(VELMORA_PREFIX_PROGRAM)))
        result << QStringLiteral(VELMORA_PREFIX_PROGRAM);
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
