#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The "Выбрать приложение…" file chooser: application bundles (folders ending in ".app"),
// several at once, starting in "/Applications" when it exists.
namespace AppChooser {

// Shows the chooser and returns the confirmed bundles (nothing when cancelled).
using Function = std::function<QStringList(QWidget* parent)>;

// The folder the chooser opens in: `applications` when it exists, else the user's `home`.
QString startFolder(const QString& home, const QString& applications = QStringLiteral("/Applications"));
// Whether `path` is an application bundle: an existing folder whose name ends in ".app".
bool isApplicationBundle(const QString& path);
// The standard chooser (a modal file dialog) for a user whose home folder is `home`.
QStringList choose(QWidget* parent, const QString& home);

} // namespace AppChooser
