/*
 * Checks which files and folders in a home folder are offered for removal along with a Linux
 * desktop application, and the reason shown for each. Most tests build a real tree in a temporary
 * folder, describe an application, and compare the result of Cleaner::desktopItems with the
 * expected paths, order, sizes and reasons. The names searched for come from the desktop entry,
 * and Cleaner::leftoverNames is tested separately for their order and uniqueness. Much of the file
 * guards the other direction: names too general or malformed, and links leading out of the home
 * folder, must yield nothing. The last part checks the text of each reason in three languages.
 */
#include "modules/cleaner/XdgLeftovers.h"
#include "core/Localization.h"
#include "modules/cleaner/Cleaner.h"
#include "platform/DesktopEntries.h"
#include "platform/linux/PosixFileSystem.h"
#include "tests/core/QStringPrinting.h"
#include "tests/modules/cleaner/Listing.h"
#include "tests/support/TestHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Listing::urls;

// The home folder as the code under test names it. On disk it lies below the temporary folder, so
// expected paths use this form and disk access goes through real().
const QString home = QStringLiteral("/home/me");
// Must stay below home: globals in one file are initialized in the order they are written, and
// this one reads home.
const XdgBaseFolders folders = XdgBaseFolders::defaultsBelow(home);

// An application whose four names differ: its id, the id's last part, its window class and its
// program.
DesktopApp editor() {
    DesktopApp app;
    app.id = QStringLiteral("org.example.Editor.desktop");
    app.executable = QStringLiteral("/usr/bin/edit-tool");
    app.program = app.executable;
    app.startupWMClass = QStringLiteral("EditorWin");
    // Differs from the four names as well, so an icon file found through it is told apart by
    // NameSource::icon.
    app.icon = QStringLiteral("editor-icon");
    app.origin = AppOrigin::package;
    app.package = QStringLiteral("editor");
    return app;
}

// Cuts the 8 characters of ".desktop" to get the identifier: org.example.Editor.desktop becomes
// org.example.Editor. The id must therefore end in that suffix, which holds for the ids passed
// here.
InstalledApp installed(const DesktopApp& desktop) {
    return {"/usr/share/applications/" + desktop.id, QStringLiteral("Editor"), desktop.id.chopped(8),
            desktop};
}

// A real tree in a temporary folder standing for "/", the home folder at /home/me.
class XdgLeftoversTest : public ::testing::Test {
protected:
    // Maps a path of the pretend system to the disk by putting the temporary folder in front. The
    // path must begin with a slash.
    QString real(const QString& path) const { return dir.path() + path; }
    // Creates missing parent folders first, since opening a file does not. A failed ASSERT leaves
    // this helper but not the test that called it. Sizes are multiples of 4096 filled with real
    // bytes, so that length and occupied disk space usually agree.
    void write(const QString& path, qint64 size = 4096) {
        QDir().mkpath(QFileInfo(real(path)).path());
        QFile file(real(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
    }
    void folder(const QString& path) { ASSERT_TRUE(QDir().mkpath(real(path))); }
    // Both ends are mapped into the temporary tree, so a link to /srv/cache does not reach the
    // real /srv/cache. The link's own path must not exist yet, or symlink fails.
    void link(const QString& path, const QString& target) {
        QDir().mkpath(QFileInfo(real(path)).path());
        ASSERT_EQ(
            ::symlink(QFile::encodeName(real(target)).constData(), QFile::encodeName(real(path)).constData()),
            0);
    }
    // Describes the application as installed under /usr/share/applications, outside the home
    // folder. Tests where the entry itself belongs to the user call desktopItems directly.
    std::vector<CleanupItem> items(const DesktopApp& desktop, const XdgBaseFolders& xdg = folders) const {
        return Cleaner::desktopItems(files, xdg, installed(desktop));
    }

    TestHost host;
    QTemporaryDir dir;
    // Declared after dir because its initializer reads dir.path(), and members are initialized in
    // declaration order.
    PosixFileSystem files{home, dir.path()};
};

// Each XDG folder finds an entry by each of the four names.
struct FolderRow {
    const char* label;
    QString folder;

    friend void PrintTo(const FolderRow& row, std::ostream* out) { *out << row.label; }
};
struct SourceRow {
    const char* label;
    QString name;
    NameSource source;

    friend void PrintTo(const SourceRow& row, std::ostream* out) { *out << row.label; }
};

// Combines every folder with every name, 4 × 4 = 16 cases, so no name can work in just some of the
// folders.
class XdgFolderByNameTest : public XdgLeftoversTest,
                            public ::testing::WithParamInterface<std::tuple<FolderRow, SourceRow>> {};

TEST_P(XdgFolderByNameTest, FindsTheEntryOfThatName) {
    const auto& [place, name] = GetParam();
    const QString path = home + '/' + place.folder + '/' + name.name;
    // For the name Editor the folder ends up holding Editor, editorx and Editor.old, of which the
    // first alone may be found.
    write(path);
    // Names that differ only in case, or continue the name, are other programs' entries.
    write(home + '/' + place.folder + '/' + name.name.toLower() + "x");
    write(home + '/' + place.folder + '/' + name.name + ".old");
    const auto found = items(editor());
    // Fatal on a mismatch, since front() below must not be called on an empty result.
    ASSERT_EQ(urls(found), QStringList{path});
    // The reason names the folder with the home path shortened to "~", as the user will read it.
    EXPECT_EQ(found.front().reason, (CleanupReason{FoundBy::xdgName, "~/" + place.folder, name.source}));
    EXPECT_FALSE(found.front().isApp);
    EXPECT_TRUE(found.front().selected);
    EXPECT_EQ(found.front().size, 4096);
}

INSTANTIATE_TEST_SUITE_P(
    Table, XdgFolderByNameTest,
    ::testing::Combine(::testing::Values(FolderRow{"config", ".config"}, FolderRow{"cache", ".cache"},
                                         FolderRow{"data", ".local/share"},
                                         FolderRow{"state", ".local/state"}),
                       ::testing::Values(SourceRow{"entryId", "org.example.Editor", NameSource::entryId},
                                         SourceRow{"idLastPart", "Editor", NameSource::idLastPart},
                                         SourceRow{"windowClass", "EditorWin", NameSource::windowClass},
                                         SourceRow{"program", "edit-tool", NameSource::program})),
    [](const auto& row) {
        // Joins both labels, as in config_entryId, to keep the 16 test names unique. Labels must
        // stay free of characters such as dots or slashes, which GoogleTest does not accept in
        // names.
        return std::string(std::get<0>(row.param).label) + "_" + std::get<1>(row.param).label;
    });

// The files are written in a different order from the expected one, so the result cannot owe its
// order to creation. Folders come as config, cache, data, state; within .config the entry id
// precedes the window class, following the order of the names. Autostart entries, menu entries and
// icons come after those.
TEST_F(XdgLeftoversTest, FindsEverythingInFolderOrderThenEntriesAndIcons) {
    const QString data = home + "/.local/share";
    write(home + "/.local/state/edit-tool/history");
    write(home + "/.config/EditorWin/settings.ini");
    write(home + "/.config/org.example.Editor/prefs");
    write(home + "/.cache/Editor/blob", 8192);
    write(home + "/.config/autostart/edit-tool.desktop");
    // One of three decoys. This belongs to another application; editor-icon.txt has no image
    // extension, and editor-icons.png merely begins like the icon's name.
    write(home + "/.config/autostart/other.desktop");
    write(data + "/applications/org.example.Editor.desktop");
    write(data + "/icons/hicolor/48x48/apps/editor-icon.png");
    write(data + "/icons/hicolor/scalable/apps/org.example.Editor.svg");
    write(data + "/icons/hicolor/48x48/apps/editor-icon.txt");
    write(data + "/icons/hicolor/48x48/apps/editor-icons.png");
    const auto found = items(editor());
    EXPECT_EQ(urls(found), (QStringList{
                               home + "/.config/org.example.Editor",
                               home + "/.config/EditorWin",
                               home + "/.cache/Editor",
                               home + "/.local/state/edit-tool",
                               home + "/.config/autostart/edit-tool.desktop",
                               data + "/applications/org.example.Editor.desktop",
                               data + "/icons/hicolor/48x48/apps/editor-icon.png",
                               data + "/icons/hicolor/scalable/apps/org.example.Editor.svg",
                           }));
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(found.size(), 8u);
    // The item is the folder .cache/Editor, and its expected size is that of the 8192-byte blob
    // inside it.
    EXPECT_EQ(found[2].size, 8192);
    EXPECT_EQ(found[4].reason,
              (CleanupReason{FoundBy::autostartEntry, "~/.config/autostart", NameSource::program}));
    EXPECT_EQ(found[5].reason,
              (CleanupReason{FoundBy::userEntry, "~/.local/share/applications", NameSource::entryId}));
    EXPECT_EQ(found[6].reason, (CleanupReason{FoundBy::userIcon, "~/.local/share/icons/hicolor/48x48/apps",
                                              NameSource::icon}));
    // Icons are matched by the application's names as well as by its icon name: this one was found
    // through the entry id.
    EXPECT_EQ(found[7].reason, (CleanupReason{FoundBy::userIcon, "~/.local/share/icons/hicolor/scalable/apps",
                                              NameSource::entryId}));
}

// When the entry belongs to the user, the file is the application itself. It lies in the same
// folder as the user entries offered as leftovers, yet must appear once, as the application, and
// not again among them.
TEST_F(XdgLeftoversTest, TheUsersOwnEntryComesFirstAsTheApplication) {
    DesktopApp app = editor();
    app.origin = AppOrigin::userEntry;
    const QString entry = home + "/.local/share/applications/org.example.Editor.desktop";
    write(entry);
    write(home + "/.cache/Editor/blob");
    const auto found = Cleaner::desktopItems(files, folders, {entry, "Editor", "org.example.Editor", app});
    EXPECT_EQ(urls(found), (QStringList{entry, home + "/.cache/Editor"}));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(found[0].isApp);
    EXPECT_EQ(found[0].reason.rule, FoundBy::application);
    EXPECT_FALSE(found[1].isApp);
}

TEST_F(XdgLeftoversTest, AFlatpakApplicationHasItsDataFolderAndNoProgramName) {
    DesktopApp app = editor();
    app.origin = AppOrigin::flatpak;
    app.flatpakId = QStringLiteral("org.example.Editor");
    app.executable = QStringLiteral("/usr/bin/flatpak");
    app.program = app.executable;
    write(home + "/.var/app/org.example.Editor/config/x");
    write(home + "/.var/app/org.example.Other/config/x");
    // Bait for the launcher: taken as a name, /usr/bin/flatpak would match this folder, which
    // holds more than this one application. The neighbouring org.example.Other must stay out as
    // well.
    folder(home + "/.local/share/flatpak/app");
    const auto found = items(app);
    EXPECT_EQ(urls(found), QStringList{home + "/.var/app/org.example.Editor"});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].reason, (CleanupReason{FoundBy::flatpakData, "~/.var/app", NameSource::entryId}));
}

// Names that must never lead to a candidate, whatever exists under them.
struct UnsafeRow {
    const char* label;
    QString id;
    QString windowClass;
    QString executable;
    QStringList existing; // below the home folder

    friend void PrintTo(const UnsafeRow& row, std::ostream* out) { *out << row.label; }
};

class UnsafeNameTest : public XdgLeftoversTest, public ::testing::WithParamInterface<UnsafeRow> {};

// Each row creates files at the places its names would lead to if they were accepted, so an empty
// result means the name was refused, not that nothing was there.
TEST_P(UnsafeNameTest, ContributesNothing) {
    const UnsafeRow& row = GetParam();
    for (const QString& path : row.existing)
        write(home + '/' + path);
    DesktopApp app = editor();
    app.id = row.id;
    app.startupWMClass = row.windowClass;
    // app.program keeps /usr/bin/edit-tool from editor(). The caseDiffers row has a
    // .cache/edit-tool folder and still expects nothing, so the program name has to come from
    // executable.
    app.executable = row.executable;
    // Leaves the three fields of the row as the sole source of names.
    app.icon.clear();
    EXPECT_EQ(urls(items(app)), QStringList{});
}

// Longer than the 255 bytes that common Linux file systems allow for one file name.
const QString longPart(300, u'a');

// One bad component spoils the whole id: org..Editor ends in a perfectly good Editor and
// .config/Editor exists, but it is not offered. The same goes for the 300-character component. A
// window class of ../Documents would otherwise lead from .config to the user's Documents folder.
// Names such as fonts, autostart, python3 and systemd are refused because what lies under them is
// shared between programs, and two-letter names because they could belong to anything.
INSTANTIATE_TEST_SUITE_P(
    Table, UnsafeNameTest,
    ::testing::Values(
        UnsafeRow{
            "tooShort", "ed.desktop", "ab", "/usr/bin/x1", {".config/ed/x", ".config/ab/x", ".cache/x1/x"}},
        UnsafeRow{"sharedFolders",
                  "fonts.desktop",
                  "autostart",
                  "/usr/bin/python3",
                  {".local/share/fonts/f.ttf", ".config/autostart/a.desktop", ".cache/python3/x"}},
        UnsafeRow{"sharedLaunchers",
                  "flatpak.desktop",
                  "systemd",
                  "env",
                  {".local/share/flatpak/x", ".config/systemd/x"}},
        UnsafeRow{"dotDotInId", "org..Editor.desktop", "", "", {".config/org..Editor/x", ".config/Editor/x"}},
        UnsafeRow{"emptyComponent",
                  "org.example..desktop",
                  "",
                  "",
                  {".config/org.example./x", ".config/example/x"}},
        UnsafeRow{"leadingDot", ".Editor.app.desktop", "", "", {".config/.Editor.app/x", ".config/app/x"}},
        UnsafeRow{
            "slashes", "../../etc.desktop", "../Documents", "/usr/bin/", {"Documents/x", ".config/etc/x"}},
        UnsafeRow{"dotDotAlone", "...desktop", "..", ".", {".config/x"}},
        UnsafeRow{"veryLongComponent",
                  "org." + longPart + ".Editor.desktop",
                  "",
                  "",
                  {".config/Editor/x", ".cache/Editor/x"}},
        UnsafeRow{"caseDiffers",
                  "org.example.EDITOR.desktop",
                  "editorwin",
                  "/usr/bin/Edit-Tool",
                  {".config/org.example.editor/x", ".config/EditorWin/x", ".cache/edit-tool/x"}}),
    [](const auto& row) { return std::string(row.param.label); });

// With .config pointing at the home folder, .config/Editor is really the user's own Editor folder
// with the thesis in it. The untouched .cache still yields its item, so one bad folder does not
// stop the search.
TEST_F(XdgLeftoversTest, AConfigFolderLinkedToTheHomeOffersNothingThroughIt) {
    write(home + "/Editor/thesis.odt");
    link(home + "/.config", home);
    write(home + "/.cache/Editor/blob");
    EXPECT_EQ(urls(items(editor())), QStringList{home + "/.cache/Editor"});
}

// Two ways of leaving the home folder: configHome set to /etc/xdg, and a .cache link leading to
// /srv/cache. A matching Editor folder waits in both places.
TEST_F(XdgLeftoversTest, FoldersOutsideTheHomeAreNeverSearched) {
    write("/etc/xdg/Editor/system.conf");
    write("/srv/cache/Editor/blob");
    link(home + "/.cache", "/srv/cache");
    XdgBaseFolders elsewhere = folders;
    elsewhere.configHome = QStringLiteral("/etc/xdg");
    EXPECT_EQ(urls(items(editor(), elsewhere)), QStringList{});
}

// Counterpart of the two tests above: a link whose target stays inside the home folder is
// followed. The item keeps the path through .cache rather than the target path under disk/cache.
TEST_F(XdgLeftoversTest, AFolderLinkedWithinTheHomeIsSearchedWhereItReallyIs) {
    write(home + "/disk/cache/Editor/blob");
    link(home + "/.cache", home + "/disk/cache");
    EXPECT_EQ(urls(items(editor())), QStringList{home + "/.cache/Editor"});
}

// Here the candidate itself is the link, not the folder holding it. Removing it frees the link's
// own space, so the 65536 bytes behind it must not be counted.
TEST_F(XdgLeftoversTest, ACandidateThatIsALinkIsOfferedAndSizedAsTheLink) {
    write("/big/data", 65536);
    link(home + "/.cache/Editor", "/big");
    const auto found = items(editor());
    ASSERT_EQ(urls(found), QStringList{home + "/.cache/Editor"});
    struct stat own {};
    // lstat describes the link instead of its target. st_blocks counts units of 512 bytes and may
    // be 0 for a short link, so the expected size is read from disk rather than written as a
    // constant.
    ASSERT_EQ(lstat(QFile::encodeName(real(home + "/.cache/Editor")).constData(), &own), 0);
    EXPECT_EQ(found[0].size, static_cast<qint64>(own.st_blocks) * 512);
}

struct NamesRow {
    const char* label;
    DesktopApp app;
    std::vector<Cleaner::LeftoverName> expected;

    friend void PrintTo(const NamesRow& row, std::ostream* out) { *out << row.label; }
};

class LeftoverNamesTest : public ::testing::TestWithParam<NamesRow> {};

// Compares whole lists, so the order counts as well as the names. A name that several fields
// supply is kept once, with its first source: firefox-esr fills three fields and is reported as
// entryId.
TEST_P(LeftoverNamesTest, InOrderAndOnce) {
    EXPECT_EQ(Cleaner::leftoverNames(GetParam().app), GetParam().expected);
}

// Leaves program unset: the names are derived from executable, reduced to its last path component,
// so /opt/editor/bin/edit-tool gives edit-tool.
DesktopApp withNames(QString id, QString windowClass, QString executable,
                     AppOrigin origin = AppOrigin::package) {
    DesktopApp app;
    app.id = std::move(id);
    app.startupWMClass = std::move(windowClass);
    app.executable = std::move(executable);
    app.origin = origin;
    return app;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LeftoverNamesTest,
    ::testing::Values(
        NamesRow{"allFour",
                 withNames("org.example.Editor.desktop", "EditorWin", "/opt/editor/bin/edit-tool"),
                 {{"org.example.Editor", NameSource::entryId},
                  {"Editor", NameSource::idLastPart},
                  {"EditorWin", NameSource::windowClass},
                  {"edit-tool", NameSource::program}}},
        NamesRow{"plainIdHasNoLastPart",
                 withNames("firefox-esr.desktop", "firefox-esr", "firefox-esr"),
                 {{"firefox-esr", NameSource::entryId}}},
        NamesRow{"twoComponentsAreNotReverseDns",
                 withNames("python3.11.desktop", "", "python3.11"),
                 {{"python3.11", NameSource::entryId}}},
        NamesRow{"flatpakProgramIsTheLauncher",
                 withNames("org.example.Paint.desktop", "paint", "/usr/bin/flatpak", AppOrigin::flatpak),
                 {{"org.example.Paint", NameSource::entryId},
                  {"Paint", NameSource::idLastPart},
                  {"paint", NameSource::windowClass}}},
        NamesRow{"idWithoutSuffix",
                 withNames("org.example.Tool", "", ""),
                 {{"org.example.Tool", NameSource::entryId}, {"Tool", NameSource::idLastPart}}}),
    [](const auto& row) { return std::string(row.param.label); });

} // namespace

namespace {

// The hover help of the new candidates in each interface language.
struct ReasonRow {
    const char* label;
    CleanupReason reason;
    QString russian;
    QString english;
    QString polish;

    friend void PrintTo(const ReasonRow& row, std::ostream* out) { *out << row.label; }
};

class ReasonTextTest : public ::testing::TestWithParam<ReasonRow> {
protected:
    // Owns the settings store in which the test switches the language.
    TestHost host;
};

TEST_P(ReasonTextTest, InEachLanguage) {
    const ReasonRow& row = GetParam();
    // The first element spells out std::pair so that the type of the list can be deduced; the bare
    // braces after it then convert to the same type.
    for (const auto& [language, text] :
         {std::pair{"ru", row.russian}, {"en", row.english}, {"pl", row.polish}}) {
        // The language is set right before each call, so reasonText has to read the setting every
        // time; a text cached from an earlier pass would fail here.
        host.defaults->setValue(Lang::key, QString::fromLatin1(language));
        EXPECT_EQ(reasonText(row.reason), text) << language;
    }
}

// For xdgName the wording depends on which name matched, hence one row per source. The other rules
// have one sentence each, and those for autostart and the user's menu entry leave the folder out.
// The folder is quoted with the marks of each language.
INSTANTIATE_TEST_SUITE_P(
    Table, ReasonTextTest,
    ::testing::Values(
        ReasonRow{"entryId",
                  {FoundBy::xdgName, "~/.config", NameSource::entryId},
                  "Имя совпадает с идентификатором приложения, в «~/.config»",
                  "Named like the app's desktop entry ID, in “~/.config”",
                  "Nazwa taka jak identyfikator aplikacji, w „~/.config”"},
        ReasonRow{"idLastPart",
                  {FoundBy::xdgName, "~/.cache", NameSource::idLastPart},
                  "Имя совпадает с последней частью идентификатора приложения, в «~/.cache»",
                  "Named like the last part of the app's ID, in “~/.cache”",
                  "Nazwa taka jak ostatnia część identyfikatora aplikacji, w „~/.cache”"},
        ReasonRow{"windowClass",
                  {FoundBy::xdgName, "~/.local/share", NameSource::windowClass},
                  "Имя совпадает с классом окон приложения (StartupWMClass), в «~/.local/share»",
                  "Named like the app's window class (StartupWMClass), in “~/.local/share”",
                  "Nazwa taka jak klasa okien aplikacji (StartupWMClass), w „~/.local/share”"},
        ReasonRow{"program",
                  {FoundBy::xdgName, "~/.local/state", NameSource::program},
                  "Имя совпадает с именем программы приложения, в «~/.local/state»",
                  "Named like the app's program, in “~/.local/state”",
                  "Nazwa taka jak nazwa programu aplikacji, w „~/.local/state”"},
        ReasonRow{"flatpakData",
                  {FoundBy::flatpakData, "~/.var/app", NameSource::entryId},
                  "Данные приложения Flatpak в «~/.var/app»",
                  "The Flatpak app's data in “~/.var/app”",
                  "Dane aplikacji Flatpak w „~/.var/app”"},
        ReasonRow{"autostart",
                  {FoundBy::autostartEntry, "~/.config/autostart", NameSource::program},
                  "Автозапуск приложения при входе в систему",
                  "Starts the app when you log in (autostart entry)",
                  "Uruchamia aplikację po zalogowaniu (wpis autostartu)"},
        ReasonRow{"userEntry",
                  {FoundBy::userEntry, "~/.local/share/applications", NameSource::entryId},
                  "Ваш собственный ярлык приложения в меню",
                  "Your own menu entry for the app",
                  "Twój własny wpis aplikacji w menu"},
        ReasonRow{"icon",
                  {FoundBy::userIcon, "~/.local/share/icons/hicolor/48x48/apps", NameSource::icon},
                  "Значок приложения в «~/.local/share/icons/hicolor/48x48/apps»",
                  "The app's icon in “~/.local/share/icons/hicolor/48x48/apps”",
                  "Ikona aplikacji w „~/.local/share/icons/hicolor/48x48/apps”"}),
    [](const auto& row) { return std::string(row.param.label); });

} // namespace
