/*
 * Checks what a click on a window's green button does: maximise within the visible area, or return
 * to the remembered or a reduced size. With animation off the frame is written directly. With it
 * on, the module first posts a system key command, looks at the result a little later and, if the
 * window did not move, runs its own animation; the first verdict decides whether the command is
 * used again. The tests advance a virtual clock through these stages, so the amounts they advance
 * by are part of what is checked.
 */
#include "tests/modules/windows/Printing.h"
#include "tests/modules/windows/SnapFixture.h"

#include <cmath>

namespace {

// The green button of w1 (48, 8 from its corner, 12 × 12).
const Point green{254, 214};
const Rect start(200, 200, 600, 400);
// The same visible area as in the shrink cases below, written with y from the top: 900 - 60 - 815
// = 25.
const Rect maximized(0, 25, 1440, 815);
const QString maximizeLine = QStringLiteral("Окна: зелёная кнопка — развернуть (строка меню и Док видны)");
const QString restoreLine = QStringLiteral("Окна: зелёная кнопка — вернуть размер");
const QString worksLine = QStringLiteral("Окна: системная анимация работает");
const QString failedLine = QStringLiteral("Окна: системная команда не сработала — включаю свою анимацию");

class GreenButton : public SnapFixture {
protected:
    // Counts key downs posted at the HID location with exactly Control and Fn; a further modifier
    // or another location is not counted. In these tests code 3 goes with maximising and code 15
    // with restoring.
    int postedKeyDowns(std::int64_t code) const {
        int n = 0;
        for (const sim::PostedEvent& posted : desktop.posted()) {
            if (posted.event.type() == EventType::keyDown &&
                posted.event.integerValueField(EventField::keyboardEventKeycode) == code &&
                posted.event.flags() == (EventFlags::control | EventFlags::secondaryFn) &&
                posted.location == TapLocation::hid)
                ++n;
        }
        return n;
    }
    void useAnimation(bool on) { host.defaults->setValue(QStringLiteral("window.animation"), on); }
};

TEST_F(GreenButton, WithoutAnimationWritesAtOnceAndPostsNothing) {
    useAnimation(false);
    desktop.click(green);
    EXPECT_FALSE(desktop.isFullScreen(w1)) << "press and release were both swallowed";
    // The write is scheduled and not done inside the click handler, so the due work has to be run,
    // though no time needs to pass.
    clock.runPending();
    EXPECT_EQ(frameOf(w1), maximized);
    EXPECT_EQ(module.maximizedFrames().at(desktop.windowElement(w1).hash()), start);
    // The button has moved with the window, whose corner is now (0, 25).
    desktop.click({48 + 6, 25 + 14});
    clock.runPending();
    EXPECT_EQ(frameOf(w1), start);
    // Restoring uses up the remembered frame, so the next click starts afresh.
    EXPECT_TRUE(module.maximizedFrames().empty());
    EXPECT_TRUE(desktop.posted().empty());
    EXPECT_EQ(snapLines(), (QStringList{maximizeLine, restoreLine}));
}

// The system's own action ends in the same frame as the module's, so the frame alone proves
// little. The empty log and the absence of a remembered frame show that the module stayed out of
// it.
TEST_F(GreenButton, OptionClickIsPassedToTheSystem) {
    desktop.click(green, EventFlags::alternate);
    clock.advance(1);
    EXPECT_EQ(frameOf(w1), maximized) << "the system's own Option behaviour";
    EXPECT_TRUE(snapLines().isEmpty());
    EXPECT_TRUE(module.maximizedFrames().empty());
}

TEST_F(GreenButton, FullScreenWindowIsPassedToTheSystem) {
    desktop.addWindow(
        {.id = QStringLiteral("f1"), .pid = 501, .frame = Rect(0, 0, 1440, 900), .fullScreen = true});
    desktop.click({54, 14});
    clock.advance(1);
    EXPECT_FALSE(desktop.isFullScreen(QStringLiteral("f1"))) << "the button left full screen as usual";
    EXPECT_TRUE(snapLines().isEmpty());
}

// Gives the contrast to the other tests: a click that reaches the system puts the window into full
// screen.
TEST_F(GreenButton, SwitchOffLeavesTheButtonAlone) {
    settings.greenButton.set(false);
    desktop.click(green);
    clock.advance(1);
    EXPECT_TRUE(desktop.isFullScreen(w1));
    EXPECT_TRUE(snapLines().isEmpty());
}

// A starting frame and the outcome of one click. A width 23 short of the visible 1440 still counts
// as filling it and shrinks; 24 short does not, so that window is maximised instead.
struct ShrinkRow {
    const char* name;
    Rect frame;
    Rect expected;
    QString line;
};

class GreenButtonShrink : public GreenButton, public ::testing::WithParamInterface<ShrinkRow> {};

TEST_P(GreenButtonShrink, AWindowThatAlreadyFillsTheVisibleFrameShrinksTo80PercentCentred) {
    const ShrinkRow& row = GetParam();
    useAnimation(false);
    // The frame is set past the module, so it has no earlier size to return to and must fall back
    // to the reduced one.
    AX(platform.accessibility, platform.workspace).setFrame(desktop.windowElement(w1), row.frame);
    desktop.click({row.frame.x + 54, row.frame.y + 14});
    clock.runPending();
    EXPECT_EQ(frameOf(w1), row.expected);
    EXPECT_EQ(snapLines(), QStringList{row.line});
}

// 80 % of (0, 60, 1440, 815): (144, 141.5, 1152, 652), rounded out to 141…794, so 106 from the top.
INSTANTIATE_TEST_SUITE_P(
    Rows, GreenButtonShrink,
    ::testing::Values(ShrinkRow{"exactlyMaximized", maximized, Rect(144, 106, 1152, 653), restoreLine},
                      ShrinkRow{"widthWithin23", Rect(0, 25, 1417, 815), Rect(144, 106, 1152, 653),
                                restoreLine},
                      ShrinkRow{"widthExactly24Short", Rect(0, 25, 1416, 815), maximized, maximizeLine}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(GreenButton, SystemTilingThatWorksIsVerifiedOnceAndKeptInUse) {
    desktop.click(green);
    clock.runPending();
    // The window is raised and made main before any key is posted, since the key command names no
    // window of its own.
    EXPECT_EQ(desktop.actions(w1), std::vector<QString>{QStringLiteral("AXRaise")});
    EXPECT_EQ(writtenAttributes(w1), std::vector<QString>{QStringLiteral("AXMain")});
    EXPECT_TRUE(desktop.posted().empty());
    clock.advance(0.08);
    EXPECT_EQ(postedKeyDowns(3), 1);
    EXPECT_EQ(desktop.posted().size(), 2u) << "a key down and a key up";
    EXPECT_EQ(frameOf(w1), maximized) << "the system filled the window";
    // The result is an optional: this checks that there is no verdict yet, while the comparison
    // with true below requires one.
    EXPECT_FALSE(module.systemTilingWorks());
    clock.advance(0.6);
    EXPECT_EQ(module.systemTilingWorks(), true);
    EXPECT_EQ(snapLines(), (QStringList{maximizeLine, worksLine}));

    desktop.click({54, 39});
    clock.advance(1);
    EXPECT_EQ(postedKeyDowns(15), 1);
    EXPECT_EQ(frameOf(w1), start);
    EXPECT_EQ(snapLines(), (QStringList{maximizeLine, worksLine, restoreLine})) << "verified once only";
    EXPECT_FALSE(module.isAnimating());
}

TEST_F(GreenButton, SystemTilingThatFailsFallsBackToTheOwnAnimationForGood) {
    desktop.setSystemTiling(false);
    desktop.click(green);
    // The command goes out after 0.08 s and is judged 0.6 s later, so 0.68 s is the moment of the
    // verdict and the start of the fallback animation.
    clock.advance(0.68);
    EXPECT_EQ(module.systemTilingWorks(), false);
    EXPECT_EQ(snapLines(), (QStringList{maximizeLine, failedLine}));
    EXPECT_TRUE(module.isAnimating());
    clock.advance(0.3);
    EXPECT_EQ(frameOf(w1), maximized);
    EXPECT_FALSE(module.isAnimating());

    desktop.click({54, 39});
    clock.advance(1);
    EXPECT_EQ(postedKeyDowns(15), 0) << "the command is never tried again";
    EXPECT_EQ(frameOf(w1), start);
    EXPECT_EQ(snapLines(), (QStringList{maximizeLine, failedLine, restoreLine}));
}

TEST_F(GreenButton, FailureAfterSuccessAnimatesThatClickButKeepsTheCommand) {
    desktop.click(green);
    clock.advance(1);
    ASSERT_EQ(module.systemTilingWorks(), true);
    desktop.setSystemTiling(false);
    desktop.click({54, 39});
    // One second covers the whole fallback: 0.08 s until the command, 0.6 s until the verdict and
    // 0.22 s of animation make 0.9 s.
    clock.advance(1);
    EXPECT_EQ(module.systemTilingWorks(), true);
    EXPECT_EQ(frameOf(w1), start);
    // The failure line appears here even though the verdict stays true.
    EXPECT_EQ(snapLines(), (QStringList{maximizeLine, worksLine, restoreLine, failedLine}));
    desktop.click(green);
    clock.advance(1);
    EXPECT_EQ(postedKeyDowns(3), 2) << "tried again on the next click";
}

TEST_F(GreenButton, AnimationEasesOutInUnroundedStepsAndEndsWithTheExactTarget) {
    const AXElement window = desktop.windowElement(w1);
    const Rect target(10.25, 30.5, 1000.75, 700.125);
    module.animate(window, target);
    EXPECT_TRUE(writtenAttributes(w1).empty()) << "nothing before the first tick";
    clock.advance(1.0 / 60.0);
    // The animation lasts 0.22 s and follows 1 - (1 - p)³. After one sixtieth p is about 0.076 and
    // e about 0.21, so x has gone from 200 to about 160.1 and the width from 600 to about 684.4.
    const double p = (1.0 / 60.0) / 0.22;
    const double e = 1 - std::pow(1 - p, 3);
    const Rect step = frameOf(w1);
    // The clock counts whole nanoseconds, so the step is a hair off the exact sixtieth.
    EXPECT_NEAR(step.x, 200 + (10.25 - 200) * e, 1e-4);
    EXPECT_NEAR(step.width, 600 + (1000.75 - 600) * e, 1e-4);
    // A step in between writes position and size once each; the final write below uses three
    // attributes.
    EXPECT_EQ(writtenAttributes(w1),
              (std::vector<QString>{QStringLiteral("AXPosition"), QStringLiteral("AXSize")}));

    clock.advance(0.25);
    EXPECT_EQ(frameOf(w1), target);
    const std::vector<QString> writes = writtenAttributes(w1);
    ASSERT_GE(writes.size(), 3u);
    EXPECT_EQ(std::vector<QString>(writes.end() - 3, writes.end()),
              (std::vector<QString>{QStringLiteral("AXSize"), QStringLiteral("AXPosition"),
                                    QStringLiteral("AXSize")}));
    // 13 steps at 60 Hz fall inside 0.22 s, the 14th is the final write.
    EXPECT_EQ(writes.size(), 13u * 2 + 3);
    EXPECT_FALSE(module.isAnimating());
}

TEST_F(GreenButton, NewAnimationCancelsTheRunningOne) {
    const AXElement window = desktop.windowElement(w1);
    module.animate(window, Rect(0, 0, 1000, 800));
    // The first animation is under way but not finished at 0.1 s, so the second one really has
    // something to cancel.
    clock.advance(0.1);
    module.animate(window, Rect(500, 500, 300, 200));
    clock.advance(0.5);
    EXPECT_EQ(frameOf(w1), Rect(500, 500, 300, 200));
}

// The app does not answer, so there is no starting frame to interpolate from. The target is
// written straight away with the three writes of a final step.
TEST_F(GreenButton, AnimationOfAWindowWithoutAFrameWritesAtOnce) {
    desktop.addApp({.pid = 503, .name = QStringLiteral("Frozen"), .unresponsive = true});
    desktop.addWindow({.id = QStringLiteral("z1"), .pid = 503, .frame = Rect(0, 0, 100, 100)});
    module.animate(desktop.windowElement(QStringLiteral("z1")), Rect(1, 2, 3, 4));
    EXPECT_FALSE(module.isAnimating());
    EXPECT_EQ(writtenAttributes(QStringLiteral("z1")).size(), 3u);
}

// The clock outlives the module and may still hold its animation tick. Running that tick after the
// destruction must neither touch the dead object nor move the window.
TEST_F(GreenButton, PendingWorkOfADestroyedModuleDoesNothing) {
    auto other = std::make_unique<WindowSnapModule>(platform,
                                                    [] { return std::make_unique<RecordingOverlayPanel>(); });
    other->animate(desktop.windowElement(w1), Rect(0, 0, 1000, 800));
    other.reset();
    clock.advance(1);
    EXPECT_EQ(frameOf(w1), start);
}

} // namespace
