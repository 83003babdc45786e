#include "platform/ScreenSpaceQt.h"

#include "platform/linux/QtScreens.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    Rect frame; // screen space
    QRect primary;
    QRect expected;
};

// The snap overlay, the monitor's panel and the screenshot editor all place their windows this way.
TEST(ScreenSpaceQtTest, FramesFlipAboutThePrimaryDisplay) {
    const QRect primary(0, 0, 1440, 900);
    const Row rows[] = {
        {"overlay inside the visible frame", {6, 66, 708, 803}, primary, QRect(6, 31, 708, 803)},
        {"panel below the menu bar", {100, 400, 320, 470}, primary, QRect(100, 30, 320, 470)},
        {"screen above the primary", {0, 900, 1440, 900}, primary, QRect(0, -900, 1440, 900)},
        {"primary away from Qt's origin",
         {0, 0, 100, 50},
         QRect(100, 200, 1000, 800),
         QRect(100, 950, 100, 50)},
        {"left of and below a moved primary",
         {-200, -100, 50, 50},
         QRect(10, 20, 1000, 800),
         QRect(-190, 870, 50, 50)},
        {"fractions round to whole points", {10.4, 20.6, 99.5, 50.49}, primary, QRect(10, 829, 100, 50)},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ScreenSpaceQt::toGlobal(row.frame, row.primary), row.expected) << row.name;
        // Whole-point frames come back unchanged through the Qt screens' own conversion.
        if (row.frame.integral() == row.frame) {
            EXPECT_EQ(QtScreens::toScreenSpace(row.expected, row.primary), row.frame) << row.name;
        }
    }
}

// Tests run on Qt's offscreen platform, whose one screen is the primary display.
TEST(ScreenSpaceQtTest, WithoutAGeometryUsesThePrimaryScreen) {
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    const Rect frame(20, 30, 200, 100);
    EXPECT_EQ(ScreenSpaceQt::toGlobal(frame), ScreenSpaceQt::toGlobal(frame, primary));
    EXPECT_EQ(ScreenSpaceQt::toGlobal(frame).bottom() + 1, primary.y() + primary.height() - 30);
}

} // namespace
