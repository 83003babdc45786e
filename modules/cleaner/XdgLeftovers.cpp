/*
 * Builds the removal list of a desktop application from the names its entry gives. leftoverNames
 * turns the id, window class and program into a few filtered names; Search joins them to folders
 * below the home folder and hands each pair to LeftoverCandidates, which drops what does not
 * exist, is already listed or really lies elsewhere. The user's own entry has to go in first,
 * because the first find of a path keeps its reason. Names are compared whole, so "viewer" does
 * not bring in "viewer-old".
 */
#include "modules/cleaner/XdgLeftovers.h"

#include "modules/cleaner/Cleaner.h"
#include "modules/cleaner/LeftoverCandidates.h"
#include "platform/DesktopEntries.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <optional>

namespace Cleaner {

namespace {

constexpr qsizetype shortestName = 3;
// NAME_MAX: a longer component names nothing that can exist.
constexpr qsizetype longestName = 255;

const QString desktopSuffix = QStringLiteral(".desktop");

// The limit counts UTF-8 bytes, as the file system does, not characters: 128 Cyrillic letters take
// 256 bytes, one too many.
bool fitsOneComponent(const QString& name) {
    return isSafeComponent(name) && name.toUtf8().size() <= longestName;
}

// The filter for names that may stand for one application's data: "vi" is too short and "python3"
// is shared. The Flatpak id and the entry's Icon go through it as well.
bool isUsableName(const QString& name) {
    return fitsOneComponent(name) && name.size() >= shortestName && !isSharedName(name);
}

// The id as a name, when every dot-separated component is there and fits.
std::optional<QString> idName(const QString& id) {
    // "org.example.Viewer.desktop" becomes "org.example.Viewer"; "org..Viewer" has an empty
    // component and gives nothing.
    const QString name = id.endsWith(desktopSuffix) ? id.chopped(desktopSuffix.size()) : id;
    if (!fitsOneComponent(name))
        return std::nullopt;
    const QStringList parts = name.split(u'.');
    const bool wellFormed = std::all_of(parts.begin(), parts.end(), [](const QString& part) {
        return !part.isEmpty() && part.toUtf8().size() <= longestName;
    });
    return wellFormed ? std::optional(name) : std::nullopt;
}

// The path of an XDG folder below the home folder ("~/.config" is ".config"); nothing when it
// is the home folder itself or lies elsewhere: nothing outside the home is ever offered.
std::optional<QString> belowHome(const QString& folder, const QString& home) {
    // Cleaning comes first because it resolves "..": with the home /home/u, the folder
    // /home/u/../x becomes /home/x and is refused. The slash at the end of the prefix keeps out
    // /home/u2. Only the text is compared here; links are resolved later, in
    // LeftoverCandidates::add and ownEntry.
    const QString cleaned = QDir::cleanPath(folder);
    const QString prefix = home + u'/';
    if (home.isEmpty() || !cleaned.startsWith(prefix) || cleaned.size() == prefix.size())
        return std::nullopt;
    return cleaned.mid(prefix.size());
}

QString shown(const QString& relative) {
    return QStringLiteral("~/") + relative;
}

// One search for one application. It keeps references to its arguments and so must not outlive
// them; desktopItems uses it as a temporary. app.desktop must be set, as the constructor
// dereferences it.
class Search {
public:
    Search(const FileSystem& files, const XdgBaseFolders& folders, const InstalledApp& app)
        : files_(files)
        , home_(files.homeFolder())
        , folders_(folders)
        , app_(app)
        , desktop_(*app.desktop)
        , names_(leftoverNames(desktop_))
        , candidates_(files, home_, LeftoverCandidates::RealFolder::strictlyBelowBase) {}

    // The order of the steps is the order of the list and settles which reason a path found twice
    // keeps. The user's entry ~/.local/share/applications/viewer.desktop, added by ownEntry, is
    // met again by addEntries, dropped there as known, and stays marked as the application.
    std::vector<CleanupItem> run() {
        const QString application = ownEntry();
        for (const QString& folder :
             {folders_.configHome, folders_.cacheHome, folders_.dataHome, folders_.stateHome}) {
            // An XDG folder outside the home is skipped and the others are still searched. For
            // ~/.config and the name "viewer" the candidate is ~/.config/viewer.
            if (const auto relative = belowHome(folder, home_)) {
                for (const LeftoverName& name : names_)
                    candidates_.add(*relative, name.name, {FoundBy::xdgName, shown(*relative), name.source});
            }
        }
        // The Flatpak id does not come from leftoverNames, so it has to be filtered here.
        if (desktop_.origin == AppOrigin::flatpak && isUsableName(desktop_.flatpakId))
            candidates_.add(QStringLiteral(".var/app"), desktop_.flatpakId,
                            {FoundBy::flatpakData, QStringLiteral("~/.var/app"), NameSource::entryId});
        addEntries(folders_.configHome, QStringLiteral("autostart"), FoundBy::autostartEntry);
        addEntries(folders_.dataHome, QStringLiteral("applications"), FoundBy::userEntry);
        addIcons();
        return candidates_.items(application);
    }

private:
    // The user's own entry is the application itself, when it lies below the home folder.
    QString ownEntry() {
        // An empty result means that no item is marked as the application; the search for
        // leftovers goes on all the same.
        if (desktop_.origin != AppOrigin::userEntry)
            return {};
        const auto relative = belowHome(app_.url, home_);
        if (!relative)
            return {};
        const qsizetype slash = relative->lastIndexOf(u'/');
        // An entry directly in the home folder leaves no slash in the relative path. It is not
        // offered, since its folder would be the home itself.
        if (slash <= 0)
            return {};
        // addApplication checks nothing, so the real folder is tested here, by the same rule as
        // strictlyBelowBase. Only the folder is resolved: the entry itself may be a link.
        const QString realFolder = files_.resolvingSymlinks(home_ + u'/' + relative->left(slash));
        if (!realFolder.startsWith(files_.resolvingSymlinks(home_) + u'/'))
            return {};
        candidates_.addApplication(app_.url);
        return app_.url;
    }

    // With the base ~/.config, the folder "autostart" and the name "viewer", this tries
    // ~/.config/autostart/viewer.desktop.
    void addEntries(const QString& base, const QString& folder, FoundBy rule) {
        const auto relative = belowHome(base + u'/' + folder, home_);
        if (!relative)
            return;
        for (const LeftoverName& name : names_)
            candidates_.add(*relative, name.name + desktopSuffix, {rule, shown(*relative), name.source});
    }

    // <data>/icons/hicolor/<size>/apps/<name>.<extension>, for every size the theme folder has.
    void addIcons() {
        const auto theme = belowHome(folders_.dataHome + QStringLiteral("/icons/hicolor"), home_);
        if (!theme)
            return;
        // The entry's Icon may name icon files only, so it is added to a copy: in names_ it would
        // also select folders such as ~/.config/<icon>.
        std::vector<LeftoverName> iconNames = names_;
        if (isUsableName(desktop_.icon) &&
            std::none_of(iconNames.begin(), iconNames.end(),
                         [this](const LeftoverName& known) { return known.name == desktop_.icon; }))
            iconNames.push_back({desktop_.icon, NameSource::icon});
        const auto sizes = files_.entryNames(home_ + u'/' + *theme);
        if (!sizes)
            return;
        static const QStringList extensions{QStringLiteral(".png"), QStringLiteral(".svg"),
                                            QStringLiteral(".svgz"), QStringLiteral(".xpm")};
        for (const QString& size : *sizes) {
            // A listed name becomes part of a path that is then listed itself, so it is tested
            // before the path is built.
            if (!isSafeComponent(size))
                continue;
            const QString apps = *theme + u'/' + size + QStringLiteral("/apps");
            candidates_.addListed(apps, [&](const QString& file) -> std::optional<CleanupReason> {
                for (const LeftoverName& name : iconNames) {
                    // What follows the name must be exactly one of the extensions: for "viewer",
                    // "viewer.png" leaves ".png" and matches, while "viewer-old.png" leaves
                    // "-old.png" and does not.
                    const bool matches =
                        file.startsWith(name.name) && extensions.contains(file.mid(name.name.size()));
                    if (matches)
                        return CleanupReason{FoundBy::userIcon, shown(apps), name.source};
                }
                return std::nullopt;
            });
        }
    }

    // Members are initialised in the order declared here: names_ is computed from desktop_ and
    // candidates_ takes home_, so both must stay below what they read.
    const FileSystem& files_;
    const QString home_;
    const XdgBaseFolders& folders_;
    const InstalledApp& app_;
    const DesktopApp& desktop_;
    const std::vector<LeftoverName> names_;
    LeftoverCandidates candidates_;
};

} // namespace

// The comparison is case-sensitive: "Trash" is shared, "trash" is not. runningInstances asks this
// too, so a program name added here is also no longer looked up among the processes.
bool isSharedName(const QString& name) {
    // Folders of the desktop itself and of programs many applications run through.
    static const QSet<QString> shared{"fonts",
                                      "icons",
                                      "applications",
                                      "mime",
                                      "Trash",
                                      "systemd",
                                      "autostart",
                                      "menus",
                                      "desktop-directories",
                                      "themes",
                                      "sounds",
                                      "backgrounds",
                                      "thumbnails",
                                      "keyrings",
                                      "dbus-1",
                                      "dconf",
                                      "environment.d",
                                      "fontconfig",
                                      "gtk-2.0",
                                      "gtk-3.0",
                                      "gtk-4.0",
                                      "gvfs-metadata",
                                      "xdg-desktop-portal",
                                      "pulse",
                                      "pipewire",
                                      "wireplumber",
                                      "gnome-shell",
                                      "recently-used.xbel",
                                      "user-dirs.dirs",
                                      "user-dirs.locale",
                                      "mimeapps.list",
                                      "flatpak",
                                      "snap",
                                      "app",
                                      "bin",
                                      "lib",
                                      "share",
                                      "state",
                                      "cache",
                                      "config",
                                      "local",
                                      "env",
                                      "bash",
                                      "dash",
                                      "python",
                                      "python3",
                                      "perl",
                                      "ruby",
                                      "java",
                                      "node",
                                      "mono",
                                      "wine",
                                      "gjs",
                                      "sudo",
                                      "pkexec",
                                      "xdg-open",
                                      "gtk-launch",
                                      "bwrap",
                                      "systemd-run",
                                      "dbus-launch",
                                      "gapplication",
                                      "sensible-browser",
                                      "x-terminal-emulator",
                                      "x-www-browser"};
    return shared.contains(name);
}

// The order matters, as a repeated name keeps its first source. The id "org.example.Viewer", the
// class "viewer" and the program /usr/bin/viewer give "org.example.Viewer", "Viewer" and "viewer";
// the last is credited to the class, and the program adds nothing.
std::vector<LeftoverName> leftoverNames(const DesktopApp& app) {
    std::vector<LeftoverName> names;
    const auto add = [&names](const QString& name, NameSource source) {
        const bool known = std::any_of(names.begin(), names.end(),
                                       [&name](const LeftoverName& found) { return found.name == name; });
        if (!known && isUsableName(name))
            names.push_back({name, source});
    };
    // A refused id costs only the two names taken from it; the window class and the program are
    // still tried.
    if (const auto id = idName(app.id)) {
        add(*id, NameSource::entryId);
        const QStringList parts = id->split(u'.');
        // The last part of a two-component id such as "viewer.app" is not taken as a name.
        if (parts.size() >= 3)
            add(parts.last(), NameSource::idLastPart);
    }
    add(app.startupWMClass, NameSource::windowClass);
    if (app.origin != AppOrigin::flatpak && !app.executable.isEmpty())
        add(app.executable.section(u'/', -1), NameSource::program);
    return names;
}

std::vector<CleanupItem> desktopItems(const FileSystem& files, const XdgBaseFolders& folders,
                                      const InstalledApp& app) {
    // A bundle has no desktop entry to take names from, and Search dereferences it unchecked.
    if (!app.desktop)
        return {};
    return Search(files, folders, app).run();
}

} // namespace Cleaner
