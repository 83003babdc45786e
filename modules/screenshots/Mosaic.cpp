#include "modules/screenshots/MarkupRenderer.h"

#include "modules/screenshots/ImageMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// splitmix64: small, fast and well mixed; the mosaic needs unpredictable picks, not cryptography.
class Picker {
public:
    explicit Picker(std::uint64_t seed) : state_(seed) {}

    // A number in [0, n).
    int below(int n) {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<int>(((z >> 32) * static_cast<std::uint64_t>(n)) >> 32);
    }

private:
    std::uint64_t state_;
};

} // namespace

namespace MarkupRenderer {

QImage makePixelated(const QImage& image, double scale, std::uint64_t seed) {
    if (image.isNull())
        return {};
    // Opaque RGB32 pixels are valid premultiplied pixels as they are, so only other formats convert.
    const QImage source =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
            ? image
            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int cell = std::max(1, static_cast<int>(std::lround(scale)));
    const int width = source.width();
    const int height = source.height();
    QImage result = ImageMemory::allocate(width, height, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return {};
    Picker picker(seed);
    // One band of cells at a time: pick each cell's pixel, build the band's row once, copy it down.
    std::vector<QRgb> row(static_cast<std::size_t>(width));
    for (int top = 0; top < height; top += cell) {
        const int bandHeight = std::min(cell, height - top);
        for (int left = 0; left < width; left += cell) {
            const int cellWidth = std::min(cell, width - left);
            const int x = left + picker.below(cellWidth);
            const int y = top + picker.below(bandHeight);
            const QRgb colour = reinterpret_cast<const QRgb*>(source.constScanLine(y))[x];
            std::fill_n(row.begin() + left, cellWidth, colour);
        }
        for (int y = top; y < top + bandHeight; ++y)
            std::memcpy(result.scanLine(y), row.data(), static_cast<std::size_t>(width) * sizeof(QRgb));
    }
    return result;
}

} // namespace MarkupRenderer
