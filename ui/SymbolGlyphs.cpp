/*
 * Draws small symbols from lines, curves and fills, all laid out in one 16-unit square. The public
 * entry point saves the painter, maps that square onto the largest centred square of the target
 * rectangle, lets the grid function pick the shape, and restores the painter. Shapes can therefore
 * change pen and brush freely, since nothing they set outlives the call. Every measure below, pen
 * widths included, is in grid units and grows with the target.
 */
#include "ui/SymbolGlyphs.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Shapes are laid out on a 16 × 16 grid, like the theme's icons, and scaled to the target.
void drawOnGrid(QPainter& painter, SymbolGlyphs::Glyph glyph, const QColor& color) {
    using SymbolGlyphs::Glyph;
    // Outline shapes start from this pen and an empty brush; solid ones swap them. The width
    // scales too: in a 32-pixel target the factor is 2, so 1.5 becomes 3 pixels.
    QPen pen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // There is no default case: an enumerator added without a case here would draw nothing.
    switch (glyph) {
    case Glyph::grid:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // Tiles start at 1.5 and 8.5 and are 6 wide, which leaves a gap of 1 and equal margins of
        // 1.5.
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                painter.drawRoundedRect(QRectF(1.5 + column * 7, 1.5 + row * 7, 6, 6), 1.5, 1.5);
        break;
    case Glyph::dock:
        painter.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2, 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF(3.5, 10, 9, 2), 1, 1);
        break;
    case Glyph::splitScreen:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF(1, 2.5, 6.5, 11), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(8.5, 2.5, 6.5, 11), 1.5, 1.5);
        break;
    case Glyph::barChart:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // The three bars differ in top and height but all end at 13 (8 + 5, 3 + 10, 6 + 7), one
        // unit above the base line.
        painter.drawRoundedRect(QRectF(2, 8, 3, 5), 0.8, 0.8);
        painter.drawRoundedRect(QRectF(6.5, 3, 3, 10), 0.8, 0.8);
        painter.drawRoundedRect(QRectF(11, 6, 3, 7), 0.8, 0.8);
        painter.drawRect(QRectF(1, 14, 14, 1.2));
        break;
    case Glyph::chip:
        painter.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 1.5, 1.5);
        for (int i = 0; i < 3; ++i) {
            // Pins sit at 5.5, 8 and 10.5, symmetrical about the centre; each pass draws one pin
            // on each of the four sides.
            const double at = 5.5 + i * 2.5;
            painter.drawLine(QPointF(at, 1), QPointF(at, 3));
            painter.drawLine(QPointF(at, 13), QPointF(at, 15));
            painter.drawLine(QPointF(1, at), QPointF(3, at));
            painter.drawLine(QPointF(13, at), QPointF(15, at));
        }
        break;
    case Glyph::line:
        painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(3, 13), QPointF(13, 3));
        break;
    case Glyph::rectangle:
        painter.drawRoundedRect(QRectF(1.75, 3.25, 12.5, 9.5), 1.5, 1.5);
        break;
    case Glyph::dashedFrame:
        // Dash lengths count in pen widths: 2 × 1.5 gives dashes of 3 units, 1.6 × 1.5 gaps of
        // 2.4. Round caps would lengthen each dash by 0.75 at both ends and eat into the gaps,
        // hence the flat cap. The painter holds a copy of the pen, so it must be set again.
        pen.setDashPattern({2, 1.6});
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawRect(QRectF(2, 3, 12, 10));
        break;
    case Glyph::mosaic:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // Four cells of 3.5 span 1 to 15; those with an even row and column sum are filled.
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                if ((row + column) % 2 == 0)
                    painter.drawRect(QRectF(1 + column * 3.5, 1 + row * 3.5, 3.5, 3.5));
        break;
    case Glyph::arrowUpRight: {
        painter.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(3, 13), QPointF(13, 3));
        painter.drawPolyline(QPolygonF({QPointF(6, 3), QPointF(13, 3), QPointF(13, 10)}));
        break;
    }
    case Glyph::gauge: {
        // Arc angles are in sixteenths of a degree, anticlockwise from three o'clock, so this is
        // the upper half of a circle centred on (8, 10).
        painter.drawArc(QRectF(1.5, 3.5, 13, 13), 0, 180 * 16);
        painter.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap));
        // The needle at a third of the dial, as the symbol's name says.
        const double angle = M_PI * (1.0 - 1.0 / 3.0);
        // The angle is 120°, so the tip lands at about (5.5, 5.7), left of upright. The sine is
        // subtracted because y grows downwards.
        painter.drawLine(QPointF(8, 10), QPointF(8 + 5 * std::cos(angle), 10 - 5 * std::sin(angle)));
        break;
    }
    case Glyph::tortoise: {
        QPainterPath shell;
        shell.moveTo(2, 11);
        // Both control points lie at y = 4, but the curve only rises to 5.75, midway between its
        // ends.
        shell.cubicTo(2, 4, 12, 4, 12, 11);
        shell.closeSubpath();
        painter.setBrush(color);
        painter.drawPath(shell);
        painter.drawEllipse(QRectF(12, 8, 3, 3));
        painter.drawLine(QPointF(4, 11), QPointF(4, 13));
        painter.drawLine(QPointF(10, 11), QPointF(10, 13));
        break;
    }
    case Glyph::hare:
        painter.setBrush(color);
        painter.drawEllipse(QRectF(2, 8, 8, 5));
        painter.drawEllipse(QRectF(9, 6, 4, 4));
        painter.drawLine(QPointF(11, 6), QPointF(10, 1.5));
        painter.drawLine(QPointF(12.5, 6.5), QPointF(13.5, 2));
        break;
    case Glyph::highlighter: {
        QPainterPath tip;
        tip.moveTo(9, 2);
        tip.lineTo(14, 7);
        tip.lineTo(7, 14);
        tip.lineTo(4, 14);
        tip.lineTo(2, 12);
        tip.lineTo(2, 9);
        tip.closeSubpath();
        painter.drawPath(tip);
        painter.drawLine(QPointF(5.5, 7.5), QPointF(10.5, 12.5));
        break;
    }
    case Glyph::minusCircle: {
        QPainterPath disc;
        disc.addEllipse(QRectF(1, 1, 14, 14));
        QPainterPath bar;
        bar.addRoundedRect(QRectF(4.25, 7.1, 7.5, 1.8), 0.9, 0.9);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // Subtracting the bar leaves a real hole, so whatever lies behind shows through and no
        // background colour has to be known.
        painter.drawPath(disc.subtracted(bar));
        break;
    }
    case Glyph::infoCircle:
        // The ring is inset by half its pen width: 1.65 − 0.65 puts its outer edge at 1, level
        // with the filled disc of the minus symbol.
        painter.setPen(QPen(color, 1.3));
        painter.drawEllipse(QRectF(1.65, 1.65, 12.7, 12.7));
        painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(8, 7.6), QPointF(8, 11.4));
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QPointF(8, 4.9), 1.05, 1.05);
        break;
    case Glyph::generic:
        painter.drawRoundedRect(QRectF(2, 2, 12, 12), 3, 3);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QPointF(8, 8), 2.2, 2.2);
        break;
    }
}

} // namespace

void SymbolGlyphs::draw(QPainter& painter, Glyph glyph, const QRectF& rect, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shorter side decides, so shapes are never stretched: a 32 × 16 target gives a side of
    // 16, placed 8 in from the left.
    const double side = std::min(rect.width(), rect.height());
    // Move first, then scale; the other way round the offset would be multiplied by the scale as
    // well.
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter.scale(side / 16.0, side / 16.0);
    drawOnGrid(painter, glyph, color);
    painter.restore();
}
