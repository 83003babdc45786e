#pragma once

#include "modules/cleaner/CleanupItem.h"
#include "modules/cleaner/InstalledApp.h"

#include <QString>

#include <vector>

class FileSystem;
struct XdgBaseFolders;

// The leftovers of a desktop application in the user's XDG folders, found by exact names only.
namespace Cleaner {

struct LeftoverName {
    QString name;
    NameSource source;

    friend bool operator==(const LeftoverName&, const LeftoverName&) = default;
};

// The names the application's leftovers may have, in this order and each once: the desktop-file
// id without ".desktop", the last component of a reverse-DNS id (three components or more),
// StartupWMClass and the base name of Exec's program (not for Flatpak, whose program is the
// launcher). An id with an empty or overlong component gives no name at all; a name that is
// not one path component, shorter than three characters or shared by many programs is left out.
std::vector<LeftoverName> leftoverNames(const DesktopApp& app);

// Whether `name` is used by the desktop or by many programs ("fonts", "autostart", "flatpak",
// "python3"): such a folder is never one application's leftover.
bool isSharedName(const QString& name);

// The candidates of a desktop application, every one selected and sized. For the user's own
// entry, the entry first (the application itself). Then, for each leftover name, the entries of
// that name directly in $XDG_CONFIG_HOME, $XDG_CACHE_HOME, $XDG_DATA_HOME and $XDG_STATE_HOME;
// for a Flatpak application ~/.var/app/<app id>; the user's autostart entries and own desktop
// entries of those names; and their icons (and the entry's Icon) in the user's hicolor theme.
// Only folders below the home folder are searched, by their names and where they really are.
std::vector<CleanupItem> desktopItems(const FileSystem& files, const XdgBaseFolders& folders,
                                      const InstalledApp& app);

} // namespace Cleaner
