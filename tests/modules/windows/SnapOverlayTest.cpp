/*
 * Checks the snapping overlay in two layers. SnapOverlay gets a factory that hands out a recording
 * panel, so the tests can see when a panel is made, faded in, moved or hidden, and with which
 * frame and duration. The real SnapOverlayPanel is then tested alone for its window flags and for
 * visibility that changes at once.
 */
#include "modules/windows/SnapOverlay.h"
#include "modules/windows/SnapOverlayPanel.h"

#include "tests/modules/windows/Printing.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

class SnapOverlayTest : public ::testing::Test {
protected:
    int made = 0;
    // Borrowed: the factory gives the panel away as a unique_ptr, so this is null until the first
    // show and must not be deleted here.
    RecordingOverlayPanel* panel = nullptr;
    // Declared after made and panel because its factory writes to both.
    SnapOverlay overlay{[this] {
        ++made;
        auto p = std::make_unique<RecordingOverlayPanel>();
        panel = p.get();
        return p;
    }};
};

// A hide before the first show must not create a panel either.
TEST_F(SnapOverlayTest, PanelIsCreatedOnFirstShowOnly) {
    overlay.hide();
    EXPECT_EQ(made, 0);
    overlay.show({0, 60, 720, 815});
    overlay.show({0, 60, 1440, 815});
    EXPECT_EQ(made, 1);
}

TEST_F(SnapOverlayTest, HiddenPanelFadesInAtTheInsetFrame) {
    overlay.show({0, 60, 720, 815});
    ASSERT_NE(panel, nullptr);
    // The zone inset by 6 on each side: 0 + 6, 60 + 6, 720 - 12 = 708, 815 - 12 = 803.
    EXPECT_EQ(panel->frame(), Rect(6, 66, 708, 803));
    EXPECT_EQ(panel->fadeIns(), 1);
    EXPECT_DOUBLE_EQ(panel->lastDuration(), 0.12);
}

TEST_F(SnapOverlayTest, VisiblePanelMovesOverAFifthOfASecondLess) {
    overlay.show({0, 60, 720, 815});
    overlay.show({720, 60, 720, 815});
    // Still 1: the second show found the panel visible and moved it.
    EXPECT_EQ(panel->fadeIns(), 1);
    EXPECT_EQ(panel->moves(), 1);
    EXPECT_DOUBLE_EQ(panel->lastDuration(), 0.15);
    EXPECT_EQ(panel->frame(), Rect(726, 66, 708, 803));
}

TEST_F(SnapOverlayTest, HideRemovesThePanelAndTheNextShowFadesInAgain) {
    overlay.show({0, 60, 720, 815});
    overlay.hide();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->frame());
    overlay.show({0, 60, 720, 815});
    EXPECT_EQ(panel->fadeIns(), 2);
    // The same frame as before the hide still counts as a fade, not a move.
    EXPECT_EQ(panel->moves(), 0);
}

TEST(SnapOverlayPanelTest, IsAFloatingWindowThatNeverTakesFocusOrTheMouse) {
    SnapOverlayPanel panel;
    const QWidget* window = panel.window();
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(SnapOverlayPanelTest, FadesInShowsMovesAndHidesAtOnce) {
    SnapOverlayPanel panel;
    EXPECT_FALSE(panel.isVisible());
    panel.fadeIn({6, 66, 708, 803}, 0.12);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_LT(panel.window()->windowOpacity(), 1.0) << "starts transparent and fades in";
    panel.moveTo({726, 66, 708, 803}, 0.15);
    EXPECT_TRUE(panel.isVisible());
    panel.hide();
    EXPECT_FALSE(panel.isVisible());
}

} // namespace
