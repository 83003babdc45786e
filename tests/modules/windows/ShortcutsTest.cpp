/*
 * Sends key presses through a simulated desktop to a running window module and checks which keys
 * it swallows, where the front window ends up and when it beeps. A press has two stages: the key
 * event is judged at once, while the placement waits on the virtual clock until pending work is
 * run. Frames read back from the desktop have y growing downwards, so the 815-point visible area
 * begins at y = 25, under the menu bar.
 */
#include "tests/modules/windows/Printing.h"
#include "tests/modules/windows/SnapFixture.h"

#include <string>

namespace {

constexpr std::uint16_t leftArrow = 123;
constexpr std::uint16_t deleteKey = 51;
constexpr std::uint64_t ctrlOpt = EventFlags::control | EventFlags::alternate;

class Shortcuts : public SnapFixture {
protected:
    // The base constructor has already started the module, so this switches shortcuts on while it
    // runs.
    Shortcuts() { settings.shortcuts.set(true); }
    // The key event only queues the placement, so without runPending the window would still have
    // its old frame. A test that has to look between the two stages calls desktop.key directly.
    void press(std::uint16_t code, std::uint64_t flags = ctrlOpt, int repeats = 0) {
        desktop.key(code, flags, repeats);
        clock.runPending();
    }
};

struct MaskRow {
    const char* name;
    std::uint64_t flags;
    bool placed;
};

class ShortcutMask : public Shortcuts, public ::testing::WithParamInterface<MaskRow> {};

// Shift or command on top of control and option makes a different key, which goes on to the
// application, while caps lock, fn and the keypad flag are ignored. Arrow keys on macOS carry the
// last two by themselves, so comparing the whole flag word would lose the arrow shortcuts.
TEST_P(ShortcutMask, OnlyControlOptionCountsAmongTheModifiers) {
    const MaskRow& row = GetParam();
    press(leftArrow, row.flags);
    if (row.placed) {
        EXPECT_EQ(frameOf(w1), Rect(0, 25, 720, 815));
        EXPECT_EQ(desktop.receivedKeyDowns(501), 0) << "a shortcut never reaches the application";
    } else {
        EXPECT_EQ(frameOf(w1), Rect(200, 200, 600, 400));
        EXPECT_EQ(desktop.receivedKeyDowns(501), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ShortcutMask,
                         ::testing::Values(MaskRow{"controlOption", ctrlOpt, true},
                                           MaskRow{"shiftAdded", ctrlOpt | EventFlags::shift, false},
                                           MaskRow{"commandAdded", ctrlOpt | EventFlags::command, false},
                                           MaskRow{"capsLockOn", ctrlOpt | EventFlags::alphaShift, true},
                                           MaskRow{"fnHeld", ctrlOpt | EventFlags::secondaryFn, true},
                                           MaskRow{"keypadFlag", ctrlOpt | EventFlags::numericPad, true},
                                           MaskRow{"controlOnly", EventFlags::control, false},
                                           MaskRow{"optionOnly", EventFlags::alternate, false},
                                           MaskRow{"noModifiers", 0, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Shortcuts, SwitchOffPassesEveryKey) {
    settings.shortcuts.set(false);
    press(leftArrow);
    EXPECT_EQ(frameOf(w1), Rect(200, 200, 600, 400));
    EXPECT_EQ(desktop.receivedKeyDowns(501), 1);
}

TEST_F(Shortcuts, KeyWithoutAPlacementPasses) {
    press(0); // A
    EXPECT_EQ(desktop.receivedKeyDowns(501), 1);
    EXPECT_TRUE(writtenAttributes(w1).empty());
}

TEST_F(Shortcuts, HeldShortcutPlacesOnceAndSwallowsItsRepeats) {
    press(leftArrow, ctrlOpt, 5);
    EXPECT_EQ(frameOf(w1), Rect(0, 25, 720, 815));
    // The three attribute writes belong to a single placement; a repeat that placed the window
    // again would raise the count.
    EXPECT_EQ(writtenAttributes(w1).size(), 3u) << "one careful write";
    EXPECT_EQ(desktop.receivedKeyDowns(501), 0);
}

TEST_F(Shortcuts, PlacementRunsOnTheMainQueueAfterTheKey) {
    desktop.key(leftArrow, ctrlOpt);
    EXPECT_EQ(frameOf(w1), Rect(200, 200, 600, 400));
    clock.runPending();
    EXPECT_EQ(frameOf(w1), Rect(0, 25, 720, 815));
}

TEST_F(Shortcuts, RestoreOfANeverPlacedWindowDoesNothingAndDoesNotBeep) {
    press(deleteKey);
    EXPECT_TRUE(writtenAttributes(w1).empty());
    EXPECT_EQ(desktop.beeps(), 0);
    EXPECT_EQ(desktop.receivedKeyDowns(501), 0) << "still swallowed";
}

// The front application has no window here, so restore and placement both beep, unlike restore on
// a window that exists but was never placed.
TEST_F(Shortcuts, WithoutAFrontmostWindowItBeeps) {
    desktop.addApp({.pid = 502, .name = QStringLiteral("Empty")});
    desktop.setFront(502);
    press(deleteKey);
    press(leftArrow);
    EXPECT_EQ(desktop.beeps(), 2);
    EXPECT_EQ(frameOf(w1), Rect(200, 200, 600, 400));
}

TEST_F(Shortcuts, TwoShortcutsThenRestoreReturnToTheFirstFrame) {
    press(leftArrow);
    // This placement starts from the left half, yet must not save that as the frame to return to:
    // the entry from before the first shortcut has to survive.
    press(36); // Return: maximize
    EXPECT_EQ(frameOf(w1), Rect(0, 25, 1440, 815));
    press(deleteKey);
    EXPECT_EQ(frameOf(w1), Rect(200, 200, 600, 400));
    EXPECT_TRUE(module.savedFrames().empty()) << "restore takes the entry out";
    const auto writes = writtenAttributes(w1).size();
    press(deleteKey);
    EXPECT_EQ(writtenAttributes(w1).size(), writes) << "a second restore has nothing left";
    EXPECT_EQ(desktop.beeps(), 0);
}

TEST_F(Shortcuts, CenterKeepsTheSizeAndWritesWholePoints) {
    // 600 × 400 centred in (0, 60, 1440, 815): y = 467.5 − 200 = 267.5, rounded out to 267…668.
    press(8);
    // Flipped on the 900-point screen, the upper edge 668 becomes y = 900 − 668 = 232.
    EXPECT_EQ(frameOf(w1), Rect(420, 232, 600, 401));
    EXPECT_TRUE(snapLines().isEmpty()) << "shortcuts log nothing";
}

// Checks only that the keys are swallowed, not where the window goes.
TEST_F(Shortcuts, EveryKeyOfTheTableIsAShortcut) {
    for (SnapAction action : SnapAction::allCases) {
        desktop.key(static_cast<std::uint16_t>(action.key().code), ctrlOpt);
        clock.runPending();
    }
    EXPECT_EQ(desktop.receivedKeyDowns(501), 0);
}

} // namespace
