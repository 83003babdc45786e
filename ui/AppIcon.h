#pragma once

#include <QPixmap>

// The application's own icon as the desktop shows it (the application's window icon); without
// one, the overview's page icon stands in.
namespace AppIcon {
QPixmap pixmap(int size, qreal devicePixelRatio = 1.0);
}
