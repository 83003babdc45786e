#pragma once

#include <QIcon>
#include <QString>

// Images of the status item and its menu. The status icon is our own monochrome artwork
// ("MenuIcon", 18 × 18 points), drawn like a template image in the menu text colour; without it
// the symbol "square.grid.2x2" serves, and without that there is no image.
namespace MenuIcon {
QIcon icon();
// A system symbol for a menu row, in the menu text colour.
QIcon symbol(const QString& name);
// The resource path of the artwork; tests point it elsewhere to see the fallback.
void setResourcePath(const QString& path);
} // namespace MenuIcon
