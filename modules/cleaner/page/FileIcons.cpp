#include "modules/cleaner/page/FileIcons.h"

#include "modules/cleaner/InstalledApp.h"
#include "ui/Symbols.h"
#include "ui/SystemColors.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>

QIcon FileIcons::icon(const QString& path) {
    static const QFileIconProvider provider;
    return provider.icon(QFileInfo(path));
}

QIcon FileIcons::appIcon(const InstalledApp& app) {
    if (!app.desktop)
        return icon(app.url);
    const QString& name = app.desktop->icon;
    QIcon found;
    if (QDir::isAbsolutePath(name)) {
        if (QFileInfo(name).isFile())
            found = QIcon(name);
    } else if (!name.isEmpty()) {
        found = QIcon::fromTheme(name);
    }
    if (!found.isNull())
        return found;
    // The theme's generic application icon, else our own symbol of one.
    return QIcon::fromTheme(QStringLiteral("application-x-executable"),
                            Symbols::icon(u"app", SystemColor::secondaryLabel(), 56));
}
