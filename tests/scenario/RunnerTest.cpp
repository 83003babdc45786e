/*
 * Checks the scenario runner from its input text to its result message: the tests hand scenario
 * lines to a Runner, from a data file or a string, and compare the outcome, where a failed line is
 * reported as file name, line number and reason. The module tests register fakes that share one
 * probe, so its call list shows when modules start and which of them gets a line. Further tests
 * cover the command line's exit status and streams, the real registry's order, and the refusal of
 * lines whose module is not registered. Expected line numbers depend on the scenario text, so the
 * two must change together.
 */
#include "tests/scenario/RunnerFixture.h"

#include "core/Log.h"
#include "platform/UserDefaults.h"
#include "scenario/Parser.h"
#include "scenario/World.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <ostream>
#include <string>
#include <vector>

namespace {

using scenario::Runner;

// Empty parts are skipped, so the newline that ends the last line does not count as a line of its
// own.
QStringList lines(const QString& text) {
    return text.split(u'\n', Qt::SkipEmptyParts);
}

// The 12 and both frames come from the data file: adding a line above the expectation there breaks
// this test and the command-line test that expects the same message.
TEST(Runner, AFailedExpectationStopsTheFileWithItsFileAndLine) {
    const QString path = dataFile("failing-expectation.scn");
    const auto result = Runner().runFile(path);
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.message,
              path + QStringLiteral(":12: expected window w1 at 200 200 600 400, found 300 300 600 400"));
}

TEST(Runner, AMalformedLineStopsTheFileBeforeAnythingRuns) {
    const QString path = dataFile("malformed.scn");
    const auto result = Runner().runFile(path);
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.message,
              path + QStringLiteral(":6: expected a step count of 1 or more, found \"many\""));
}

// The counts in the summary are those of the data file, and the 0.25 s is time on the scenario's
// own clock, not time the test takes.
TEST(Runner, APassingFileGivesAOneLineSummary) {
    const QString path = dataFile("passing.scn");
    const auto result = Runner().runFile(path);
    EXPECT_TRUE(result.passed) << result.message.toStdString();
    EXPECT_EQ(result.message,
              path + QStringLiteral(": passed (8 lines, 1 expectation, 0.25 s of virtual time)"));
}

// A window opened among the input lines is checked and declared as the scene's own are.
TEST(Runner, OpenWindowDeclaresTheWindowForLaterExpectations) {
    const QString scene = QStringLiteral("app 501 com.example.editor \"Editor\"\n"
                                         "window w1 app 501 frame 10 10 300 200\n");
    // The registry is empty, so these lines have to work without a module behind them.
    const Runner runner(std::vector<scenario::ModuleEntry>{});
    const auto opened = runner.runText(QStringLiteral("f.scn"),
                                       scene + QStringLiteral("expect window-exists w1 true\n"
                                                              "open-window w2 app 501 frame 50 60 300 200\n"
                                                              "expect frame w2 50 60 300 200\n"));
    EXPECT_TRUE(opened.passed) << opened.message.toStdString();

    // The control case: the same expectation without the open-window line fails, which ties the
    // pass above to the declaration.
    const auto undeclared = runner.runText(QStringLiteral("f.scn"),
                                           scene + QStringLiteral("wait 0\nexpect frame w2 50 60 300 200\n"));
    EXPECT_FALSE(undeclared.passed);

    const auto takenId = runner.runText(QStringLiteral("f.scn"),
                                        scene + QStringLiteral("open-window w1 app 501 frame 1 1 9 9\n"));
    EXPECT_EQ(takenId.message, QStringLiteral("f.scn:3: expected a new window id, found \"w1\" again"));

    const auto noApp = runner.runText(QStringLiteral("f.scn"),
                                      scene + QStringLiteral("open-window w2 app 9 frame 1 1 9 9\n"));
    EXPECT_EQ(noApp.message,
              QStringLiteral("f.scn:3: expected an application 9 declared before window w2, found none"));
}

// Only the start of the message is compared, so the wording after "expected a readable" can change
// without breaking this test.
TEST(Runner, AMissingFileFails) {
    const auto result = Runner().runFile(dataFile("no-such-file.scn"));
    EXPECT_FALSE(result.passed);
    EXPECT_TRUE(
        result.message.startsWith(dataFile("no-such-file.scn") + QStringLiteral(": expected a readable")));
}

struct CommandLine {
    int status = 0;
    QString out;
    QString err;
};

// Runs the command line inside the test process. Both streams write into the strings of the
// result, so summaries and errors can be checked apart.
CommandLine runCommandLine(const QStringList& files) {
    CommandLine result;
    QTextStream out(&result.out), err(&result.err);
    result.status = scenario::runCommandLine(files, out, err);
    return result;
}

// The same file is named twice and must give two summaries: repeated arguments are not merged.
TEST(Runner, TheCommandLineExitsZeroWithASummaryPerFile) {
    const auto run = runCommandLine({dataFile("passing.scn"), dataFile("passing.scn")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(lines(run.out).size(), 2);
    EXPECT_TRUE(run.err.isEmpty());
}

TEST(Runner, TheCommandLineExitsNonZeroAtTheFirstFailedFile) {
    const auto run = runCommandLine(
        {dataFile("passing.scn"), dataFile("failing-expectation.scn"), dataFile("passing.scn")});
    // Summaries go to out and the failure to err, so the failed file adds nothing to out. A
    // passing file stands on each side of it, and just one summary may appear.
    EXPECT_EQ(run.status, 1);
    // The file after the failing one never ran.
    EXPECT_EQ(lines(run.out), QStringList{Runner().runFile(dataFile("passing.scn")).message});
    EXPECT_EQ(lines(run.err),
              QStringList{dataFile("failing-expectation.scn") +
                          QStringLiteral(":12: expected window w1 at 200 200 600 400, found 300 "
                                         "300 600 400")});
}

// Status 1 stands for a file that failed and 2 for a call with no files, which prints the usage
// text to err.
TEST(Runner, TheCommandLineFailsAMalformedFileAndNeedsAFile) {
    EXPECT_EQ(runCommandLine({dataFile("malformed.scn")}).status, 1);
    const auto usage = runCommandLine({});
    EXPECT_EQ(usage.status, 2);
    EXPECT_TRUE(usage.err.startsWith(QStringLiteral("usage: velmora-scenario")));
}

// Links the scene makes stay inside the scenario's file tree, so nothing a scenario writes lands
// outside it (the tree is <temp>/velmora-scenario-XXXXXX/tree-N, home /Users/me).
TEST(Runner, TheFileTreeNeverReachesOutsideItself) {
    QTemporaryDir outside;
    // Steps needed to climb from the link's folder to the file system root. Desktop lies five
    // folders below the temporary folder: velmora-scenario-XXXXXX, tree-N, Users, me and Desktop.
    // With /tmp as the temporary folder that gives 1 + 5 = 6.
    const int depth = int(QDir::cleanPath(QDir::tempPath()).split(u'/', Qt::SkipEmptyParts).size()) + 5;
    // mid(1) drops the leading slash of the outside path, so it follows the last "../" and the
    // link stays relative.
    const QString toOutside = QStringLiteral("../").repeated(depth) + outside.path().mid(1);
    struct Row {
        const char* name;
        QString link;
        bool passes;
    };
    // Counted from ~/Desktop, four steps up pass me, Users and tree-N and end one folder above the
    // tree's root. "../Documents" ends in ~/Documents, which the scenario's first line has filled
    // with a file.
    const Row rows[] = {
        {"relative link out of the tree", toOutside, false},
        {"relative link to the tree's own root and above", QStringLiteral("../../../.."), false},
        {"relative link inside the tree", QStringLiteral("../Documents"), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto result =
            Runner().runText(QStringLiteral("t.scn"), QStringLiteral("file ~/Documents/keep size 1\n"
                                                                     "file ~/Desktop/away link \"%1\"\n"
                                                                     "file ~/Desktop/away/written size 10\n"
                                                                     "folder ~/Desktop/away/made\n")
                                                          .arg(row.link));
        EXPECT_EQ(result.passed, row.passes) << result.message.toStdString();
        if (!row.passes) {
            EXPECT_TRUE(result.message.startsWith(
                QStringLiteral("t.scn:2: expected a link at ~/Desktop/away that stays inside the tree")))
                << result.message.toStdString();
        }
        // Checked for each row, since the message alone would not show that nothing was written.
        EXPECT_TRUE(QDir(outside.path()).isEmpty());
    }
}

// The plug-in point: a registry of modules in the delegate's order.
class RunnerModules : public ::testing::Test {
protected:
    // Six modules are registered, but cleaner has startsWithDelegate off, so a full start gives
    // five "start" calls. Tests compare the call list with this order, so moving an entry changes
    // what they expect.
    Runner runnerWithAll() {
        return Runner({fakeEntry(QStringLiteral("dock"), probe), fakeEntry(QStringLiteral("snap"), probe),
                       fakeEntry(QStringLiteral("scroll"), probe),
                       fakeEntry(QStringLiteral("autoquit"), probe),
                       fakeEntry(QStringLiteral("screenshots"), probe),
                       fakeEntry(QStringLiteral("cleaner"), probe, false)});
    }
    void expectPass(const Runner& runner, const QString& text) {
        const auto result = runner.runText(QStringLiteral("t.scn"), text);
        EXPECT_TRUE(result.passed) << result.message.toStdString();
    }

    // The entries refer to this probe. GoogleTest makes a new fixture for each test, so the calls
    // of one test do not reach the next.
    ModuleProbe probe;
};

TEST_F(RunnerModules, StartsEveryModuleInTheDelegatesOrderBeforeTheFirstInputLine) {
    // FakeModule appends its call before it runs the hook, so calls.last() is the start of the
    // very module being started, such as "dock start".
    probe.onStart = [this](const Platform&) { Log::write(probe.calls.last()); };
    // capture-image reaches screenshots before any module has started, so "screenshots line" comes
    // first in the list. press is the first input line and sets off the starts; the log
    // expectation after it finds what the hook wrote.
    expectPass(runnerWithAll(), basicScene + QStringLiteral("capture-image red\nset dock.mode \"hide\"\n"
                                                            "press 1 1\nexpect log \"dock start\"\n"));
    EXPECT_EQ(probe.calls, (QStringList{"screenshots line", "dock start", "snap start", "scroll start",
                                        "autoquit start", "screenshots start"}));
}

TEST_F(RunnerModules, StartsThemBeforeTheFirstExpectationWhenNoInputComesFirst) {
    expectPass(runnerWithAll(), basicScene + QStringLiteral("expect beeps 0\n"));
    // The five modules that start with the delegate; cleaner is not among them.
    EXPECT_EQ(probe.calls.size(), 5);
}

// With trust off, the press starts nothing. The named modules then start in the order of the line,
// snap before dock, not in registry order.
TEST_F(RunnerModules, WithoutTrustNoneStartsUntilAModuleStartLine) {
    expectPass(runnerWithAll(),
               basicScene + QStringLiteral("trust off\npress 1 1\nmodule start snap dock\n"));
    EXPECT_EQ(probe.calls, (QStringList{"snap start", "dock start"}));
}

// Without names the registry order applies, and cleaner is still left out.
TEST_F(RunnerModules, ModuleStartWithoutNamesStartsAllInOrder) {
    expectPass(runnerWithAll(), QStringLiteral("trust off\nmodule start\n"));
    EXPECT_EQ(probe.calls, (QStringList{"dock start", "snap start", "scroll start", "autoquit start",
                                        "screenshots start"}));
}

// dock is registered and named first, yet it does not start: the missing scroll makes the whole
// line fail before any start() runs.
TEST_F(RunnerModules, ModuleStartOfAModuleNotBuiltStartsNone) {
    const Runner runner({fakeEntry(QStringLiteral("dock"), probe)});
    const auto result =
        runner.runText(QStringLiteral("t.scn"), QStringLiteral("trust off\nmodule start dock scroll\n"));
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.message,
              QStringLiteral("t.scn:2: \"module start scroll\" is not available yet (module scroll "
                             "not built)"));
    EXPECT_TRUE(probe.calls.isEmpty());
}

TEST_F(RunnerModules, ModuleLinesGoToTheirModuleAndItsFailureNamesTheLine) {
    // Fails only the busy expectation and lets other module lines pass. The hook returns the bare
    // reason; the runner puts the file name and line number in front of it.
    probe.onLine = [](const scenario::ModuleLine& line, scenario::World&) -> std::optional<QString> {
        if (std::holds_alternative<scenario::ExpectBusy>(line.payload))
            return QStringLiteral("expected busy true, found false");
        return std::nullopt;
    };
    const auto result = runnerWithAll().runText(
        QStringLiteral("t.scn"),
        QStringLiteral("file ~/a size 4096\ncapture area\nexpect busy true\nwait 1\n"));
    EXPECT_EQ(result.message, QStringLiteral("t.scn:3: expected busy true, found false"));
    // The file line goes to cleaner before the start. capture is the first input line, so the five
    // starts come before it, and then both capture and the busy expectation go to screenshots.
    EXPECT_EQ(probe.calls,
              (QStringList{"cleaner line", "dock start", "snap start", "scroll start", "autoquit start",
                           "screenshots start", "screenshots line", "screenshots line"}));
}

// The module starts just before the first wait, so its 0.5 s timer counts from there. After 0.4 s
// nothing is logged; the further 0.1 s brings the clock to 0.5 s, and a callback due at that very
// moment has run.
TEST_F(RunnerModules, ModulesGetTheScenariosPlatformAndClock) {
    probe.onStart = [](const Platform& platform) {
        platform.scheduler.asyncAfter(0.5, [] { Log::write(QStringLiteral("tick")); });
    };
    const Runner runner({fakeEntry(QStringLiteral("snap"), probe)});
    expectPass(runner, basicScene + QStringLiteral("wait 0.4\nexpect no-log \"tick\"\nwait 0.1\n"
                                                   "expect log \"tick\"\n"));
}

// The two-button alert returns 1 by default and 0 once "alert first" has been read. The alert with
// an empty button list returns 0 both times. runModal returns at once, so the hook can log both
// answers before its line ends.
TEST_F(RunnerModules, ModalAlertsAreAnsweredAsTheScenarioSays) {
    probe.onLine = [](const scenario::ModuleLine&, scenario::World& world) -> std::optional<QString> {
        const int answer = world.alerts.runModal(
            {QStringLiteral("Удалить?"), QString(), {QStringLiteral("Удалить"), QStringLiteral("Отмена")}});
        const int single = world.alerts.runModal({QStringLiteral("Готово"), QString(), {}});
        Log::write(QStringLiteral("answers %1 %2").arg(answer).arg(single));
        return std::nullopt;
    };
    expectPass(runnerWithAll(), QStringLiteral("capture area\nexpect log \"answers 1 0\"\nalert first\n"
                                               "capture area\nexpect log \"answers 0 0\"\n"
                                               "expect alert \"Удалить?\"\nexpect alert \"Готово\"\n"));
    // A failed alert expectation lists the titles that were shown, in the order they were shown.
    const auto missing =
        runnerWithAll().runText(QStringLiteral("t.scn"), QStringLiteral("capture area\n"
                                                                        "expect alert \"Нет\"\n"));
    EXPECT_EQ(missing.message,
              QStringLiteral("t.scn:2: expected an alert \"Нет\", found \"Удалить?\", \"Готово\""));
}

TEST_F(RunnerModules, EachScenarioHasItsOwnTreeStoreAndLog) {
    std::vector<QString> roots;
    // These checks run inside the hook, as the tree exists only while its scenario runs. Each run
    // adds its root to the list, for comparison after both have ended.
    probe.onLine = [&roots](const scenario::ModuleLine&, scenario::World& world) -> std::optional<QString> {
        EXPECT_EQ(world.home, world.root + QStringLiteral("/Users/me"));
        EXPECT_TRUE(world.root.startsWith(QDir::tempPath() + u'/'));
        EXPECT_TRUE(QDir(world.home).exists());
        EXPECT_EQ(world.platform.settings.stringValue(QStringLiteral("shot.folder")),
                  world.home + QStringLiteral("/Desktop"));
        roots.push_back(world.root);
        Log::write(QStringLiteral("from the first"));
        return std::nullopt;
    };
    // One runner serves both scenarios, so the separation has to come from each runText call and
    // not from a new Runner.
    const Runner runner = runnerWithAll();
    expectPass(runner,
               QStringLiteral("set dock.mode \"hide\"\ncapture area\nexpect setting dock.mode \"hide\"\n"
                              "expect log \"from the first\"\n"));
    // The second run sees dock.mode as "minimize", not the "hide" set by the first. Both runs log
    // the same text, so a count of 1 shows that the first run's entry is gone.
    expectPass(runner,
               QStringLiteral("capture area\nexpect setting dock.mode \"minimize\"\n"
                              "expect setting app.language \"ru\"\nexpect log-contains \"first\" count 1\n"));
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_NE(roots[0], roots[1]);
    // The first tree is removed from disk once its scenario is over.
    EXPECT_FALSE(QDir(roots[0]).exists());
    EXPECT_FALSE(Log::path().startsWith(QDir::homePath() + u'/')) << Log::path().toStdString();
}

TEST(RunnerRegistry, ListsTheStartedModulesInTheDelegatesOrder) {
    const QStringList& order = scenario::startableModules();
    // indexOf gives -1 for a name that is not in the list, so starting at -1 makes even a first
    // unknown entry fail. The strict comparison also refuses a name registered twice. Names in the
    // list without a registry entry are allowed.
    qsizetype previous = -1;
    for (const scenario::ModuleEntry& entry : scenario::moduleRegistry()) {
        if (!entry.startsWithDelegate)
            continue;
        const qsizetype index = order.indexOf(entry.name);
        EXPECT_GT(index, previous) << entry.name.toStdString();
        previous = index;
    }
}

// Until a module exists, each of its lines is read, then refused by name when it runs.
struct NotBuiltRow {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* line;
    const char* message;
};

// Printed by its name in test listings.
void PrintTo(const NotBuiltRow& row, std::ostream* os) {
    *os << row.name;
}

class ModuleNotBuilt : public ::testing::TestWithParam<NotBuiltRow> {};

TEST_P(ModuleNotBuilt, FailsWithTheModulesName) {
    // With an empty registry no line finds its module. The scenario is a single line, so the
    // position is always "f.scn:1: " and the rows hold just the text after it.
    const auto result = Runner(std::vector<scenario::ModuleEntry>())
                            .runText(QStringLiteral("f.scn"), QString::fromUtf8(GetParam().line));
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.message.toStdString(), std::string("f.scn:1: ") + GetParam().message);
}

// Each row ties a line to the module that owns it. Owners do not follow from the first word:
// "overlay tool" belongs to screenshots but "expect overlay" to snap. The message quotes the
// command without its arguments, except that "module start" keeps the module's name.
INSTANTIATE_TEST_SUITE_P(
    Runner, ModuleNotBuilt,
    ::testing::Values(NotBuiltRow{"captureImage", "capture-image checker 4",
                                  "\"capture-image\" is not available yet (module screenshots not built)"},
                      NotBuiltRow{"shotFolder", "shot-folder ~/Shots",
                                  "\"shot-folder\" is not available yet (module screenshots not built)"},
                      NotBuiltRow{"file", "file ~/x",
                                  "\"file\" is not available yet (module cleaner not built)"},
                      NotBuiltRow{"bundle", "bundle /Applications/E.app id e",
                                  "\"bundle\" is not available yet (module cleaner not built)"},
                      NotBuiltRow{"capture", "capture screen",
                                  "\"capture\" is not available yet (module screenshots not built)"},
                      NotBuiltRow{"overlay", "overlay tool pen",
                                  "\"overlay tool\" is not available yet (module screenshots not built)"},
                      NotBuiltRow{"cleaner", "cleaner remove",
                                  "\"cleaner remove\" is not available yet (module cleaner not built)"},
                      NotBuiltRow{"moduleStart", "module start dock",
                                  "\"module start dock\" is not available yet (module dock not built)"},
                      NotBuiltRow{"expectOverlay", "expect overlay hidden",
                                  "\"expect overlay\" is not available yet (module snap not built)"},
                      NotBuiltRow{"expectInstalled", "expect installed \"A\"",
                                  "\"expect installed\" is not available yet (module cleaner not built)"},
                      NotBuiltRow{"expectEditor", "expect editor closed",
                                  "\"expect editor\" is not available yet (module screenshots not built)"},
                      NotBuiltRow{"expectSaved", "expect saved \"a.png\" 1 1",
                                  "\"expect saved\" is not available yet (module screenshots not built)"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
