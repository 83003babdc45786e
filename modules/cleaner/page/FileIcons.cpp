/*
 * Looks up icons from files and the icon theme, falling back from an application's own icon to a
 * generic one.
 */
#include "modules/cleaner/page/FileIcons.h"

#include "modules/cleaner/InstalledApp.h"
#include "ui/Symbols.h"
#include "ui/SystemColors.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>

QIcon FileIcons::icon(const QString& path) {
    // Created at the first call and reused by later ones.
    static const QFileIconProvider provider;
    return provider.icon(QFileInfo(path));
}

QIcon FileIcons::desktopIcon(const DesktopApp& app) {
    if (QDir::isAbsolutePath(app.icon))
        return QFileInfo(app.icon).isFile() ? QIcon(app.icon) : QIcon();
    // A name the theme lacks gives a null icon, which appIcon replaces with the generic one.
    return app.icon.isEmpty() ? QIcon() : QIcon::fromTheme(app.icon);
}

QIcon FileIcons::genericAppIcon() {
    return QIcon::fromTheme(QStringLiteral("application-x-executable"),
                            Symbols::icon(u"app", SystemColor::secondaryLabel(), 56));
}

QIcon FileIcons::appIcon(const InstalledApp& app) {
    const QIcon own = app.desktop ? desktopIcon(*app.desktop) : icon(app.url);
    return own.isNull() ? genericAppIcon() : own;
}
