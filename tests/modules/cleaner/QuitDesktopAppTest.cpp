/*
 * Checks how a running desktop application is found and asked to quit before it is cleaned.
 * Cleaner::runningInstances is tried on its own against a fake workspace, then
 * Cleaner::quitIfRunning runs the whole path: instances known to the workspace come first,
 * processes of the program are looked up when there are none, and the answer arrives through a
 * callback. Time passes on a virtual clock, so a test moves it forward to let a fake application
 * end or to let the wait run out. The fakes record what they were asked, and that is how the tests
 * prove that a lookup did not happen.
 */
#include "modules/cleaner/QuitIfRunning.h"
#include "platform/VirtualScheduler.h"
#include "tests/modules/cleaner/CleanerFakes.h"

#include <gtest/gtest.h>

namespace {

const QString entryPath = QStringLiteral("/usr/share/applications/org.example.Editor.desktop");
const QString program = QStringLiteral("/usr/bin/edit-tool");

// Sets executable and program to the same path, so a test that passes another one changes both.
// The window class EditorWin shares no spelling with the id, so a match on it can come from
// startupWMClass alone.
InstalledApp editor(AppOrigin origin = AppOrigin::package, const QString& executable = program) {
    DesktopApp desktop;
    desktop.id = QStringLiteral("org.example.Editor.desktop");
    desktop.startupWMClass = QStringLiteral("EditorWin");
    desktop.executable = executable;
    desktop.program = executable;
    desktop.origin = origin;
    return {entryPath, QStringLiteral("Editor"), QStringLiteral("org.example.Editor"), desktop};
}

class QuitDesktopAppTest : public ::testing::Test {
protected:
    VirtualScheduler clock;
    FakeWorkspace workspace;
    FakeDesktop desktop;
};

struct WindowRow {
    const char* label;
    QString identifier;
    std::optional<QUrl> url;
    bool matches;

    friend void PrintTo(const WindowRow& row, std::ostream* out) { *out << row.label; }
};

class WindowOwnerTest : public QuitDesktopAppTest, public ::testing::WithParamInterface<WindowRow> {};

TEST_P(WindowOwnerTest, IsAnInstanceWhenTheWorkspaceNamesItByTheEntry) {
    auto running = workspace.run(clock, GetParam().identifier, std::nullopt);
    // The URL is set afterwards because run takes just the identifier. With no URL in the row, the
    // identifier alone has to match.
    running->url = GetParam().url;
    const auto found = Cleaner::runningInstances(editor(), workspace, desktop);
    EXPECT_EQ(found.size(), GetParam().matches ? 1u : 0u);
}

// In the entryFile row the identifier matches nothing, so the URL of the desktop file must decide;
// otherEntryFile shows that a URL of a different entry does not count. The last row fixes that
// case matters: editorwin is not EditorWin.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowOwnerTest,
    ::testing::Values(WindowRow{"desktopFileId", "org.example.Editor.desktop", std::nullopt, true},
                      WindowRow{"idWithoutSuffix", "org.example.Editor", std::nullopt, true},
                      WindowRow{"windowClass", "EditorWin", std::nullopt, true},
                      WindowRow{"entryFile", "something-else", QUrl::fromLocalFile(entryPath), true},
                      WindowRow{"otherApplication", "org.example.Notes", std::nullopt, false},
                      WindowRow{"otherEntryFile", "x",
                                QUrl::fromLocalFile("/usr/share/applications/x.desktop"), false},
                      WindowRow{"caseDiffers", "editorwin", std::nullopt, false}),
    [](const auto& row) { return std::string(row.param.label); });

TEST_F(QuitDesktopAppTest, AWindowOwnerIsAskedAndNoProcessIsLookedFor) {
    // The application ends 0.3 after it is asked, so advancing the clock by 0.4 covers it. Since
    // result starts as false, a callback that never ran would fail the test too.
    auto running = workspace.run(clock, "EditorWin", 0.3);
    bool result = false;
    Cleaner::quitIfRunning(editor(), workspace, desktop, clock, [&](bool quit) { result = quit; });
    EXPECT_EQ(running->terminateRequests, 1);
    EXPECT_TRUE(desktop.programsAsked.isEmpty());
    clock.advance(0.4);
    EXPECT_TRUE(result);
}

TEST_F(QuitDesktopAppTest, WithoutAWindowTheProcessesOfItsProgramAreAskedAndWaitedFor) {
    auto process = std::make_shared<FakeRunningApp>(clock, QString(), 1.0);
    desktop.processes[program] = {process};
    // An optional keeps "no answer yet" apart from "answered false", which a plain bool could not
    // do.
    std::optional<bool> result;
    Cleaner::quitIfRunning(editor(), workspace, desktop, clock, [&](bool quit) { result = quit; });
    EXPECT_EQ(desktop.programsAsked, QStringList{program});
    EXPECT_EQ(process->terminateRequests, 1);
    clock.advance(0.8);
    // Tests that the optional is still empty, not that it holds false. The process ends at 1.0: at
    // 0.8 there is no answer, and at 0.8 + 0.4 = 1.2 it is true.
    EXPECT_FALSE(result);
    clock.advance(0.4);
    EXPECT_EQ(result, true);
}

TEST_F(QuitDesktopAppTest, AProcessThatIgnoresTheRequestKeepsEverything) {
    // Without a quit delay this process outlives the request. The wait is bounded: by 5.0 the
    // callback has delivered false, and an empty optional would not compare equal to false.
    desktop.processes[program] = {std::make_shared<FakeRunningApp>(clock, QString(), std::nullopt)};
    std::optional<bool> result;
    Cleaner::quitIfRunning(editor(), workspace, desktop, clock, [&](bool quit) { result = quit; });
    clock.advance(5.0);
    EXPECT_EQ(result, false);
}

struct ProgramRow {
    const char* label;
    AppOrigin origin;
    QString executable;

    friend void PrintTo(const ProgramRow& row, std::ostream* out) { *out << row.label; }
};

class NoProcessLookupTest : public QuitDesktopAppTest, public ::testing::WithParamInterface<ProgramRow> {};

// A Flatpak application's program is the launcher of every Flatpak application, and an
// interpreter runs many programs: ending those processes would end other applications.
TEST_P(NoProcessLookupTest, QuitsAtOnceWithoutAskingAnyProcess) {
    // A process is registered under the very path the application names, so a lookup would find it
    // and show up in programsAsked.
    desktop.processes[GetParam().executable] = {std::make_shared<FakeRunningApp>(clock, QString(), 0.1)};
    std::optional<bool> result;
    Cleaner::quitIfRunning(editor(GetParam().origin, GetParam().executable), workspace, desktop, clock,
                           [&](bool quit) { result = quit; });
    // The clock has not been advanced, so the callback must have run inside quitIfRunning itself.
    // Waiting for the registered process would have needed 0.1.
    EXPECT_EQ(result, true);
    EXPECT_TRUE(desktop.programsAsked.isEmpty());
}

// The interpreter row has the same origin as the default editor, whose processes are looked up.
// There the path /usr/bin/python3 alone must rule the lookup out.
INSTANTIATE_TEST_SUITE_P(Table, NoProcessLookupTest,
                         ::testing::Values(ProgramRow{"flatpak", AppOrigin::flatpak, "/usr/bin/flatpak"},
                                           ProgramRow{"interpreter", AppOrigin::package, "/usr/bin/python3"},
                                           ProgramRow{"env", AppOrigin::userEntry, "/usr/bin/env"},
                                           ProgramRow{"programNotFound", AppOrigin::byHand, ""}),
                         [](const auto& row) { return std::string(row.param.label); });

TEST_F(QuitDesktopAppTest, ABundleIsStillFoundByItsIdentifierOnly) {
    workspace.run(clock, "com.example.editor", std::nullopt);
    // Has no desktop entry part, which keeps a bundle on the identifier path: one workspace lookup
    // and no question about programs.
    const InstalledApp bundle{"/Applications/Editor.app", "Editor", "com.example.editor"};
    EXPECT_EQ(Cleaner::runningInstances(bundle, workspace, desktop).size(), 1u);
    EXPECT_EQ(workspace.lookups, 1);
    EXPECT_TRUE(desktop.programsAsked.isEmpty());
}

} // namespace
