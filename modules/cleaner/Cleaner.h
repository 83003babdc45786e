#pragma once

#include "modules/cleaner/CleanupItem.h"
#include "modules/cleaner/InstalledApp.h"

#include <QString>
#include <QStringList>

#include <vector>

class FileSystem;
struct DesktopServices;

// The file-system side of app removal: which applications may be removed, which files in the
// user's Library folder they leave behind, and how much space those occupy. It holds no state and
// deletes nothing; every operation blocks and may run on any thread.
namespace Cleaner {

QString home(const FileSystem& files);
// home + "/Library": every leftover lies below it.
QString library(const FileSystem& files);
// "/Applications", "/Applications/Utilities" and ~/Applications, in that order.
QStringList applicationFolders(const FileSystem& files);

// The removable applications, sorted by name (localized, case-insensitive, stable). Links are
// resolved so that an application reached twice is listed once; bundles under /System/, bundles
// the user may not delete and this application itself are left out.
std::vector<InstalledApp> installedApps(const FileSystem& files);
// The bundles and the desktop applications together, sorted the same way; desktop names in the
// interface language.
std::vector<InstalledApp> installedApps(const FileSystem& files, const DesktopServices& desktop);

// The candidates for an application, the bundle first, every one selected and sized.
std::vector<CleanupItem> items(const FileSystem& files, const InstalledApp& app);
// The same for either kind: a desktop application's candidates are in the user's XDG folders.
std::vector<CleanupItem> items(const FileSystem& files, const DesktopServices& desktop,
                               const InstalledApp& app);

// Bytes allocated to the item: a file or link its own, a folder the sum over every descendant
// (folders themselves count 0); 0 when it cannot be read.
qint64 size(const FileSystem& files, const QString& path);

// Whether a name taken from a bundle (identifier or display name) can stand as one path
// component: identifiers and names come from files we do not control.
bool isSafeComponent(const QString& name);
// Whether an identifier has two or more dotted parts, none empty ("com.example", not "com", "com."
// or ".com"): only such an identifier is specific enough to find files by its prefix.
bool hasVendorAndName(const QString& bundleID);
// Whether `path` names an entry below a folder of `library` ("Caches/x", never "Caches" itself),
// with nothing that could lead elsewhere ("..", ".", empty components).
bool isInsideLibraryFolder(const QString& path, const QString& library);

} // namespace Cleaner
