/*
 * Checks the PNG encoder by round trip: a synthetic image is encoded, read back through Qt's PNG
 * reader and compared with its source. The parameterized tests repeat this over sizes and thread
 * counts, opaque and translucent, while the plain tests cover resolution, another pixel format and
 * a null image. The color type byte is read straight from the encoded data, because decoded pixels
 * alone would not show it.
 */
#include "modules/screenshots/PngEncoder.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Smooth areas, sharp edges and noise, as screenshots have.
QImage sample(int width, int height, bool translucent) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Seeded from the size, the noise is the same in every run, so a failing row can be repeated.
    QRandomGenerator noise(static_cast<quint32>(width * 31 + height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = translucent ? (x * 7 + y * 3) % 256 : 255;
            const QRgb straight = x % 17 < 3 ? qRgba(static_cast<int>(noise.bounded(256)), 30, 200, alpha)
                                             : qRgba(x % 256, y % 256, (x + y) % 256, alpha);
            // In this format setPixel stores the value as it is given, so the color has to be
            // premultiplied first.
            image.setPixel(x, y, qPremultiply(straight));
        }
    }
    return image;
}

QImage decode(const QByteArray& png) {
    QImage image;
    EXPECT_TRUE(image.loadFromData(png, "PNG"));
    return image;
}

struct RoundTripRow {
    const char* name;
    QSize size;
    int threads;
};

class PngRoundTrip : public ::testing::TestWithParam<RoundTripRow> {};

TEST_P(PngRoundTrip, anOpaqueImageDecodesToItsPixels) {
    const RoundTripRow& row = GetParam();
    const QImage source = sample(row.size.width(), row.size.height(), false);
    const QByteArray png = PngEncoder::encode(source, 0, 0, {1, row.threads});
    ASSERT_FALSE(png.isEmpty());
    // The color type follows the 8-byte signature, chunk length and type (4 + 4), width and height
    // (4 + 4) and the bit depth (1): 8 + 8 + 8 + 1 = 25.
    EXPECT_EQ(png.at(25), 2) << "8-bit RGB";
    EXPECT_EQ(decode(png).convertToFormat(QImage::Format_RGB32),
              source.convertToFormat(QImage::Format_RGB32));
}

TEST_P(PngRoundTrip, aTranslucentImageKeepsItsAlpha) {
    const RoundTripRow& row = GetParam();
    const QImage source = sample(row.size.width(), row.size.height(), true);
    const QByteArray png = PngEncoder::encode(source, 0, 0, {1, row.threads});
    EXPECT_EQ(png.at(25), 6) << "8-bit RGBA";
    const QImage back = decode(png).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(back.size(), source.size());
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb a = source.pixel(x, y), b = back.pixel(x, y);
            ASSERT_EQ(qAlpha(a), qAlpha(b)) << x << "," << y;
            // PNG stores straight colors, so each channel is divided by alpha and multiplied again
            // on the way back. Rounding may move it by one; alpha itself has to match exactly.
            ASSERT_NEAR(qRed(a), qRed(b), 1) << x << "," << y;
            ASSERT_NEAR(qGreen(a), qGreen(b), 1) << x << "," << y;
            ASSERT_NEAR(qBlue(a), qBlue(b), 1) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PngRoundTrip,
                         ::testing::Values(RoundTripRow{"oneRow", {7, 1}, 2},
                                           RoundTripRow{"onePixel", {1, 1}, 4},
                                           RoundTripRow{"oneBand", {33, 63}, 0},
                                           RoundTripRow{"twoBands", {101, 257}, 2},
                                           RoundTripRow{"threeUnevenBands", {64, 200}, 3},
                                           RoundTripRow{"fourBands", {300, 331}, 4}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PngEncoder, recordsTheResolution) {
    const QImage back = decode(PngEncoder::encode(sample(20, 10, false), 144, 72));
    // PNG keeps whole dots per meter: 144 dpi is 5669.29, stored as 5669 and read back as 143.99,
    // hence the tolerance.
    EXPECT_NEAR(back.dotsPerMeterX() * 0.0254, 144, 0.05);
    EXPECT_NEAR(back.dotsPerMeterY() * 0.0254, 72, 0.05);
}

TEST(PngEncoder, writesNoResolutionWithoutOne) {
    EXPECT_FALSE(PngEncoder::encode(sample(20, 10, false)).contains("pHYs"));
}

TEST(PngEncoder, convertsOtherFormats) {
    QImage indexed = sample(16, 16, false).convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(decode(PngEncoder::encode(indexed)).convertToFormat(QImage::Format_RGB888), indexed);
}

TEST(PngEncoder, encodesNothingForANullImage) {
    EXPECT_TRUE(PngEncoder::encode(QImage()).isEmpty());
}

} // namespace
