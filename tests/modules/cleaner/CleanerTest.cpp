/*
 * Checks the search rules themselves, without a model or a clock: Cleaner takes a file system and
 * returns its results directly. installedApps() turns the application folders into a list, items()
 * turns one application into its bundle and leftovers, and size() and isInsideLibraryFolder() are
 * tested separately. Each test first builds a small tree in the fake file system, often with near
 * misses that must not be taken. The results are compared as whole ordered lists, so an extra,
 * missing or misplaced entry fails the test.
 */
#include "modules/cleaner/Cleaner.h"
#include "core/Localization.h"
#include "tests/modules/cleaner/FakeFileSystem.h"
#include "tests/modules/cleaner/Listing.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

namespace {

using Listing::names;
using Listing::urls;
const QString lib = Listing::library;

class CleanerTest : public ::testing::Test {
protected:
    TestHost host;
    FakeFileSystem files;
};

TEST_F(CleanerTest, LibraryIsBelowTheHomeFolder) {
    EXPECT_EQ(Cleaner::library(files), lib);
    // The order matters beyond display: it decides which location is kept when an application can
    // be reached twice, and which of two equal names comes first.
    EXPECT_EQ(Cleaner::applicationFolders(files),
              (QStringList{"/Applications", "/Applications/Utilities", "/Users/me/Applications"}));
}

TEST_F(CleanerTest, ListsTheThreeFoldersInOrderAndSortsByNameIgnoringCase) {
    // The copy in the home folder is added before the one in /Applications, yet "alpha" must come
    // out ahead of "Alpha", so creation order can't explain the result. A case-sensitive sort
    // would put "Alpha" and "Gamma" before "alpha".
    files.bundle("/Applications/beta.app", "com.example.beta");
    files.bundle("/Applications/Utilities/Gamma.app", "com.example.gamma");
    files.bundle("/Users/me/Applications/Alpha.app", "com.example.alpha1");
    files.bundle("/Applications/alpha.app", "com.example.alpha2");
    const auto apps = Cleaner::installedApps(files);
    // Equal names keep their discovery order: /Applications is read before ~/Applications.
    EXPECT_EQ(names(apps), (QStringList{"alpha", "Alpha", "beta", "Gamma"}));
    EXPECT_EQ(apps.front(), (InstalledApp{"/Applications/alpha.app", "alpha", "com.example.alpha2"}));
}

TEST_F(CleanerTest, AnApplicationReachedTwiceIsListedOnceUnderTheLocationMetFirst) {
    files.bundle("/Applications/Utilities/Editor.app", "com.example.editor");
    // All three paths lead to one bundle. /Applications is read first, so its link is the entry
    // kept, and the result carries the link's own path rather than its target's.
    files.link("/Applications/Editor.app", "/Applications/Utilities/Editor.app");
    files.link("/Users/me/Applications/Editor.app", "/Applications/Utilities/Editor.app");
    EXPECT_EQ(urls(Cleaner::installedApps(files)), QStringList{"/Applications/Editor.app"});
}

TEST_F(CleanerTest, LeavesOutWhatTheUserMayNotRemove) {
    files.bundle("/System/Applications/Notes.app", "com.apple.Notes");
    // The link sits in a removable place but leads below /System, so the target counts, not the
    // link's location.
    files.link("/Applications/Notes.app", "/System/Applications/Notes.app");
    // bundle() hands back the new entry, so a test can change its flags in place.
    files.bundle("/Applications/Locked.app", "com.example.locked").deletable = false;
    files.bundle("/Applications/Velmora.app", "app.velmora");
    // The suffix is matched with its case, so ".APP" does not count. "Plain" has no suffix at all,
    // and ".app" leaves no name in front of it.
    files.bundle("/Applications/Shout.APP", "com.example.shout");
    files.bundle("/Applications/Plain", "com.example.plain");
    files.bundle("/Applications/.app", "com.example.hidden");
    // The control: without one accepted bundle, an installedApps() that returned nothing would
    // pass too.
    files.bundle("/Applications/Kept.app", "com.example.kept");
    EXPECT_EQ(names(Cleaner::installedApps(files)), QStringList{"Kept"});
}

TEST_F(CleanerTest, KeepsAnApplicationWithoutIdentifierAndRemovesEveryDotApp) {
    // The suffix is stripped repeatedly, so "Odd.app.app" becomes "Odd" and not "Odd.app".
    files.bundle("/Applications/Odd.app.app", std::nullopt);
    const auto apps = Cleaner::installedApps(files);
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps.front().name, "Odd");
    EXPECT_FALSE(apps.front().bundleID);
}

TEST_F(CleanerTest, SkipsFoldersThatCannotBeListed) {
    // A folder that can't be read counts as empty and does not stop the folders after it.
    files.folder("/Applications").listable = false;
    files.bundle("/Users/me/Applications/Mine.app", "com.example.mine");
    EXPECT_EQ(names(Cleaner::installedApps(files)), QStringList{"Mine"});
}

TEST_F(CleanerTest, FindsEveryRuleInOrderWithTheBundleFirst) {
    const QString bid = QStringLiteral("com.example.editor");
    const InstalledApp app{"/Applications/Editor.app", "Editor", bid};
    files.bundle(app.url, bid);
    // Added in reverse, so the order found is the rules' order, not the order of creation.
    files.folder(lib + "/Logs/Editor");
    files.folder(lib + "/Caches/Editor");
    files.folder(lib + "/Application Support/Editor");
    // A group container matches as the whole identifier or as anything ending in a dot and the
    // identifier. "TEAM123.com.example.editorx" ends differently and is left out.
    files.folder(lib + "/Group Containers/TEAM123.com.example.editor");
    files.folder(lib + "/Group Containers/com.example.editor");
    files.folder(lib + "/Group Containers/TEAM123.com.example.editorx");
    // Launch agents match by plain prefix, so "com.example.editorx.plist" is taken, while
    // "com.example.edit.plist" is too short to match.
    files.file(lib + "/LaunchAgents/com.example.editorx.plist");
    files.file(lib + "/LaunchAgents/com.example.edit.plist");
    files.file(lib + "/Preferences/ByHost/com.example.editor.ABCD.plist");
    // In Preferences and ByHost the identifier must be followed by a dot, which rules out
    // "editorx" here, unlike in LaunchAgents. The name must also end in ".plist", so the lockfile
    // below is skipped.
    files.file(lib + "/Preferences/ByHost/com.example.editorx.plist");
    files.file(lib + "/Preferences/com.example.editor.helper.plist");
    files.file(lib + "/Preferences/com.example.editorx.plist");
    files.file(lib + "/Preferences/com.example.editor.plist");
    files.file(lib + "/Preferences/com.example.editor.lockfile");
    files.file(lib + "/HTTPStorages/com.example.editor.binarycookies");
    files.file(lib + "/Cookies/com.example.editor.binarycookies");
    files.folder(lib + "/Saved Application State/com.example.editor.savedState");
    // The exact reverse of the order expected below.
    for (const char* folder : {"Application Scripts", "WebKit", "HTTPStorages", "Logs", "Containers",
                               "Caches", "Application Support"})
        files.folder(lib + '/' + folder + '/' + bid);

    const auto items = Cleaner::items(files, app);
    // Whole-identifier folders come first, then the rules for single files, group containers, and
    // last the folders named after the application. Within Preferences the hits follow the order
    // of creation: the helper file was added before the plain one here, and
    // RecordsTheRuleThatFoundEachCandidate adds and expects them the other way round.
    EXPECT_EQ(urls(items), (QStringList{
                               app.url,
                               lib + "/Application Support/com.example.editor",
                               lib + "/Caches/com.example.editor",
                               lib + "/Containers/com.example.editor",
                               lib + "/Logs/com.example.editor",
                               lib + "/HTTPStorages/com.example.editor",
                               lib + "/WebKit/com.example.editor",
                               lib + "/Application Scripts/com.example.editor",
                               lib + "/Saved Application State/com.example.editor.savedState",
                               lib + "/Cookies/com.example.editor.binarycookies",
                               lib + "/HTTPStorages/com.example.editor.binarycookies",
                               lib + "/Preferences/com.example.editor.helper.plist",
                               lib + "/Preferences/com.example.editor.plist",
                               lib + "/Preferences/ByHost/com.example.editor.ABCD.plist",
                               lib + "/LaunchAgents/com.example.editorx.plist",
                               lib + "/Group Containers/TEAM123.com.example.editor",
                               lib + "/Group Containers/com.example.editor",
                               lib + "/Application Support/Editor",
                               lib + "/Caches/Editor",
                               lib + "/Logs/Editor",
                           }));
    EXPECT_TRUE(items.front().isApp);
    // Exactly one item is the application itself, and it leads the list; the model and the page
    // rely on that position.
    EXPECT_TRUE(
        std::all_of(items.begin() + 1, items.end(), [](const CleanupItem& item) { return !item.isApp; }));
    EXPECT_TRUE(
        std::all_of(items.begin(), items.end(), [](const CleanupItem& item) { return item.selected; }));
}

// With the identifier "com", a prefix rule would look for names starting with "com." and sweep up
// a large share of all preferences. Such identifiers may therefore match by whole name only.
TEST_F(CleanerTest, AOneWordIdentifierFindsOnlyWholeNamesNeverOtherVendorsFiles) {
    struct Row {
        const char* label;
        QString bid;
    };
    const Row rows[] = {{"one word", "com"}, {"trailing dot", "com."}, {"leading dot", ".com"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // A fresh tree for each row; files left from the row before would otherwise mix into the
        // results.
        FakeFileSystem tree;
        const QString& bid = row.bid;
        const InstalledApp app{"/Applications/Tool.app", "Tool", bid};
        tree.bundle(app.url, bid);
        // Other vendors' files that a prefix or suffix rule of this identifier would take.
        tree.file(lib + "/Preferences/com.apple.finder.plist");
        tree.file(lib + "/Preferences/" + bid + ".other.plist");
        tree.file(lib + "/Preferences/ByHost/com.apple.dock.ABCD.plist");
        tree.file(lib + "/Preferences/ByHost/" + bid + ".ABCD.plist");
        tree.file(lib + "/LaunchAgents/com.google.keystone.agent.plist");
        tree.file(lib + "/LaunchAgents/" + bid + "x.plist");
        // Ends in ".com", so the suffix rule for group containers would take it for the identifier
        // "com".
        tree.folder(lib + "/Group Containers/UBF8T346G9.com");
        tree.folder(lib + "/Group Containers/group." + bid);
        // Its own, by whole name.
        tree.file(lib + "/Preferences/" + bid + ".plist");
        tree.file(lib + "/LaunchAgents/" + bid + ".plist");
        tree.folder(lib + "/Group Containers/" + bid);
        tree.folder(lib + "/Caches/" + bid);
        EXPECT_EQ(urls(Cleaner::items(tree, app)), (QStringList{
                                                       app.url,
                                                       lib + "/Caches/" + bid,
                                                       lib + "/Preferences/" + bid + ".plist",
                                                       lib + "/LaunchAgents/" + bid + ".plist",
                                                       lib + "/Group Containers/" + bid,
                                                   }));
    }
}

TEST(CleanerIdentifiers, PrefixRulesNeedAVendorAndAName) {
    for (const char* bid : {"com.example", "com.example.editor", "a.b"})
        EXPECT_TRUE(Cleaner::hasVendorAndName(QString::fromLatin1(bid))) << bid;
    // Each of these lacks a second part or has an empty one. "com..example" fails because of the
    // empty part in the middle, although both ends are filled.
    for (const char* bid : {"com", "com.", ".com", "com..example", "", "."})
        EXPECT_FALSE(Cleaner::hasVendorAndName(QString::fromLatin1(bid))) << bid;
}

TEST_F(CleanerTest, RecordsTheRuleThatFoundEachCandidate) {
    const QString bid = QStringLiteral("com.example.editor");
    const InstalledApp app{"/Applications/Editor.app", "Editor", bid};
    files.bundle(app.url, bid);
    files.folder(lib + "/Caches/" + bid);
    files.file(lib + "/Cookies/" + bid + ".binarycookies");
    files.folder(lib + "/Saved Application State/" + bid + ".savedState");
    files.file(lib + "/Preferences/" + bid + ".plist");
    files.file(lib + "/Preferences/" + bid + ".helper.plist");
    files.file(lib + "/Preferences/ByHost/" + bid + ".A.plist");
    // No dot follows the identifier here: "com.example.editorAgent.plist" is found because launch
    // agents match by plain prefix.
    files.file(lib + "/LaunchAgents/" + bid + "Agent.plist");
    files.folder(lib + "/Group Containers/T." + bid);
    files.folder(lib + "/Logs/Editor");

    struct Row {
        QString path;
        CleanupReason reason;
    };
    // The second field of a reason is the folder below Library where the item was found, with
    // ByHost given as "Preferences/ByHost". The bundle is not in Library and has none.
    const std::vector<Row> expected{
        {app.url, {FoundBy::application, {}}},
        {lib + "/Caches/" + bid, {FoundBy::identifierFolder, "Caches"}},
        {lib + "/Saved Application State/" + bid + ".savedState",
         {FoundBy::savedState, "Saved Application State"}},
        {lib + "/Cookies/" + bid + ".binarycookies", {FoundBy::cookies, "Cookies"}},
        {lib + "/Preferences/" + bid + ".plist", {FoundBy::preferences, "Preferences"}},
        {lib + "/Preferences/" + bid + ".helper.plist", {FoundBy::preferencesWithPrefix, "Preferences"}},
        {lib + "/Preferences/ByHost/" + bid + ".A.plist", {FoundBy::byHost, "Preferences/ByHost"}},
        {lib + "/LaunchAgents/" + bid + "Agent.plist", {FoundBy::launchAgent, "LaunchAgents"}},
        {lib + "/Group Containers/T." + bid, {FoundBy::groupContainer, "Group Containers"}},
        {lib + "/Logs/Editor", {FoundBy::nameFolder, "Logs"}},
    };
    const auto items = Cleaner::items(files, app);
    // Stops here when the counts differ, because the loop indexes both lists.
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].path.toStdString());
        EXPECT_EQ(items[i].url, expected[i].path);
        EXPECT_EQ(items[i].reason, expected[i].reason);
        EXPECT_FALSE(reasonText(items[i].reason).isEmpty());
    }
}

TEST_F(CleanerTest, EveryRuleIsExplainedInEachLanguage) {
    const std::vector<CleanupReason> reasons{
        {FoundBy::application, {}},    {FoundBy::identifierFolder, "Caches"},
        {FoundBy::savedState, {}},     {FoundBy::cookies, "Cookies"},
        {FoundBy::preferences, {}},    {FoundBy::preferencesWithPrefix, {}},
        {FoundBy::byHost, {}},         {FoundBy::launchAgent, {}},
        {FoundBy::groupContainer, {}}, {FoundBy::nameFolder, "Logs"}};
    // Taken before the language setting is changed, so these are the texts the translations are
    // compared with.
    std::vector<QString> russian;
    for (const CleanupReason& reason : reasons)
        russian.push_back(reasonText(reason));
    for (const char* language : {"en", "pl"}) {
        host.defaults->setValue(Lang::key, QString::fromLatin1(language));
        for (std::size_t i = 0; i < reasons.size(); ++i) {
            const QString text = reasonText(reasons[i]);
            // An untranslated entry that falls back to the Russian text would be equal and fail
            // here. The next check catches a folder placeholder that was not filled in.
            EXPECT_NE(text, russian[i]) << language << ": " << russian[i].toStdString();
            EXPECT_FALSE(text.contains("%@")) << text.toStdString();
        }
    }
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    EXPECT_EQ(reasonText({FoundBy::identifierFolder, "Caches"}),
              "Folder named after the app's identifier in “Caches”");
}

TEST_F(CleanerTest, AnApplicationWithoutIdentifierGetsItsBundleAndTheNameFolders) {
    const InstalledApp app{"/Applications/Tool.app", "Tool", std::nullopt};
    files.bundle(app.url, std::nullopt);
    files.folder(lib + "/Caches/Tool");
    files.folder(lib + "/Logs/Tool");
    // Exists but must not be offered: the rule by name covers Application Support, Caches and
    // Logs, not Containers.
    files.folder(lib + "/Containers/Tool");
    EXPECT_EQ(urls(Cleaner::items(files, app)),
              (QStringList{app.url, lib + "/Caches/Tool", lib + "/Logs/Tool"}));
}

TEST_F(CleanerTest, ALocationFoundTwiceIsListedOnce) {
    // The name equals the identifier, so "Caches/Same" is found by both rules.
    const InstalledApp app{"/Applications/Same.app", "Same", "Same"};
    files.bundle(app.url, "Same");
    files.folder(lib + "/Caches/Same");
    const auto items = Cleaner::items(files, app);
    EXPECT_EQ(urls(items), (QStringList{app.url, lib + "/Caches/Same"}));
    // The rule that finds a location first gives the reason; the identifier folders are searched
    // before the name folders.
    EXPECT_EQ(items[1].reason.rule, FoundBy::identifierFolder);
}

TEST_F(CleanerTest, MissingCandidatesAndUnlistableFoldersContributeNothing) {
    const InstalledApp app{"/Applications/Editor.app", "Editor", "com.example.editor"};
    files.bundle(app.url, "com.example.editor");
    files.folder(lib + "/Preferences").listable = false;
    // The file exists under its exact name and is still not offered, so preferences are found by
    // listing the folder and not by probing for the path.
    files.file(lib + "/Preferences/com.example.editor.plist");
    // The link's target was never created, so the candidate counts as missing even though the link
    // itself is there.
    files.link(lib + "/Caches/com.example.editor", lib + "/Caches/gone");
    EXPECT_EQ(urls(Cleaner::items(files, app)), QStringList{app.url});
}

// Identifiers and names come from files we do not control; none may lead out of its Library folder.
struct SafetyRow {
    friend void PrintTo(const SafetyRow& row, std::ostream* out) { *out << row.label; }
    const char* label;
    std::optional<QString> bundleID;
    QString name;
};

class CleanerSafetyTest : public CleanerTest, public ::testing::WithParamInterface<SafetyRow> {};

// Gives the search a hostile identifier or name together with folders it could stray into, and
// expects nothing but the bundle. The loop comes before the count so that a failure tells which
// path got out and how.
TEST_P(CleanerSafetyTest, NoCandidateLiesOutsideALibraryFolder) {
    const SafetyRow& row = GetParam();
    const InstalledApp app{"/Applications/Evil.app", row.name, row.bundleID};
    files.bundle(app.url, row.bundleID);
    files.folder("/Users/me/Documents/secret");
    // So that "a/../../Documents" would lead somewhere that exists.
    files.folder(lib + "/Caches/a");
    // Caches + "/a/../../Documents" resolves to Library/Documents: the first ".." leaves "a", the
    // second leaves Caches. Without this folder and "a", the candidate would be dropped simply for
    // not existing.
    files.folder(lib + "/Documents");
    // Bait for rules that match too much: with an empty identifier, every name here starts with
    // it.
    files.file("/Users/me/Library/Preferences/other.plist");
    files.file("/Users/me/Library/LaunchAgents/other.plist");
    files.folder("/Users/me/Library/Group Containers/other");
    files.folder("/Users/me/Library/Preferences/ByHost");
    // Gives each folder an entry, so that "." or an empty name would point at an existing, filled
    // folder.
    for (const char* folder : {"Application Support", "Caches", "Containers", "Logs", "HTTPStorages",
                               "WebKit", "Application Scripts", "Saved Application State", "Cookies"})
        files.folder(lib + '/' + folder + "/keep");

    const auto items = Cleaner::items(files, app);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().url, app.url);
    for (auto item = items.begin() + 1; item != items.end(); ++item) {
        EXPECT_TRUE(Cleaner::isInsideLibraryFolder(item->url, lib)) << item->url.toStdString();
        EXPECT_FALSE(item->url.contains("/..") || item->url.endsWith("/.")) << item->url.toStdString();
    }
    EXPECT_EQ(items.size(), 1u) << urls(items).join(' ').toStdString();
}

// The nul row is joined from pieces because a C string literal would end at the embedded zero. The
// rows without an identifier put the bad text in the name, so the rules by name are tested
// separately from those by identifier.
INSTANTIATE_TEST_SUITE_P(
    Safety, CleanerSafetyTest,
    ::testing::Values(
        SafetyRow{"dotdot", "..", "Evil"}, SafetyRow{"dot", ".", "Evil"}, SafetyRow{"slash", "/", "Evil"},
        SafetyRow{"escape", "a/../../Documents", "Evil"}, SafetyRow{"emptyIdentifier", "", "Evil"},
        SafetyRow{"nul", QString("a") + QChar(0) + "b", "Evil"}, SafetyRow{"nameDotdot", std::nullopt, ".."},
        SafetyRow{"nameDot", std::nullopt, "."}, SafetyRow{"nameEmpty", std::nullopt, ""},
        SafetyRow{"nameWithSlash", std::nullopt, "a/b"},
        SafetyRow{"nameEscape", std::nullopt, "../../Documents"}, SafetyRow{"bothUnsafe", "../..", "../.."}),
    [](const ::testing::TestParamInfo<SafetyRow>& row) { return std::string(row.param.label); });

TEST_F(CleanerTest, AnEmptyNameNeverOffersAWholeLibraryFolder) {
    // Every step-3 folder exists, so a naive search would offer "Caches" itself.
    const InstalledApp app{"/Applications/.app.app", "", std::nullopt};
    files.bundle(app.url, std::nullopt);
    files.folder(lib + "/Caches/x");
    files.folder(lib + "/Logs/x");
    files.folder(lib + "/Application Support/x");
    EXPECT_EQ(urls(Cleaner::items(files, app)), QStringList{app.url});
}

struct ContainmentRow {
    friend void PrintTo(const ContainmentRow& row, std::ostream* out) { *out << row.label; }
    const char* label;
    QString path;
    bool inside;
};

class ContainmentTest : public ::testing::TestWithParam<ContainmentRow> {};

TEST_P(ContainmentTest, KnowsWhatLiesBelowALibraryFolder) {
    // No file system is passed, so the answer comes from the path's text alone and holds for paths
    // that don't exist.
    EXPECT_EQ(Cleaner::isInsideLibraryFolder(GetParam().path, lib), GetParam().inside);
}

// A path is inside when it has at least two components below Library, a folder and an entry in it,
// and none of them is empty, "." or "..". "LibraryX" shares the leading characters but is another
// folder, so a bare string prefix would not do.
INSTANTIATE_TEST_SUITE_P(Paths, ContainmentTest,
                         ::testing::Values(ContainmentRow{"entry", lib + "/Caches/x", true},
                                           ContainmentRow{"deeper", lib + "/Preferences/ByHost/x", true},
                                           ContainmentRow{"folderItself", lib + "/Caches", false},
                                           ContainmentRow{"library", lib, false},
                                           ContainmentRow{"libraryWithSlash", lib + "/", false},
                                           ContainmentRow{"dotdot", lib + "/Caches/..", false},
                                           ContainmentRow{"escape", lib + "/Caches/../../Documents", false},
                                           ContainmentRow{"dot", lib + "/Caches/.", false},
                                           ContainmentRow{"emptyComponent", lib + "/Caches//x", false},
                                           ContainmentRow{"sibling", "/Users/me/LibraryX/Caches/x", false},
                                           ContainmentRow{"elsewhere", "/Users/me/Documents/x", false}),
                         [](const ::testing::TestParamInfo<ContainmentRow>& row) {
                             return std::string(row.param.label);
                         });

TEST_F(CleanerTest, SizesFilesLinksAndFolders) {
    files.file("/data/a", 4096);
    files.file("/data/sub/b", 8192);
    files.folder("/data/empty");
    files.file("/big", 1 << 20);
    // The last argument is the link's own size. Following the link would add 1048576 bytes to the
    // total of /data.
    files.link("/data/big-link", "/big", 0);
    // Points back at the root, which contains /data; a walk that followed links would come round
    // to it again.
    files.link("/data/root", "/", 0);
    files.link("/own", "/big", 4096);
    // 4096 for a and 8192 for b; the empty folder and the two links add nothing.
    EXPECT_EQ(Cleaner::size(files, "/data"), 12288);
    EXPECT_EQ(Cleaner::size(files, "/data/sub/b"), 8192);
    EXPECT_EQ(Cleaner::size(files, "/own"), 4096) << "a link counts its own size, never its target's";
    // A missing path and a folder that can't be listed both count as 0 instead of failing, so one
    // unreadable place does not spoil a total.
    EXPECT_EQ(Cleaner::size(files, "/missing"), 0);
    files.folder("/data").listable = false;
    EXPECT_EQ(Cleaner::size(files, "/data"), 0);
}

} // namespace
