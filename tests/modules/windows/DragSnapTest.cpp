/*
 * Plays mouse presses, drags and releases on a simulated desktop and checks how a window is
 * snapped to a screen zone. A press picks a candidate window, the drag events decide whether it is
 * really being moved, a zone under the pointer shows the overlay panel, and the release logs the
 * action and schedules the frame change. Time comes from a virtual clock, so delayed writes appear
 * only after it is advanced. Window frames count y from the top of the screen, panel frames from
 * the bottom.
 */
#include "tests/modules/windows/Printing.h"
#include "tests/modules/windows/SnapFixture.h"

#include "core/Localization.h"
#include "platform/UserDefaults.h"

namespace {

using DragSnap = SnapFixture;

// The window's title bar, clear of its buttons.
const Point titleBar{400, 210};

TEST_F(DragSnap, TitleBarDragToTheLeftEdgePreviewsThenPlacesTheLeftHalf) {
    desktop.press(titleBar);
    // This first leg stays away from the edges, so the drag is recognised before any zone is
    // involved.
    desktop.drag({200, 330}, 10);
    ASSERT_TRUE(module.isWindowDrag());
    EXPECT_FALSE(module.zone());
    desktop.drag({3, 450}, 10);
    EXPECT_EQ(module.zone(), SnapAction::leftHalf);
    ASSERT_NE(panel, nullptr);
    // The left half of the visible area, inset by 6 on each side: 720 - 12 = 708 wide and 815 - 12
    // = 803 high. Its y is 60 + 6 from the bottom, while the window below gets y = 25 from the
    // top.
    EXPECT_EQ(panel->frame(), Rect(6, 66, 708, 803));
    EXPECT_EQ(panel->fadeIns(), 1);
    EXPECT_DOUBLE_EQ(panel->lastDuration(), 0.12);

    desktop.release();
    EXPECT_FALSE(panel->frame()) << "hidden with the release";
    EXPECT_EQ(snapLines(), QStringList{QStringLiteral("Окна: перетаскивание → Левая половина")});
    // The two advances stop just short of the 0.05 s delay and then exactly on it, which pins the
    // delay from both sides.
    clock.advance(0.049);
    EXPECT_TRUE(writtenAttributes(w1).empty()) << "written only 0.05 s after the release";
    clock.advance(0.001);
    EXPECT_EQ(frameOf(w1), Rect(0, 25, 720, 815));
    EXPECT_EQ(writtenAttributes(w1),
              (std::vector<QString>{QStringLiteral("AXSize"), QStringLiteral("AXPosition"),
                                    QStringLiteral("AXSize")}));
    // The saved frame is the one from before the drag, not the place where the pointer had carried
    // the window by the release.
    EXPECT_EQ(module.savedFrames().at(desktop.windowElement(w1).hash()), Rect(200, 200, 600, 400));
}

TEST_F(DragSnap, EveryOtherDragEventIsExamined) {
    desktop.press(titleBar);
    desktop.drag({410, 220});
    // The counter goes up for an event that is not examined, so it counts drag events and not
    // examinations.
    EXPECT_EQ(module.dragChecks(), 1);
    EXPECT_FALSE(module.isWindowDrag()) << "the first event is not examined";
    desktop.drag({420, 230});
    EXPECT_TRUE(module.isWindowDrag()) << "the second sees the window moved by the first";
}

TEST_F(DragSnap, TextSelectionIsDroppedAfterFortyEventsWithoutAnOverlay) {
    desktop.press({400, 400});
    ASSERT_TRUE(module.dragWindow());
    desktop.drag({3, 400}, 40);
    EXPECT_TRUE(module.dragWindow()) << "still waiting after 40 events";
    EXPECT_EQ(module.dragChecks(), 40);
    // The 41st event passes the limit but is an odd one and is not examined, so the drop comes
    // with the 42nd.
    desktop.drag({3, 450}, 2);
    EXPECT_FALSE(module.dragWindow()) << "dropped at the 42nd";
    EXPECT_EQ(panel, nullptr) << "the overlay was never needed";
    desktop.release();
    clock.advance(1);
    EXPECT_EQ(frameOf(w1), Rect(200, 200, 600, 400));
    EXPECT_TRUE(snapLines().isEmpty());
}

TEST_F(DragSnap, ResizeIsDroppedAtTheFirstCheck) {
    desktop.press({799, 400}); // the right resize band
    desktop.drag({900, 400}, 1);
    EXPECT_TRUE(module.dragWindow());
    desktop.drag({1000, 400}, 1);
    EXPECT_FALSE(module.dragWindow());
    // Dropping the window also resets the counter, although two events were delivered.
    EXPECT_EQ(module.dragChecks(), 0);
    desktop.drag({1437, 450}, 5);
    EXPECT_EQ(panel, nullptr);
    desktop.release();
    clock.advance(1);
    // The right edge follows the pointer from 799 to 1437, so the width is 600 + 638 = 1238; the
    // vertical movement changes nothing.
    EXPECT_EQ(frameOf(w1), Rect(200, 200, 1238, 400)) << "the resize itself went on";
    EXPECT_TRUE(snapLines().isEmpty());
}

TEST_F(DragSnap, OverlayIsNotReshownWithinOneZoneAndHiddenAtOnceOutside) {
    desktop.press(titleBar);
    desktop.drag({3, 450}, 10);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->fadeIns(), 1);
    desktop.drag({2, 300}, 6);
    desktop.drag({4, 600}, 6);
    EXPECT_EQ(panel->fadeIns(), 1);
    // Both drags stay in the left zone, so the panel is neither faded in again nor moved.
    EXPECT_EQ(panel->moves(), 0);
    // Into the top-left corner zone: the visible panel moves there.
    desktop.drag({3, 80}, 2);
    EXPECT_EQ(module.zone(), SnapAction::topLeft);
    EXPECT_EQ(panel->moves(), 1);
    EXPECT_DOUBLE_EQ(panel->lastDuration(), 0.15);
    // Half the height is 407.5, so the upper quarter starts at 60 + 407.5 = 467.5 from the bottom.
    // The inset of 6 makes that 473.5, with a height of 395.5.
    EXPECT_EQ(panel->frame(), Rect(6, 473.5, 708, 395.5));
    desktop.drag({300, 300}, 1);
    EXPECT_FALSE(module.zone());
    EXPECT_FALSE(panel->frame()) << "hidden with the first event outside every zone";
    desktop.drag({700, 2}, 1);
    EXPECT_EQ(panel->fadeIns(), 2) << "shown again after it was hidden";
    EXPECT_EQ(panel->frame(), Rect(6, 66, 1428, 803));
}

TEST_F(DragSnap, ReleaseOutsideEveryZonePlacesAndLogsNothing) {
    desktop.press(titleBar);
    desktop.drag({3, 450}, 10);
    desktop.drag({500, 500}, 4);
    desktop.release();
    clock.advance(1);
    // The pointer held the window 200 right of and 10 below its corner, so a release at (500, 500)
    // leaves it at (300, 490).
    EXPECT_EQ(frameOf(w1), Rect(300, 490, 600, 400)) << "where the drag left it";
    EXPECT_TRUE(snapLines().isEmpty());
    EXPECT_TRUE(module.savedFrames().empty());
}

TEST_F(DragSnap, SecondPlacementKeepsTheFirstSavedFrame) {
    desktop.press(titleBar);
    desktop.drag({3, 450}, 10);
    desktop.release();
    clock.advance(0.1);
    ASSERT_EQ(frameOf(w1), Rect(0, 25, 720, 815));
    // The window now starts at (0, 25), so this point is on its title bar, 10 below the top.
    desktop.press({300, 35});
    desktop.drag({1437, 450}, 10);
    desktop.release();
    clock.advance(0.1);
    EXPECT_EQ(frameOf(w1), Rect(720, 25, 720, 815));
    EXPECT_EQ(module.savedFrames().size(), 1u);
    // Saving again would record the left half and lose the size the user had before the first
    // snap.
    EXPECT_EQ(module.savedFrames().at(desktop.windowElement(w1).hash()), Rect(200, 200, 600, 400));
    EXPECT_EQ(snapLines(), (QStringList{QStringLiteral("Окна: перетаскивание → Левая половина"),
                                        QStringLiteral("Окна: перетаскивание → Правая половина")}));
}

TEST_F(DragSnap, DialogIsNeverSnapped) {
    desktop.addWindow({.id = QStringLiteral("d1"),
                       .pid = 501,
                       .frame = Rect(500, 300, 300, 200),
                       .subrole = QStringLiteral("AXDialog")});
    desktop.press({650, 310});
    EXPECT_FALSE(module.dragWindow());
    desktop.drag({3, 450}, 10);
    desktop.release();
    clock.advance(1);
    EXPECT_EQ(panel, nullptr);
    // Grabbed at (150, 10) inside its frame, the dialog simply follows the pointer to (3 - 150,
    // 450 - 10).
    EXPECT_EQ(frameOf(QStringLiteral("d1")), Rect(-147, 440, 300, 200));
}

TEST_F(DragSnap, SwitchesAreReadAtThePress) {
    desktop.press(titleBar);
    desktop.drag({200, 330}, 4);
    // Switched off in the middle of the drag, before the pointer reaches a zone, so the placement
    // shows that the press decided.
    settings.dragSnap.set(false);
    desktop.drag({3, 450}, 4);
    desktop.release();
    clock.advance(0.1);
    EXPECT_EQ(frameOf(w1), Rect(0, 25, 720, 815)) << "a drag that started goes on";

    desktop.press({300, 35});
    EXPECT_FALSE(module.dragWindow()) << "the next press sees the switch off";
    desktop.drag({1437, 450}, 10);
    desktop.release();
    clock.advance(0.1);
    EXPECT_EQ(frameOf(w1), Rect(1137, 440, 720, 815));
}

// The language changes after the module has started, so the action title must be looked up when
// the line is written. The line is there without advancing the clock: it is logged at the release,
// ahead of the delayed placement.
TEST_F(DragSnap, LanguageOfTheLogTitleIsTheCurrentOne) {
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    desktop.press(titleBar);
    desktop.drag({700, 2}, 10);
    desktop.release();
    EXPECT_EQ(snapLines(), QStringList{QStringLiteral("Окна: перетаскивание → Maximize")});
}

TEST_F(DragSnap, DisabledTapIsReenabledAndLogged) {
    desktop.disableTaps(EventType::tapDisabledByTimeout);
    EXPECT_EQ(snapLines(), QStringList{QStringLiteral("Окна: система отключила перехват, включаю снова")});
    desktop.press(titleBar);
    EXPECT_TRUE(module.dragWindow()) << "the tap sees events again";
}

// The fixture has already started the module, so this is the second call and must not log another
// line.
TEST_F(DragSnap, StartIsIdempotentAndLogsItsLine) {
    module.start();
    EXPECT_EQ(log.count(QStringLiteral("Окна: перехват запущен")), 1);
    EXPECT_TRUE(module.isActive());
}

// Builds its own desktop and not the fixture's, because trust has to be withdrawn before the
// module is started.
TEST(DragSnapWithoutTrust, FailedTapLogsAndLeavesTheModuleInactive) {
    TestHost host;
    VirtualScheduler clock;
    sim::Desktop desktop{clock};
    desktop.setTrust(false);
    QStringList lines;
    Log::setObserver([&lines](const QString& line) { lines.append(line); });
    WindowSnapModule module(desktop.platform(host.services()),
                            [] { return std::make_unique<RecordingOverlayPanel>(); });
    module.start();
    // The observer holds a reference to the local list, so it is removed before that list goes out
    // of scope.
    Log::setObserver({});
    EXPECT_FALSE(module.isActive());
    EXPECT_EQ(lines, QStringList{QStringLiteral("Окна: НЕ удалось создать перехват")});
}

} // namespace
