#pragma once

// Qt's icon-theme lookup is what finds an application's icon by its name. Without a desktop
// session's platform theme Qt knows no theme and no folder, so the freedesktop folders are
// added here once, on the main thread, before the first lookup.
namespace ThemeIcons {
// Adds $XDG_DATA_HOME/icons, ~/.icons and every $XDG_DATA_DIRS/icons to the theme search paths
// and the XDG pixmaps folders to the fallback paths, keeping what the platform set; "hicolor"
// (every theme's base) when no theme is set.
void useFreedesktopFolders();
} // namespace ThemeIcons
