/*
 * Draws a shape with a soft shadow beneath it. `paintWithShadow` first paints the shape into an
 * off-screen layer, takes its alpha, has `blurredAlpha` soften it, tints the result and draws it,
 * then paints the shape itself on top. The blur runs up to three box passes, each along the rows
 * and then the columns, with widths chosen by `boxWidths`.
 */
#include "modules/screenshots/Shadow.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Widths of three successive box blurs whose result approximates a Gaussian of `sigma`.
std::array<int, 3> boxWidths(double sigma) {
    constexpr int passes = 3;
    // A box of width w has variance (w² − 1) / 12, so three boxes of this width would add up to
    // sigma². For sigma 2 it is √17, about 4.12.
    const double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int lower = static_cast<int>(std::floor(ideal));
    // Widths must be odd so that a box has a centre pixel and does not shift the image. For sigma
    // 2, 4 drops to 3 and `upper` is 5.
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    // Solves for how many passes take the smaller width so that the variances come closest to
    // sigma². For sigma 2 this is 1.5, rounded to 2, giving widths 3, 3 and 5.
    const double m =
        (12 * sigma * sigma - passes * lower * lower - 4 * passes * lower - 3 * passes) / (-4.0 * lower - 4);
    const int lowerCount = static_cast<int>(std::lround(m));
    std::array<int, 3> widths{};
    for (int i = 0; i < passes; ++i)
        widths[static_cast<std::size_t>(i)] = i < lowerCount ? lower : upper;
    return widths;
}

// One box blur of `radius` along a line of `count` values `stride` apart, from `in` to `out`.
void boxLine(const std::uint8_t* in, std::uint8_t* out, int count, std::ptrdiff_t stride, int radius) {
    const int width = 2 * radius + 1;
    int sum = 0;
    const auto at = [&](int i) { return i >= 0 && i < count ? static_cast<int>(in[i * stride]) : 0; };
    for (int i = -radius; i <= radius; ++i)
        sum += at(i);
    for (int i = 0; i < count; ++i) {
        // Adding half the width rounds to nearest. With radius 1, a line of three 255s becomes
        // 170, 255, 170, as the zeros beyond the ends pull the edges down.
        out[i * stride] = static_cast<std::uint8_t>((sum + width / 2) / width);
        // Slides the window by one value, adding the one that enters and dropping the one that
        // leaves, so the cost does not grow with the radius. `in` and `out` must be different
        // buffers, since values already passed are read again.
        sum += at(i + radius + 1) - at(i - radius);
    }
}

} // namespace

namespace Shadow {

QImage blurredAlpha(const QImage& mask, double sigma) {
    QImage result = mask.convertToFormat(QImage::Format_Alpha8);
    // Written as a negation so that a NaN sigma also returns the mask unblurred.
    if (result.isNull() || !(sigma > 0.2))
        return result;
    const int w = result.width();
    const int h = result.height();
    std::vector<std::uint8_t> a(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::vector<std::uint8_t> b(a.size());
    // Copied row by row because QImage pads scan lines to four bytes, while the blur expects rows
    // exactly `w` apart.
    for (int y = 0; y < h; ++y)
        std::copy_n(result.constScanLine(y), w, a.data() + static_cast<std::ptrdiff_t>(y) * w);
    for (const int boxWidth : boxWidths(sigma)) {
        // Width 1 would change nothing. Skipping both directions keeps the current image in `a`,
        // where the next pass and the final copy expect it.
        const int radius = (boxWidth - 1) / 2;
        if (radius <= 0)
            continue;
        for (int y = 0; y < h; ++y)
            boxLine(a.data() + static_cast<std::ptrdiff_t>(y) * w,
                    b.data() + static_cast<std::ptrdiff_t>(y) * w, w, 1, radius);
        for (int x = 0; x < w; ++x)
            boxLine(b.data() + x, a.data() + x, h, w, radius);
    }
    for (int y = 0; y < h; ++y)
        std::copy_n(a.data() + static_cast<std::ptrdiff_t>(y) * w, w, result.scanLine(y));
    return result;
}

void paintWithShadow(QPainter& context, const QRectF& bounds, double blur, const QColor& color,
                     const std::function<void(QPainter&)>& paint) {
    const double sigma = blur / 2;
    // Three standard deviations hold all of the shadow that shows.
    const double margin = std::ceil(3 * sigma) + 2;
    // For a blur of 10, sigma is 5 and the margin 17, rounded outwards to whole pixels.
    const QRect layer = bounds.adjusted(-margin, -margin, margin, margin).toAlignedRect();
    if (sigma > 0 && color.alpha() > 0 && !layer.isEmpty()) {
        QImage coverage(layer.size(), QImage::Format_ARGB32_Premultiplied);
        coverage.fill(Qt::transparent);
        {
            // The inner scope ends this painter before `coverage` is read. The translation lets
            // `paint` use the same coordinates here as on the context.
            QPainter painter(&coverage);
            painter.setRenderHints(context.renderHints());
            painter.translate(-layer.topLeft());
            paint(painter);
        }
        const QImage alpha = blurredAlpha(coverage.convertToFormat(QImage::Format_Alpha8), sigma);
        QImage shadow(layer.size(), QImage::Format_ARGB32_Premultiplied);
        const QRgb tint = color.rgba();
        const int tintAlpha = qAlpha(tint);
        for (int y = 0; y < layer.height(); ++y) {
            const std::uint8_t* in = alpha.constScanLine(y);
            auto* out = reinterpret_cast<QRgb*>(shadow.scanLine(y));
            for (int x = 0; x < layer.width(); ++x) {
                // Scales coverage by the colour's opacity, rounding to nearest: 128 with a tint
                // alpha of 128 gives 64. The channels are then multiplied by that alpha, as the
                // premultiplied format requires, so a red of 255 is stored as 64.
                const int a = (in[x] * tintAlpha + 127) / 255;
                out[x] = qRgba((qRed(tint) * a + 127) / 255, (qGreen(tint) * a + 127) / 255,
                               (qBlue(tint) * a + 127) / 255, a);
            }
        }
        context.drawImage(layer.topLeft(), shadow);
    }
    // With a shadow this is the second call of `paint`, so the callback must draw the same thing
    // each time.
    paint(context);
}

} // namespace Shadow
