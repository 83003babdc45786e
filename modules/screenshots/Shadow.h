#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

#include <functional>

class QPainter;

// Blurred drop shadows without an offset, as the platform's 2-D drawing casts them: the shape's
// coverage, blurred, in the shadow colour, under the shape.
namespace Shadow {

// A Gaussian blur of an 8-bit alpha mask (Format_Alpha8) with standard deviation `sigma` pixels,
// approximated by three box blurs; pixels outside the mask count as transparent.
QImage blurredAlpha(const QImage& mask, double sigma);

// Paints what `paint` draws, with a shadow of `color` blurred by the radius `blur` (in context
// units; the standard deviation is half of it) under it. `bounds` holds everything `paint` draws.
void paintWithShadow(QPainter& context, const QRectF& bounds, double blur, const QColor& color,
                     const std::function<void(QPainter&)>& paint);

} // namespace Shadow
