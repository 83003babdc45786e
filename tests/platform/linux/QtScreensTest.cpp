/*
 * Checks the change from Qt's rectangles, with y growing downwards, to screen space, with y
 * growing upwards from the primary screen's lower left corner, and the screen list built with it.
 */
#include "platform/linux/QtScreens.h"

#include <gtest/gtest.h>

namespace {

TEST(QtScreensTest, ConvertsQtGeometryToScreenSpace) {
    struct Row {
        const char* name;
        QRect geometry;
        QRect primary;
        Rect expected;
    };
    const QRect primary(0, 0, 1440, 900);
    // The new y is the primary's bottom edge minus the rectangle's: 900 - (25 + 815) = 60 for the
    // available area. For the last row it is 900 - (100 + 1080) = -280, and x is 0 - 1920 = -1920.
    const Row rows[] = {
        {"primary itself", primary, primary, Rect(0, 0, 1440, 900)},
        {"available area below a 25-point menu bar", QRect(0, 25, 1440, 815), primary,
         Rect(0, 60, 1440, 815)},
        {"second screen to the right, top-aligned", QRect(1440, 0, 1920, 1080), primary,
         Rect(1440, -180, 1920, 1080)},
        {"second screen above", QRect(0, -1080, 1920, 1080), primary, Rect(0, 900, 1920, 1080)},
        {"primary not at Qt's origin", QRect(1920, 0, 1440, 900), QRect(1920, 0, 1440, 900),
         Rect(0, 0, 1440, 900)},
        {"left of a moved primary", QRect(0, 100, 1920, 1080), QRect(1920, 0, 1440, 900),
         Rect(-1920, -280, 1920, 1080)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(QtScreens::toScreenSpace(row.geometry, row.primary), row.expected) << row.name;
}

// Tests run on Qt's offscreen platform: one virtual screen, no bell.
TEST(QtScreensTest, OffscreenDisplayIsThePrimaryScreen) {
    QtScreens screens;
    const auto all = screens.screens();
    ASSERT_FALSE(all.empty());
    const Screen& primary = all.front();
    EXPECT_EQ(primary.frame.origin(), (Point{0, 0}));
    EXPECT_GT(primary.frame.width, 0);
    EXPECT_EQ(primary.displayID, 1u);
    EXPECT_GT(primary.scale, 0);
    // The overlap equals the visible frame, so that frame lies wholly inside the screen.
    EXPECT_TRUE(primary.frame.intersection(primary.visibleFrame) == primary.visibleFrame.standardized());
    EXPECT_EQ(screens.mainScreen(), primary);
    QtSounds sounds;
    // There is no result to compare; the call has to return where no bell exists.
    sounds.beep();
}

} // namespace
