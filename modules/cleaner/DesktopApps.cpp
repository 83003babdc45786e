/*
 * Lists desktop entries as removable applications and works out where each comes from. desktopApps
 * drops hidden entries and this application's own, then desktopApp copies the entry's names and
 * settles the origin by testing user entry, Flatpak, package and finally by hand; the first match
 * wins. That origin also decides whether there is a command for the user to run.
 */
#include "modules/cleaner/DesktopApps.h"

#include "core/AppInfo.h"
#include "platform/DesktopEntries.h"
#include "platform/FileSystem.h"
#include "platform/PackageDatabase.h"

#include <QCoreApplication>

#include <algorithm>

namespace Cleaner {

namespace {

const QString desktopSuffix = QStringLiteral(".desktop");

// Without the empty check, an unset folder would become "/" and every absolute path would count as
// below it.
bool isBelow(const QString& path, const QString& folder) {
    return !folder.isEmpty() && path.startsWith(folder + u'/');
}

// Flatpak exports an installation's entries to <installation>/exports/share/applications.
bool isFlatpakExport(const QString& path) {
    return path.contains(QStringLiteral("/exports/share/applications/"));
}

QString withoutSuffix(const QString& id) {
    return id.endsWith(desktopSuffix) ? id.chopped(desktopSuffix.size()) : id;
}

// Matches by id or by the program's resolved path, so an entry under another id that starts this
// executable is left out as well.
bool isOwnEntry(const FileSystem& files, const DesktopEntry& entry) {
    if (withoutSuffix(entry.id) == AppInfo::bundleID())
        return true;
    // Listings run on background threads: the executable's path is read once, under the guard.
    static const QString self = QCoreApplication::applicationFilePath();
    return !entry.program.isEmpty() && !self.isEmpty() && files.resolvingSymlinks(entry.program) == self;
}

} // namespace

// The accepted id becomes part of a command line the user runs, and this alphabet leaves out
// spaces and shell characters. A hyphen is allowed in the last part only: "org.example.My-App"
// passes, "org.my-site.App" does not, and "org.example.3D" fails on its leading digit.
bool isFlatpakId(const QString& id) {
    if (id.size() > 255)
        return false;
    const QStringList parts = id.split(u'.');
    if (parts.size() < 3)
        return false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty() || (part[0] >= u'0' && part[0] <= u'9'))
            return false;
        const bool last = i == parts.size() - 1;
        for (const QChar c : part) {
            const char16_t u = c.unicode();
            const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                                 (u >= u'0' && u <= u'9') || u == u'_' || (last && u == u'-');
            if (!allowed)
                return false;
        }
    }
    return true;
}

DesktopApp desktopApp(const DesktopEntry& entry, const XdgBaseFolders& folders,
                      const PackageDatabase& packages) {
    DesktopApp app;
    app.id = entry.id;
    app.executable = entry.executable;
    app.program = entry.program;
    app.startupWMClass = entry.startupWMClass;
    app.icon = entry.icon;
    const bool user = isBelow(entry.path, folders.dataHome + QStringLiteral("/applications"));
    if (user && !entry.shadowedPath) {
        app.origin = AppOrigin::userEntry;
        return app;
    }
    // A user's entry that shadows another one is only an override, so the shadowed file tells
    // where the application comes from.
    const QString& deciding = user ? *entry.shadowedPath : entry.path;
    const QString flatpakId = entry.flatpakId.isEmpty() ? withoutSuffix(entry.id) : entry.flatpakId;
    if (isFlatpakExport(deciding) && isFlatpakId(flatpakId)) {
        app.origin = AppOrigin::flatpak;
        app.flatpakId = flatpakId;
        // An entry exported below the user's data folder means a user installation. One from
        // "/var/lib/flatpak/exports/share/applications" gives "flatpak uninstall --system
        // org.example.Editor".
        const bool userInstallation = isBelow(deciding, folders.dataHome + QStringLiteral("/flatpak"));
        app.installation = userInstallation ? FlatpakInstallation::user : FlatpakInstallation::system;
        app.removeCommand = QStringLiteral("flatpak uninstall ") +
                            (userInstallation ? QStringLiteral("--user ") : QStringLiteral("--system ")) +
                            flatpakId;
        return app;
    }
    if (const std::optional<QString> package = packages.owner(deciding)) {
        app.origin = AppOrigin::package;
        app.package = *package;
        app.removeCommand = packages.removeCommand(*package);
        return app;
    }
    app.origin = AppOrigin::byHand;
    return app;
}

std::vector<InstalledApp> desktopApps(const FileSystem& files, const DesktopServices& desktop,
                                      const QString& language) {
    const XdgBaseFolders folders = desktop.entries.userFolders();
    std::vector<InstalledApp> apps;
    for (const DesktopEntry& entry : desktop.entries.applications(language)) {
        if (entry.noDisplay || isOwnEntry(files, entry))
            continue;
        // An entry without a name is listed under its id. The order is the one the entries came
        // in; installedApps sorts them later.
        const QString name = entry.name.isEmpty() ? withoutSuffix(entry.id) : entry.name;
        apps.push_back(
            {entry.path, name, withoutSuffix(entry.id), desktopApp(entry, folders, desktop.packages)});
    }
    return apps;
}

} // namespace Cleaner
