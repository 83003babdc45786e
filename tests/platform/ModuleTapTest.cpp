/*
 * Runs ModuleTap against a simulated desktop, from start through events, disabling and
 * destruction. The fixture's handler notes the event types it receives and its log callback
 * collects the lines, so a test acts on the desktop and then reads those two vectors. A module has
 * to be started before it sees events. The last test puts a wrapper around the event taps to watch
 * which keys are claimed and which are refused.
 */
#include "platform/ModuleTap.h"

#include "platform/UserDefaults.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

namespace {

// A module as the tapping modules are built: a description, a handler and the log.
class ModuleTapTest : public ::testing::Test {
protected:
    ModuleTapTest() { desktop.addScreen({Rect(0, 0, 1440, 900), Rect(0, 60, 1440, 815), 1, 0}); }

    // Tests copy this description and change single fields. The mask covers both button down and
    // button up, so one click reaches the handler as two events.
    TapDescription dockLike() const {
        TapDescription description;
        description.placement = TapPlacement::headInsert;
        description.options = TapOptions::defaultTap;
        description.eventsOfInterest =
            eventMaskBit(EventType::leftMouseDown) | eventMaskBit(EventType::leftMouseUp);
        description.systemWideElement = true;
        description.startLine = [] { return QStringLiteral("Док: перехват кликов запущен"); };
        description.failureLine = QStringLiteral("Док: НЕ удалось создать перехват кликов (нет доступа?)");
        description.disabledLine = TapDescription::disabledLineWithType(QStringLiteral("Док: "));
        return description;
    }

    // Both callbacks capture the fixture and write to its vectors, so the returned module must not
    // outlive the test. The handler returns the event it was given, which lets it pass on
    // unchanged.
    std::unique_ptr<ModuleTap> make(TapDescription description) {
        return std::make_unique<ModuleTap>(
            platform, std::move(description),
            [this](EventType type, Event& event) -> std::optional<Event> {
                handled.push_back(type);
                return event;
            },
            [this](const QString& line) { log.push_back(line); });
    }

    // The order of these members matters: the desktop is built on the clock, and the platform on
    // the desktop and the host's services. Members are built from top to bottom and destroyed in
    // reverse, so nothing is used before it exists.
    TestHost host;
    VirtualScheduler clock;
    sim::Desktop desktop{clock};
    Platform platform = desktop.platform(host.services());
    std::vector<QString> log;
    std::vector<EventType> handled;
};

// A second start() still returns true but adds neither a tap nor a log line, so callers may repeat
// it freely.
TEST_F(ModuleTapTest, StartInstallsOnceAndLogsTheStartLine) {
    auto tap = make(dockLike());
    EXPECT_FALSE(tap->isActive());
    EXPECT_TRUE(tap->start());
    EXPECT_TRUE(tap->start());
    EXPECT_EQ(desktop.tapCount(), 1);
    EXPECT_EQ(log, std::vector<QString>{QStringLiteral("Док: перехват кликов запущен")});
    ASSERT_TRUE(tap->tap().has_value());
    EXPECT_TRUE(platform.eventTaps.tapIsEnabled(*tap->tap()));

    desktop.click({5, 5});
    EXPECT_EQ(handled, (std::vector<EventType>{EventType::leftMouseDown, EventType::leftMouseUp}));
}

// The element exists as soon as the module is constructed, but its timeout is set only by start().
// A description without systemWideElement yields a null element.
TEST_F(ModuleTapTest, SystemWideElementGetsTheShortTimeoutAtStart) {
    auto tap = make(dockLike());
    ASSERT_FALSE(tap->systemWide().isNull());
    EXPECT_EQ(desktop.messagingTimeout(tap->systemWide()), 0.0f) << "constructing has no effect";
    tap->start();
    EXPECT_FLOAT_EQ(desktop.messagingTimeout(tap->systemWide()), 0.1f);

    TapDescription scrollLike = dockLike();
    scrollLike.systemWideElement = false;
    EXPECT_TRUE(make(scrollLike)->systemWide().isNull());
}

// Trust is withdrawn before start(), so the desktop refuses the tap. Granting it again later does
// not bring the module to life by itself: the click goes unseen until somebody calls start()
// again.
TEST_F(ModuleTapTest, RefusedTapLogsTheFailureLineAndStaysInactive) {
    desktop.setTrust(false);
    auto tap = make(dockLike());
    EXPECT_FALSE(tap->start());
    EXPECT_FALSE(tap->isActive());
    EXPECT_EQ(log,
              std::vector<QString>{QStringLiteral("Док: НЕ удалось создать перехват кликов (нет доступа?)")});
    EXPECT_EQ(desktop.tapCount(), 0);

    desktop.setTrust(true);
    desktop.click({5, 5});
    EXPECT_TRUE(handled.empty()) << "an inactive module sees nothing";
}

// disabledLineWithType puts the number of the event type into the line, 4294967294 for the timeout
// and 4294967295 for user input, while disabledLineFixed uses its text as it is. With no function
// at all nothing is logged, yet the tap has to be enabled again all the same.
TEST_F(ModuleTapTest, DisabledTapIsReEnabledWithTheModulesLine) {
    struct Row {
        const char* name;
        std::function<std::optional<QString>(EventType)> line;
        EventType reason;
        std::vector<QString> expected;
    };
    const Row rows[] = {
        {"dock, timeout",
         TapDescription::disabledLineWithType(QStringLiteral("Док: ")),
         EventType::tapDisabledByTimeout,
         {QStringLiteral("Док: система отключила перехват (4294967294), включаю снова")}},
        {"scrolling, user input",
         TapDescription::disabledLineWithType(QStringLiteral("Прокрутка: ")),
         EventType::tapDisabledByUserInput,
         {QStringLiteral("Прокрутка: система отключила перехват (4294967295), включаю снова")}},
        {"snapping",
         TapDescription::disabledLineFixed(QStringLiteral("Окна: система отключила перехват, включаю снова")),
         EventType::tapDisabledByTimeout,
         {QStringLiteral("Окна: система отключила перехват, включаю снова")}},
        {"auto-quit logs nothing", nullptr, EventType::tapDisabledByTimeout, {}},
    };
    for (const Row& row : rows) {
        TapDescription description = dockLike();
        description.disabledLine = row.line;
        auto tap = make(description);
        tap->start();
        // start() has just logged its own line; without clearing, that line would be compared with
        // the expected notice. The tap dies at the end of each pass, so the next row begins with a
        // single new one.
        log.clear();
        handled.clear();

        desktop.disableTaps(row.reason);
        EXPECT_EQ(log, row.expected) << row.name;
        EXPECT_TRUE(platform.eventTaps.tapIsEnabled(*tap->tap())) << row.name;
        EXPECT_TRUE(handled.empty()) << row.name << ": the handler never sees the notice";
        desktop.click({5, 5});
        EXPECT_EQ(handled.size(), 2u) << row.name << ": events flow again";
    }
}

// The tail tap is started first on purpose. If taps were simply served in the order they started,
// the result would be "tail", "head", so the expected order can come only from the placement.
TEST_F(ModuleTapTest, ListenOnlyTailTapIsPlacedAfterActiveOnes) {
    TapDescription listener = dockLike();
    listener.placement = TapPlacement::tailAppend;
    listener.options = TapOptions::listenOnly;
    listener.systemWideElement = false;
    std::vector<QString> order;
    ModuleTap tail(platform, listener,
                   [&](EventType, Event& event) -> std::optional<Event> {
                       order.push_back(QStringLiteral("tail"));
                       return event;
                   },
                   {});
    ModuleTap head(platform, dockLike(),
                   [&](EventType, Event& event) -> std::optional<Event> {
                       order.push_back(QStringLiteral("head"));
                       return event;
                   },
                   {});
    tail.start();
    head.start();
    // A press without a release gives one matching event, so each handler adds its word once.
    desktop.press({5, 5});
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("head"), QStringLiteral("tail")}));
}

// Destroying the module has to remove its tap from the desktop; otherwise the click would call a
// handler whose owner is gone.
TEST_F(ModuleTapTest, DestroyedModuleIsNeverCalledBack) {
    auto tap = make(dockLike());
    tap->start();
    tap.reset();
    EXPECT_EQ(desktop.tapCount(), 0);
    desktop.click({5, 5});
    EXPECT_TRUE(handled.empty());
}

} // namespace

// Event taps that must claim keys in advance, as X11's do, with some keys held by another program.
class ClaimingTaps final : public EventTaps {
public:
    // Keeps only a reference, so the wrapped taps must outlive this object. Apart from tapSetKeys,
    // the calls are passed straight through.
    explicit ClaimingTaps(EventTaps& inner) : inner_(inner) {}
    std::optional<TapHandle> tapCreate(TapLocation l, TapPlacement p, TapOptions o, std::uint64_t m,
                                       TapCallback c) override {
        return inner_.tapCreate(l, p, o, m, std::move(c));
    }
    void tapEnable(TapHandle t, bool e) override { inner_.tapEnable(t, e); }
    bool tapIsEnabled(TapHandle t) const override { return inner_.tapIsEnabled(t); }
    void tapInvalidate(TapHandle t) override { inner_.tapInvalidate(t); }
    // Notes each request, even an empty one, and answers with the requested keys found in
    // heldElsewhere, in the order they were asked for. The wrapped taps are not told about the
    // claim.
    std::vector<KeyCombo> tapSetKeys(TapHandle, const std::vector<KeyCombo>& keys) override {
        claimed.push_back(keys);
        std::vector<KeyCombo> taken;
        for (const KeyCombo& key : keys) {
            if (std::find(heldElsewhere.begin(), heldElsewhere.end(), key) != heldElsewhere.end())
                taken.push_back(key);
        }
        return taken;
    }
    void post(TapLocation l, const Event& e) override { inner_.post(l, e); }
    std::uint64_t flagsState() const override { return inner_.flagsState(); }
    Point pointerLocation() const override { return inner_.pointerLocation(); }

    // One entry for each call of tapSetKeys, so size() counts the claims and back() is the latest.
    std::vector<std::vector<KeyCombo>> claimed;
    std::vector<KeyCombo> heldElsewhere;

private:
    EventTaps& inner_;
};

TEST_F(ModuleTapTest, KeysAreClaimedAtStartAndAfterEverySettingsChangeAndTakenOnesAreLoggedOnce) {
    ClaimingTaps claiming(platform.eventTaps);
    // Binds to the host part of the existing platform, which then fills the base of the new one
    // below.
    const HostServices& hostSide = platform;
    // A platform has no defaults, so each service is named again in the order of its members. The
    // one difference is claiming, which stands where the event taps go.
    Platform withClaims{hostSide,
                        platform.accessibility,
                        claiming,
                        platform.workspace,
                        platform.application,
                        platform.screens,
                        platform.sounds,
                        platform.screenCapture,
                        platform.windowList,
                        platform.displayCapture,
                        platform.pasteboard,
                        platform.scheduler,
                        platform.statusBar,
                        platform.hostStatistics,
                        platform.availability};
    const KeyCombo left{123, EventFlags::control | EventFlags::alternate};
    const KeyCombo right{124, EventFlags::control | EventFlags::alternate};
    // The description's swallowedKeys function captures this list by reference and is asked again
    // at each claim, so clearing the list later acts like switching the feature off.
    std::vector<KeyCombo> wanted{left, right};
    claiming.heldElsewhere = {right};
    TapDescription description = dockLike();
    description.eventsOfInterest = eventMaskBit(EventType::keyDown);
    description.swallowedKeys = [&wanted] { return wanted; };
    description.takenLine = [](const KeyCombo& key) { return QStringLiteral("taken %1").arg(key.code); };
    // Declared after claiming, withClaims and wanted, and therefore destroyed before them, since
    // it goes on using all three while it lives.
    ModuleTap tap(
        withClaims, std::move(description),
        [](EventType, Event& event) { return std::optional<Event>(event); },
        [this](const QString& line) { log.push_back(line); });
    int changes = 0;
    QObject::connect(&tap.takenKeys(), &TakenKeys::changed, [&changes] { ++changes; });

    // The first claim asks for both keys. Only 124 is held elsewhere, so the taken list becomes
    // {right}, one line is logged and changed fires once.
    ASSERT_TRUE(tap.start());
    ASSERT_EQ(claiming.claimed.size(), 1u);
    EXPECT_EQ(claiming.claimed.back(), wanted);
    EXPECT_EQ(tap.takenKeys().list(), std::vector<KeyCombo>{right});
    EXPECT_EQ(std::count(log.begin(), log.end(), QStringLiteral("taken 124")), 1);
    EXPECT_EQ(changes, 1);

    // A settings change claims again (the other program may have let go); still taken, logged once.
    platform.settings.setValue(QStringLiteral("test.anything"), true);
    // The second claim gives the same taken list as the first, which is why neither the log nor
    // the number of changes may grow.
    EXPECT_EQ(claiming.claimed.size(), 2u);
    EXPECT_EQ(std::count(log.begin(), log.end(), QStringLiteral("taken 124")), 1);

    // Switched off: nothing is claimed, nothing is taken.
    wanted.clear();
    // This third claim carries an empty list, which tells the taps to let go of the keys claimed
    // before. The taken list goes from one key to none, so changed fires a second time.
    platform.settings.setValue(QStringLiteral("test.anything"), false);
    EXPECT_EQ(claiming.claimed.back(), std::vector<KeyCombo>{});
    EXPECT_TRUE(tap.takenKeys().list().empty());
    EXPECT_EQ(changes, 2);
    // With nothing wanted and nothing taken a further change claims nothing new.
    platform.settings.setValue(QStringLiteral("test.anything"), true);
    // Still three: with the last claim already empty, a fourth would say nothing new.
    EXPECT_EQ(claiming.claimed.size(), 3u);
    // Takes the key out again, so that the test leaves no value of its own in the settings.
    platform.settings.removeValue(QStringLiteral("test.anything"));
}
