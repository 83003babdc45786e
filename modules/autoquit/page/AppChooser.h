#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The "Выбрать приложение…" file chooser, several at once: application bundles (folders ending in
// ".app") starting in "/Applications" where that folder exists, and otherwise, as on Linux, the
// desktop entries (".desktop" files) of the applications folders.
namespace AppChooser {

// Shows the chooser and returns the confirmed bundles (nothing when cancelled).
using Function = std::function<QStringList(QWidget* parent)>;

// The folder the chooser opens in: `applications` when it exists, else the user's `home`.
QString startFolder(const QString& home, const QString& applications = QStringLiteral("/Applications"));
// Whether `path` is an application bundle: an existing folder whose name ends in ".app".
bool isApplicationBundle(const QString& path);
// Whether `path` is a desktop entry: an existing file whose name ends in ".desktop".
bool isDesktopEntry(const QString& path);
// Where the desktop-entry chooser opens: the first of `folders` (the applications folders, system
// ones last) that holds entries, else the first that exists, else `home`.
QString desktopEntriesFolder(const QStringList& folders, const QString& home);
// The standard chooser (a modal file dialog) for a user whose home folder is `home`.
QStringList choose(QWidget* parent, const QString& home);

} // namespace AppChooser
