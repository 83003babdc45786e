/*
 * Builds Qt's icon search lists with the user's folders first, then the other data folders, then
 * whatever Qt already had.
 */
#include "platform/linux/ThemeIcons.h"

#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <QStringList>

namespace {

const QString baseTheme = QStringLiteral("hicolor");

// Keeps the first place of a repeated path, so its precedence stands and a second run adds
// nothing.
void addMissing(QStringList& paths, const QString& path) {
    if (!paths.contains(path))
        paths.append(path);
}

} // namespace

void ThemeIcons::useFreedesktopFolders() {
    // ~/.icons, then $XDG_DATA_HOME, then $XDG_DATA_DIRS: the user's icons come first.
    const QStringList dataFolders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    QStringList themes{QDir::homePath() + QStringLiteral("/.icons")};
    QStringList pixmaps;
    for (const QString& folder : dataFolders) {
        addMissing(themes, folder + QStringLiteral("/icons"));
        addMissing(pixmaps, folder + QStringLiteral("/pixmaps"));
    }
    // Setting the paths replaces Qt's list, so the present entries are carried over first.
    for (const QString& path : QIcon::themeSearchPaths())
        addMissing(themes, path);
    for (const QString& path : QIcon::fallbackSearchPaths())
        addMissing(pixmaps, path);
    QIcon::setThemeSearchPaths(themes);
    QIcon::setFallbackSearchPaths(pixmaps);
    // A theme that is already set, such as the desktop's own, is left alone.
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(baseTheme);
    if (QIcon::fallbackThemeName().isEmpty())
        QIcon::setFallbackThemeName(baseTheme);
}
