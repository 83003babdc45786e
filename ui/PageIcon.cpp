/*
 * Draws a page's icon, either live as a widget or once into a pixmap. Both paths end in the static
 * paint(), which takes only a painter, a rectangle, a colour and a symbol name, so the two results
 * share one set of proportions.
 */
#include "ui/PageIcon.h"

#include "ui/Symbols.h"
#include "ui/SystemColors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

PageIcon::PageIcon(Page page, int size, QWidget* parent) : QWidget(parent), page_(page), size_(size) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void PageIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(0, 0, size_, size_), page_.color(), page_.symbol());
}

void PageIcon::paint(QPainter& painter, const QRectF& rect, const QColor& color, const QString& symbol) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double size = rect.width();
    // The corners scale with the icon: a 56-point icon gets a radius of 15.12.
    const double radius = 0.27 * size;

    painter.setPen(Qt::NoPen);
    painter.setBrush(SystemColor::gradient(color, rect.topLeft(), rect.bottomLeft()));
    painter.drawRoundedRect(rect, radius, radius);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 46), 0.5));
    // A 0.5 pen is centred on its path, so insetting by 0.25 keeps the whole rim inside the
    // rectangle.
    painter.drawRoundedRect(rect.adjusted(0.25, 0.25, -0.25, -0.25), radius - 0.25, radius - 0.25);

    // The symbol at about half the icon's size, white over a faint shadow half a point lower.
    const double side = std::round(size * 0.56);
    const QRectF symbolRect(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The symbol is requested in device pixels to stay sharp: size 22 gives a side of 12, hence 24
    // pixels at ratio 2. qMax keeps the request at one pixel or more.
    const int pixels = qMax(1, int(std::round(side * ratio)));
    painter.drawImage(symbolRect.translated(0, 0.5), Symbols::image(symbol, pixels, QColor(0, 0, 0, 38)));
    painter.drawImage(symbolRect, Symbols::image(symbol, pixels, Qt::white));
    painter.restore();
}

QPixmap PageIcon::render(Page page, int size, qreal devicePixelRatio) {
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    // Set before the painter opens, so drawing uses logical units: size 22 at ratio 2 is a
    // 44-pixel pixmap painted as 22 by 22.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's contents are undefined, so the area outside the rounded corners must be
    // cleared.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, QRectF(0, 0, size, size), page.color(), page.symbol());
    return pixmap;
}
