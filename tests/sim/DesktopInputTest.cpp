/*
 * Drives the simulated desktop with pointer, scroll and key input, then checks what a user would
 * notice: window frames, stacking order, minimized, hidden and full-screen state, and which
 * application got the events. The tests start from the fixture's layout, w1 at (200, 200) and w2
 * at (900, 100), and work out their coordinates from it with y growing downwards. Steps within a
 * test build on each other: a click meets the layout left by the one before.
 */
#include "SimFixture.h"

namespace {

using DesktopInputTest = SimFixture;

TEST_F(DesktopInputTest, TitleBarDragMovesTheWindowExactlyWithThePointer) {
    // 10 below w1's top edge, in the title bar. The pointer then goes 200 left and 120 down,
    // taking the origin from (200, 200) to (0, 320).
    desktop.press({400, 210});
    desktop.drag({200, 330}, 10);
    EXPECT_EQ(desktop.windowFrame(w1), Rect(0, 320, 600, 400));
    // The button is still down, so the same drag goes on: measured from the press, -396.5 and
    // +240.25. Fractions survive, and the window may hang off the screen.
    desktop.drag({3.5, 450.25}, 7);
    EXPECT_EQ(desktop.windowFrame(w1), Rect(-196.5, 440.25, 600, 400));
    desktop.release();
    desktop.drag({500, 500});
    EXPECT_EQ(desktop.windowFrame(w1), Rect(-196.5, 440.25, 600, 400)) << "no button held, nothing moves";
}

TEST_F(DesktopInputTest, ContentDragMovesNothing) {
    desktop.press({400, 400});
    desktop.drag({100, 100}, 40);
    desktop.release();
    EXPECT_EQ(desktop.windowFrame(w1), Rect(200, 200, 600, 400));
}

// Only the sides under the press follow the pointer. For the left edge, x goes from 201 to 151, so
// that side moves by -50, the width grows to 650 and the 20 upwards are ignored. In the last row
// 600 - 799 would be negative, so the width stops at 64.
TEST_F(DesktopInputTest, EdgeAndCornerDragsResize) {
    struct Row {
        const char* name;
        Point press;
        Point to;
        Rect expected;
    };
    const Row rows[] = {
        {"right edge", {799, 400}, {849, 420}, Rect(200, 200, 650, 400)},
        {"left edge", {201, 400}, {151, 380}, Rect(150, 200, 650, 400)},
        {"bottom edge", {500, 599}, {520, 649}, Rect(200, 200, 600, 450)},
        {"top edge", {500, 201}, {520, 171}, Rect(200, 170, 600, 430)},
        {"bottom-right corner", {798, 598}, {698, 548}, Rect(200, 200, 500, 350)},
        {"top-left corner", {202, 202}, {252, 252}, Rect(250, 250, 550, 350)},
        {"shrunk past the minimum", {799, 400}, {0, 400}, Rect(200, 200, 64, 400)},
    };
    for (const Row& row : rows) {
        // The expected frames all count from this one, so each row has to start from it again.
        ax.setFrame(desktop.windowElement(w1), Rect(200, 200, 600, 400));
        desktop.press(row.press);
        desktop.drag(row.to, 5);
        desktop.release();
        EXPECT_EQ(desktop.windowFrame(w1), row.expected) << row.name;
    }
}

TEST_F(DesktopInputTest, PressActivatesAndRaisesTheWindow) {
    desktop.click({400, 400});
    EXPECT_EQ(desktop.frontmost(), 501);
    EXPECT_EQ(desktop.windowOrder(), (std::vector<QString>{w1, w2}));
    EXPECT_EQ(desktop.focusedWindow(501), w1);
}

TEST_F(DesktopInputTest, TitleBarButtonsActOnAClick) {
    // The sums are the window's origin, the button's offset from the left (8 close, 28 minimize,
    // 48 full screen) and 6 more to land inside it.
    desktop.click({200 + 28 + 6, 200 + 8 + 6});
    EXPECT_TRUE(desktop.isMinimized(w1));

    desktop.click({900 + 48 + 6, 100 + 14});
    EXPECT_TRUE(desktop.isFullScreen(w2));
    EXPECT_EQ(desktop.windowFrame(w2), Rect(0, 0, 1440, 900));
    // In full screen the origin is (0, 0), which puts the same button at (54, 14).
    desktop.click({48 + 6, 14});
    EXPECT_FALSE(desktop.isFullScreen(w2)) << "the green button leaves full screen again";
    EXPECT_EQ(desktop.windowFrame(w2), Rect(900, 100, 400, 300));

    desktop.click({900 + 48 + 6, 100 + 14}, EventFlags::alternate);
    EXPECT_FALSE(desktop.isFullScreen(w2));
    EXPECT_EQ(desktop.windowFrame(w2), Rect(0, 25, 1440, 815)) << "Option fills the visible frame";

    // The filled window starts at y = 25. Application 502 set neither close option, so it keeps
    // running without a window.
    desktop.click({8 + 6, 25 + 14});
    EXPECT_FALSE(desktop.windowExists(w2));
    EXPECT_TRUE(desktop.isRunning(502));
}

TEST_F(DesktopInputTest, ButtonPressReleasedElsewhereDoesNothing) {
    // Down on w1's close button, up in its content: the press alone must not close the window.
    desktop.press({200 + 8 + 6, 214});
    desktop.release(Point{400, 400});
    EXPECT_TRUE(desktop.windowExists(w1));
}

TEST_F(DesktopInputTest, ClosingTheLastWindowFollowsTheApplication) {
    desktop.addApp({.pid = 601, .name = QStringLiteral("Hider"), .hidesOnLastClose = true});
    desktop.addWindow({.id = QStringLiteral("h"), .pid = 601, .frame = Rect(0, 500, 300, 200)});
    desktop.addApp({.pid = 602, .name = QStringLiteral("Quitter"), .quitsOnLastClose = true});
    desktop.addWindow({.id = QStringLiteral("q1"), .pid = 602, .frame = Rect(1000, 500, 300, 200)});
    desktop.addWindow({.id = QStringLiteral("q2"), .pid = 602, .frame = Rect(1000, 550, 300, 200)});

    desktop.click({14, 514});
    EXPECT_TRUE(desktop.windowExists(QStringLiteral("h"))) << "the window stays";
    EXPECT_TRUE(desktop.isHidden(601));

    // The point lies in both q1 and q2. It is 14 below the top of q2, on its close button, but 64
    // below the top of q1, so q2 must be the one in front.
    desktop.click({1014, 564});
    EXPECT_FALSE(desktop.windowExists(QStringLiteral("q2")));
    EXPECT_TRUE(desktop.isRunning(602)) << "one window left";
    desktop.click({1014, 514});
    EXPECT_FALSE(desktop.isRunning(602));
    EXPECT_FALSE(desktop.quitRequested(602)) << "it quit by itself";
}

TEST_F(DesktopInputTest, DockClickActivatesAndRestoresTheFirstMinimizedWindow) {
    desktop.addWindow(
        {.id = QStringLiteral("w3"), .pid = 501, .frame = Rect(10, 10, 300, 200), .minimized = true});
    desktop.addDockItem({.label = QStringLiteral("Editor"), .app = 501, .frame = Rect(600, 840, 60, 60)});
    desktop.click({214, 214}); // w1's close button: w3 (minimized) is all that is left
    ASSERT_FALSE(desktop.windowExists(w1));
    // With 502 in front and the editor hidden, activating, unhiding and restoring each show up as
    // a change.
    desktop.setFront(502);
    auto editor = platform.workspace.runningApplication(501);
    editor->hide();

    desktop.click({630, 870});
    EXPECT_TRUE(desktop.isActive(501));
    EXPECT_FALSE(desktop.isHidden(501));
    EXPECT_FALSE(desktop.isMinimized(QStringLiteral("w3")));
    EXPECT_EQ(desktop.windowOrder().front(), QStringLiteral("w3"));
}

TEST_F(DesktopInputTest, DockClickWithVisibleWindowsOnlyActivates) {
    desktop.addWindow(
        {.id = QStringLiteral("w3"), .pid = 501, .frame = Rect(10, 10, 300, 200), .minimized = true});
    desktop.addDockItem({.label = QStringLiteral("Editor"), .app = 501, .frame = Rect(600, 840, 60, 60)});
    // w1 is still open on the screen, so the click has no reason to bring back w3.
    desktop.click({630, 870});
    EXPECT_TRUE(desktop.isActive(501));
    EXPECT_TRUE(desktop.isMinimized(QStringLiteral("w3")));
}

TEST_F(DesktopInputTest, KeysReachTheFrontmostAndScrollsTheApplicationUnderThePointer) {
    // The 2 asks for repeats: the first key down and two more make 3.
    desktop.key(0, 0, 2);
    EXPECT_EQ(desktop.receivedKeyDowns(502), 3);
    EXPECT_EQ(desktop.receivedKeyDowns(501), 0);

    // The first scroll is over w1, whose application is not in front; the second is over no
    // window. A line counts as 10 points, so 2 lines give 20, and -7 points give -0.7 lines, which
    // is 0 as a whole number.
    desktop.scroll({.unit = sim::ScrollInput::Unit::line, .dy = 2, .at = Point{400, 400}});
    desktop.scroll({.unit = sim::ScrollInput::Unit::pixel, .dy = -7, .dx = 3, .at = Point{5, 880}});
    const auto editor = desktop.receivedScrolls(501);
    ASSERT_EQ(editor.size(), 1u);
    EXPECT_EQ(editor[0].integerValueField(EventField::scrollWheelEventDeltaAxis1), 2);
    EXPECT_EQ(editor[0].integerValueField(EventField::scrollWheelEventPointDeltaAxis1), 20);
    EXPECT_EQ(editor[0].doubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis1), 2.0);
    const auto mail = desktop.receivedScrolls(502);
    ASSERT_EQ(mail.size(), 1u) << "nothing under the pointer: the frontmost application";
    EXPECT_EQ(mail[0].integerValueField(EventField::scrollWheelEventPointDeltaAxis1), -7);
    EXPECT_EQ(mail[0].integerValueField(EventField::scrollWheelEventPointDeltaAxis2), 3);
    EXPECT_EQ(mail[0].integerValueField(EventField::scrollWheelEventDeltaAxis1), 0);
    EXPECT_DOUBLE_EQ(mail[0].doubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis1), -0.7);
}

TEST_F(DesktopInputTest, PostedTilingKeysFillAndReturn) {
    auto post = [&](std::uint16_t code, TapLocation level, std::uint64_t flags) {
        for (bool down : {true, false}) {
            Event event = Event::createKeyboardEvent(code, down);
            event.setFlags(flags);
            platform.eventTaps.post(level, event);
        }
    };
    const std::uint64_t controlFn = EventFlags::control | EventFlags::secondaryFn;
    // Key 3 with exactly these flags fills the visible frame and key 15 restores the earlier one.
    // Two calls, each a key down and a key up, make the 4 posted events.
    post(3, TapLocation::hid, controlFn);
    EXPECT_EQ(desktop.windowFrame(w2), Rect(0, 25, 1440, 815));
    EXPECT_EQ(desktop.receivedKeyDowns(502), 0) << "the system takes the command";
    post(15, TapLocation::hid, controlFn);
    EXPECT_EQ(desktop.windowFrame(w2), Rect(900, 100, 400, 300));
    EXPECT_EQ(desktop.posted().size(), 4u);

    // Each row breaks one condition of the working command, and the restored frame must stay as it
    // is.
    struct Row {
        const char* name;
        TapLocation level;
        std::uint64_t flags;
        bool tiling;
    };
    const Row rows[] = {
        {"session level", TapLocation::session, controlFn, true},
        {"extra Shift", TapLocation::hid, controlFn | EventFlags::shift, true},
        {"tiling not supported", TapLocation::hid, controlFn, false},
    };
    for (const Row& row : rows) {
        desktop.setSystemTiling(row.tiling);
        post(3, row.level, row.flags);
        EXPECT_EQ(desktop.windowFrame(w2), Rect(900, 100, 400, 300)) << row.name;
    }
    // Support is on again, so being typed is the only thing left that can stop the command.
    desktop.setSystemTiling(true);
    desktop.key(3, controlFn);
    EXPECT_EQ(desktop.windowFrame(w2), Rect(900, 100, 400, 300)) << "typed, not posted";
}

} // namespace
