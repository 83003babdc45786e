/*
 * Sends key and pointer input and checks both ends of an event tap: what the tap's handler saw and
 * what a focused client window received. The handler stores each event it is given in seen and
 * answers according to swallow, so a test sets these fields before it sends input. A grabbed key
 * is either swallowed or replayed to the client, and it is also replayed when the main thread does
 * not answer in time. The handler runs on the main thread, so events get time to arrive through
 * waitFor or settle before they are checked.
 */
#include "tests/platform/x11/X11Fixture.h"

#include <QThread>

#include <gmock/gmock.h>

namespace {

// The Super key stands for control here, so this is the flag pair of a held Super and Alt.
constexpr std::uint64_t superAlt = EventFlags::control | EventFlags::alternate;
// The code a tap reports for Keys::left; the client reports another number for the same key.
constexpr std::int64_t leftArrow = 123;

struct Seen {
    EventType type;
    Point location;
    std::uint64_t flags;
    std::int64_t code;
    std::int64_t repeat;
};

class X11TapsTest : public X11Fixture {
protected:
    // A tap that records what it sees and answers with `swallow`.
    TapHandle tap(TapOptions options, std::uint64_t mask) {
        auto handle = desktop().eventTaps().tapCreate(
            TapLocation::session, TapPlacement::headInsert, options, mask,
            [this](EventType type, Event& event) {
                // Records before the delay, so an event counts as seen even when the answer comes
                // too late.
                seen.push_back({type, event.location(), event.flags(),
                                event.integerValueField(EventField::keyboardEventKeycode),
                                event.integerValueField(EventField::keyboardEventAutorepeat)});
                if (answerDelayMs > 0)
                    QThread::msleep(static_cast<unsigned long>(answerDelayMs));
                // An empty answer swallows the event; returning the event passes it on.
                return swallow ? std::nullopt : std::optional<Event>(event);
            });
        // The fatal assertions of gtest need a void function, so a refusal is recorded here and
        // the test goes on with a default handle.
        EXPECT_TRUE(handle);
        return handle.value_or(TapHandle{});
    }

    std::vector<Seen> of(EventType type) const {
        std::vector<Seen> result;
        for (const Seen& s : seen) {
            if (s.type == type)
                result.push_back(s);
        }
        return result;
    }

    // A focused client window that reports the keys it gets.
    std::unique_ptr<TestClient> focusedClient() {
        auto client = std::make_unique<TestClient>(QStringList{QStringLiteral("normal:300x200+400+300")});
        EXPECT_TRUE(client->ready());
        activate(client->windows().front());
        return client;
    }

    // Waits out the full time, because the condition never holds. This suits checks that something
    // does not happen; where an event is expected, waitFor with a real condition ends sooner.
    void settle(double seconds = 0.15) {
        waitFor([] { return false; }, seconds);
    }

    // gtest builds a new fixture object for each test, so these fields start from their defaults
    // every time.
    std::vector<Seen> seen;
    bool swallow = true;
    int answerDelayMs = 0;
};

TEST_F(X11TapsTest, pointerTapsHearPressesDragsAndReleasesWithMotionOnlyWhileAButtonIsDown) {
    tap(TapOptions::listenOnly, eventMaskBit(EventType::leftMouseDown) |
                                    eventMaskBit(EventType::leftMouseUp) |
                                    eventMaskBit(EventType::leftMouseDragged));
    X11EventTaps& taps = desktop().eventTaps();
    ASSERT_TRUE(taps.hasPointerEvents());
    input().moveTo({200, 210});
    input().sync();
    settle();
    // The tap asks for drags, yet motion stays unselected until a button goes down, so a plain
    // move does not wake it.
    EXPECT_FALSE(taps.isMotionSelected());
    input().key(Keys::leftSuper, true);
    input().button(1, true);
    input().sync();
    ASSERT_TRUE(waitFor([&] { return !of(EventType::leftMouseDown).empty(); }));
    EXPECT_TRUE(taps.isMotionSelected());
    EXPECT_EQ(of(EventType::leftMouseDown).front().location, (Point{200, 210}));
    EXPECT_EQ(of(EventType::leftMouseDown).front().flags & EventFlags::control, EventFlags::control);
    // Ten small moves, from 210 to 300. Positions between two timer reads may be skipped, so the
    // wait below looks for the last location and not for a number of drags.
    for (int x = 210; x <= 300; x += 10) {
        input().moveTo({static_cast<double>(x), 250});
        input().sync();
        settle(0.01);
    }
    ASSERT_TRUE(waitFor([&] {
        const auto drags = of(EventType::leftMouseDragged);
        return !drags.empty() && drags.back().location == Point{300, 250};
    }));
    // A moving pointer is read on a timer; once it rests, motion events wake the taps again.
    EXPECT_TRUE(waitFor([&] { return !taps.isFollowingPointer() && taps.isMotionSelected(); }));
    input().moveTo({320, 260});
    input().sync();
    // back() is valid here because at least one drag was already seen above.
    ASSERT_TRUE(waitFor([&] { return of(EventType::leftMouseDragged).back().location == Point{320, 260}; }));
    input().button(1, false);
    input().key(Keys::leftSuper, false);
    input().sync();
    ASSERT_TRUE(waitFor([&] { return !of(EventType::leftMouseUp).empty(); }));
    EXPECT_EQ(of(EventType::leftMouseUp).front().location, (Point{320, 260}));
    EXPECT_FALSE(taps.isMotionSelected());
    // Counted once the button is up; the move that follows must not add to it.
    const std::size_t drags = of(EventType::leftMouseDragged).size();
    input().moveTo({500, 500});
    input().sync();
    settle();
    EXPECT_EQ(of(EventType::leftMouseDragged).size(), drags) << "no drags without a button";
}

// The refusal comes when the tap is created, so the handler, which would pass events on unchanged,
// is not needed to bring it about.
TEST_F(X11TapsTest, anActiveScrollTapIsRefusedBecauseScrollingCannotBeChangedHere) {
    EXPECT_FALSE(desktop().eventTaps().tapCreate(
        TapLocation::session, TapPlacement::headInsert, TapOptions::defaultTap,
        eventMaskBit(EventType::scrollWheel), [](EventType, Event& e) { return std::optional<Event>(e); }));
}

struct KeyRow {
    const char* name;
    std::vector<int> modifiers; // evdev codes held
    std::vector<int> locks;     // lock keys toggled on before and off after
    bool tapAnswersSwallow;
    bool tapSees;
    bool clientGets;
};

class KeyGrabs : public X11TapsTest, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(KeyGrabs, swallowOrReplayExactlyTheRegisteredCombination) {
    const KeyRow& row = GetParam();
    auto client = focusedClient();
    const TapHandle handle = tap(TapOptions::defaultTap, eventMaskBit(EventType::keyDown));
    // tapSetKeys returns the combinations it could not get, so an empty list means that the grab
    // succeeded.
    EXPECT_TRUE(desktop().eventTaps().tapSetKeys(handle, {{leftArrow, superAlt}}).empty());
    swallow = row.tapAnswersSwallow;
    // X key grabs match the exact modifier state, Caps Lock and Num Lock included, so a shortcut
    // has to be grabbed for those lock states as well. The second loop toggles the same locks
    // back.
    for (int lock : row.locks)
        input().chord({}, lock);
    input().chord(row.modifiers, Keys::left);
    for (int lock : row.locks)
        input().chord({}, lock);
    // A fixed wait, since rows in which the tap or the client gets nothing have no event to wait
    // for.
    settle(0.3);
    const auto keys = of(EventType::keyDown);
    if (row.tapSees) {
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys.front().code, leftArrow);
        // Compares these four modifiers only, so a flag for a lock key would not matter.
        EXPECT_EQ(keys.front().flags &
                      (EventFlags::control | EventFlags::alternate | EventFlags::shift | EventFlags::command),
                  superAlt);
        EXPECT_EQ(keys.front().repeat, 0);
    } else {
        EXPECT_TRUE(keys.empty());
    }
    // X keycodes are evdev codes plus 8. The space after the number ends it, so a search for key
    // 11 would not also find key 113.
    const QStringList got = client->keys().filter(QStringLiteral("key %1 ").arg(Keys::left + 8));
    EXPECT_EQ(got.size(), row.clientGets ? 1 : 0) << client->keys().join(u',').toStdString();
}

std::string keyName(const ::testing::TestParamInfo<KeyRow>& info) {
    return info.param.name;
}

// The last three rows press other combinations with swallow set. The tap must not see them and the
// client must get them, which shows that the grab takes no more than was registered.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyGrabs,
    ::testing::Values(
        KeyRow{"swallowed", {Keys::leftSuper, Keys::leftAlt}, {}, true, true, false},
        KeyRow{"passedOnIsReplayed", {Keys::leftSuper, Keys::leftAlt}, {}, false, true, true},
        KeyRow{"withCapsLock", {Keys::leftSuper, Keys::leftAlt}, {58}, true, true, false},
        KeyRow{"withNumLock", {Keys::leftSuper, Keys::leftAlt}, {69}, true, true, false},
        KeyRow{"withBothLocks", {Keys::leftSuper, Keys::leftAlt}, {58, 69}, true, true, false},
        KeyRow{"extraShiftIsNotTheShortcut",
               {Keys::leftSuper, Keys::leftAlt, Keys::leftShift},
               {},
               true,
               false,
               true},
        KeyRow{"ctrlAltIsNotControlOption", {Keys::leftCtrl, Keys::leftAlt}, {}, true, false, true},
        KeyRow{"plainArrow", {}, {}, true, false, true}),
    keyName);

TEST_F(X11TapsTest, aCombinationTheWindowManagerHoldsIsReportedTakenAndTheOthersStillWork) {
    auto client = focusedClient();
    const TapHandle handle = tap(TapOptions::defaultTap, eventMaskBit(EventType::keyDown));
    // Openbox binds Super+Shift+3 in the tests' configuration; ⌃ is Super, so ⌃⇧3 (code 20) is taken.
    const KeyCombo taken{20, EventFlags::control | EventFlags::shift};
    // Shares its modifiers with the taken combination and differs only in the key, which is
    // Keys::two on the input side.
    const KeyCombo free{19, EventFlags::control | EventFlags::shift};
    EXPECT_THAT(desktop().eventTaps().tapSetKeys(handle, {taken, free}), ::testing::ElementsAre(taken));
    input().chord({Keys::leftSuper, Keys::leftShift}, Keys::two);
    settle(0.3);
    // One refused combination must not undo the rest of the list.
    ASSERT_EQ(of(EventType::keyDown).size(), 1u);
    EXPECT_EQ(of(EventType::keyDown).front().code, 19);
    EXPECT_TRUE(client->keys().filter(QStringLiteral("key %1 ").arg(Keys::two + 8)).isEmpty());
}

TEST_F(X11TapsTest, changedRegistrationsReleaseWhatIsNoLongerWanted) {
    auto client = focusedClient();
    const TapHandle handle = tap(TapOptions::defaultTap, eventMaskBit(EventType::keyDown));
    desktop().eventTaps().tapSetKeys(handle, {{leftArrow, superAlt}});
    // A new list replaces the old one, so an empty list gives up the grab.
    desktop().eventTaps().tapSetKeys(handle, {});
    input().chord({Keys::leftSuper, Keys::leftAlt}, Keys::left);
    settle(0.3);
    EXPECT_TRUE(of(EventType::keyDown).empty());
    EXPECT_EQ(client->keys().filter(QStringLiteral("key %1 ").arg(Keys::left + 8)).size(), 1);
    // Invalidating a tap releases its keys as well.
    desktop().eventTaps().tapSetKeys(handle, {{leftArrow, superAlt}});
    desktop().eventTaps().tapInvalidate(handle);
    input().chord({Keys::leftSuper, Keys::leftAlt}, Keys::left);
    settle(0.3);
    // The client's key log keeps the press from before, so this second one makes the count 2.
    EXPECT_EQ(client->keys().filter(QStringLiteral("key %1 ").arg(Keys::left + 8)).size(), 2);
}

TEST_F(X11TapsTest, heldShortcutsRepeatAsAutoRepeatsThatAreSwallowedToo) {
    auto client = focusedClient();
    const TapHandle handle = tap(TapOptions::defaultTap, eventMaskBit(EventType::keyDown));
    desktop().eventTaps().tapSetKeys(handle, {{leftArrow, superAlt}});
    input().key(Keys::leftSuper, true);
    input().key(Keys::leftAlt, true);
    input().key(Keys::left, true);
    input().sync();
    // The server starts repeating after its delay (660 ms by default).
    settle(1.0);
    input().key(Keys::left, false);
    input().key(Keys::leftAlt, false);
    input().key(Keys::leftSuper, false);
    input().sync();
    settle(0.2);
    const auto keys = of(EventType::keyDown);
    // With a delay of 660 ms the hold of one second leaves about 340 ms for repeats, so at least
    // one follows the first press. The exact number depends on the repeat rate, hence the lower
    // bound.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys.front().repeat, 0);
    EXPECT_EQ(keys.back().repeat, 1);
    EXPECT_TRUE(client->keys().filter(QStringLiteral("key %1 ").arg(Keys::left + 8)).isEmpty());
}

TEST_F(X11TapsTest, aTapThatDoesNotAnswerInTimeIsReplayedAndDisabledByTimeout) {
    auto client = focusedClient();
    ASSERT_TRUE(desktop().eventTaps().hasWatchdog());
    // The mask names keyDown only, but the handler must still be told of tapDisabledByTimeout.
    const TapHandle handle = tap(TapOptions::defaultTap, eventMaskBit(EventType::keyDown));
    desktop().eventTaps().tapSetKeys(handle, {{leftArrow, superAlt}});
    // Has to be longer than the time the tap is given to answer. The handler sleeps for the
    // timeout notice as well, since that arrives through the same callback.
    answerDelayMs = 400;
    input().chord({Keys::leftSuper, Keys::leftAlt}, Keys::left);
    ASSERT_TRUE(waitFor([&] { return !of(EventType::keyDown).empty(); }));
    // The tap held the main thread for 400 ms, but the client had its key long before that ended.
    settle(0.1);
    // swallow is still true, but that answer comes too late to hold back a key that was already
    // replayed.
    EXPECT_EQ(client->keys().filter(QStringLiteral("key %1 ").arg(Keys::left + 8)).size(), 1);
    EXPECT_EQ(of(EventType::tapDisabledByTimeout).size(), 1u);
    EXPECT_FALSE(desktop().eventTaps().tapIsEnabled(handle));
}

TEST_F(X11TapsTest, aMainThreadThatReadsNothingDoesNotFreezeTheKeyboard) {
    auto client = focusedClient();
    const TapHandle handle = tap(TapOptions::defaultTap, eventMaskBit(EventType::keyDown));
    desktop().eventTaps().tapSetKeys(handle, {{leftArrow, superAlt}});
    input().chord({Keys::leftSuper, Keys::leftAlt}, Keys::left);
    // Busy for 300 ms without looking at any event.
    QThread::msleep(300);
    // The main thread read no event during the sleep, so the replay does not depend on an answer
    // from the tap.
    EXPECT_TRUE(waitFor(
        [&] { return client->keys().filter(QStringLiteral("key %1 ").arg(Keys::left + 8)).size() == 1; }));
    settle(0.1);
    // When the main thread comes round the key is history: the tap hears of the timeout instead.
    EXPECT_TRUE(of(EventType::keyDown).empty());
    // The notice comes exactly once, for the single key that timed out.
    EXPECT_EQ(of(EventType::tapDisabledByTimeout).size(), 1u);
}

TEST_F(X11TapsTest, postingKeysIsRefusedAndTheStateIsRead) {
    auto client = focusedClient();
    X11EventTaps& taps = desktop().eventTaps();
    // The call gives no result to check, so the refusal shows only in what the focused client does
    // not receive.
    taps.post(TapLocation::hid, Event::createKeyboardEvent(3, true));
    settle();
    EXPECT_TRUE(client->keys().isEmpty());
    input().moveTo({321, 123});
    input().key(Keys::leftSuper, true);
    input().key(Keys::leftShift, true);
    input().sync();
    // This test creates no tap, so the position and the flags must be readable without one. The
    // held Super key reads as control, as it does in events.
    EXPECT_EQ(taps.pointerLocation(), (Point{321, 123}));
    EXPECT_EQ(taps.flagsState() &
                  (EventFlags::control | EventFlags::shift | EventFlags::command | EventFlags::alternate),
              EventFlags::control | EventFlags::shift);
    // Releases the modifiers so that they are not left held when the test ends.
    input().key(Keys::leftShift, false);
    input().key(Keys::leftSuper, false);
    input().sync();
}

} // namespace
