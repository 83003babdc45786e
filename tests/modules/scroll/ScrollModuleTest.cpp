/*
 * Tests how the scroll module treats an event: let it through, reverse it, or swallow it and
 * replay it as small pixel steps. Events take two routes: desktop.scroll() sends one through the
 * installed tap as a real wheel would, while handleScroll() is called directly where the returned
 * event matters. Replayed steps come from a timer, so they appear only when the virtual clock
 * advances, and remainingY() and carryY() expose the motion still owed. The last test covers
 * desktops where the mouse devices do the reversing and no tap is used.
 */
#include "tests/modules/scroll/ScrollFixture.h"

#include <QRegularExpression>

namespace {

using Unit = sim::ScrollInput::Unit;

// A line-wheel event as hardware makes it, with every delta field set.
Event wheel(std::int64_t lines, std::int64_t columns = 0, std::uint64_t flags = 0) {
    // Each field gets a value of its own, so a mix-up between fields shows. wheel(3, -2) holds 3,
    // 30 and 3.25 vertically and -2, -20 and -2.25 horizontally.
    Event event(EventType::scrollWheel, {400, 400}, flags);
    event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, lines);
    event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis2, columns);
    event.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis1, lines * 10);
    event.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis2, columns * 10);
    event.setDoubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis1, double(lines) + 0.25);
    event.setDoubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis2, double(columns) - 0.25);
    return event;
}

std::vector<double> deltas(const Event& event) {
    // The order is lines, pixels, fixed point, first for the vertical axis and then for the
    // horizontal one. The expected lists below rely on it.
    return {double(event.integerValueField(EventField::scrollWheelEventDeltaAxis1)),
            double(event.integerValueField(EventField::scrollWheelEventPointDeltaAxis1)),
            event.doubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis1),
            double(event.integerValueField(EventField::scrollWheelEventDeltaAxis2)),
            double(event.integerValueField(EventField::scrollWheelEventPointDeltaAxis2)),
            event.doubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis2)};
}

using ScrollModuleTest = ScrollFixture;

TEST_F(ScrollModuleTest, StartInstallsOneTapAndLogsOnce) {
    // A second module next to the fixture's own, whose start message has already been cleared from
    // the log. Starting it twice must give one line, so the second call does nothing.
    ScrollModule fresh(platform);
    fresh.start();
    fresh.start();
    EXPECT_TRUE(fresh.isActive());
    EXPECT_EQ(log, QStringList{"Прокрутка: перехват запущен"});
}

TEST_F(ScrollModuleTest, RefusedTapLogsTheFailureLine) {
    // Trust is withdrawn before start(), where the tap is created. The failure is reported through
    // the log and isActive(), with no exception.
    desktop.setTrust(false);
    ScrollModule refused(platform);
    refused.start();
    EXPECT_FALSE(refused.isActive());
    EXPECT_EQ(log, QStringList{"Прокрутка: НЕ удалось создать перехват"});
}

TEST_F(ScrollModuleTest, DisabledTapIsEnabledAgainWithItsType) {
    // The number in the message is the event type as an unsigned 32-bit value, 0xFFFFFFFF.
    desktop.disableTaps(EventType::tapDisabledByUserInput);
    EXPECT_EQ(log, QStringList{"Прокрутка: система отключила перехват (4294967295), включаю снова"});
}

TEST_F(ScrollModuleTest, InvertNegatesAllSixDeltaFields) {
    Event event = wheel(3, -2);
    ScrollModule::invert(event);
    EXPECT_EQ(deltas(event), (std::vector<double>{-3, -30, -3.25, 2, 20, 2.25}));
}

// The module marks the steps it posts. Marked events must pass before anything else looks at them,
// or the module would catch its own output and smooth it again without end.
TEST_F(ScrollModuleTest, MarkedEventsPassUntouchedWithoutDiagnostics) {
    Event event = wheel(2);
    event.setIntegerValueField(EventField::eventSourceUserData, ScrollModule::marker);
    // Copied beforehand, so the comparison does not depend on whether the call changes its
    // argument.
    const Event before = event;
    EXPECT_EQ(module.handleScroll(event), std::optional<Event>(before));
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
    EXPECT_FALSE(module.isTimerRunning());
}

// The module is switched off, which shows that the diagnostic line is written before the switch is
// considered and keeps other messages out of the count. Of 30 events the first 25 are logged.
TEST_F(ScrollModuleTest, DiagnosticLineNamesHardwareAndStopsAfterTwentyFive) {
    set(QStringLiteral("scroll.enabled"), false);
    for (int i = 0; i < 30; ++i)
        desktop.scroll({.unit = Unit::line, .dy = -1});
    EXPECT_EQ(log.size(), 25);
    EXPECT_EQ(log.first(), "Прокрутка[диаг]: непрерывная=0 строки=-1 пиксели=-10 фаза=0 инерция=0 "
                           "источник=железо модуль=false плавно=true");
}

// The sender is named by the best information there is: process 0 is hardware, a known application
// gives its name, and a process without a name or without an application is shown by its number.
struct SourceRow {
    const char* name;
    std::int64_t pid;
    const char* source;
};

class DiagnosticSource : public ScrollFixture, public ::testing::WithParamInterface<SourceRow> {};

TEST_P(DiagnosticSource, NamesTheSendingProcess) {
    desktop.addApp({.pid = 777,
                    .bundleIdentifier = QStringLiteral("com.logi.options"),
                    .name = QStringLiteral("Logi Options+")});
    desktop.addApp({.pid = 778, .bundleIdentifier = QStringLiteral("com.example.nameless")});
    // The fields hold different values, 7, 2 and 3, so the expected text also proves that each
    // lands behind its own label.
    Event event(EventType::scrollWheel, {400, 400});
    event.setIntegerValueField(EventField::scrollWheelEventIsContinuous, 1);
    event.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis1, 7);
    event.setIntegerValueField(EventField::scrollWheelEventScrollPhase, 2);
    event.setIntegerValueField(EventField::scrollWheelEventMomentumPhase, 3);
    event.setIntegerValueField(EventField::eventSourceUnixProcessID, GetParam().pid);
    module.handleScroll(event);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(),
              QStringLiteral("Прокрутка[диаг]: непрерывная=1 строки=0 пиксели=7 фаза=2 инерция=3 "
                             "источник=%1 модуль=true плавно=true")
                  .arg(QString::fromUtf8(GetParam().source)));
}

INSTANTIATE_TEST_SUITE_P(ScrollModuleTest, DiagnosticSource,
                         ::testing::Values(SourceRow{"hardware", 0, "железо"},
                                           SourceRow{"namedApplication", 777, "Logi Options+"},
                                           SourceRow{"applicationWithoutName", 778, "pid 778"},
                                           SourceRow{"noSuchProcess", 4242, "pid 4242"}),
                         [](const ::testing::TestParamInfo<SourceRow>& row) {
                             return std::string(row.param.name);
                         });

// Smoothing and reversal are on by default, so the switch alone is what keeps this event
// unchanged. The wheel is not announced either.
TEST_F(ScrollModuleTest, SwitchedOffPassesTheEventUnchanged) {
    set(QStringLiteral("scroll.enabled"), false);
    Event event = wheel(1);
    const Event before = event;
    EXPECT_EQ(module.handleScroll(event), std::optional<Event>(before));
    EXPECT_FALSE(module.isTimerRunning());
    EXPECT_FALSE(log.join('\n').contains("колесо мыши обнаружено"));
}

TEST_F(ScrollModuleTest, TrackpadGesturesAndMomentumPassUnchanged) {
    // Either phase being non-zero is enough to mark a gesture, so each pair sets just one of them.
    // A continuous event with both at zero counts as a wheel, as the next test shows.
    for (const auto& [phase, momentum] : {std::pair{1, 0}, std::pair{0, 2}}) {
        Event event = wheel(0);
        event.setIntegerValueField(EventField::scrollWheelEventIsContinuous, 1);
        event.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis1, 12);
        event.setIntegerValueField(EventField::scrollWheelEventScrollPhase, phase);
        event.setIntegerValueField(EventField::scrollWheelEventMomentumPhase, momentum);
        const Event before = event;
        EXPECT_EQ(module.handleScroll(event), std::optional<Event>(before)) << phase << ' ' << momentum;
    }
    EXPECT_FALSE(module.isTimerRunning());
    EXPECT_FALSE(log.join('\n').contains("колесо мыши обнаружено"));
}

TEST_F(ScrollModuleTest, FirstWheelIsAnnouncedOnce) {
    set(QStringLiteral("scroll.smooth"), false);
    set(QStringLiteral("scroll.reverse"), false);
    // The continuous event comes first and takes the single announcement, so the line wheel after
    // it adds none. With smoothing and reversal off, both events simply pass.
    desktop.scroll({.unit = Unit::pixel, .dy = 5, .continuous = true});
    desktop.scroll({.unit = Unit::line, .dy = 1});
    EXPECT_EQ(log.filter("колесо мыши обнаружено"),
              QStringList{"Прокрутка: колесо мыши обнаружено (через Logi, плавность=false, обратное=false)"});
}

TEST_F(ScrollModuleTest, ClickWheelIsAnnouncedAsNotches) {
    desktop.scroll({.unit = Unit::line, .dy = 1});
    EXPECT_TRUE(log.contains("Прокрутка: колесо мыши обнаружено (щелчки, плавность=true, обратное=true)"));
}

// eventFlags are the modifiers carried by the event, keyboard those held down at that moment.
// passedFlags is the union of the two.
struct ModifierRow {
    const char* name;
    bool reverse;
    bool reverseZoom;
    std::uint64_t eventFlags;
    std::uint64_t keyboard;
    bool inverted;
    std::uint64_t passedFlags;
};

class ModifierScroll : public ScrollFixture, public ::testing::WithParamInterface<ModifierRow> {};

// A scroll with command, control or option held usually means zoom, so it is never smoothed: the
// event comes back at once and no timer starts. It is inverted only when both reverse and
// reverseZoom are on.
TEST_P(ModifierScroll, IsPassedAtOnceWithTheHeldModifiers) {
    const ModifierRow& row = GetParam();
    set(QStringLiteral("scroll.reverse"), row.reverse);
    set(QStringLiteral("scroll.reverseZoom"), row.reverseZoom);
    desktop.setHeldModifiers(row.keyboard);
    Event event = wheel(2, 0, row.eventFlags);
    // Read before the call, since handleScroll() may alter the event it is given.
    const std::vector<double> before = deltas(event);
    const auto passed = module.handleScroll(event);
    ASSERT_TRUE(passed.has_value());
    std::vector<double> expected = before;
    if (row.inverted) {
        for (double& value : expected)
            value = -value;
    }
    EXPECT_EQ(deltas(*passed), expected);
    EXPECT_EQ(passed->flags(), row.passedFlags);
    EXPECT_FALSE(module.isTimerRunning());
}

constexpr std::uint64_t cmd = EventFlags::command;
constexpr std::uint64_t ctrl = EventFlags::control;
constexpr std::uint64_t opt = EventFlags::alternate;
constexpr std::uint64_t shift = EventFlags::shift;

// The last row shows the union with an overlap: shift and control on the event, command and shift
// on the keyboard, giving shift, control and command. Shift beside another modifier does not turn
// this into a horizontal scroll.
INSTANTIATE_TEST_SUITE_P(
    ScrollModuleTest, ModifierScroll,
    ::testing::Values(ModifierRow{"commandReverseOnlyKeepsDirection", true, false, cmd, 0, false, cmd},
                      ModifierRow{"commandBothOnInverts", true, true, cmd, 0, true, cmd},
                      ModifierRow{"reverseOffNeverInverts", false, true, ctrl, 0, false, ctrl},
                      ModifierRow{"keyboardOptionIsAdded", true, true, 0, opt, true, opt},
                      ModifierRow{"shiftStaysAndKeyboardCommandJoins", true, false, shift | ctrl, cmd | shift,
                                  false, shift | ctrl | cmd}),
    [](const ::testing::TestParamInfo<ModifierRow>& row) { return std::string(row.param.name); });

TEST_F(ScrollModuleTest, ModifierScrollLogsSixLinesInHexadecimal) {
    set(QStringLiteral("scroll.reverseZoom"), false);
    // The keyboard state differs from the event's flags, so the two numbers in the line can be
    // told apart: 0x100000 | 0xAB prints as 1000AB and option as 80000. Eight events give six
    // lines, the limit for this message.
    desktop.setHeldModifiers(opt);
    for (int i = 0; i < 8; ++i) {
        Event event = wheel(-3, 0, cmd | 0xab);
        module.handleScroll(event);
    }
    const QStringList zoom = log.filter("Прокрутка[масштаб]: ");
    ASSERT_EQ(zoom.size(), 6);
    EXPECT_EQ(zoom.first(), "Прокрутка[масштаб]: флаги события=1000AB клавиатура=80000 пиксели=-30 "
                            "переворот=false приложение=Editor");
}

TEST_F(ScrollModuleTest, ModifierLineNamesNoApplicationAsQuestionMark) {
    // This application has no name, and the line falls back to a question mark instead of a
    // process number as the diagnostic line does.
    desktop.addApp({.pid = 600, .bundleIdentifier = QStringLiteral("com.example.anon")});
    desktop.setFront(600);
    Event event = wheel(1, 0, cmd);
    module.handleScroll(event);
    ASSERT_EQ(log.filter("Прокрутка[масштаб]: ").size(), 1);
    EXPECT_TRUE(log.filter("Прокрутка[масштаб]: ").first().endsWith(" переворот=true приложение=?"));
}

// Without smoothing the event itself is returned, reversed or not. Both settings are changed
// between calls on one running module, so they are read for each event and need no restart.
TEST_F(ScrollModuleTest, SmoothingOffReversesOrPassesAsIs) {
    set(QStringLiteral("scroll.smooth"), false);
    Event reversed = wheel(2, 1);
    EXPECT_EQ(deltas(*module.handleScroll(reversed)), (std::vector<double>{-2, -20, -2.25, -1, -10, -0.75}));
    set(QStringLiteral("scroll.reverse"), false);
    Event plain = wheel(2, 1);
    EXPECT_EQ(deltas(*module.handleScroll(plain)), (std::vector<double>{2, 20, 2.25, 1, 10, 0.75}));
}

TEST_F(ScrollModuleTest, OneNotchIsSwallowedAndReplayedAsMarkedPixelSteps) {
    desktop.scroll({.unit = Unit::line, .dy = 1});
    EXPECT_TRUE(module.isTimerRunning());
    // One line is worth 48 pixels at the default speed, and the sign is turned because reversal is
    // on by default.
    EXPECT_DOUBLE_EQ(module.remainingY(), -48);
    EXPECT_TRUE(desktop.receivedScrolls(501).empty());

    clock.advance(1.0);
    // Each tick takes 24 % of what remains and posts the whole pixels, carrying the fraction on.
    // 48 × 0.24 = 11.52 posts 11 and carries 0.52; then 36.48 × 0.24 + 0.52 = 9.28 posts 9. The
    // last tick pays out the rest, so the steps add up to exactly 48.
    EXPECT_EQ(receivedSteps(),
              (std::vector<std::int64_t>{-11, -9, -6, -5, -4, -3, -2, -2, -1, -1, -1, -1, -1, -1}));
    EXPECT_FALSE(module.isTimerRunning());
    EXPECT_EQ(module.remainingY(), 0);
    EXPECT_EQ(module.carryY(), 0);
    // Fourteen events come from sixteen ticks: near the end two ticks gather less than a whole
    // pixel and post nothing.
    ASSERT_EQ(desktop.posted().size(), 14U);
    for (const sim::PostedEvent& posted : desktop.posted()) {
        EXPECT_EQ(posted.location, TapLocation::session);
        EXPECT_EQ(posted.event.integerValueField(EventField::eventSourceUserData), ScrollModule::marker);
        EXPECT_EQ(posted.event.integerValueField(EventField::scrollWheelEventIsContinuous), 1);
        EXPECT_EQ(posted.event.flags(), 0U);
        EXPECT_EQ(posted.event.location(), (Point{400, 400}));
    }
}

TEST_F(ScrollModuleTest, TimerStopsOnTheSixteenthTick) {
    desktop.scroll({.unit = Unit::line, .dy = 1});
    // The extra millisecond puts the check clearly after the fifteenth tick, so rounding in the
    // sum of intervals cannot decide the result.
    clock.advance(15 * ScrollModule::tickInterval + 0.001);
    EXPECT_TRUE(module.isTimerRunning());
    clock.advance(ScrollModule::tickInterval);
    EXPECT_FALSE(module.isTimerRunning());
}

// The pointer position is read when a step is posted, not when the wheel was turned, so a replay
// goes on at the place the pointer has moved to.
TEST_F(ScrollModuleTest, PostedStepsFollowThePointer) {
    desktop.scroll({.unit = Unit::line, .dy = 1});
    clock.advance(ScrollModule::tickInterval);
    desktop.move({500, 300});
    clock.advance(1.0);
    ASSERT_GE(desktop.posted().size(), 2U);
    EXPECT_EQ(desktop.posted().front().event.location(), (Point{400, 400}));
    EXPECT_EQ(desktop.posted().back().event.location(), (Point{500, 300}));
}

TEST_F(ScrollModuleTest, ContinuousWheelUsesPixelsTimesTwoTheSpeed) {
    set(QStringLiteral("scroll.speed"), 1.5);
    set(QStringLiteral("scroll.reverse"), false);
    desktop.scroll({.unit = Unit::pixel, .dy = 10, .dx = -4, .continuous = true});
    // 10 pixels × 2 × 1.5 = 30, and -4 × 2 × 1.5 = -12. Reversal is off, so the signs stay.
    EXPECT_DOUBLE_EQ(module.remainingY(), 30);
    EXPECT_DOUBLE_EQ(module.remainingX(), -12);
}

// Shift with a purely vertical turn means sideways scrolling: the whole -48 changes axis and the
// vertical steps are all 0.
TEST_F(ScrollModuleTest, ShiftMovesTheVerticalAmountToTheHorizontalAxis) {
    desktop.scroll({.unit = Unit::line, .dy = 1, .flags = shift});
    EXPECT_DOUBLE_EQ(module.remainingY(), 0);
    EXPECT_DOUBLE_EQ(module.remainingX(), -48);
    clock.advance(1.0);
    std::int64_t horizontal = 0;
    for (std::int64_t step : receivedHorizontalSteps())
        horizontal += step;
    EXPECT_EQ(horizontal, -48);
    for (std::int64_t step : receivedSteps())
        EXPECT_EQ(step, 0);
}

// An event that already has a horizontal part is not converted again, so both axes keep their own
// amount.
TEST_F(ScrollModuleTest, ShiftKeepsAnExistingHorizontalAmount) {
    desktop.scroll({.unit = Unit::line, .dy = 1, .dx = 1, .flags = shift});
    EXPECT_DOUBLE_EQ(module.remainingY(), -48);
    EXPECT_DOUBLE_EQ(module.remainingX(), -48);
}

TEST_F(ScrollModuleTest, TurningTheWheelBackDropsTheOldMotionAtOnce) {
    desktop.scroll({.unit = Unit::line, .dy = 2});
    clock.advance(2 * ScrollModule::tickInterval);
    // Two notches give -96, and two ticks leave -96 × 0.76 × 0.76, about -55.4. Enough old motion
    // is left for the next check to tell replacing from adding.
    ASSERT_LT(module.remainingY(), -40);
    desktop.scroll({.unit = Unit::line, .dy = -1});
    // The old -55.4 is discarded. Had it been added, about -7.4 would remain and the page would
    // keep moving the wrong way.
    EXPECT_DOUBLE_EQ(module.remainingY(), 48);
    clock.advance(1.0);
    const std::vector<std::int64_t> steps = receivedSteps();
    ASSERT_GT(steps.size(), 3U);
    EXPECT_LT(steps[0], 0);
    EXPECT_LT(steps[1], 0);
    // The first step after the turn already goes the new way: 48 × 0.24 plus the old carry.
    EXPECT_GT(steps[2], 0);
    for (std::size_t i = 2; i < steps.size(); ++i)
        EXPECT_GE(steps[i], 0) << "step " << i;
}

TEST_F(ScrollModuleTest, FurtherNotchesAddToTheRunningMotionWithOneTimer) {
    desktop.scroll({.unit = Unit::line, .dy = 1});
    clock.advance(ScrollModule::tickInterval);
    desktop.scroll({.unit = Unit::line, .dy = 1});
    // After one tick 76 % of the first notch is left, 36.48, and the second notch adds its full
    // 48, so -84.48 is owed.
    EXPECT_NEAR(module.remainingY(), -48 * 0.76 - 48, 1e-9);
    clock.advance(ScrollModule::tickInterval);
    // Two ticks, two events. A second timer started by the second notch would have posted a third.
    EXPECT_EQ(desktop.posted().size(), 2U);
}

TEST_F(ScrollModuleTest, AStoredSpeedOutsideTheSliderRangeIsUsedAsIs) {
    set(QStringLiteral("scroll.speed"), 10.0);
    desktop.scroll({.unit = Unit::line, .dy = 1});
    // 48 × 10 = 480, with no clamping on the way.
    EXPECT_DOUBLE_EQ(module.remainingY(), -480);
}

TEST_F(ScrollModuleTest, SmoothnessIsReadAtEveryTick) {
    set(QStringLiteral("scroll.reverse"), false);
    // The notch arrives before the smoothness changes, so the factors below can only come from
    // reading it at the tick.
    desktop.scroll({.unit = Unit::line, .dy = 1});
    set(QStringLiteral("scroll.smoothness"), 0.0);
    clock.advance(ScrollModule::tickInterval);
    // Smoothness 0 keeps 60 % of the motion per tick and 1 keeps 92 %, so 48 becomes 28.8 and then
    // 26.496. The default used elsewhere keeps 76 %.
    EXPECT_DOUBLE_EQ(module.remainingY(), 48 * 0.6);
    set(QStringLiteral("scroll.smoothness"), 1.0);
    clock.advance(ScrollModule::tickInterval);
    EXPECT_NEAR(module.remainingY(), 48 * 0.6 * 0.92, 1e-9);
}

// The timer has to be cancelled with the module, or its next tick would run on a destroyed object.
// The motion still owed is dropped, not posted in one go.
TEST_F(ScrollModuleTest, AModuleThatGoesAwayStopsItsTimer) {
    auto other = std::make_unique<ScrollModule>(platform);
    Event event = wheel(1);
    other->handleScroll(event);
    ASSERT_TRUE(other->isTimerRunning());
    other.reset();
    clock.advance(1.0);
    EXPECT_TRUE(desktop.posted().empty());
}

// Mice whose direction the system turns itself, recording what it was asked.
class RecordingWheels final : public WheelDevices {
public:
    void setReversed(bool reversed) override {
        reversed_ = reversed;
        // Repeated values are recorded too, so a needless call would show up in the list.
        calls.push_back(reversed);
    }
    bool isReversed() const override { return reversed_; }

    std::vector<bool> calls;

private:
    bool reversed_ = false;
};

// Where the desktop reverses wheels itself there is no tap: the mice follow the module's switch and
// the reverse switch from the start and at every change, and a change of anything else asks nothing.
TEST_F(ScrollModuleTest, WithWheelDevicesTheMiceFollowTheSwitchesInsteadOfATap) {
    RecordingWheels wheels;
    // The devices are added to a copy, so the fixture's own module keeps working through its tap.
    // wheels is declared before the module that points to it and therefore outlives it.
    Platform withWheels = platform;
    withWheels.wheelDevices = &wheels;
    ScrollModule following(withWheels);
    // The fixture's module already has a tap, so the count is compared with this value and not
    // with zero.
    const int tapsBefore = desktop.tapCount();
    following.start();
    following.start();
    EXPECT_TRUE(following.isActive());
    EXPECT_EQ(desktop.tapCount(), tapsBefore) << "scroll events are not touched";
    EXPECT_EQ(log, QStringList{"Прокрутка: направление колеса меняется в драйвере мыши, обратное=true"});
    EXPECT_EQ(wheels.calls, std::vector<bool>{true});

    set(QStringLiteral("scroll.speed"), 2.0);
    set(QStringLiteral("scroll.reverse"), false);
    set(QStringLiteral("scroll.reverse"), true);
    set(QStringLiteral("scroll.enabled"), false);
    set(QStringLiteral("scroll.reverse"), false);
    set(QStringLiteral("scroll.enabled"), true);
    // The mice are told the value of enabled and reverse together, and only when it changes. Start
    // gives true, reverse off false, reverse on true, enabled off false. Turning reverse off while
    // disabled, then enabling again, leaves the result false and makes no call; nor does the
    // change of speed.
    EXPECT_EQ(wheels.calls, (std::vector<bool>{true, false, true, false}));
}

} // namespace
