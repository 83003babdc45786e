#pragma once

#include <QIcon>
#include <QString>

struct InstalledApp;

// The icon the desktop shows for the item at a path (a generic one when it does not exist).
namespace FileIcons {
QIcon icon(const QString& path);
// A bundle's file icon; a desktop application's icon from the icon theme (or its file), the
// theme's generic application icon when it has none or the theme lacks it.
QIcon appIcon(const InstalledApp& app);
} // namespace FileIcons
