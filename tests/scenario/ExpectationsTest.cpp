/*
 * Checks the "expect" lines of the scenario language: the exact message when one fails, and the
 * cases that must hold. Each test appends lines to a shared basic scene and runs the text through
 * a Runner whose only module is a fake with a replaceable start hook. That hook writes three log
 * lines, or in the last test posts key events, so that the expectations have something to find.
 * Two tables hold the failing and the passing scripts, one script per row, and name the resulting
 * tests.
 */
#include "tests/scenario/RunnerFixture.h"

#include "core/Log.h"
#include "platform/EventTaps.h"

#include <ostream>
#include <string>

namespace {

using scenario::Runner;

// A module that writes three log lines when it starts, so the log expectations have lines to see.
class Expectations : public ::testing::Test {
protected:
    // The order of these lines matters: failure messages quote them in the order written, and the
    // tables count on two "Окна" lines and one "Док" line.
    Expectations() {
        probe.onStart = [](const Platform&) {
            Log::write(QStringLiteral("Окна: первая"));
            Log::write(QStringLiteral("Окна: вторая"));
            Log::write(QStringLiteral("Док: третья"));
        };
    }
    // The scene comes first, so the line numbers in messages count its lines too. The rows contain
    // Cyrillic text, which is why they are decoded as UTF-8. The name t.scn only serves as the
    // prefix of messages.
    scenario::RunResult run(const char* lines) const {
        return runner.runText(QStringLiteral("t.scn"), basicScene + QString::fromUtf8(lines));
    }

    ModuleProbe probe;
    // Built from probe, so probe has to be declared above it. The entry keeps looking at the
    // fixture's probe: a test may replace onStart after the runner exists and the next run uses
    // the new hook.
    Runner runner{{fakeEntry(QStringLiteral("snap"), probe)}};
};

// One script whose last line must fail. `message` leaves out the "t.scn:<line>: " prefix, which
// the test works out itself, so a change to the basic scene does not touch the table.
struct FailingRow {
    const char* name;
    const char* lines; // the last one fails
    const char* message;
};

// Printed by its name in test listings.
void PrintTo(const FailingRow& row, std::ostream* os) {
    *os << row.name;
}

class FailingExpectation : public Expectations, public ::testing::WithParamInterface<FailingRow> {};

// Compares the whole message, so any change to the wording of an expectation has to be made in the
// table as well.
TEST_P(FailingExpectation, SaysWhatWasExpectedAndWhatWasFound) {
    const auto result = run(GetParam().lines);
    EXPECT_FALSE(result.passed);
    // Each script line ends in a newline, so the number of newlines is the 1-based number of the
    // last line. A scene of 10 lines followed by two more gives 12. A row without its final
    // newline would come out one too low.
    const auto lastLine = (basicScene + QString::fromUtf8(GetParam().lines)).count(u'\n');
    EXPECT_EQ(result.message.toStdString(),
              QStringLiteral("t.scn:%1: ").arg(lastLine).toStdString() + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Runner, FailingExpectation,
    ::testing::Values(
        FailingRow{"frame", "expect frame w1 200 200 600 400.02\n",
                   "expected window w1 at 200 200 600 400.02, found 200 200 600 400"},
        FailingRow{"frameOfAClosedWindow", "click 214 214\nexpect frame w1 200 200 600 400\n",
                   "expected window w1 at 200 200 600 400, found it closed"},
        FailingRow{"undeclaredWindow", "expect minimized w9 false\n",
                   "expected a window \"w9\" declared in the scene, found none"},
        FailingRow{"minimized", "expect minimized w1 true\n",
                   "expected window w1 minimized, found it not minimized"},
        FailingRow{"fullScreen", "expect fullscreen w1 true\n",
                   "expected window w1 full screen, found it not full screen"},
        FailingRow{"exists", "expect window-exists w1 false\n", "expected window w1 not open, found it open"},
        FailingRow{"appHidden", "expect app 501 hidden\n",
                   "expected application 501 hidden, found it running, not hidden, active"},
        FailingRow{"appQuitRequested", "expect app 501 quit-requested\n",
                   "expected application 501 asked to quit, found it running, not hidden, active"},
        FailingRow{"dockIsDeclared", "expect app 88 active\n",
                   "expected application 88 active, found it running, not hidden, inactive"},
        FailingRow{"undeclaredApp", "expect app 600 terminated\n",
                   "expected an application 600 declared in the scene, found none"},
        FailingRow{"log", "expect log \"Окна: перв\"\n",
                   "expected the log line \"Окна: перв\", found 3 log lines (last: \"Окна: первая\", \"Окна: "
                   "вторая\", \"Док: третья\")"},
        FailingRow{
            "logContains", "expect log-contains \"Прокрутка\"\n",
            "expected some log lines containing \"Прокрутка\", found 0 among 3 log lines (last: \"Окна: "
            "первая\", \"Окна: вторая\", \"Док: третья\")"},
        FailingRow{
            "logContainsCount", "expect log-contains \"Окна\" count 1\n",
            "expected 1 log lines containing \"Окна\", found 2 among 3 log lines (last: \"Окна: первая\", "
            "\"Окна: вторая\", \"Док: третья\")"},
        FailingRow{"noLog", "expect no-log \"втор\"\n",
                   "expected no log line containing \"втор\", found \"Окна: вторая\""},
        FailingRow{"beeps", "expect beeps 1\n", "expected 1 beep, found 0"},
        FailingRow{"keys", "key 1 repeat 1\nexpect received 501 keys 1\n",
                   "expected application 501 to receive 1 key down, found 2"},
        FailingRow{"scroll", "scroll line 1 at 300 300\nexpect received 501 scroll 10 5\n",
                   "expected application 501 to receive a scroll of 10 5 pixels, found 10 0"},
        FailingRow{"scrollSteps", "scroll line 1 at 300 300\nexpect received 501 scroll-steps 10 10\n",
                   "expected application 501 to receive scroll steps 10 10, found 10"},
        FailingRow{"noScrollYet", "expect received 501 last-scroll 96=1\n",
                   "expected application 501 to have received a scroll event, found none"},
        FailingRow{"lastScrollField",
                   "scroll pixel 5 at 300 300\nexpect received 501 last-scroll 96=5 93=0.6\n",
                   "expected the last scroll event of 501 to have field 93 = 0.6, found 0.5"},
        FailingRow{"lastScrollFlags",
                   "scroll pixel 5 at 300 300\nexpect received 501 last-scroll flags=0x20000\n",
                   "expected the last scroll event of 501 to have flags 0x20000, found 0x0"},
        FailingRow{"posted", "expect posted 1\n", "expected 1 event posted, found 0"},
        FailingRow{"postedKey", "expect posted-key 3 flags 0x840000\n",
                   "expected some posted key downs 3 flags 0x840000, found 0 (posted key downs: none)"},
        FailingRow{"writes", "expect writes w1 AXPosition AXSize\n",
                   "expected writes to window w1: AXPosition AXSize, found none"},
        FailingRow{"setting", "expect setting dock.mode \"hide\"\n",
                   "expected setting dock.mode = \"hide\", found \"minimize\""},
        FailingRow{"settingArray",
                   "set autoquit.exclusions [\"a\"]\nexpect setting autoquit.exclusions [\"a\", \"b\"]\n",
                   "expected setting autoquit.exclusions = [\"a\",\"b\"], found [\"a\"]"},
        FailingRow{"settingAbsent", "expect setting no.such 1\n", "expected setting no.such = 1, found null"},
        FailingRow{"alert", "expect alert \"Ошибка\"\n", "expected an alert \"Ошибка\", found no alerts"}),
    [](const auto& row) { return std::string(row.param.name); });

// One script in which each line must hold; a row may group several related expectations.
struct PassingRow {
    const char* name;
    const char* lines;
};

// Printed by its name in test listings.
void PrintTo(const PassingRow& row, std::ostream* os) {
    *os << row.name;
}

class PassingExpectation : public Expectations, public ::testing::WithParamInterface<PassingRow> {};

TEST_P(PassingExpectation, Holds) {
    const auto result = run(GetParam().lines);
    // The message names the first line that failed, which tells the lines of a grouped row apart.
    EXPECT_TRUE(result.passed) << result.message.toStdString();
}

// These rows mark the edges of what is accepted. Frames may differ by 0.01 per value. A closed
// window counts as not minimized, whereas asking for its frame fails. "scroll-steps" with no
// numbers means that no step arrived, and "count 0" turns a search into a check for absence.
// Settings are compared as JSON values: 1 equals 1.0 and the order of object keys does not matter,
// but nested values must match. Setting null drops the stored value, so dock.mode reads "minimize"
// again, not "hide".
INSTANTIATE_TEST_SUITE_P(
    Runner, PassingExpectation,
    ::testing::Values(
        PassingRow{"frameWithinAHundredth", "expect frame w1 200.01 199.99 600.01 400\n"},
        PassingRow{"windowStates",
                   "expect minimized w1 false\nexpect fullscreen w1 false\nexpect window-exists w1 true\n"},
        PassingRow{"closedWindow",
                   "click 214 214\nexpect window-exists w1 false\nexpect minimized w1 false\n"},
        PassingRow{"appStates", "expect app 501 active\nexpect app 501 visible\nexpect app 501 running\n"
                                "expect app 88 inactive\nexpect app 88 running\n"},
        PassingRow{"logs", "expect log \"Окна: первая\"\nexpect log-contains \"Окна\" count 2\n"
                           "expect log-contains \"Док\"\nexpect log-contains \"Прокрутка\" count 0\n"
                           "expect no-log \"Прокрутка\"\n"},
        PassingRow{"nothingReceived", "expect received 501 keys 0\nexpect received 501 scroll 0 0\n"
                                      "expect received 501 scroll-steps\nexpect posted 0\nexpect beeps 0\n"
                                      "expect posted-key 3 flags 0x840000 count 0\n"},
        PassingRow{"settingsAsTheStoreKeepsThem",
                   "expect setting dock.mode \"minimize\"\nexpect setting scroll.speed 1\n"
                   "expect setting scroll.speed 1.0\nexpect setting autoquit.exclusions []\n"
                   "set scroll.speed 2\nexpect setting scroll.speed 2.0\n"
                   "set x {\"a\": [1, true, null], \"b\": \"c\"}\nexpect setting x {\"b\": \"c\", \"a\": "
                   "[1.0, true, null]}\n"},
        PassingRow{"setNullRemovesTheStoredValue",
                   "set dock.mode \"hide\"\nset dock.mode null\nexpect setting dock.mode \"minimize\"\n"}),
    [](const auto& row) { return std::string(row.param.name); });

// A module that posts the system's fill command (Control+Fn+F at the HID level) when it starts.
TEST_F(Expectations, PostedKeysAreCountedAndTheSystemTilingActsOnThem) {
    // Replaces the hook from the constructor, so these runs write no log lines. It runs at the
    // start of both scripts below, and each of them therefore sees its own two events.
    probe.onStart = [](const Platform& platform) {
        // Key down, then key up. "posted" counts both and gives 2, while "posted-key" looks at key
        // downs only and gives 1.
        for (const bool down : {true, false}) {
            Event key = Event::createKeyboardEvent(3, down);
            // Control is 0x40000 and Fn is 0x800000, together the 0x840000 that the script
            // expects.
            key.setFlags(EventFlags::control | EventFlags::secondaryFn);
            platform.eventTaps.post(TapLocation::hid, key);
        }
    };
    // The posted command must move w1 from its declared 200 200 600 400 to 0 25 1440 815.
    const auto tiled = run("press 1 1\nexpect posted 2\nexpect posted-key 3 flags 0x840000 count 1\n"
                           "expect posted-key 3 flags 0x840000\nexpect frame w1 0 25 1440 815\n");
    EXPECT_TRUE(tiled.passed) << tiled.message.toStdString();

    // The switch has to stand before the scene, and run() can only append after it, so the text is
    // put together here. The count of 2 shows that the keys were still posted: the frame stays put
    // because tiling is off, not because the command was missing.
    const auto untiled =
        runner.runText(QStringLiteral("t.scn"), QStringLiteral("system-tiling off\n") + basicScene +
                                                    QStringLiteral("expect frame w1 200 200 600 400\n"
                                                                   "expect posted 2\n"));
    EXPECT_TRUE(untiled.passed) << untiled.message.toStdString();
}

} // namespace
