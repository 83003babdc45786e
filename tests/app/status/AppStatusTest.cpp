/*
 * Checks how AppStatus tracks two outside facts, accessibility trust and launch at login, by
 * running it against fakes under a virtual clock. A test changes a fact in the fixture, moves the
 * scheduler forward, and then looks at the getters and at QSignalSpy counts. AppStatus learns of
 * such changes by polling, so a new fact stays invisible until a tick, a refresh or a switch back
 * to polling. Requests go the other way: setLaunchAtLogin reaches the fake login item, and
 * openAccessibilitySettings reaches a callback. The failure suite reuses the fixture with
 * parameters, and one test swaps the callbacks for a simulated desktop.
 */
#include "app/status/AppStatus.h"
#include "platform/AX.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"
#include "tests/app/status/FakeLoginItem.h"
#include "tests/core/QStringPrinting.h"
#include "tests/support/TestHost.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

class AppStatusTest : public ::testing::Test {
protected:
    // The two lambdas capture the fixture, not copies of its fields, so a test can flip trusted
    // after construction and the next poll sees it. The status must therefore not outlive the
    // fixture; the tests hold it in a local, which is gone before the members are.
    std::unique_ptr<AppStatus> makeStatus() {
        return std::make_unique<AppStatus>(AppStatus::Sources{&scheduler, &loginItem,
                                                              [this] { return trusted; },
                                                              [this] { ++settingsOpened; }, &host.systemLog});
    }

    TestHost host;
    VirtualScheduler scheduler;
    FakeLoginItem loginItem;
    bool trusted = false;
    int settingsOpened = 0;
};

TEST_F(AppStatusTest, StartsFromTheCurrentFacts) {
    trusted = true;
    loginItem.current = LoginItem::Status::enabled;
    auto status = makeStatus();
    EXPECT_TRUE(status->trusted());
    EXPECT_TRUE(status->launchAtLogin());
}

// A new status is built for each value because construction reads the facts at once, so no tick is
// needed. An item that still requires approval counts as off.
TEST_F(AppStatusTest, OnlyEnabledCountsAsLaunchingAtLogin) {
    for (LoginItem::Status other : {LoginItem::Status::notRegistered, LoginItem::Status::requiresApproval,
                                    LoginItem::Status::notFound}) {
        loginItem.current = other;
        EXPECT_FALSE(makeStatus()->launchAtLogin()) << int(other);
    }
}

TEST_F(AppStatusTest, PollsEveryOneAndAHalfSeconds) {
    auto status = makeStatus();
    trusted = true;
    // 1.4 s falls just short of the 1.5 s interval, so the old value must still show; the further
    // 0.1 s completes it and the tick reads the new one.
    scheduler.advance(1.4);
    EXPECT_FALSE(status->trusted());
    scheduler.advance(0.1);
    EXPECT_TRUE(status->trusted());
}

TEST_F(AppStatusTest, PollingOffSchedulesNothingAndOnReadsAtOnce) {
    auto status = makeStatus();
    status->setPolling(false);
    EXPECT_FALSE(status->isPolling());
    // Zero pending tasks means the timer itself is gone, not merely ignored when it fires. Nothing
    // else in this test may schedule on the same scheduler, or the count would not be zero.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    trusted = true;
    scheduler.advance(6.0);
    EXPECT_FALSE(status->trusted());
    status->setPolling(true);
    // No time passes between setPolling(true) and this line, so switching on has to read the facts
    // itself rather than wait for the first tick.
    EXPECT_TRUE(status->trusted());
    trusted = false;
    scheduler.advance(AppStatus::refreshInterval);
    EXPECT_FALSE(status->trusted());
}

TEST_F(AppStatusTest, AssignsOnlyChangedValues) {
    auto status = makeStatus();
    QSignalSpy trustSpy(status.get(), &AppStatus::trustedChanged);
    QSignalSpy loginSpy(status.get(), &AppStatus::launchAtLoginChanged);

    status->refresh();
    // Six seconds hold four intervals of 1.5 s, so a signal sent per tick instead of per change
    // would show up as a count of four.
    scheduler.advance(6.0);
    EXPECT_EQ(trustSpy.count(), 0);
    EXPECT_EQ(loginSpy.count(), 0);

    trusted = true;
    scheduler.advance(6.0);
    // An assertion that ends the test is needed here, because the next line indexes the first
    // recorded signal. That signal's first argument is the new value.
    ASSERT_EQ(trustSpy.count(), 1);
    EXPECT_TRUE(trustSpy.at(0).at(0).toBool());
    EXPECT_EQ(loginSpy.count(), 0);

    loginItem.current = LoginItem::Status::enabled;
    scheduler.advance(1.5);
    EXPECT_EQ(trustSpy.count(), 1);
    EXPECT_EQ(loginSpy.count(), 1);
}

TEST_F(AppStatusTest, StopsPollingWhenDestroyed) {
    auto status = makeStatus();
    // The count is compared before and after destruction, so the test needs no fixed number of
    // tasks, only that the status takes its own away.
    const std::size_t withTimer = scheduler.pendingCount();
    status.reset();
    EXPECT_LT(scheduler.pendingCount(), withTimer);
    trusted = true;
    scheduler.advance(3.0); // must not touch the destroyed object
}

TEST_F(AppStatusTest, TurningOnRegistersTheLoginItem) {
    auto status = makeStatus();
    QSignalSpy loginSpy(status.get(), &AppStatus::launchAtLoginChanged);
    status->setLaunchAtLogin(true);
    EXPECT_EQ(loginItem.current, LoginItem::Status::enabled);
    EXPECT_TRUE(status->launchAtLogin());
    // Exactly one signal, with no time advanced: the setter updates the value itself and does not
    // leave it to the next poll.
    EXPECT_EQ(loginSpy.count(), 1);
    EXPECT_TRUE(host.systemLog.lines().isEmpty());

    status->setLaunchAtLogin(false);
    EXPECT_EQ(loginItem.current, LoginItem::Status::notRegistered);
    EXPECT_FALSE(status->launchAtLogin());
}

// One direction of change that the login item refuses. The before value has to be the opposite of
// turnOn, otherwise an unchanged status would prove nothing.
struct FailureCase {
    const char* name;
    LoginItem::Status before;
    bool turnOn;
};

// Names the row in CTest's listing instead of dumping its bytes.
void PrintTo(const FailureCase& row, std::ostream* out) {
    *out << row.name;
}

// WithParamInterface is added rather than TestWithParam because AppStatusTest already derives from
// ::testing::Test, and a second Test base would be ambiguous.
class AppStatusFailureTest : public AppStatusTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AppStatusFailureTest, LogsToTheSystemLogAndKeepsTheRealStatus) {
    loginItem.current = GetParam().before;
    auto status = makeStatus();
    const bool before = status->launchAtLogin();
    QSignalSpy loginSpy(status.get(), &AppStatus::launchAtLoginChanged);
    // With a failure set, the fake counts the call and returns the text but leaves current alone.
    // So one call shows there was no retry, and the unchanged getter with no signal shows the
    // requested value was never adopted, even briefly.
    loginItem.failure = QStringLiteral("Operation not permitted");

    status->setLaunchAtLogin(GetParam().turnOn);

    EXPECT_EQ(loginItem.calls, 1);
    EXPECT_EQ(host.systemLog.lines(),
              QStringList{QStringLiteral("Velmora: автозапуск — Operation not permitted")});
    EXPECT_EQ(status->launchAtLogin(), before);
    EXPECT_EQ(loginSpy.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, AppStatusFailureTest,
                         ::testing::Values(FailureCase{"register", LoginItem::Status::notRegistered, true},
                                           FailureCase{"unregister", LoginItem::Status::enabled, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AppStatusTest, ReadsBackAChangeMadeElsewhere) {
    auto status = makeStatus();
    QSignalSpy loginSpy(status.get(), &AppStatus::launchAtLoginChanged);
    // The status menu registers the item directly; the page follows at the next tick.
    loginItem.current = LoginItem::Status::enabled;
    scheduler.advance(1.5);
    EXPECT_TRUE(status->launchAtLogin());
    EXPECT_EQ(loginSpy.count(), 1);
}

TEST_F(AppStatusTest, ForwardsTheRequestToOpenTheSystemSettings) {
    auto status = makeStatus();
    status->openAccessibilitySettings();
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(AppStatusTest, SourcesOfTheAccessibilityLayerAskIt) {
    // The desktop shares the fixture's scheduler, so advancing it drives the status polling here
    // as well. Trust now comes from the desktop through AX, and the fixture's trusted flag plays
    // no part.
    sim::Desktop desktop(scheduler);
    desktop.setTrust(false);
    const Platform platform = desktop.platform(host.services());
    auto status = std::make_unique<AppStatus>(AppStatus::Sources::asking(
        AX{platform.accessibility, platform.workspace}, scheduler, loginItem, host.systemLog));
    EXPECT_FALSE(status->trusted());

    desktop.setTrust(true);
    scheduler.advance(AppStatus::refreshInterval);
    EXPECT_TRUE(status->trusted());

    status->openAccessibilitySettings();
    ASSERT_EQ(desktop.openedURLs().size(), 1u);
    EXPECT_EQ(
        desktop.openedURLs().front().toString(),
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"));
}

// Both callbacks are empty std::function objects, and calling one would throw
// std::bad_function_call. Construction reads trust, so the empty source has to be recognised there
// and taken as false.
TEST_F(AppStatusTest, WithoutATrustSourceTheProcessIsUntrusted) {
    auto status = std::make_unique<AppStatus>(AppStatus::Sources{&scheduler, &loginItem, {}, {}, nullptr});
    EXPECT_FALSE(status->trusted());
}

} // namespace

// The application object is created before the tests run and lives until they have all finished.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
