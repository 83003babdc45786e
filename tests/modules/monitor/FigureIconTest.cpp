/*
 * Draws status figures as small square icons and checks the pixels. The parameterized test finds
 * the digits and the coloured mark by their exact colours and compares the two areas with the
 * icon's size. A separate test checks that drawing is repeatable and depends on the digits.
 */
#include "modules/monitor/panel/FigureIcon.h"

#include "tests/modules/monitor/RowName.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

struct IconCase {
    const char* name;
    int pixels;
    StatusFigure figure;
};

// The rows and columns holding pixels of `color` (the digits) in `image`.
QRect inkOf(const QImage& image, const QColor& color) {
    // Starts as a null rectangle, which stays empty when no pixel matches; callers check for that
    // before they use the edges.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // rgb() leaves out alpha, so opacity is tested separately. Faint edge pixels are
            // skipped and the colour must match exactly.
            if (c.alpha() > 128 && c.rgb() == color.rgb())
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

class FigureIconTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(FigureIconTest, IsSquareWithDigitsOverHalfItsHeightInsideIt) {
    const IconCase& row = GetParam();
    const QImage image = FigureIcon::image(row.figure, row.pixels, Qt::black);
    ASSERT_EQ(image.width(), row.pixels);
    ASSERT_EQ(image.height(), row.pixels);
    const QRect ink = inkOf(image, Qt::black);
    ASSERT_FALSE(ink.isEmpty());
    // Integer division plus one means more than half: a 16-pixel icon needs digits at least 9 rows
    // high.
    EXPECT_GE(ink.height(), row.pixels / 2 + 1);
    EXPECT_GE(ink.left(), 0);
    EXPECT_LT(ink.right(), row.pixels);
    // The mark's colour is along the bottom, below the digits.
    const QRect mark = inkOf(image, FigureIcon::tint(row.figure.tint));
    ASSERT_FALSE(mark.isEmpty());
    EXPECT_GT(mark.top(), ink.top() + ink.height() / 2);
    // The mark must reach the lowest quarter: for 22 pixels, 22 * 3 / 4 gives row 16 or below.
    EXPECT_GE(mark.bottom(), row.pixels * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, FigureIconTest,
    ::testing::Values(IconCase{"cpu16", 16, {"7", "%", "blue", StatusFigure::Mark::bar, "CPU 7%"}},
                      IconCase{"cpu22", 22, {"12", "%", "blue", StatusFigure::Mark::bar, "CPU 12%"}},
                      IconCase{"full24", 24, {"100", "%", "purple", StatusFigure::Mark::bar, "RAM 100%"}},
                      IconCase{"rate32", 32, {"0.5", "M", "green", StatusFigure::Mark::down, "↓512K"}},
                      IconCase{"upload48", 48, {"99", "K", "orange", StatusFigure::Mark::up, "↑99K"}}),
    RowName());

TEST(FigureIconTest, TheSameFigureDrawsTheSameImageAndAnotherOneDoesNot) {
    const StatusFigure twelve{"12", "%", "blue", StatusFigure::Mark::bar, "CPU 12%"};
    StatusFigure thirteen = twelve;
    thirteen.digits = QStringLiteral("13");
    // Equal images for equal input come first; without that, the difference checked next could be
    // mere chance.
    EXPECT_EQ(FigureIcon::image(twelve, 22, Qt::black), FigureIcon::image(twelve, 22, Qt::black));
    EXPECT_NE(FigureIcon::image(twelve, 22, Qt::black), FigureIcon::image(thirteen, 22, Qt::black));
}

} // namespace
