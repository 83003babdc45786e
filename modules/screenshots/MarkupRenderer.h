#pragma once

#include "modules/screenshots/Markup.h"

#include <QFont>
#include <QImage>
#include <QRectF>

#include <array>
#include <cstdint>
#include <numbers>
#include <span>

class QPainter;

// The stateless drawing code of the markups, shared by the editor's live preview and the final
// bitmap. Every context has its origin at the top-left of the full captured image, y down, one unit
// per image pixel; `px` is the number of pixels per point; a null `pixelated` image means there is
// no mosaic to draw blur boxes with.
namespace MarkupRenderer {

// An arrow from p0 to p1 drawn with a stroke of lw pixels: the head is h = max(3.2 × lw, 12 × px)
// long with a half-angle of π/7, and the shaft ends 0.6 h inside the head.
struct ArrowGeometry {
    double headLength = 0;
    Point shaftEnd;
    // The tip, then the two back corners.
    std::array<Point, 3> head;
};
inline constexpr double arrowHalfAngle = std::numbers::pi / 7;
ArrowGeometry arrowGeometry(Point p0, Point p1, double lw, double px);

// The base image upright over (0, 0, its pixel size), then every markup in order.
void draw(QPainter& context, const QImage& base, const QImage& pixelated, std::span<const Markup> items,
          double px);
// Every markup in order without a base image; `full` is the full image's pixel rectangle.
void drawItems(QPainter& context, const QImage& pixelated, const QRectF& full, std::span<const Markup> items,
               double px);
// An image upright in a rectangle of the context.
void drawImage(QPainter& context, const QImage& image, const QRectF& rect);

// The text size in points for a stroke width: width × 2.5 + 12.
double textFontSize(double width);
// The bold system font a text markup of that width is drawn with, sized in pixels.
QFont textFont(double width, double px);

// A mosaic copy of the image, the same size, made of squares of `scale` pixels (rounded, at least
// one) from the top-left corner on. Each square takes the colour of one of its own pixels, chosen
// at random from `seed`; a square's average never shows, so the text under a blur box cannot be
// recovered by matching averages. A null image for a null one.
QImage makePixelated(const QImage& image, double scale, std::uint64_t seed);

} // namespace MarkupRenderer
