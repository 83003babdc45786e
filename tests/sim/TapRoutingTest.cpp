/*
 * Checks the path of an event through the event taps before it reaches an application: which taps
 * see it, in what order, and what happens when one changes, swallows or posts events. The
 * fixture's helper installs taps that log their name and the event, then hand over to an optional
 * callback whose answer decides what goes on. Tests send input through the desktop, or post it
 * through the platform, and compare the log with what the applications received.
 */
#include "SimFixture.h"

namespace {

// Taps that record what they see, in the order they see it.
class TapRoutingTest : public SimFixture {
protected:
    // Without a callback the tap passes the event on unchanged. The default mask has every bit
    // set, so tests that count calls for one kind of event pass a narrower one.
    TapHandle add(const QString& name, TapPlacement placement, TapOptions options, TapCallback then = nullptr,
                  std::uint64_t mask = ~std::uint64_t{0}, TapLocation location = TapLocation::session) {
        auto tap = platform.eventTaps.tapCreate(
            location, placement, options, mask,
            [this, name, then](EventType type, Event& event) -> std::optional<Event> {
                // Logged before the callback runs, so the stored copy is the event as this tap
                // received it, without the tap's own changes.
                seen.push_back(name);
                events.push_back(event);
                return then ? then(type, event) : std::optional<Event>(event);
            });
        EXPECT_TRUE(tap.has_value());
        return tap.value_or(TapHandle{});
    }

    // Both lists grow by one entry per call, so the same index refers to the same call until a
    // test clears one of them.
    std::vector<QString> seen;
    std::vector<Event> events;
};

TEST_F(TapRoutingTest, HeadBeforeTailActiveBeforeListenOnly) {
    // Added first but expected last: listen-only taps come after the active ones. Head inserts go
    // in front of earlier ones, so head-2 runs before head-1, while tail appends keep their order.
    add(QStringLiteral("tail-listen"), TapPlacement::tailAppend, TapOptions::listenOnly);
    add(QStringLiteral("head-1"), TapPlacement::headInsert, TapOptions::defaultTap);
    add(QStringLiteral("tail-1"), TapPlacement::tailAppend, TapOptions::defaultTap);
    add(QStringLiteral("head-2"), TapPlacement::headInsert, TapOptions::defaultTap);
    add(QStringLiteral("tail-2"), TapPlacement::tailAppend, TapOptions::defaultTap);
    add(QStringLiteral("hid"), TapPlacement::tailAppend, TapOptions::defaultTap, nullptr, ~std::uint64_t{0},
        TapLocation::hid);

    desktop.press({5, 5});
    EXPECT_EQ(seen, (std::vector<QString>{"hid", "head-2", "head-1", "tail-1", "tail-2", "tail-listen"}));

    seen.clear();
    platform.eventTaps.post(TapLocation::session, Event(EventType::leftMouseUp, {5, 5}));
    EXPECT_EQ(seen, (std::vector<QString>{"head-2", "head-1", "tail-1", "tail-2", "tail-listen"}))
        << "a session-level post skips the HID-level taps";
}

TEST_F(TapRoutingTest, ListenOnlyTailSeesTheChangedEventAndNeverASwallowedOne) {
    // Swallows only the key down of key 1. Its key up still passes, which is why the listener
    // appears once more at the end.
    add(QStringLiteral("head"), TapPlacement::headInsert, TapOptions::defaultTap,
        [](EventType type, Event& event) -> std::optional<Event> {
            if (type == EventType::keyDown && event.integerValueField(EventField::keyboardEventKeycode) == 1)
                return std::nullopt;
            event.setFlags(event.flags() | EventFlags::command);
            event.setIntegerValueField(EventField::eventSourceUserData, 77);
            return event;
        });
    add(QStringLiteral("listener"), TapPlacement::tailAppend, TapOptions::listenOnly,
        [](EventType, Event& event) -> std::optional<Event> {
            // A listener's changes and refusals have no effect.
            event.setIntegerValueField(EventField::keyboardEventKeycode, 99);
            return std::nullopt;
        });

    desktop.key(0);
    // One key is a down and an up, and each passes both taps. Index 1 is therefore the listener's
    // view of the key down.
    ASSERT_EQ(seen, (std::vector<QString>{"head", "listener", "head", "listener"}));
    EXPECT_EQ(events[1].flags(), EventFlags::command) << "the listener sees the changed form";
    EXPECT_EQ(events[1].integerValueField(EventField::eventSourceUserData), 77);
    ASSERT_EQ(desktop.received().size(), 2u);
    EXPECT_EQ(desktop.received()[0].event.integerValueField(EventField::keyboardEventKeycode), 0)
        << "the application gets the head's version, untouched by the listener";
    EXPECT_EQ(desktop.received()[0].event.flags(), EventFlags::command);

    seen.clear();
    desktop.key(1);
    EXPECT_EQ(seen, (std::vector<QString>{"head", "head", "listener"}))
        << "the swallowed key down never reaches it";
    // The one key down is that of key 0 from the first half of the test.
    EXPECT_EQ(desktop.receivedKeyDowns(502), 1);
}

TEST_F(TapRoutingTest, SwallowedPressNeitherMovesNorActivates) {
    add(
        QStringLiteral("swallow"), TapPlacement::headInsert, TapOptions::defaultTap,
        [](EventType, Event&) -> std::optional<Event> { return std::nullopt; },
        eventMaskBit(EventType::leftMouseDown));
    // On w1's title bar, where an unswallowed press would activate the editor and start a move.
    // With the press gone, the drag and the release have nothing to act on.
    desktop.press({400, 210});
    desktop.drag({300, 310});
    desktop.release();
    EXPECT_EQ(desktop.windowFrame(w1), Rect(200, 200, 600, 400));
    EXPECT_EQ(desktop.frontmost(), 502);
    EXPECT_EQ(seen.size(), 1u) << "only the press is in the mask";
}

TEST_F(TapRoutingTest, DisabledAndInvalidatedTapsSeeNothing) {
    const TapHandle a = add(QStringLiteral("a"), TapPlacement::headInsert, TapOptions::defaultTap);
    const TapHandle b = add(QStringLiteral("b"), TapPlacement::headInsert, TapOptions::defaultTap);
    // Disabling can be undone, as the release at the end shows for a; the invalidated tap reports
    // itself as not enabled and stays silent.
    platform.eventTaps.tapEnable(a, false);
    platform.eventTaps.tapInvalidate(b);
    desktop.press({5, 5});
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(platform.eventTaps.tapIsEnabled(b));
    platform.eventTaps.tapEnable(a, true);
    desktop.release();
    EXPECT_EQ(seen, std::vector<QString>{"a"});
}

TEST_F(TapRoutingTest, PostedEventsPassTheTapsAgainAfterTheCurrentOne) {
    add(QStringLiteral("poster"), TapPlacement::headInsert, TapOptions::defaultTap,
        [this](EventType type, Event& event) -> std::optional<Event> {
            // The mark in the user data tells the tap's own event from the original. Without it
            // the posted scroll would be swallowed and posted again each time it came round.
            if (type == EventType::scrollWheel &&
                event.integerValueField(EventField::eventSourceUserData) == 0) {
                Event own = Event::createScrollWheelEvent2(ScrollEventUnit::pixel, 5, 0);
                own.setIntegerValueField(EventField::eventSourceUserData, 1);
                // Scrolls go to the application under the pointer, so the new event needs the
                // position over w1 to reach 501.
                own.setLocation(platform.eventTaps.pointerLocation());
                platform.eventTaps.post(TapLocation::session, own);
                EXPECT_TRUE(desktop.receivedScrolls(501).empty()) << "not delivered inside the callback";
                return std::nullopt;
            }
            return event;
        });
    desktop.scroll({.dy = 1, .at = Point{400, 400}});
    // One call for the original and one for the posted scroll. Only the latter, with its delta of
    // 5, is delivered.
    EXPECT_EQ(seen.size(), 2u);
    ASSERT_EQ(desktop.posted().size(), 1u);
    const auto scrolls = desktop.receivedScrolls(501);
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].integerValueField(EventField::scrollWheelEventPointDeltaAxis1), 5);
}

TEST_F(TapRoutingTest, DisablingNotifiesEachEnabledTap) {
    std::vector<EventType> notices;
    add(QStringLiteral("t"), TapPlacement::headInsert, TapOptions::defaultTap,
        [&](EventType type, Event& event) -> std::optional<Event> {
            notices.push_back(type);
            // The notice comes as an ordinary callback call, and the event carries the same type
            // as the argument.
            EXPECT_EQ(event.type(), type);
            return event;
        });
    const TapHandle off = add(QStringLiteral("off"), TapPlacement::headInsert, TapOptions::defaultTap);
    platform.eventTaps.tapEnable(off, false);
    desktop.disableTaps(EventType::tapDisabledByUserInput);
    EXPECT_EQ(notices, std::vector<EventType>{EventType::tapDisabledByUserInput});
    EXPECT_EQ(seen, std::vector<QString>{"t"});
}

TEST_F(TapRoutingTest, HeldModifiersDuringInput) {
    std::vector<std::uint64_t> held;
    add(
        QStringLiteral("t"), TapPlacement::headInsert, TapOptions::defaultTap,
        [&](EventType, Event& event) -> std::optional<Event> {
            held.push_back(platform.eventTaps.flagsState());
            return event;
        },
        eventMaskBit(EventType::scrollWheel));
    // Shift is held throughout and Command belongs to the scroll alone: the tap sees both while
    // the event is handled, and afterwards only Shift is left.
    desktop.setHeldModifiers(EventFlags::shift);
    desktop.scroll({.dy = 1, .flags = EventFlags::command});
    EXPECT_EQ(held, std::vector<std::uint64_t>{EventFlags::shift | EventFlags::command});
    EXPECT_EQ(platform.eventTaps.flagsState(), EventFlags::shift);
}

TEST_F(TapRoutingTest, UntrustedProcessGetsNoTapUntilGranted) {
    desktop.setTrust(false);
    EXPECT_FALSE(platform.eventTaps.tapCreate(TapLocation::session, TapPlacement::headInsert,
                                              TapOptions::defaultTap, ~std::uint64_t{0},
                                              [](EventType, Event& e) { return std::optional(e); }));
    desktop.setTrust(true);
    add(QStringLiteral("later"), TapPlacement::headInsert, TapOptions::defaultTap);
    // A count of 1 shows that the refused attempt left no tap behind.
    EXPECT_EQ(desktop.tapCount(), 1);
}

} // namespace
