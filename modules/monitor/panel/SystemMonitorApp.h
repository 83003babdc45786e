#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The desktop's own system monitor, which the panel's "Activity Monitor" button opens.
namespace SystemMonitorApp {

// The programs tried, in order: GNOME, KDE (new and old), MATE, Xfce, LXDE.
QStringList candidates();
// The first candidate that `find` (a program name to its path, empty when missing) locates;
// empty when none is installed.
QString choose(const std::function<QString(const QString&)>& find);
// Starts the installed one, detached; without one nothing happens and nothing is logged.
void open();

} // namespace SystemMonitorApp
