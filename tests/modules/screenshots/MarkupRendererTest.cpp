/*
 * Draws markups onto small images and reads single pixels back to check shape, colour and stacking
 * order. Markup points are given in image pixels, while stroke widths and font sizes are in points
 * and are multiplied by the px argument, the number of pixels per point. The render helper covers
 * markups on a white canvas; the tests of the base image and of the mosaic over it call
 * MarkupRenderer::draw directly. Arrows carry a shadow, so pixels near them are tested for not
 * being red, as they need not be white.
 */
#include "modules/screenshots/MarkupRenderer.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb red = 0xFFFF0000;
constexpr QRgb gray = 0xFF808080;

QImage canvas(int width, int height, QRgb fill = white) {
    // A new QImage holds uninitialised memory, so it has to be filled before anything reads or
    // blends with it.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// The markups drawn in order onto a fresh canvas.
QImage render(std::vector<Markup> items, double px, QSize size = {100, 100}, const QImage& pixelated = {}) {
    // A null pixelated image, the default, means there is no mosaic to draw from.
    QImage image = canvas(size.width(), size.height());
    QPainter painter(&image);
    MarkupRenderer::drawItems(painter, pixelated, QRectF(0, 0, size.width(), size.height()), items, px);
    // Painting must be finished before the image is handed on.
    painter.end();
    return image;
}

Markup arrow(Point from, Point to, double width) {
    return Markup(MarkupTool::arrow, {from, to}, QColor(red), width);
}

TEST(ArrowGeometry, headLengthsFollowTheStrokeOrTwelvePoints) {
    // Width 4 on a 2× screen: lw 8, head max(25.6, 24); width 2: 24 pixels, 12 points.
    EXPECT_DOUBLE_EQ(MarkupRenderer::arrowGeometry({10, 50}, {90, 50}, 8, 2).headLength, 25.6);
    // The stroke of 4 pixels alone would give 4 × 3.2 = 12.8, so the minimum of 12 × 2 = 24 takes
    // over.
    EXPECT_DOUBLE_EQ(MarkupRenderer::arrowGeometry({10, 50}, {90, 50}, 4, 2).headLength, 24);
}

TEST(ArrowGeometry, theShaftEndsInsideTheHeadAtTheHalfAngle) {
    const auto geometry = MarkupRenderer::arrowGeometry({10, 50}, {90, 50}, 8, 2);
    // The shaft stops at 90 - 15.36 = 74.64, between the base of the head near 66.94 and the tip
    // at 90. A stroke 8 pixels wide running on to the tip would show beside the point.
    EXPECT_NEAR(geometry.shaftEnd.x, 90 - 0.6 * 25.6, 1e-9);
    EXPECT_NEAR(geometry.shaftEnd.y, 50, 1e-9);
    EXPECT_EQ(geometry.head[0], (Point{90, 50}));
    // The head length is measured along its slanted sides, each π/7 off the shaft. Its base
    // therefore lies 25.6 × cos(π/7), about 23.07, behind the tip, and its corners about 11.11 to
    // either side.
    const double back = 25.6 * std::cos(std::numbers::pi / 7);
    const double side = 25.6 * std::sin(std::numbers::pi / 7);
    EXPECT_NEAR(geometry.head[1].x, 90 - back, 1e-9);
    EXPECT_NEAR(geometry.head[1].y, 50 + side, 1e-9);
    EXPECT_NEAR(geometry.head[2].x, 90 - back, 1e-9);
    EXPECT_NEAR(geometry.head[2].y, 50 - side, 1e-9);
}

TEST(ArrowRendering, theHeadReachesBackItsLength) {
    // Pixel (67, 58) lies wholly inside a 25.6-pixel head (base at x 66.94) and outside a 24-pixel
    // one (base at 68.38); pixel (69, 58) lies inside both.
    const QImage wide = render({arrow({10, 50}, {90, 50}, 4)}, 2);
    const QImage narrow = render({arrow({10, 50}, {90, 50}, 2)}, 2);
    EXPECT_EQ(wide.pixel(67, 58), red);
    EXPECT_NE(narrow.pixel(67, 58), red);
    EXPECT_EQ(narrow.pixel(69, 58), red);
    // Just behind the tip the head is still wide enough to cover this whole pixel; the pixel at x
    // 90 begins where the tip ends.
    EXPECT_EQ(wide.pixel(86, 49), red);
    EXPECT_NE(wide.pixel(90, 50), red);
}

TEST(ArrowRendering, castsABlurredShadowAroundShaftAndHead) {
    const QImage image = render({arrow({10, 50}, {90, 50}, 4)}, 2);
    // Beside the head and beside the shaft: darkened, not coloured.
    for (const QPoint& near : {QPoint(80, 57), QPoint(40, 56)}) {
        const QRgb p = image.pixel(near);
        EXPECT_LT(qGreen(p), 250) << near.x() << "," << near.y();
        // A pixel partly covered by the red edge would have more red than green, so equality tells
        // shadow from ink.
        EXPECT_EQ(qRed(p), qGreen(p)) << "the shadow is grey";
    }
    EXPECT_EQ(image.pixel(10, 90), white);
}

TEST(ArrowRendering, aZeroLengthArrowPointsRight) {
    // Equal ends give no direction, and the arrow then lies along the x axis with its tip at 50. A
    // stroke of 4 makes the head 12.8 long with its base near x 38.5, so pixel 44 is covered while
    // 52 and 55 lie past the tip.
    const QImage image = render({arrow({50, 50}, {50, 50}, 4)}, 1);
    EXPECT_EQ(image.pixel(44, 50), red);
    EXPECT_NE(image.pixel(55, 50), red);
    EXPECT_NE(image.pixel(52, 50), red);
}

TEST(RectRendering, coversTheSamePixelsDraggedEitherWay) {
    const QImage down = render({Markup(MarkupTool::rect, {{10, 10}, {40, 30}}, QColor(red), 2)}, 1);
    const QImage up = render({Markup(MarkupTool::rect, {{40, 30}, {10, 10}}, QColor(red), 2)}, 1);
    // Equal images alone could both be blank, so the next checks also pin down what was drawn.
    EXPECT_EQ(down, up);
    EXPECT_EQ(down.pixel(24, 9), red);    // the top edge, 2 pixels wide around y = 10
    EXPECT_EQ(down.pixel(25, 20), white); // the inside stays clear
}

TEST(LineRendering, aSinglePointIsARoundDotOfTheStrokeWidth) {
    // The dot has radius 5 around (20, 20) and spans 15 to 25. The nearest corner of pixel (24,
    // 24) is about 5.66 away from the centre, outside the circle but inside a square cap.
    const QImage image = render({Markup(MarkupTool::line, {{20, 20}}, QColor(red), 10)}, 1);
    EXPECT_EQ(image.pixel(19, 19), red);
    EXPECT_EQ(image.pixel(16, 20), red);
    EXPECT_EQ(image.pixel(26, 20), white);
    EXPECT_EQ(image.pixel(24, 24), white); // round, not square
}

TEST(PenRendering, strokesThroughEveryPoint) {
    const QImage image = render({Markup(MarkupTool::pen, {{10, 10}, {50, 10}, {50, 50}}, QColor(red), 2)}, 2);
    EXPECT_EQ(image.pixel(30, 10), red);
    EXPECT_EQ(image.pixel(50, 30), red);
    // This pixel lies on the diagonal between the two end points.
    EXPECT_EQ(image.pixel(30, 30), white); // not the straight line from first to last
}

TEST(HighlightRendering, fillsItsRectangleTranslucently) {
    QColor marker(red);
    marker.setAlphaF(0.35f);
    const QImage image = render({Markup(MarkupTool::highlight, {{30, 30}, {10, 10}}, marker, 4)}, 1);
    const QRgb inside = image.pixel(15, 15);
    // White and red both have full red, so blending leaves that channel at 255. Green keeps 65 %
    // of 255, about 166, and the tolerance of 2 absorbs rounding.
    EXPECT_EQ(qRed(inside), 255);
    EXPECT_NEAR(qGreen(inside), std::lround(255 * 0.65), 2);
    EXPECT_EQ(image.pixel(35, 35), white);
}

struct TextRow {
    double width;
    double px;
    int pixelSize;
};

class TextSize : public ::testing::TestWithParam<TextRow> {};

TEST_P(TextSize, isWidthTimesTwoAndAHalfPlusTwelvePoints) {
    const TextRow& row = GetParam();
    const QFont font = MarkupRenderer::textFont(row.width, row.px);
    EXPECT_EQ(font.pixelSize(), row.pixelSize);
    EXPECT_TRUE(font.bold());
}

// Width 4 gives 4 × 2.5 + 12 = 22 points; at 2 pixels per point the same font becomes 44 pixels.
INSTANTIATE_TEST_SUITE_P(Rows, TextSize,
                         ::testing::Values(TextRow{4, 1, 22}, TextRow{8, 1, 32}, TextRow{2, 1, 17},
                                           TextRow{4, 2, 44}));

TEST(TextRendering, theCapitalsStandAtTheirSizeBelowTheAnchor) {
    EXPECT_DOUBLE_EQ(MarkupRenderer::textFontSize(4), 22);
    EXPECT_DOUBLE_EQ(MarkupRenderer::textFontSize(8), 32);
    for (double width : {4.0, 8.0}) {
        const QImage image = render(
            {Markup(MarkupTool::text, {{10, 10}}, QColor(red), width, QStringLiteral("HH"))}, 1, {160, 80});
        // Starting values that no drawn row can produce: without any red ink they stay at 80 and
        // -1, and the checks below fail.
        int top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Loose enough for slightly blended ink, strict enough to leave out pale edge
                // pixels and grey ones.
                if (qRed(p) > 200 && qGreen(p) < 60) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        const QFontMetricsF metrics(MarkupRenderer::textFont(width, 1));
        // The anchor is the top of the text line, not the baseline. The baseline lies one ascent
        // below it, and capitals rise from there by the cap height.
        EXPECT_NEAR(top, 10 + metrics.ascent() - metrics.capHeight(), 1.5) << "width " << width;
        EXPECT_NEAR(bottom - top + 1, metrics.capHeight(), 1.5) << "width " << width;
    }
}

TEST(TextRendering, anInvalidColourDrawsRed) {
    // A default QColor is invalid; the text must still appear, in red.
    const QImage image =
        render({Markup(MarkupTool::text, {{10, 10}}, QColor(), 8, QStringLiteral("HH"))}, 1, {160, 80});
    bool redInk = false;
    for (int y = 0; y < image.height() && !redInk; ++y)
        for (int x = 0; x < image.width() && !redInk; ++x)
            redInk = image.pixel(x, y) == red;
    EXPECT_TRUE(redInk);
}

TEST(BlurRendering, hidesEarlierMarkupsAndNotLaterOnes) {
    QImage base = canvas(60, 60, gray);
    // The mosaic is made from the base image alone, so it holds no markups. Drawing it over an
    // area therefore covers what was painted there before, and the blur's own red colour does not
    // show.
    const QImage mosaic = MarkupRenderer::makePixelated(base, 12, 7);
    const std::vector<Markup> items{arrow({10, 25}, {50, 25}, 4),
                                    Markup(MarkupTool::blur, {{0, 15}, {60, 45}}, QColor(red), 4),
                                    arrow({10, 35}, {50, 35}, 4)};
    QImage image = canvas(60, 60);
    QPainter painter(&image);
    MarkupRenderer::draw(painter, base, mosaic, items, 1);
    painter.end();
    EXPECT_EQ(image.pixel(30, 25), gray) << "the earlier arrow is under the mosaic";
    EXPECT_EQ(image.pixel(30, 35), red) << "the later arrow stays on top";
    // Outside the blur the base has replaced the white canvas.
    EXPECT_EQ(image.pixel(30, 5), gray);
}

TEST(BlurRendering, drawsNothingWithoutAMosaic) {
    const QImage image = render({Markup(MarkupTool::blur, {{0, 0}, {50, 50}}, QColor(red), 4)}, 1);
    EXPECT_EQ(image, canvas(100, 100));
}

TEST(BaseImage, isPaintedUprightUnderTheMarkups) {
    QImage base = canvas(4, 4, gray);
    // Different colours in opposite corners make a flipped or mirrored base unequal to the
    // original.
    base.setPixel(0, 0, red);
    base.setPixel(3, 3, 0xFF0000FF);
    QImage image = canvas(4, 4);
    QPainter painter(&image);
    MarkupRenderer::draw(painter, base, {}, {}, 1);
    painter.end();
    EXPECT_EQ(image, base);
}

} // namespace
