#pragma once

#include <QByteArray>
#include <QImage>

// PNG encoding tuned for screenshots, about twice as fast as Qt's own writer at a similar size:
// opaque images are written as 8-bit RGB (Qt writes its premultiplied images as RGBA), every row
// uses the Up filter, and zlib's fastest level compresses bands of rows on separate threads into
// one stream.
namespace PngEncoder {

struct Options {
    // zlib's compression level, 1 (fastest) to 9.
    int level = 1;
    // Bands compressed at the same time; 0 picks one per processor core, at most four.
    int threads = 0;
};

// The PNG file's bytes, with the resolution in dots per inch recorded when both values are positive;
// empty for a null image or when compression fails.
QByteArray encode(const QImage& image, double dpiX = 0, double dpiY = 0, Options options = {});

} // namespace PngEncoder
