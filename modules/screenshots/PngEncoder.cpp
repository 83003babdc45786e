/*
 * Encodes an image as a PNG in memory, compressing bands of rows in parallel. `encode` converts
 * the pixels to a 32-bit format, decides whether alpha is needed and splits the rows;
 * `compressBand` filters and deflates one band without waiting for the others. The bands are then
 * joined in row order into one zlib stream with a combined checksum. Workers only read the shared
 * image and each writes its own slot in `bands`, which is read after they have finished. A failed
 * band makes the whole result empty.
 */
#include "modules/screenshots/PngEncoder.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr double inchesPerMeter = 1 / 0.0254;
// Rows filtered and handed to zlib at a time, so the filtered copy stays small and in cache.
constexpr int rowsPerChunk = 32;
// Below this many rows per band the threads cost more than they save.
constexpr int minimumBandRows = 64;

// PNG and the zlib trailer store integers with the most significant byte first.
void appendUint32(QByteArray& out, quint32 value) {
    const quint32 big = qToBigEndian(value);
    out.append(reinterpret_cast<const char*>(&big), 4);
}

void appendChunk(QByteArray& out, const char* type, const QByteArray& data) {
    appendUint32(out, static_cast<quint32>(data.size()));
    // Taken after the length field, because a chunk's CRC covers its type and data but not its
    // length.
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* bytes = reinterpret_cast<const Bytef*>(out.constData() + start);
    appendUint32(out, static_cast<quint32>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

// Reads rows as 32-bit pixels, so an image with alpha must already be converted as `encode` does.
// An opaque image is then stored with three samples per pixel instead of four.
bool isOpaque(const QImage& image) {
    if (!image.hasAlphaChannel())
        return true;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(row, row + image.width(), [](QRgb p) { return qAlpha(p) == 255; }))
            return false;
    }
    return true;
}

// One row as PNG samples: R, G, B (and unpremultiplied A).
void samples(const QRgb* in, int width, bool alpha, std::uint8_t* out) {
    if (alpha) {
        for (int x = 0; x < width; ++x) {
            const QRgb p = qUnpremultiply(in[x]);
            *out++ = static_cast<std::uint8_t>(qRed(p));
            *out++ = static_cast<std::uint8_t>(qGreen(p));
            *out++ = static_cast<std::uint8_t>(qBlue(p));
            *out++ = static_cast<std::uint8_t>(qAlpha(p));
        }
        return;
    }
    // Nothing to unpremultiply: this branch runs for opaque images, where both forms are equal.
    for (int x = 0; x < width; ++x) {
        *out++ = static_cast<std::uint8_t>(qRed(in[x]));
        *out++ = static_cast<std::uint8_t>(qGreen(in[x]));
        *out++ = static_cast<std::uint8_t>(qBlue(in[x]));
    }
}

// A band of rows compressed as raw deflate data that ends on a byte boundary (the last band ends
// the stream), with the Adler-32 of its filtered bytes, so bands join into one zlib stream.
struct Band {
    QByteArray data;
    // With a null buffer, adler32 returns its starting value.
    uLong adler = adler32(0, nullptr, 0);
    uLong length = 0;
    // Stays false if deflate cannot be set up, so an unfinished band is never taken for a good
    // one.
    bool ok = false;
};

Band compressBand(const QImage& image, int top, int bottom, bool alpha, bool last, int level) {
    Band band;
    const int width = image.width();
    const std::size_t rowSamples = static_cast<std::size_t>(width) * (alpha ? 4 : 3);
    // One extra byte per row holds the filter type.
    const std::size_t rowBytes = rowSamples + 1;
    // Above the image's first row, the Up filter assumes a row of zeros.
    std::vector<std::uint8_t> previous(rowSamples, 0), current(rowSamples);
    // The decoder sees one continuous image, so a later band's first row refers to the last row of
    // the band before. That row is read from the image again, which keeps bands independent.
    if (top > 0)
        samples(reinterpret_cast<const QRgb*>(image.constScanLine(top - 1)), width, alpha, previous.data());
    std::vector<std::uint8_t> filtered(rowBytes * rowsPerChunk);

    z_stream stream{};
    // Negative window bits select raw deflate without a zlib header or trailer; `encode` writes
    // those once around all bands.
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return band;
    // Sized for the worst case up front, since the loop below never enlarges the buffer. The bytes
    // beyond the bound leave room for the marker a sync flush adds.
    band.data.resize(static_cast<qsizetype>(
        deflateBound(&stream, static_cast<uLong>(rowBytes) * static_cast<uLong>(bottom - top)) + 64));
    stream.next_out = reinterpret_cast<Bytef*>(band.data.data());
    stream.avail_out = static_cast<uInt>(band.data.size());

    bool ok = true;
    for (int y = top; y < bottom && ok; y += rowsPerChunk) {
        const int rows = std::min(rowsPerChunk, bottom - y);
        for (int r = 0; r < rows; ++r) {
            samples(reinterpret_cast<const QRgb*>(image.constScanLine(y + r)), width, alpha, current.data());
            std::uint8_t* out = filtered.data() + static_cast<std::size_t>(r) * rowBytes;
            out[0] = 2; // Up: each sample minus the one above it
            // The difference wraps modulo 256: 10 below 250 is stored as 16, and the decoder gets
            // 250 + 16 = 266, which is 10 again.
            for (std::size_t i = 0; i < rowSamples; ++i)
                out[i + 1] = static_cast<std::uint8_t>(current[i] - previous[i]);
            // The row just read becomes the one above the next; the other buffer is overwritten.
            std::swap(previous, current);
        }
        const auto size = static_cast<uInt>(static_cast<std::size_t>(rows) * rowBytes);
        // The checksum is taken over the filtered bytes before compression, as zlib requires.
        band.adler = adler32(band.adler, filtered.data(), size);
        band.length += size;
        stream.next_in = filtered.data();
        stream.avail_in = size;
        const bool end = y + rows >= bottom;
        // A sync flush ends the band on a byte boundary without closing the stream, so the next
        // band can follow directly. Just the last band may finish the stream; a decoder would stop
        // at an earlier end.
        const int flush = !end ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH);
        const int status = deflate(&stream, flush);
        // Input left over means the output buffer was too small. The final chunk of the last band
        // must also report the end of the stream.
        ok = stream.avail_in == 0 && (status == Z_OK || status == Z_STREAM_END) &&
             (!end || !last || status == Z_STREAM_END);
    }
    band.data.resize(band.data.size() - static_cast<qsizetype>(stream.avail_out));
    deflateEnd(&stream);
    band.ok = ok;
    return band;
}

} // namespace

namespace PngEncoder {

QByteArray encode(const QImage& input, double dpiX, double dpiY, Options options) {
    if (input.isNull())
        return {};
    const QImage image =
        input.format() == QImage::Format_RGB32 || input.format() == QImage::Format_ARGB32_Premultiplied
            ? input
            : input.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool alpha = !isOpaque(image);
    const int height = image.height();
    const int level = std::clamp(options.level, 1, 9);
    // `hardware_concurrency` may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    int threads = options.threads > 0
                      ? options.threads
                      : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    // A height of 1000 allows at most 1000 / 64 = 15 bands; below 64 rows the division gives 0,
    // which is raised to 1.
    threads = std::clamp(std::min(threads, height / minimumBandRows), 1, 64);

    std::vector<Band> bands(static_cast<std::size_t>(threads));
    const auto bandTop = [&](int i) {
        // Neighbouring bands share this boundary, so no row is missed or doubled: 1000 rows in 3
        // bands split at 0, 333, 666 and 1000. The wide type keeps the product from overflowing.
        return static_cast<int>(static_cast<long long>(height) * i / threads);
    };
    {
        // Each jthread joins when destroyed, so leaving this block waits for all workers. `bands`
        // is declared outside and never resized, so their slots stay in place.
        std::vector<std::jthread> workers;
        for (int i = 1; i < threads; ++i)
            workers.emplace_back([&, i] {
                bands[static_cast<std::size_t>(i)] =
                    compressBand(image, bandTop(i), bandTop(i + 1), alpha, i == threads - 1, level);
            });
        // The first band runs on the calling thread; with one band no worker is started.
        bands[0] = compressBand(image, 0, bandTop(1), alpha, threads == 1, level);
    }

    QByteArray idat;
    idat.append(static_cast<char>(0x78)); // deflate, 32 KiB window
    idat.append(static_cast<char>(0x01)); // fastest compression, header check bits
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& band : bands) {
        if (!band.ok)
            return {};
        idat.append(band.data);
        // Combining depends on order and on the uncompressed length of the appended part, so the
        // bands must be taken from top to bottom.
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
    }
    appendUint32(idat, static_cast<quint32>(adler));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendUint32(header, static_cast<quint32>(image.width()));
    appendUint32(header, static_cast<quint32>(height));
    header.append(static_cast<char>(8));             // bits per sample
    header.append(static_cast<char>(alpha ? 6 : 2)); // RGBA or RGB
    header.append(3, '\0');                          // deflate, adaptive filtering, no interlace
    appendChunk(png, "IHDR", header);
    // The resolution is optional, and PNG wants this chunk before the image data. For example, 96
    // dpi becomes 96 / 0.0254 = 3779.5, stored as 3780.
    if (dpiX > 0 && dpiY > 0) {
        QByteArray resolution;
        appendUint32(resolution, static_cast<quint32>(std::lround(dpiX * inchesPerMeter)));
        appendUint32(resolution, static_cast<quint32>(std::lround(dpiY * inchesPerMeter)));
        resolution.append(static_cast<char>(1)); // per metre
        appendChunk(png, "pHYs", resolution);
    }
    appendChunk(png, "IDAT", idat);
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace PngEncoder
