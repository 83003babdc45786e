/*
 * Draws the tray and menu icons in the palette's window-text colour, from an SVG resource for the
 * tray and from Symbols for menu rows.
 */
#include "app/MenuIcon.h"

#include "ui/Symbols.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

namespace MenuIcon {
namespace {
constexpr int points = 18;
QString resourcePath = QStringLiteral(":/MenuIcon.svg");

QColor templateColor() {
    return QGuiApplication::palette().color(QPalette::WindowText);
}

// A template image: the artwork's alpha, filled with one colour.
QPixmap renderTemplate(QSvgRenderer& renderer, qreal ratio) {
    const int pixels = qRound(points * ratio);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    // SourceIn keeps the fill only where the artwork already has alpha, so the SVG's own colours
    // are dropped and its shape remains.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), templateColor());
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    // At ratio 2 the image is 36 pixels wide, and this makes it display at 18 points.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
} // namespace

void setResourcePath(const QString& path) {
    resourcePath = path;
}

QIcon icon() {
    QSvgRenderer renderer(resourcePath);
    // An SVG that fails to load falls through to a symbol of the same size and colour.
    if (renderer.isValid()) {
        QIcon result;
        for (qreal ratio : {1.0, 2.0})
            result.addPixmap(renderTemplate(renderer, ratio));
        return result;
    }
    return Symbols::icon(u"square.grid.2x2", templateColor(), points);
}

QIcon symbol(const QString& name) {
    return Symbols::icon(name, templateColor(), 16);
}
} // namespace MenuIcon
