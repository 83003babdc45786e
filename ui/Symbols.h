#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QStringView>

// The one table from the system-symbol names the interface uses ("gearshape.fill",
// "chevron.right", …) to icons of the installed freedesktop theme (Adwaita's symbolic set).
// Icons are drawn in the colour the view asks for; a symbol the theme lacks, or a name the
// table does not know, is drawn as a simple shape instead, never as an empty image.
namespace Symbols {
// Every symbol name in the table.
QStringList names();
// The theme icon the symbol maps to ("user-trash-symbolic"), empty when it has none.
QString themeIconName(QStringView symbol);
// The installed SVG file for the symbol, empty when the theme or the file is missing.
QString themeIconPath(QStringView symbol);

// The symbol in `color`, `pixelSize` pixels square.
QImage image(QStringView symbol, int pixelSize, const QColor& color);
// The same for a view: `size` in device-independent pixels at `devicePixelRatio`.
QPixmap pixmap(QStringView symbol, int size, const QColor& color, qreal devicePixelRatio = 1.0);
QIcon icon(QStringView symbol, const QColor& color, int size = 16);
} // namespace Symbols
