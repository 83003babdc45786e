/*
 * Checks the mosaic that MarkupRenderer::makePixelated builds from an image, a cell size and a
 * seed. Each square must show one pixel taken from inside itself, chosen by the seed, and never a
 * blend of its pixels. To prove where a colour came from, positions() paints every pixel with its
 * own index and positionOf() turns a colour found in the mosaic back into coordinates.
 */
#include "modules/screenshots/MarkupRenderer.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <set>

namespace {

// Every pixel a different opaque colour that names its own position.
QImage positions(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xFF000000u | static_cast<QRgb>(y * width + x));
    return image;
}

// Needs the width the source was painted with. At width 25, index 53 comes from x 3, y 2, since 2
// × 25 + 3 = 53.
QPoint positionOf(QRgb pixel, int width) {
    const int index = static_cast<int>(pixel & 0xFFFFFF);
    return {index % width, index / width};
}

TEST(Mosaic, aFlatImageStaysFlat) {
    QImage flat(50, 40, QImage::Format_ARGB32_Premultiplied);
    flat.fill(0xFF123456);
    const QImage mosaic = MarkupRenderer::makePixelated(flat, 12, 1);
    ASSERT_EQ(mosaic.size(), flat.size());
    for (int y = 0; y < mosaic.height(); ++y)
        for (int x = 0; x < mosaic.width(); ++x)
            ASSERT_EQ(mosaic.pixel(x, y), 0xFF123456u) << x << "," << y;
}

TEST(Mosaic, aFlatAreaOfABusyImageStaysFlat) {
    QImage image(100, 50, QImage::Format_RGB32);
    // A fixed seed makes the noise the same on each run.
    QRandomGenerator noise(3);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            image.setPixel(x, y, x < 50 ? 0xFF2080C0u : (0xFF000000u | noise.generate()));
    const QImage mosaic = MarkupRenderer::makePixelated(image, 10, 9);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(mosaic.pixel(x, y), 0xFF2080C0u) << x << "," << y;
}

struct GridRow {
    const char* name;
    QSize size;
    double scale;
    // The expected side of a square: the scale rounded to a whole number, but at least 1.
    int cell;
};

class MosaicGrid : public ::testing::TestWithParam<GridRow> {};

// Each square of the grid (from the top-left corner, clipped at the far edges) takes the colour of
// one pixel inside that same square.
TEST_P(MosaicGrid, eachSquareShowsOneOfItsOwnPixels) {
    const GridRow& row = GetParam();
    const QImage source = positions(row.size.width(), row.size.height());
    const QImage mosaic = MarkupRenderer::makePixelated(source, row.scale, 42);
    ASSERT_EQ(mosaic.size(), source.size());
    EXPECT_EQ(mosaic.format(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < mosaic.height(); ++y) {
        for (int x = 0; x < mosaic.width(); ++x) {
            const QPoint from = positionOf(mosaic.pixel(x, y), row.size.width());
            // Integer division gives the number of the square, so equal quotients mean the picked
            // pixel comes from the square it fills.
            ASSERT_EQ(from.x() / row.cell, x / row.cell) << x << "," << y;
            ASSERT_EQ(from.y() / row.cell, y / row.cell) << x << "," << y;
            // The square's top-left pixel, which exists even in a clipped square. With cell 10, x
            // 17 gives 17 / 10 * 10 = 10.
            const QPoint corner(x / row.cell * row.cell, y / row.cell * row.cell);
            ASSERT_EQ(mosaic.pixel(x, y), mosaic.pixel(corner)) << "one colour per square";
        }
    }
}

// At 25 × 23 with cell 10 the last column is 5 pixels wide and the last row 3 high, and a pick
// there must stay inside the image. A cell of 24 on a 9 × 7 image leaves a single square.
INSTANTIATE_TEST_SUITE_P(
    Rows, MosaicGrid,
    ::testing::Values(GridRow{"whole", {48, 36}, 12, 12}, GridRow{"clippedEdges", {25, 23}, 10, 10},
                      GridRow{"roundedDown", {40, 40}, 12.4, 12}, GridRow{"roundedUp", {40, 40}, 11.5, 12},
                      GridRow{"onePixel", {9, 7}, 0.2, 1}, GridRow{"largerThanImage", {9, 7}, 24, 24},
                      // Large enough for the result to live in its own mapping.
                      GridRow{"screenSized", {2001, 1601}, 24, 24}),
    [](const auto& row) { return std::string(row.param.name); });

// A 1-pixel checkerboard averages to grey in every even square; the mosaic shows only black and
// white, so no square reveals its average.
TEST(Mosaic, noSquareTakesItsAverage) {
    QImage checker(48, 48, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            checker.setPixel(x, y, (x + y) % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu);
    const QImage mosaic = MarkupRenderer::makePixelated(checker, 12, 5);
    std::set<QRgb> colours;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            colours.insert(mosaic.pixel(x, y));
    // The average of black and white is 127.5, so both ways of rounding it are looked for.
    EXPECT_EQ(colours.count(0xFF7F7F7Fu) + colours.count(0xFF808080u), 0u);
    EXPECT_TRUE(std::all_of(colours.begin(), colours.end(),
                            [](QRgb c) { return c == 0xFF000000u || c == 0xFFFFFFFFu; }));
}

TEST(Mosaic, picksDifferentPlacesInDifferentSquares) {
    const QImage source = positions(120, 120);
    const QImage mosaic = MarkupRenderer::makePixelated(source, 12, 11);
    std::set<std::pair<int, int>> offsets;
    for (int y = 0; y < 120; y += 12)
        for (int x = 0; x < 120; x += 12) {
            // One pixel per square is enough here, as a square has a single colour.
            const QPoint from = positionOf(mosaic.pixel(x, y), 120);
            offsets.insert({from.x() - x, from.y() - y});
        }
    // There are 144 possible offsets for 100 squares, so some repeats are expected; the bound of
    // 50 leaves room for them.
    EXPECT_GT(offsets.size(), 50u) << "100 squares should not share a handful of offsets";
}

TEST(Mosaic, theSeedDecidesThePicks) {
    // No two source pixels share a colour, so a different pick in even one of the 25 squares makes
    // the images unequal.
    const QImage source = positions(60, 60);
    EXPECT_EQ(MarkupRenderer::makePixelated(source, 12, 1), MarkupRenderer::makePixelated(source, 12, 1));
    EXPECT_NE(MarkupRenderer::makePixelated(source, 12, 1), MarkupRenderer::makePixelated(source, 12, 2));
}

TEST(Mosaic, ofNothingIsNothing) {
    // A null image has no pixels to pick from and must come back as null.
    EXPECT_TRUE(MarkupRenderer::makePixelated(QImage(), 12, 1).isNull());
}

} // namespace
