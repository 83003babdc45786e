/*
 * Shortens a path for display by copying it piece by piece and writing a tilde wherever the home
 * folder stands as whole components.
 */
#include "ui/HomePath.h"

QString HomePath::abbreviated(const QString& path, const QString& home) {
    QString folder = home;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    // Without a home folder, or with the root as one, every path would turn into tildes.
    if (folder.isEmpty() || folder == u"/")
        return path;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = path.indexOf(folder); at >= 0; at = path.indexOf(folder, at + 1)) {
        // The search resumes one character after each hit, so a hit may overlap text already
        // replaced; `from` marks where that text ends.
        if (at < from)
            continue;
        const qsizetype end = at + folder.size();
        const bool startsComponent = folder.startsWith(u'/') || at == 0 || path.at(at - 1) == u'/';
        // With home "/Users/me", the path "/Users/me/a" has `end` 9, where a slash follows, and
        // becomes "~/a".
        const bool endsComponent = end == path.size() || path.at(end) == u'/';
        if (!startsComponent || !endsComponent)
            continue;
        result += QStringView(path).mid(from, at - from);
        result += u'~';
        from = end;
    }
    result += QStringView(path).mid(from);
    return result;
}
