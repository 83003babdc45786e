#pragma once

#include <QString>
#include <QStringList>

// Where the login item should start the program from: the installed program once a package (or
// `cmake --install`) has put one in place, so that a login item made from a build folder does not
// point at a build that may be gone; the running program otherwise.
namespace InstalledProgram {

// The installed program's places: the package's, then this build's install prefix.
QStringList places();
// The first of `installed` that is an executable file, else `running`.
QString loginProgram(const QString& running, const QStringList& installed = places());

} // namespace InstalledProgram
