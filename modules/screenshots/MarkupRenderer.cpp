/*
 * Paints a screenshot's markups through a QPainter. `draw` paints the base image and passes the
 * markups to `drawItems`, which draws them one by one through `drawMarkup`, so later ones lie over
 * earlier ones. `drawMarkup` saves the painter, picks the drawing by tool and restores it, so no
 * pen, brush or clip carries over to the next markup. Arrows and text are painted by a callback
 * given to `Shadow::paintWithShadow` together with their bounds. Positions are image pixels
 * already; stroke widths and font sizes are multiplied by `px`.
 */
#include "modules/screenshots/MarkupRenderer.h"

#include "modules/screenshots/Shadow.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

QPointF qt(Point p) {
    return {p.x, p.y};
}

QRectF qt(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// A stroke through the points with round caps; points all in one place give a round dot of the
// stroke's width, as a zero-length stroke with round caps does.
void strokePolyline(QPainter& context, const std::vector<Point>& points, const QColor& color, double lw) {
    // The list must not be empty: `all_of` is true for an empty one, and `front()` would then be
    // read below. `drawMarkup` checks this before it draws a stroke or an arrow.
    const bool dot = std::all_of(points.begin(), points.end(), [&](Point p) { return p == points.front(); });
    if (dot) {
        context.setPen(Qt::NoPen);
        context.setBrush(color);
        context.drawEllipse(qt(points.front()), lw / 2, lw / 2);
        return;
    }
    QPolygonF polyline;
    polyline.reserve(static_cast<qsizetype>(points.size()));
    for (Point p : points)
        polyline.append(qt(p));
    context.setPen(QPen(color, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    context.setBrush(Qt::NoBrush);
    context.drawPolyline(polyline);
}

// The smallest rectangle around the points, grown by `outset` on each side. It needs at least one
// point, as the first one sets the starting edges.
QRectF boundsOf(std::initializer_list<Point> points, double outset) {
    double left = points.begin()->x, right = left, top = points.begin()->y, bottom = top;
    for (Point p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return QRectF(left, top, right - left, bottom - top).adjusted(-outset, -outset, outset, outset);
}

void drawArrow(QPainter& context, const Markup& m, double lw, double px) {
    const Point p0 = m.points.front();
    const Point p1 = m.points.back();
    const auto arrow = MarkupRenderer::arrowGeometry(p0, p1, lw, px);
    QPolygonF head;
    for (Point corner : arrow.head)
        head.append(qt(corner));
    // Shaft and head share one callback, so a single shadow call covers the whole arrow.
    const auto paint = [&](QPainter& painter) {
        strokePolyline(painter, {p0, arrow.shaftEnd}, m.color, lw);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m.color);
        painter.drawPolygon(head, Qt::WindingFill);
    };
    // Round caps reach lw / 2 beyond the shaft's ends; an outset of a full lw contains them with
    // some room to spare.
    const QRectF bounds = boundsOf({p0, arrow.shaftEnd, arrow.head[0], arrow.head[1], arrow.head[2]}, lw);
    Shadow::paintWithShadow(context, bounds, 3 * px, QColor(0, 0, 0, qRound(0.35 * 255)), paint);
}

void drawText(QPainter& context, const Markup& m, double px) {
    // The wanted size may be fractional: width 4 at px 1.25 gives 22 × 1.25 = 27.5 pixels. The
    // font then gets 28, and `fraction` is 27.5 / 28, about 0.98.
    const double pixelSize = MarkupRenderer::textFontSize(m.width) * px;
    const QFont font = MarkupRenderer::textFont(m.width, px);
    // The font has a whole pixel size; a scale makes up the fraction.
    const double fraction = pixelSize / std::max(1, font.pixelSize());
    const QFontMetricsF metrics(font);
    const QColor color = m.color.isValid() ? m.color : QColor(Qt::red);
    const auto paint = [&](QPainter& painter) {
        painter.save();
        // Translating before scaling keeps the anchor at its image position; the other order would
        // scale the anchor too.
        painter.translate(qt(m.points.front()));
        painter.scale(fraction, fraction);
        painter.setFont(font);
        painter.setPen(color);
        // The anchor is the top-left corner of the line, so the baseline lies one ascent below it.
        painter.drawText(QPointF(0, metrics.ascent()), m.text);
        painter.restore();
    };
    // The box is measured at the font's whole pixel size and scaled by `fraction` below. The extra
    // line height in width leaves room for glyphs that reach past their advance.
    const QRectF box(0, 0, metrics.horizontalAdvance(m.text) + metrics.height(), metrics.height());
    const QRectF bounds(qt(m.points.front()), box.size() * fraction);
    Shadow::paintWithShadow(context, bounds, 3 * px, QColor(0, 0, 0, qRound(0.45 * 255)), paint);
}

void drawMarkup(QPainter& context, const Markup& m, const QImage& pixelated, const QRectF& full, double px) {
    context.save();
    context.setRenderHint(QPainter::Antialiasing);
    const double lw = m.width * px;
    switch (m.tool.value()) {
    case MarkupTool::pen:
    case MarkupTool::line:
        if (!m.points.empty()) {
            // The pen uses every sampled point, a line just the first and last. A line with both
            // in one place becomes a dot.
            const bool pen = m.tool == MarkupTool::pen;
            strokePolyline(context, pen ? m.points : std::vector<Point>{m.points.front(), m.points.back()},
                           m.color, lw);
        }
        break;
    case MarkupTool::arrow:
        if (!m.points.empty())
            drawArrow(context, m, lw, px);
        break;
    // No check for missing points here: `rect()` returns a zero rectangle for them.
    case MarkupTool::rect: {
        QPainterPath path;
        path.addRoundedRect(qt(m.rect()), 2 * px, 2 * px);
        context.setPen(QPen(m.color, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        context.setBrush(Qt::NoBrush);
        context.drawPath(path);
        break;
    }
    case MarkupTool::highlight:
        context.fillRect(qt(m.rect()), m.color);
        break;
    case MarkupTool::text:
        if (!m.points.empty())
            drawText(context, m, px);
        break;
    case MarkupTool::blur:
        if (!pixelated.isNull()) {
            // The mosaic is drawn over the full image and the clip cuts out the box, so the
            // squares keep their place when the box moves. Intersecting also respects a clip the
            // caller has set.
            context.setClipRect(qt(m.rect()), Qt::IntersectClip);
            MarkupRenderer::drawImage(context, pixelated, full);
        }
        break;
    }
    context.restore();
}

} // namespace

namespace MarkupRenderer {

ArrowGeometry arrowGeometry(Point p0, Point p1, double lw, double px) {
    // For equal points atan2 returns 0, so an arrow without length still gets a head, pointing
    // right.
    const double a = std::atan2(p1.y - p0.y, p1.x - p0.x);
    // The 12-point minimum keeps the heads of thin arrows visible; 3.2 × lw takes over for markup
    // widths above 3.75 points.
    const double h = std::max(3.2 * lw, 12 * px);
    ArrowGeometry arrow;
    arrow.headLength = h;
    // Ending the shaft early keeps its round cap from blunting the tip. With lw 10 and px 1, h is
    // 32 and the shaft stops 19.2 before the tip; the cap reaches only 5 further.
    arrow.shaftEnd = {p1.x - 0.6 * h * std::cos(a), p1.y - 0.6 * h * std::sin(a)};
    // h is the length of the two sides that meet at the tip. Along the shaft the head is h ×
    // cos(π/7) deep, about 0.9 h, so the shaft's end at 0.6 h is covered.
    arrow.head = {p1, Point{p1.x - h * std::cos(a - arrowHalfAngle), p1.y - h * std::sin(a - arrowHalfAngle)},
                  Point{p1.x - h * std::cos(a + arrowHalfAngle), p1.y - h * std::sin(a + arrowHalfAngle)}};
    return arrow;
}

void draw(QPainter& context, const QImage& base, const QImage& pixelated, std::span<const Markup> items,
          double px) {
    const QRectF full(0, 0, base.width(), base.height());
    drawImage(context, base, full);
    drawItems(context, pixelated, full, items, px);
}

// `full` must be the rectangle of the whole image even if just a part is repainted, because the
// mosaic is stretched to fill it.
void drawItems(QPainter& context, const QImage& pixelated, const QRectF& full, std::span<const Markup> items,
               double px) {
    for (const Markup& markup : items)
        drawMarkup(context, markup, pixelated, full, px);
}

void drawImage(QPainter& context, const QImage& image, const QRectF& rect) {
    // The context is y-down already, so the image is upright as it is.
    context.drawImage(rect, image);
}

double textFontSize(double width) {
    return width * 2.5 + 12;
}

QFont textFont(double width, double px) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setBold(true);
    // The lower limit of 1 is needed because QFont does not accept a pixel size of zero or less.
    // Code that measures text with this font must apply the same fractional scale as `drawText` to
    // agree with it.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(textFontSize(width) * px))));
    return font;
}

} // namespace MarkupRenderer
