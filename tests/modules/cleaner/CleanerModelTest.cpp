#include "modules/cleaner/CleanerModel.h"
#include "core/Fmt.h"
#include "core/Log.h"
#include "platform/VirtualScheduler.h"
#include "tests/modules/cleaner/CleanerFakes.h"
#include "tests/modules/cleaner/Listing.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

namespace {

using Listing::names;
using Listing::urls;
const QString lib = Listing::library;

// Virtual time: nothing runs until the test drains or advances the clock.
class CleanerModelTest : public ::testing::Test {
protected:
    // Editor ends up with three candidates (bundle, cache folder, preferences file), Notes and
    // Tool with two each. Tool has no identifier, so its log folder can be found only by name.
    CleanerModelTest() {
        Log::setObserver([this](const QString& message) { log.append(message); });
        files.bundle(editor.url, editor.bundleID);
        files.file(lib + "/Caches/com.example.editor/db", 8192);
        files.file(lib + "/Preferences/com.example.editor.plist", 4096);
        files.bundle(notes.url, notes.bundleID);
        files.file(lib + "/Caches/com.example.notes/a", 4096);
        files.bundle(tool.url, std::nullopt);
        files.file(lib + "/Logs/Tool/t.log", 4096);
    }
    // The log observer is global and captures this fixture, so it has to go before the members,
    // log among them, are destroyed.
    ~CleanerModelTest() override { Log::setObserver({}); }

    // Needs two drains: the first finishes the listing, the second the search that select()
    // queues. Tests that look at the state in between do these steps themselves.
    void loadAndSelect(const InstalledApp& app) {
        model.loadApps();
        clock.runPending();
        model.select(app);
        clock.runPending();
    }

    // Declaration order matters: members are built from top to bottom and destroyed in reverse.
    // The trash needs files, and the model needs everything above it, so the model comes after
    // them and is destroyed before them.
    TestHost host;
    VirtualScheduler clock;
    FakeFileSystem files;
    FakeWorkspace workspace;
    FakeTrash trash{files};
    FakeDesktop desktop;
    CleanerModel model{{clock, workspace, files, trash, desktop.services()}};
    QStringList log;
    const InstalledApp editor{"/Applications/Editor.app", "Editor", "com.example.editor"};
    const InstalledApp notes{"/Applications/Notes.app", "Notes", "com.example.notes"};
    const InstalledApp tool{"/Applications/Tool.app", "Tool", std::nullopt};
};

TEST_F(CleanerModelTest, ListsTheApplicationsInTheBackground) {
    model.loadApps();
    // The flag is raised inside loadApps() itself, while the list stays empty until the clock runs
    // the queued work.
    EXPECT_TRUE(model.loadingApps());
    EXPECT_TRUE(model.apps().empty());
    clock.runPending();
    EXPECT_FALSE(model.loadingApps());
    EXPECT_EQ(names(model.apps()), (QStringList{"Editor", "Notes", "Tool"}));
}

struct SearchRow {
    // GoogleTest finds this by argument-dependent lookup and prints the label in failure output
    // instead of the raw bytes of the row.
    friend void PrintTo(const SearchRow& row, std::ostream* out) { *out << row.label; }
    const char* label;
    QString text;
    QStringList shown;
};

class CleanerSearchTest : public CleanerModelTest, public ::testing::WithParamInterface<SearchRow> {};

TEST_P(CleanerSearchTest, MatchesTrimmedTextAgainstNamesIgnoringCase) {
    model.loadApps();
    clock.runPending();
    model.setSearch(GetParam().text);
    EXPECT_EQ(names(model.filteredApps()), GetParam().shown);
}

// Whitespace alone trims to nothing and filters nothing. " ot " becomes "ot", which occurs in
// "Notes" but in neither "Editor" nor "Tool". "com.example" begins the identifiers of two
// applications yet matches nothing, since names alone are searched.
INSTANTIATE_TEST_SUITE_P(Texts, CleanerSearchTest,
                         ::testing::Values(SearchRow{"empty", "", {"Editor", "Notes", "Tool"}},
                                           SearchRow{"spacesOnly", "   ", {"Editor", "Notes", "Tool"}},
                                           SearchRow{"tabsAndSpaces", "\t \t", {"Editor", "Notes", "Tool"}},
                                           SearchRow{"upperCase", "EDIT", {"Editor"}},
                                           SearchRow{"inner", " ot ", {"Notes"}},
                                           SearchRow{"identifierIsNotSearched", "com.example", {}},
                                           SearchRow{"noMatch", "zzz", {}}),
                         [](const ::testing::TestParamInfo<SearchRow>& row) {
                             // The label becomes part of the test's name, so it must be unique
                             // within the suite and hold only letters, digits and underscores.
                             return std::string(row.param.label);
                         });

TEST_F(CleanerModelTest, SelectingSearchesInTheBackgroundAndLogsTheTotal) {
    model.loadApps();
    clock.runPending();
    model.select(editor);
    EXPECT_TRUE(model.scanning());
    EXPECT_TRUE(model.items().empty());
    clock.runPending();
    EXPECT_FALSE(model.scanning());
    EXPECT_EQ(urls(model.items()), (QStringList{editor.url, lib + "/Caches/com.example.editor",
                                                lib + "/Preferences/com.example.editor.plist"}));
    // Bundle, cache folder and preferences file in that order: 16384 bytes, which the log line
    // below shows as 16 КБ.
    EXPECT_EQ(model.selectedSize(), 4096 + 8192 + 4096);
    EXPECT_TRUE(log.contains("Удаление: Editor — найдено объектов 3, всего 16 КБ"))
        << log.join('\n').toStdString();
}

TEST_F(CleanerModelTest, TheSwitchesChangeTheSelectedSize) {
    loadAndSelect(editor);
    // Switching off the 8192-byte cache folder leaves 16384 - 8192 = 8192 selected.
    model.setItemSelected(lib + "/Caches/com.example.editor", false);
    EXPECT_EQ(model.selectedSize(), 8192);
    model.setItemSelected(lib + "/Caches/com.example.editor", true);
    EXPECT_EQ(model.selectedSize(), 16384);
}

TEST_F(CleanerModelTest, RemovingWithEverythingDeselectedDoesNothing) {
    loadAndSelect(editor);
    // Walks a copy, so that whatever setItemSelected() changes in the model's own list cannot
    // disturb the loop.
    for (const CleanupItem& item : std::vector<CleanupItem>(model.items()))
        model.setItemSelected(item.url, false);
    const auto logged = log.size();
    model.removeSelected();
    EXPECT_FALSE(model.removing());
    // Gives any delayed work a chance to run; the zero lookups below show that the model did not
    // even look for a running Editor.
    clock.advance(10);
    EXPECT_EQ(workspace.lookups, 0);
    EXPECT_TRUE(trash.attempted.isEmpty());
    EXPECT_FALSE(model.message());
    EXPECT_EQ(log.size(), logged);
    EXPECT_EQ(model.selected(), editor);
}

TEST_F(CleanerModelTest, ChoosingAnotherApplicationWhileASearchRunsShowsOnlyTheNewResult) {
    model.loadApps();
    clock.runPending();
    std::vector<QStringList> shown;
    // Records the list at each change, so a stale result that appears only briefly is still
    // caught.
    QObject::connect(&model, &CleanerModel::itemsChanged, [&] { shown.push_back(urls(model.items())); });
    // The user picks Notes while Editor's search is still reading the Library folder.
    bool chosen = false;
    // Runs in the middle of Editor's search, when it lists Preferences, and so re-enters the model
    // from inside the background work. The chosen flag makes the switch happen once, even if the
    // folder is listed again.
    files.onList = [&](const QString& folder) {
        if (!chosen && folder.endsWith("/Preferences")) {
            chosen = true;
            model.select(notes);
        }
    };
    model.select(editor);
    clock.runPending();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(model.selected(), notes);
    EXPECT_FALSE(model.scanning());
    const QStringList notesItems{notes.url, lib + "/Caches/com.example.notes"};
    EXPECT_EQ(urls(model.items()), notesItems);
    // Empty lists in between are allowed; what must not appear is a list holding Editor's bundle.
    for (const QStringList& items : shown)
        EXPECT_FALSE(items.contains(editor.url)) << "Editor's stale result was shown";
    EXPECT_EQ(shown.back(), notesItems);
}

TEST_F(CleanerModelTest, ClearingTheSelectionDropsALateResult) {
    model.loadApps();
    clock.runPending();
    model.select(editor);
    // Editor's search is queued but has not run yet. Draining the clock afterwards must not bring
    // its items back.
    model.select(std::nullopt);
    EXPECT_TRUE(model.items().empty());
    EXPECT_FALSE(model.message());
    clock.runPending();
    EXPECT_FALSE(model.selected());
    EXPECT_TRUE(model.items().empty());
}

TEST_F(CleanerModelTest, AFailedMoveIsNamedAndTheOthersAreCounted) {
    loadAndSelect(editor);
    const QString failing = lib + "/Preferences/com.example.editor.plist";
    trash.failures[failing] = "Operation not permitted";
    const auto logged = log.size();
    model.removeSelected();
    EXPECT_TRUE(model.removing());
    clock.runPending();
    // The failing file is the last of the three candidates; the two before it are moved and
    // counted, 4096 + 8192 = 12288 bytes.
    EXPECT_EQ(trash.moved, (QStringList{editor.url, lib + "/Caches/com.example.editor"}));
    const QString expected = "В Корзину перемещено: 2 (" +
                             Fmt::byteCount(4096 + 8192, Fmt::CountStyle::file) +
                             "). Не удалось: com.example.editor.plist.";
    // Pins the built text to a literal, so a change in the byte formatting cannot pass unnoticed
    // on both sides. The message names the file by its last path component, while the log gives
    // the full path.
    EXPECT_EQ(expected, "В Корзину перемещено: 2 (12 КБ). Не удалось: com.example.editor.plist.");
    EXPECT_EQ(model.message(), expected);
    const QStringList removalLog = log.mid(logged);
    // filter() is case-sensitive by default, so it picks the line for the single file and not the
    // summary, where "Не удалось" is capitalised.
    EXPECT_EQ(removalLog.filter("не удалось").size(), 1);
    EXPECT_TRUE(removalLog.contains("Удаление: не удалось " + failing + ": Operation not permitted"));
    EXPECT_TRUE(removalLog.contains("Удаление: Editor — " + expected));
}

TEST_F(CleanerModelTest, AfterARemovalTheSelectionIsClearedAndTheListReloaded) {
    loadAndSelect(editor);
    std::vector<QString> order;
    // Connected after loadAndSelect(), so the signals of the first listing and search are not
    // recorded.
    QObject::connect(&model, &CleanerModel::removingChanged, [&] { order.push_back("removing"); });
    QObject::connect(&model, &CleanerModel::messageChanged, [&] { order.push_back("message"); });
    QObject::connect(&model, &CleanerModel::itemsChanged, [&] { order.push_back("items"); });
    QObject::connect(&model, &CleanerModel::selectedChanged, [&] { order.push_back("selected"); });
    QObject::connect(&model, &CleanerModel::loadingAppsChanged, [&] { order.push_back("loading"); });
    model.removeSelected();
    clock.runPending();
    EXPECT_FALSE(model.removing());
    EXPECT_FALSE(model.selected());
    EXPECT_TRUE(model.items().empty());
    EXPECT_EQ(model.message(), "В Корзину перемещено: 3 (16 КБ).");
    EXPECT_EQ(names(model.apps()), (QStringList{"Notes", "Tool"}));
    // The first "removing" marks the start and the second the end. Then come the message, the
    // emptied items and the cleared selection, and finally the reload, whose start and end each
    // signal "loading".
    const std::vector<QString> handBack{"removing", "removing", "message", "items",
                                        "selected", "loading",  "loading"};
    EXPECT_EQ(order, handBack);
    model.select(notes);
    EXPECT_FALSE(model.message()) << "a new selection clears the result";
}

TEST_F(CleanerModelTest, AnApplicationThatIgnoresTheQuitRequestKeepsEveryFile) {
    loadAndSelect(editor);
    // With no quitting time the fake application keeps running after the request.
    const auto running = workspace.run(clock, "com.example.editor", std::nullopt);
    const auto logged = log.size();
    model.removeSelected();
    EXPECT_EQ(running->terminateRequests, 1);
    clock.advance(4.9);
    EXPECT_TRUE(model.removing());
    EXPECT_FALSE(model.message());
    // Reaches 4.9 + 0.1 = 5.0 on the virtual clock, where the model gives up. Nothing has been
    // offered to the Trash by then, so the application stays whole.
    clock.advance(0.1);
    EXPECT_FALSE(model.removing());
    EXPECT_EQ(model.message(), "Не удалось закрыть «Editor». Закройте его вручную и попробуйте снова.");
    EXPECT_TRUE(trash.attempted.isEmpty());
    EXPECT_EQ(log.size(), logged);
    EXPECT_EQ(running->terminateRequests, 1);
}

TEST_F(CleanerModelTest, AnApplicationThatQuitsAfterAWhileIsWaitedFor) {
    loadAndSelect(editor);
    // Two instances share one identifier. The removal waits for the slower one: nothing is touched
    // at 0.9, and all three items are moved at 1.0.
    workspace.run(clock, "com.example.editor", 1.0);
    workspace.run(clock, "com.example.editor", 0.3);
    model.removeSelected();
    clock.advance(0.9);
    EXPECT_TRUE(trash.attempted.isEmpty());
    EXPECT_TRUE(model.removing());
    clock.advance(0.1);
    EXPECT_EQ(trash.moved.size(), 3);
    EXPECT_FALSE(model.removing());
}

struct NotWaitedRow {
    friend void PrintTo(const NotWaitedRow& row, std::ostream* out) { *out << row.label; }
    const char* label;
    bool withIdentifier;
};

class CleanerNotWaitedTest : public CleanerModelTest, public ::testing::WithParamInterface<NotWaitedRow> {};

TEST_P(CleanerNotWaitedTest, MovesAtOnce) {
    const InstalledApp& app = GetParam().withIdentifier ? notes : tool;
    // Something else runs; it must not be asked to quit.
    const auto other = workspace.run(clock, "com.example.other", std::nullopt);
    loadAndSelect(app);
    model.removeSelected();
    clock.runPending();
    // Virtual time has not moved, so the removal went ahead without waiting.
    EXPECT_EQ(clock.now(), 0);
    EXPECT_EQ(trash.moved.size(), 2);
    EXPECT_FALSE(model.removing());
    EXPECT_EQ(other->terminateRequests, 0);
    // Notes is looked up once and found not running. Tool has no identifier to look up, so the
    // workspace is not asked at all.
    EXPECT_EQ(workspace.lookups, GetParam().withIdentifier ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Apps, CleanerNotWaitedTest,
                         ::testing::Values(NotWaitedRow{"notRunning", true},
                                           NotWaitedRow{"withoutIdentifier", false}),
                         [](const ::testing::TestParamInfo<NotWaitedRow>& row) {
                             return std::string(row.param.label);
                         });

TEST_F(CleanerModelTest, ReloadingKeepsASelectionThatIsStillListed) {
    loadAndSelect(editor);
    model.loadApps();
    clock.runPending();
    EXPECT_EQ(model.selected(), editor);
    EXPECT_EQ(model.items().size(), 3u);
    // With its bundle gone, Editor drops out of the next listing, and the reload then clears both
    // the selection and the items.
    files.remove(editor.url);
    model.loadApps();
    clock.runPending();
    EXPECT_FALSE(model.selected());
    EXPECT_TRUE(model.items().empty());
}

} // namespace
