/*
 * Checks how DesktopChoice judges the session from environment variables alone. Each test first
 * fixes those variables through SessionEnvironment, then builds a DesktopChoice over a test host,
 * a virtual clock and simulated screens, and reads back its availability list or its log line. The
 * order matters: the variables have to be in place before the choice is constructed.
 */
#include "app/DesktopChoice.h"

#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestHost.h"
#include "tests/support/x11/TestDesktopEntries.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The session variables as a test sets them, put back afterwards.
class SessionEnvironment {
public:
    // Clears all four variables before setting the given ones, so that a variable a row leaves out
    // is really absent, even if the tester's own session has it. The map compares its keys by
    // address, not by text, which is enough for walking through it but not for looking up a name.
    explicit SessionEnvironment(const std::map<const char*, const char*>& values) {
        for (const char* name : {"XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "DISPLAY", "VELMORA_DESKTOP"})
            scope_.unset(name);
        for (const auto& [name, value] : values)
            scope_.set(name, value);
    }

private:
    ScopedEnvironment scope_;
};

struct SessionRow {
    const char* name;
    std::map<const char*, const char*> environment;
    UnavailableReason reason; // of every desktop feature; none when all work
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SessionRow; failures then print the row's name.
void PrintTo(const SessionRow& row, std::ostream* out) {
    *out << row.name;
}

class DesktopChoiceSession : public ::testing::TestWithParam<SessionRow> {};

// Wayland is told by the session even when Qt runs through XWayland (DISPLAY set): other programs'
// windows, input and pixels are out of reach, so nothing is opened on that X server.
TEST_P(DesktopChoiceSession, DecidesWhatCanWorkFromTheSession) {
    TestHost host;
    TestDesktopEntries entries;
    VirtualScheduler clock;
    sim::Desktop screens(clock);
    // Declared before the choice, so it is also destroyed after it and the variables hold for the
    // choice's whole life.
    const SessionEnvironment environment(GetParam().environment);
    DesktopChoice choice(host.services(), screens.platform(host.services()).screens, clock, entries);
    EXPECT_FALSE(choice.isX11());
    EXPECT_EQ(choice.wheelDevices(), nullptr);
    for (const FeatureAvailability& feature : choice.availability().features) {
        EXPECT_EQ(feature.available, GetParam().reason == UnavailableReason::none);
        EXPECT_EQ(feature.reason, GetParam().reason);
    }
}

// WAYLAND_DISPLAY outweighs a session type of "x11" and a set DISPLAY. The simulated desktop
// outweighs even a Wayland session: all features are available there, yet isX11() stays false.
INSTANTIATE_TEST_SUITE_P(
    Sessions, DesktopChoiceSession,
    ::testing::Values(
        SessionRow{
            "WaylandSessionType", {{"XDG_SESSION_TYPE", "wayland"}}, UnavailableReason::waylandSession},
        SessionRow{"XWaylandIsStillWayland",
                   {{"XDG_SESSION_TYPE", "x11"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":99"}},
                   UnavailableReason::waylandSession},
        SessionRow{"NoDisplayAtAll", {}, UnavailableReason::noX11Session},
        SessionRow{"SimulatedOnRequest",
                   {{"XDG_SESSION_TYPE", "wayland"}, {"VELMORA_DESKTOP", "simulated"}},
                   UnavailableReason::none}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DesktopChoice, TheLogLineNamesAWaylandSession) {
    TestHost host;
    TestDesktopEntries entries;
    VirtualScheduler clock;
    sim::Desktop screens(clock);
    const SessionEnvironment environment(
        std::map<const char*, const char*>{{"WAYLAND_DISPLAY", "wayland-1"}});
    DesktopChoice choice(host.services(), screens.platform(host.services()).screens, clock, entries);
    EXPECT_EQ(choice.logLine(),
              QStringLiteral("Рабочий стол: сеанс Wayland, окна других программ недоступны"));
}

} // namespace
