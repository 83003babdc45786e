/*
 * Draws a status figure into a square image by turning its text into vector outlines and scaling
 * them to the space above a coloured band. Working from the ink of the glyphs rather than from
 * font metrics lets the digits use the full height of their box. `image()` lays everything out in
 * pixels, and `drawMark()` then fills the band with a bar, preceded by an arrow head for rates.
 */
#include "modules/monitor/panel/FigureIcon.h"

#include "ui/SystemColors.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// The outline of `text` in a large bold font, its ink moved to the origin.
QPainterPath outline(const QString& text) {
    // The size of 100 pixels is just a working scale, because `image()` rescales the path to its
    // box.
    QFont font;
    font.setPixelSize(100);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    // `addText()` puts the baseline at y = 0, so most ink lies at negative y. Moving it to the
    // origin lets the caller position it by its top left corner.
    return path.translated(-ink.topLeft());
}

void drawMark(QPainter& painter, StatusFigure::Mark mark, const QRectF& band, const QColor& color) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    QRectF bar = band;
    if (mark != StatusFigure::Mark::bar) {
        // An arrow head as wide as two band heights, pointing the way the bytes go.
        const double width = band.height() * 2 + 1;
        const QRectF head(band.left(), band.top() - 1, width, band.height() + 1);
        QPolygonF triangle;
        if (mark == StatusFigure::Mark::down)
            triangle << head.topLeft() << head.topRight() << QPointF(head.center().x(), head.bottom());
        else
            triangle << head.bottomLeft() << head.bottomRight() << QPointF(head.center().x(), head.top());
        painter.drawPolygon(triangle);
        // The bar gives up the width of the head plus a one-pixel gap.
        bar.setLeft(head.right() + 1);
    }
    const double radius = bar.height() / 2;
    painter.drawRoundedRect(bar, radius, radius);
}

} // namespace

QColor FigureIcon::tint(const QString& name) {
    // These names must match the ones `ReadoutFigures::figures()` passes; a renamed tint would
    // silently turn gray.
    if (name == u"blue")
        return SystemColor::blue();
    if (name == u"purple")
        return SystemColor::purple();
    if (name == u"green")
        return SystemColor::green();
    if (name == u"orange")
        return SystemColor::orange();
    if (name == u"red")
        return SystemColor::red();
    return SystemColor::gray();
}

QImage FigureIcon::image(const StatusFigure& figure, int pixels, const QColor& text) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // An image without pixels is null, and a painter cannot draw on it.
    if (pixels <= 0)
        return image;
    const double size = pixels;
    // At 24 pixels the margin is 1, the band 3 and the gap 1, so the band starts at y = 20 and the
    // box for the digits is 22 wide and 18 high.
    const double margin = std::max(1.0, std::round(size / 24));
    const double bandHeight = std::max(2.0, std::round(size * 0.12));
    const double gap = std::max(1.0, std::round(size * 0.06));
    const QRectF band(margin, size - margin - bandHeight, size - 2 * margin, bandHeight);
    // The digits fill the height above the band; the unit stands at their top right, 45 % as tall.
    const QRectF box(margin, margin, size - 2 * margin, band.top() - gap - margin);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath digits = outline(figure.digits);
    const QPainterPath unit = figure.unit.isEmpty() ? QPainterPath() : outline(figure.unit);
    // The lower bound of 1 avoids a division by zero when the digits have no ink.
    const double digitScale = box.height() / std::max(1.0, digits.boundingRect().height());
    const double unitScale =
        unit.isEmpty() ? 0 : box.height() * 0.45 / std::max(1.0, unit.boundingRect().height());
    const double unitGap = unit.isEmpty() ? 0 : std::max(1.0, std::round(size / 22));
    const double digitsWidth = digits.boundingRect().width() * digitScale;
    const double unitWidth = unit.boundingRect().width() * unitScale;
    const double natural = digitsWidth + unitGap + unitWidth;
    // Too wide for the square: narrower glyphs, never shorter ones.
    const double squeeze = std::min(1.0, box.width() / std::max(1.0, natural));
    const double left = box.left() + (box.width() - natural * squeeze) / 2;

    painter.setPen(Qt::NoPen);
    painter.setBrush(text);
    painter.save();
    painter.translate(left, box.top());
    // The squeeze applies to x alone, which keeps the height. The translation comes first so that
    // it is measured in image pixels, not in scaled units.
    painter.scale(digitScale * squeeze, digitScale);
    painter.drawPath(digits);
    painter.restore();
    if (!unit.isEmpty()) {
        painter.save();
        painter.translate(left + (digitsWidth + unitGap) * squeeze, box.top());
        painter.scale(unitScale * squeeze, unitScale);
        painter.drawPath(unit);
        painter.restore();
    }
    // Both text transforms have been restored by now, so the band's pixel coordinates apply
    // unchanged.
    drawMark(painter, figure.mark, band, tint(figure.tint));
    return image;
}
