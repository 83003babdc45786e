/*
 * Checks that the symbol table knows the names the interface uses and that its pictures come out
 * usable. The list usedSymbols feeds both the membership test and the parameterised rendering
 * test, so a name added there is covered by both. Rendering is judged by size, colour and the
 * number of visible pixels, while a few drawn symbols are also probed at single points for their
 * shape. The check for theme files skips itself where the theme is not installed.
 */
#include "ui/Symbols.h"
#include "tests/ui/Printing.h"

#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Every system symbol the interface names, on the status menu, the pages and the editor.
const QStringList usedSymbols{"app",
                              "arrow.clockwise",
                              "arrow.counterclockwise",
                              "arrow.down",
                              "arrow.up",
                              "arrow.up.left.and.arrow.down.right",
                              "arrow.up.right",
                              "arrow.uturn.backward",
                              "battery.0",
                              "battery.25",
                              "battery.50",
                              "battery.75",
                              "battery.100",
                              "battery.100.bolt",
                              "camera.viewfinder",
                              "chart.bar.xaxis",
                              "checkmark.circle.fill",
                              "checkmark.seal.fill",
                              "chevron.right",
                              "computermouse.fill",
                              "cpu",
                              "display",
                              "doc.on.doc",
                              "dock.rectangle",
                              "exclamationmark.triangle.fill",
                              "folder",
                              "gauge.with.dots.needle.33percent",
                              "gearshape.fill",
                              "hare",
                              "highlighter",
                              "info.circle",
                              "internaldrive",
                              "line.diagonal",
                              "magnifyingglass",
                              "memorychip",
                              "minus.circle.fill",
                              "mosaic",
                              "network",
                              "pencil.tip",
                              "plus",
                              "power",
                              "rectangle",
                              "rectangle.dashed",
                              "rectangle.split.2x1.fill",
                              "square.and.arrow.down",
                              "square.grid.2x2",
                              "square.grid.2x2.fill",
                              "textformat",
                              "tortoise",
                              "trash",
                              "trash.fill",
                              "xmark"};

// Counts each pixel whose alpha is above 0, so the faint pixels on smoothed edges count as well as
// the solid ones.
int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

TEST(SymbolsTest, TheTableHoldsEverySymbolTheInterfaceUses) {
    const QStringList names = Symbols::names();
    // The check goes one way only: the table may hold further names that are not in usedSymbols.
    for (const QString& symbol : usedSymbols)
        EXPECT_TRUE(names.contains(symbol)) << symbol.toStdString();
    // A set drops repeats, so the two sizes differ exactly when some name occurs more than once in
    // the table.
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size()) << "a symbol is listed twice";
}

class SymbolImageTest : public ::testing::TestWithParam<QString> {};

TEST_P(SymbolImageTest, RendersANonEmptyImageInTheAskedColour) {
    // The three channels all differ, so a picture with red and blue swapped would not pass as this
    // colour.
    const QColor pink(255, 45, 85);
    const QImage image = Symbols::image(GetParam(), 32, pink);
    ASSERT_EQ(image.size(), QSize(32, 32));
    // Out of 32 × 32 = 1024 pixels, more than 12 must be visible. That rejects a blank picture and
    // leaves room for thin symbols such as "line.diagonal".
    EXPECT_GT(opaquePixels(image), 12);
    // Every fully opaque pixel carries exactly the asked colour.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Partly transparent pixels are left out, because blending and rounding can shift
            // their colour slightly.
            if (qAlpha(pixel) == 255) {
                // ASSERT ends the test at the first wrong pixel, where EXPECT could report
                // hundreds of failures for one badly coloured picture.
                ASSERT_EQ(QColor(pixel).rgb(), pink.rgb()) << "at " << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Used, SymbolImageTest, ::testing::ValuesIn(usedSymbols.begin(), usedSymbols.end()),
                         [](const auto& row) {
                             // gtest accepts only letters, digits and underscores in test names,
                             // so "battery.100.bolt" becomes "battery_100_bolt". The parameter is
                             // const and replace works in place, hence the copy.
                             QString name = row.param;
                             return name.replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
                         });

struct ShapePoint {
    const char* name;
    const char* symbol;
    QPoint at; // on a 32-pixel image
    bool filled;
};

void PrintTo(const ShapePoint& row, std::ostream* out) {
    *out << row.name;
}

class DrawnSymbolTest : public ::testing::TestWithParam<ShapePoint> {};

// Drawn rather than taken from the theme, whose nearest icons read as something else.
TEST_P(DrawnSymbolTest, HasItsShape) {
    // An empty theme name means that the picture is drawn by the code, so the points checked below
    // do not depend on the installed icon theme.
    EXPECT_TRUE(Symbols::themeIconName(QString::fromLatin1(GetParam().symbol)).isEmpty());
    const QImage image = Symbols::image(QString::fromLatin1(GetParam().symbol), 32, Qt::black);
    // The limit sits at half opacity, so a smoothed edge pixel counts as filled only when its
    // alpha is at least 129.
    EXPECT_EQ(qAlpha(image.pixel(GetParam().at)) > 128, GetParam().filled);
}

// The points follow the shapes on a 32-pixel image. In column 16 the minus circle is filled at 8,
// cut out at 16 and filled again at 24. The info circle goes down the same column through the ring
// at 3, the dot at 10, the gap at 12 and the stem at 19.
INSTANTIATE_TEST_SUITE_P(
    Points, DrawnSymbolTest,
    ::testing::Values(ShapePoint{"minusCircleCorner", "minus.circle.fill", {1, 1}, false},
                      ShapePoint{"minusCircleDiscAboveTheBar", "minus.circle.fill", {16, 8}, true},
                      ShapePoint{"minusCircleDiscBelowTheBar", "minus.circle.fill", {16, 24}, true},
                      ShapePoint{"minusCircleBarIsCutOut", "minus.circle.fill", {16, 16}, false},
                      ShapePoint{"minusCircleBarEndIsCutOut", "minus.circle.fill", {10, 16}, false},
                      ShapePoint{"infoCircleRing", "info.circle", {16, 3}, true},
                      ShapePoint{"infoCircleHollow", "info.circle", {9, 16}, false},
                      ShapePoint{"infoCircleDot", "info.circle", {16, 10}, true},
                      ShapePoint{"infoCircleGapUnderTheDot", "info.circle", {16, 12}, false},
                      ShapePoint{"infoCircleStem", "info.circle", {16, 19}, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SymbolsTest, AnUnknownSymbolFallsBackToADrawnShape) {
    EXPECT_TRUE(Symbols::themeIconName(u"no.such.symbol").isEmpty());
    // A name without a picture of its own still gives visible pixels, so a misspelt symbol leaves
    // a shape on screen and not an empty space.
    EXPECT_GT(opaquePixels(Symbols::image(u"no.such.symbol", 16, Qt::black)), 0);
}

TEST(SymbolsTest, ThemeIconsNamedInTheTableAreInstalled) {
    // The folder icon stands for the whole theme. If it is found, a missing file for any other
    // symbol counts as a failure and no longer as a reason to skip.
    if (Symbols::themeIconPath(u"folder").isEmpty())
        GTEST_SKIP() << "the Adwaita icon theme is not installed";
    for (const QString& symbol : Symbols::names()) {
        // Symbols without a theme name are drawn, so there is no file to look for.
        if (Symbols::themeIconName(symbol).isEmpty())
            continue;
        const QString path = Symbols::themeIconPath(symbol);
        EXPECT_TRUE(QFileInfo(path).isFile())
            << symbol.toStdString() << " -> " << Symbols::themeIconName(symbol).toStdString();
    }
}

TEST(SymbolsTest, PixmapsCarryTheDevicePixelRatio) {
    const QPixmap pixmap = Symbols::pixmap(u"gearshape.fill", 20, Qt::white, 2.0);
    // A size of 20 at a ratio of 2.0 gives 40 device pixels. The ratio stored in the pixmap lets
    // Qt lay it out at 20 again; without it the icon would appear twice as large.
    EXPECT_EQ(pixmap.size(), QSize(40, 40));
    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), 2.0);
}

} // namespace
