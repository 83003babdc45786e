#pragma once

#include "modules/cleaner/InstalledApp.h"

#include <QString>

#include <vector>

class DesktopEntries;
class FileSystem;
class PackageDatabase;
class Processes;
struct DesktopEntry;
struct XdgBaseFolders;

// What app removal needs of the desktop beyond the file system: the desktop entries, the package
// database that owns the system's entries, and the processes of applications without a window.
struct DesktopServices {
    const DesktopEntries& entries;
    const PackageDatabase& packages;
    Processes& processes;
};

namespace Cleaner {

// Whether `id` is a Flatpak application id: three or more dot-separated components of ASCII
// letters, digits, "_" and "-" ("-" only in the last), none beginning with a digit, at most 255
// characters. Only such an id is put into a path or a command.
bool isFlatpakId(const QString& id);

// Where the application of `entry` comes from. The user's own entry that hides a system entry
// of the same id is a changed copy of it: the system entry decides.
DesktopApp desktopApp(const DesktopEntry& entry, const XdgBaseFolders& folders,
                      const PackageDatabase& packages);

// The desktop applications the user may remove (or remove the leftovers of), names in
// `language`, in the order the entries came; entries marked NoDisplay and this application's
// own entry are left out.
std::vector<InstalledApp> desktopApps(const FileSystem& files, const DesktopServices& desktop,
                                      const QString& language);

} // namespace Cleaner
