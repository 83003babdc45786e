#pragma once

#include <QIcon>
#include <QString>

struct DesktopApp;
struct InstalledApp;

// The icon the desktop shows for the item at a path (a generic one when it does not exist).
namespace FileIcons {
QIcon icon(const QString& path);
// A desktop application's own icon from the icon theme, or its file when the entry names one;
// null when it has none the theme knows.
QIcon desktopIcon(const DesktopApp& app);
// The theme's generic application icon, else our own symbol of one.
QIcon genericAppIcon();
// A bundle's file icon or a desktop application's own icon, else the generic one.
QIcon appIcon(const InstalledApp& app);
} // namespace FileIcons
