/*
 * Checks how the cleaner turns desktop entries into removable applications, with fakes in place of
 * the real desktop. One table feeds single entries to Cleaner::desktopApp and compares the origin,
 * the owning package or Flatpak id, and the removal command. A second table tries Flatpak ids on
 * their own, since an id that passes becomes part of a command. The last two tests go through
 * whole lists: desktopApps filters the entries and keeps their order, and installedApps merges
 * them with bundles and sorts the result.
 */
#include "modules/cleaner/DesktopApps.h"
#include "core/Localization.h"
#include "modules/cleaner/Cleaner.h"
#include "tests/core/QStringPrinting.h"
#include "tests/modules/cleaner/CleanerFakes.h"
#include "tests/modules/cleaner/Listing.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

namespace {

using Listing::names;

// The rows expect entries below this folder to count as the user's own, and a Flatpak export below
// it to count as a user installation.
const QString user = QStringLiteral("/Users/me/.local/share");

// Fills in a plain entry that tests then alter. The id is the last part of the path:
// "/usr/share/applications/editor.desktop" gives "editor.desktop". Neither flatpakId nor
// shadowedPath is set here, so a row that needs one goes through withFlatpak or shadowing.
DesktopEntry entry(const QString& path, const QString& name = QStringLiteral("App")) {
    DesktopEntry made;
    made.path = path;
    made.id = path.section(u'/', -1);
    made.name = name;
    made.executable = QStringLiteral("app");
    made.program = QStringLiteral("/usr/bin/app");
    return made;
}

// One entry and what must be decided about it. The label also becomes the test's name, so it has
// to be unique in the table and made of letters, digits or underscores.
struct OriginRow {
    const char* label;
    DesktopEntry entry;
    AppOrigin origin;
    QString flatpakId;
    // Has a meaning in Flatpak rows alone. The other rows leave it as {}, which is simply the
    // enumerator with value zero, and the test does not compare it there.
    FlatpakInstallation installation;
    QString package;
    QString command;

    friend void PrintTo(const OriginRow& row, std::ostream* out) { *out << row.label; }
};

class DesktopOriginTest : public ::testing::TestWithParam<OriginRow> {
protected:
    // Maps an entry's path to the package that owns it. A path missing here, such as the one in
    // /usr/local, has no owner and so comes out as byHand.
    DesktopOriginTest() {
        desktop.owners["/usr/share/applications/editor.desktop"] = "editor";
        desktop.owners["/usr/share/applications/viewer.desktop"] = "viewer";
        // A file Flatpak exported that a package also claims: the export decides.
        desktop.owners["/var/lib/flatpak/exports/share/applications/org.example.Paint.desktop"] = "confused";
    }
    FakeDesktop desktop;
};

TEST_P(DesktopOriginTest, DecidesWhatCanBeRemoved) {
    const OriginRow& row = GetParam();
    // The origin is worked out from the entry's path, its Flatpak key, the path it shadows and the
    // owners in the fake, so one call covers the whole decision.
    const DesktopApp app = Cleaner::desktopApp(row.entry, desktop.folders, desktop);
    EXPECT_EQ(app.origin, row.origin);
    EXPECT_EQ(app.flatpakId, row.flatpakId);
    if (row.origin == AppOrigin::flatpak) {
        EXPECT_EQ(app.installation, row.installation);
    }
    EXPECT_EQ(app.package, row.package);
    EXPECT_EQ(app.removeCommand, row.command);
}

DesktopEntry withFlatpak(const QString& path, const QString& flatpakId) {
    DesktopEntry made = entry(path);
    made.flatpakId = flatpakId;
    return made;
}

// Stands for a user's copy that hides another entry. The owner is then found through the hidden
// path, because no package owns the copy itself.
DesktopEntry shadowing(const QString& path, const QString& hidden) {
    DesktopEntry made = entry(path);
    made.shadowedPath = hidden;
    return made;
}

// The Flatpak rows need two things at once: a path inside an export folder and a well-formed id.
// With the key missing, the id comes from the file name: "org.example.Game.desktop" gives
// "org.example.Game". A key of "x; rm -rf ~" is refused and the entry falls back to byHand with an
// empty command, and a good key outside an export counts for nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopOriginTest,
    ::testing::Values(
        OriginRow{
            "userEntry", entry(user + "/applications/mine.desktop"), AppOrigin::userEntry, {}, {}, {}, {}},
        OriginRow{"userEntryInASubfolder",
                  entry(user + "/applications/kde/mine.desktop"),
                  AppOrigin::userEntry,
                  {},
                  {},
                  {},
                  {}},
        OriginRow{"userCopyOfAPackagesEntry",
                  shadowing(user + "/applications/viewer.desktop", "/usr/share/applications/viewer.desktop"),
                  AppOrigin::package,
                  {},
                  {},
                  "viewer",
                  "apt remove viewer"},
        OriginRow{"package",
                  entry("/usr/share/applications/editor.desktop"),
                  AppOrigin::package,
                  {},
                  {},
                  "editor",
                  "apt remove editor"},
        OriginRow{
            "byHand", entry("/usr/local/share/applications/tool.desktop"), AppOrigin::byHand, {}, {}, {}, {}},
        OriginRow{"systemFlatpak",
                  withFlatpak("/var/lib/flatpak/exports/share/applications/org.example.Paint.desktop",
                              "org.example.Paint"),
                  AppOrigin::flatpak,
                  "org.example.Paint",
                  FlatpakInstallation::system,
                  {},
                  "flatpak uninstall --system org.example.Paint"},
        OriginRow{"userFlatpak",
                  withFlatpak(user + "/flatpak/exports/share/applications/com.example.Chat.desktop",
                              "com.example.Chat"),
                  AppOrigin::flatpak,
                  "com.example.Chat",
                  FlatpakInstallation::user,
                  {},
                  "flatpak uninstall --user com.example.Chat"},
        OriginRow{"flatpakIdFromTheFileName",
                  entry("/var/lib/flatpak/exports/share/applications/org.example.Game.desktop"),
                  AppOrigin::flatpak,
                  "org.example.Game",
                  FlatpakInstallation::system,
                  {},
                  "flatpak uninstall --system org.example.Game"},
        OriginRow{"flatpakIdThatIsNoId",
                  withFlatpak("/var/lib/flatpak/exports/share/applications/x.desktop", "x; rm -rf ~"),
                  AppOrigin::byHand,
                  {},
                  {},
                  {},
                  {}},
        OriginRow{"flatpakKeyOutsideAnExport",
                  withFlatpak("/usr/local/share/applications/fake.desktop", "org.example.Fake"),
                  AppOrigin::byHand,
                  {},
                  {},
                  {},
                  {}}),
    [](const auto& row) { return std::string(row.param.label); });

// The id serves as the printed form of a row. The suite has no name generator, because dots and
// slashes are not allowed in test names.
struct IdRow {
    QString id;
    bool valid;

    friend void PrintTo(const IdRow& row, std::ostream* out) { *out << row.id.toStdString(); }
};

class FlatpakIdTest : public ::testing::TestWithParam<IdRow> {};

TEST_P(FlatpakIdTest, OnlyWellFormedIds) {
    EXPECT_EQ(Cleaner::isFlatpakId(GetParam().id), GetParam().valid);
}

// The rows mark the borders of the rule. At least three parts are needed, so "org.example" fails,
// and no part may be empty. A dash is accepted in the last part but not in an earlier one, and a
// part may not begin with a digit. Letters outside ASCII, slashes and a trailing space are
// refused. The last row is 12 + 250 = 262 characters long and fails by its length.
INSTANTIATE_TEST_SUITE_P(
    Table, FlatpakIdTest,
    ::testing::Values(IdRow{"org.example.App", true}, IdRow{"org.example.my-app", true},
                      IdRow{"org.ex_ample.App2", true}, IdRow{"org.example", false}, IdRow{"org..App", false},
                      IdRow{"org.example.", false}, IdRow{"org.my-example.App", false},
                      IdRow{"org.2example.App", false}, IdRow{"org.example/../App", false},
                      IdRow{"org.exämple.App", false}, IdRow{"org.example.App " + QString(), false},
                      IdRow{"org.example." + QString(250, u'a'), false}));

// Two of the four entries must drop out: the one with noDisplay set and the application's own,
// known by its id.
TEST(DesktopAppsTest, LeavesOutHiddenFromMenusAndThisApplication) {
    TestHost host;
    FakeDesktop desktop;
    DesktopEntry helper = entry("/usr/share/applications/helper.desktop", "Helper");
    helper.noDisplay = true;
    desktop.entries = {entry("/usr/share/applications/zeta.desktop", "zeta"), helper,
                       entry("/usr/share/applications/app.velmora.desktop", "Velmora"),
                       entry("/usr/share/applications/alpha.desktop", "Alpha")};
    FakeFileSystem files;
    const auto apps = Cleaner::desktopApps(files, desktop.services(), "pl");
    // "zeta" stays ahead of "Alpha", so desktopApps keeps the order it was given; sorting happens
    // in installedApps.
    EXPECT_EQ(names(apps), (QStringList{"zeta", "Alpha"}));
    EXPECT_EQ(desktop.languages, QStringList{"pl"});
    // Stops the test before apps[0] is read from a list that came out too short.
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].url, "/usr/share/applications/zeta.desktop");
    // The bundle id is the entry's id without its ".desktop" ending.
    EXPECT_EQ(apps[0].bundleID, "zeta");
    ASSERT_TRUE(apps[0].desktop);
    EXPECT_EQ(apps[0].desktop->program, "/usr/bin/app");
}

TEST(DesktopAppsTest, BundlesAndDesktopApplicationsAreSortedTogetherInTheInterfaceLanguage) {
    TestHost host;
    // installedApps takes no language argument, so it has to come from the settings; the last
    // check sees that "en" reached the entries.
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    FakeDesktop desktop;
    desktop.entries = {entry("/usr/share/applications/b.desktop", "beta"),
                       entry("/usr/share/applications/d.desktop", "Delta")};
    FakeFileSystem files;
    files.bundle("/Applications/Alpha.app", "com.example.alpha");
    files.bundle("/Applications/Gamma.app", "com.example.gamma");
    // Capital letters must not matter: by character codes "beta" would come after "Gamma", since
    // small letters follow the capitals. The names also alternate between the two sources, so
    // appending one list to the other would fail.
    EXPECT_EQ(names(Cleaner::installedApps(files, desktop.services())),
              (QStringList{"Alpha", "beta", "Delta", "Gamma"}));
    EXPECT_EQ(desktop.languages, QStringList{"en"});
}

} // namespace
