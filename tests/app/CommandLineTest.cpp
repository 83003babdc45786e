/*
 * Checks the command line at two levels. The parse rows call CommandLine::parse inside the test
 * process and compare the exit status and text it hands back, where a missing status means that
 * the interface is to start. The program rows run the built executable as a child process and
 * check its exit code and both output streams, so they also cover the way from the parsed answer
 * to the caller. Both tables use 0 for an answered question and 2 for a mistake.
 */
#include "app/CommandLine.h"

#include "tests/modules/monitor/RowName.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* name;
    QStringList arguments;
    // Empty when the program should go on and start, which differs from 0: help and version set 0
    // and end there.
    std::optional<int> exitStatus;
    // Text the output (or, for a mistake, the error) must contain.
    const char* says;
};

class CommandLineParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParseTest, AnswersOrStarts) {
    const ParseCase& row = GetParam();
    const CommandLine::Outcome outcome = CommandLine::parse(
        row.arguments, QStringLiteral("en"), QStringLiteral("Velmora"), QStringLiteral("1.2.3"));
    EXPECT_EQ(outcome.exitStatus, row.exitStatus);
    // Mistakes are told in error and answers in output, so the status picks the text to search. A
    // row that should start reads output too, and the block below then requires it to be empty.
    const QString text = outcome.exitStatus == 2 ? outcome.error : outcome.output;
    EXPECT_TRUE(text.contains(QString::fromUtf8(row.says))) << text.toStdString();
    if (!outcome.exitStatus) {
        EXPECT_TRUE(outcome.output.isEmpty());
        EXPECT_TRUE(outcome.error.isEmpty());
    }
}

// Stands first in each argument list given to parse, as argv[0] does. The parser has to pass over
// it: this path alone means a start, while the stray word "stats" is a mistake.
const QString app = QStringLiteral("/usr/bin/velmora");

// --snapshot takes whatever follows as its file, so "--snapshot --version" starts the program and
// prints no version. A last --snapshot without a file is ignored, whereas a last --page is a
// mistake. Values of Qt's own options must be skipped with them: after -platform, "offscreen"
// would otherwise be refused like "stats".
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineParseTest,
    ::testing::Values(
        ParseCase{"none", {app}, std::nullopt, ""}, ParseCase{"help", {app, "--help"}, 0, "--snapshot FILE"},
        ParseCase{"shortHelp", {app, "-h"}, 0, "Usage: velmora"},
        ParseCase{"helpListsPages", {app, "--help"}, 0, "overview, dock, windows, stats"},
        ParseCase{"version", {app, "--version"}, 0, "Velmora 1.2.3\n"},
        ParseCase{"helpWinsOverLaterMistakes", {app, "--help", "--bogus"}, 0, "Usage"},
        ParseCase{"page", {app, "--page", "stats"}, std::nullopt, ""},
        ParseCase{
            "pageAndSnapshot", {app, "--page", "general", "--snapshot", "/tmp/a.png"}, std::nullopt, ""},
        ParseCase{"snapshotPathLikeAnOption", {app, "--snapshot", "--version"}, std::nullopt, ""},
        ParseCase{"snapshotLastIsIgnored", {app, "--snapshot"}, std::nullopt, ""},
        ParseCase{"unknownPage", {app, "--page", "settings"}, 2, "Unknown page: settings"},
        ParseCase{"unknownPageListsPages", {app, "--page", "settings"}, 2, "Valid pages: overview, dock"},
        ParseCase{"pageWithoutName", {app, "--page"}, 2, "--page needs a page name."},
        ParseCase{"unknownOption", {app, "--bogus"}, 2, "Unknown option: --bogus"},
        ParseCase{"unknownOptionListsOptions", {app, "-x"}, 2, "Valid options: --page, --snapshot, --help"},
        ParseCase{"strayWord", {app, "stats"}, 2, "Unknown option: stats"},
        ParseCase{"qtOptionWithValue", {app, "-platform", "offscreen", "--page", "dock"}, std::nullopt, ""},
        ParseCase{"qtOptionInline", {app, "--style=fusion"}, std::nullopt, ""},
        ParseCase{"qtFlag", {app, "-reverse"}, std::nullopt, ""}),
    RowName());

TEST(CommandLineTest, TextsAreInTheGivenLanguage) {
    const CommandLine::Outcome polish =
        CommandLine::parse({app, QStringLiteral("--page"), QStringLiteral("x")}, QStringLiteral("pl"),
                           QStringLiteral("Velmora"), {});
    EXPECT_TRUE(polish.error.contains(QStringLiteral("Nieznana strona: x")));
    const CommandLine::Outcome russian = CommandLine::parse(
        {app, QStringLiteral("--help")}, QStringLiteral("ru"), QStringLiteral("Velmora"), {});
    EXPECT_TRUE(russian.output.contains(QStringLiteral("Использование: velmora")));
}

// The program itself, without a display and with Qt told to use X11: had it started Qt's
// interface, it would stop with "could not connect to display".
struct ProgramCase {
    const char* name;
    // Holds no program path, because QProcess passes that itself.
    QStringList arguments;
    int exitStatus;
    const char* out;
    const char* err;
};

class ProgramWithoutDisplayTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramWithoutDisplayTest, AnswersWithoutADisplay) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The rows expect English texts, whatever language the tester's session has.
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELMORA_EXECUTABLE), GetParam().arguments);
    // False also when the program could not be started or still runs after 30 seconds; its exit
    // code and streams would then mean nothing.
    ASSERT_TRUE(program.waitForFinished(30000));
    // The exit code is valid only after a normal exit; an abort inside Qt would show up here as a
    // crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), GetParam().exitStatus);
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(out.contains(QString::fromUtf8(GetParam().out))) << out.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(GetParam().err))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("display"))) << err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Program, ProgramWithoutDisplayTest,
    ::testing::Values(ProgramCase{"help", {"--help"}, 0, "Usage: velmora", ""},
                      ProgramCase{"version", {"--version"}, 0, "Velmora ", ""},
                      ProgramCase{"badOption", {"--frobnicate"}, 2, "", "Unknown option: --frobnicate"},
                      ProgramCase{"badPage", {"--page", "nowhere"}, 2, "", "Valid pages: overview"}),
    RowName());

} // namespace
