/*
 * Runs the cleaner from listing to removal against real files, GIO, dpkg's lists and the
 * freedesktop Trash, inside the shared fixture. The first tests check the names, origins and
 * leftovers of the listed applications. The removal tests drive CleanerModel, whose work waits in
 * a virtual scheduler until runPending is called. They really move files, so the fixture class
 * brings trashed items back after each test, and a test that destroys something else has to
 * restore it itself.
 */
#include "core/Fmt.h"
#include "core/Localization.h"
#include "core/Log.h"
#include "modules/cleaner/Cleaner.h"
#include "modules/cleaner/CleanerModel.h"
#include "platform/VirtualScheduler.h"
#include "platform/linux/DpkgPackageDatabase.h"
#include "platform/linux/GioDesktopEntries.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/ProcProcesses.h"
#include "platform/linux/QtTrash.h"
#include "tests/core/QStringPrinting.h"
#include "tests/modules/cleaner/CleanerFakes.h"
#include "tests/modules/cleaner/DesktopFixture.h"
#include "tests/modules/cleaner/Listing.h"
#include "tests/support/TestHost.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace {

using Listing::names;
using Listing::urls;

// The real desktop services over the fixture: GIO's entries, dpkg's lists, /proc and the Trash.
class DesktopHomeTest : public ::testing::Test {
protected:
    // Lists everything afresh on each call and takes the first match by name. Names depend on the
    // interface language, so the language has to be set before. If nothing matches, the test is
    // marked as failed but goes on with an empty application, which is why callers check `desktop`
    // with ASSERT_TRUE before they read through it.
    InstalledApp app(const QString& name) const {
        for (const InstalledApp& listed : Cleaner::installedApps(files, desktop())) {
            if (listed.name == name)
                return listed;
        }
        ADD_FAILURE() << "not listed: " << name.toStdString();
        return {};
    }
    DesktopServices desktop() const { return {entries, packages, processes}; }

    TestHost host;
    // Declared before the members that take paths from it, because members are initialised in the
    // order of declaration.
    DesktopFixture& fixture = DesktopFixture::shared();
    PosixFileSystem files{fixture.home()};
    GioDesktopEntries entries;
    DpkgPackageDatabase packages{fixture.dpkgInfo()};
    // Mutable so that the const desktop() can hand it on for use that is not const.
    mutable ProcProcesses processes;
};

// A language and the complete list expected in it. The language code also names the test.
struct LanguageRow {
    const char* language;
    QStringList names;

    friend void PrintTo(const LanguageRow& row, std::ostream* out) { *out << row.language; }
};

class DesktopListingTest : public DesktopHomeTest, public ::testing::WithParamInterface<LanguageRow> {};

// Compares the whole list, so an entry that should be hidden, a duplicate and a wrong order all
// fail here.
TEST_P(DesktopListingTest, ListsEachKindOnceByNameInTheInterfaceLanguage) {
    host.defaults->setValue(Lang::key, QString::fromLatin1(GetParam().language));
    EXPECT_EQ(names(Cleaner::installedApps(files, desktop())), GetParam().names);
}

// The same seven applications each time. A name without a translation stays as it is, so Chat and
// Tool never change. Sorting uses the translated name: Paint becomes Malowanie in Polish and moves
// ahead of My Viewer, and the Cyrillic names follow the Latin ones in Russian.
INSTANTIATE_TEST_SUITE_P(
    Languages, DesktopListingTest,
    ::testing::Values(
        LanguageRow{"en", {"Chat", "Clock", "Editor", "My Viewer", "Notes", "Paint", "Tool"}},
        LanguageRow{"ru", {"Chat", "Clock", "My Viewer", "Paint", "Tool", "Заметки", "Редактор"}},
        LanguageRow{"pl", {"Chat", "Clock", "Edytor", "Malowanie", "My Viewer", "Notatki", "Tool"}}),
    [](const auto& row) { return std::string(row.param.language); });

// Takes one application of each origin through the real services, where the table in the other
// test uses fakes.
TEST_F(DesktopHomeTest, EachApplicationKnowsWhereItComesFrom) {
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    const InstalledApp notes = app("Notes");
    EXPECT_EQ(notes.url, fixture.data() + "/applications/org.example.Notes.desktop");
    // The bundle id lacks the ".desktop" ending, while desktop->id keeps it.
    EXPECT_EQ(notes.bundleID, "org.example.Notes");
    ASSERT_TRUE(notes.desktop);
    EXPECT_EQ(notes.desktop->origin, AppOrigin::userEntry);
    EXPECT_EQ(notes.desktop->id, "org.example.Notes.desktop");
    EXPECT_EQ(notes.desktop->program, fixture.program("notes"));
    EXPECT_EQ(notes.desktop->startupWMClass, "NotesWindow");
    EXPECT_EQ(notes.desktop->icon, "org.example.Notes");

    const InstalledApp editor = app("Editor");
    ASSERT_TRUE(editor.desktop);
    EXPECT_EQ(editor.desktop->origin, AppOrigin::package);
    EXPECT_EQ(editor.desktop->package, "editor");
    // With the real package database the command begins with sudo, while the fake one gives a
    // plain "apt remove".
    EXPECT_EQ(editor.desktop->removeCommand, "sudo apt remove editor");

    const InstalledApp viewer = app("My Viewer");
    ASSERT_TRUE(viewer.desktop);
    // The address is that of the user's copy, but the owner is looked up by the entry it hides;
    // dpkg's lists do not mention the copy.
    EXPECT_EQ(viewer.url, fixture.data() + "/applications/viewer.desktop");
    EXPECT_EQ(viewer.desktop->origin, AppOrigin::package);
    EXPECT_EQ(viewer.desktop->package, "viewer");

    const InstalledApp paint = app("Paint");
    ASSERT_TRUE(paint.desktop);
    EXPECT_EQ(paint.desktop->origin, AppOrigin::flatpak);
    EXPECT_EQ(paint.desktop->installation, FlatpakInstallation::system);
    EXPECT_EQ(paint.desktop->removeCommand, "flatpak uninstall --system org.example.Paint");

    const InstalledApp chat = app("Chat");
    ASSERT_TRUE(chat.desktop);
    EXPECT_EQ(chat.desktop->origin, AppOrigin::flatpak);
    EXPECT_EQ(chat.desktop->installation, FlatpakInstallation::user);
    EXPECT_EQ(chat.desktop->removeCommand, "flatpak uninstall --user com.example.Chat");

    const InstalledApp tool = app("Tool");
    ASSERT_TRUE(tool.desktop);
    EXPECT_EQ(tool.desktop->origin, AppOrigin::byHand);
    // A missing icon does not keep an entry off the list, and its name is passed on unchanged.
    EXPECT_EQ(tool.desktop->icon, "no-such-icon");

    const InstalledApp clock = app("Clock");
    // A bundle has no desktop part, which is how it differs from an application found through an
    // entry.
    EXPECT_FALSE(clock.desktop);
    EXPECT_EQ(clock.bundleID, "com.example.clock");
}

TEST_F(DesktopHomeTest, LeftoversFollowWhatCanBeRemoved) {
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    const QString home = fixture.home();
    // The entry itself is absent, since it belongs to the package and goes with it. What remains
    // are the user's folders, in the order configuration, cache, state.
    EXPECT_EQ(
        urls(Cleaner::items(files, desktop(), app("Editor"))),
        (QStringList{home + "/.config/editor", home + "/.cache/editor", home + "/.local/state/editor"}));
    // The user's copy of the package's entry is theirs to remove; the package's entry is not.
    EXPECT_EQ(urls(Cleaner::items(files, desktop(), app("My Viewer"))),
              QStringList{fixture.data() + "/applications/viewer.desktop"});
    // Flatpak's exported entry is not offered either, just the data folder named by the
    // application's id.
    EXPECT_EQ(urls(Cleaner::items(files, desktop(), app("Paint"))),
              QStringList{home + "/.var/app/org.example.Paint"});
}

// Everything the freedesktop Trash keeps for one item: the item and its .trashinfo.
struct Trashed {
    // The item as it lies in the Trash, under a name that may differ from its old one when two
    // items share a name.
    QString file;
    QString info;
    // Stays empty if the .trashinfo has no Path line.
    QString originalPath;
};

// Starts from the info files, because they alone tell where an item came from. The result follows
// the names of those files, not the order of removal. A Trash that does not exist yet gives an
// empty list.
std::vector<Trashed> trashContents(const QString& trash) {
    std::vector<Trashed> found;
    const QStringList infos = QDir(trash + "/info").entryList({"*.trashinfo"}, QDir::Files, QDir::Name);
    for (const QString& info : infos) {
        QFile file(trash + "/info/" + info);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString path;
        for (const QByteArray& line : file.readAll().split('\n')) {
            // "Path=" is five characters long. The rest is percent-encoded, as in a URL, and must
            // be decoded before it can be used as a path.
            if (line.startsWith("Path="))
                path = QUrl::fromPercentEncoding(line.mid(5));
        }
        // ".trashinfo" has ten characters, so "editor.trashinfo" leads to files/editor.
        found.push_back({trash + "/files/" + info.chopped(10), trash + "/info/" + info, path});
    }
    return found;
}

// lstat looks at the link and not at its target. A link therefore counts as present even when its
// target is gone, and as absent once it has been moved, though the target still exists.
bool existsAsItself(const QString& path) {
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// Adds a model with the real Trash and a record of the log. The destructor returns whatever a test
// left in the Trash, also after an ASSERT that ended the test early.
class DesktopRemovalTest : public DesktopHomeTest {
protected:
    DesktopRemovalTest() {
        // The observer holds `this`, so it must not outlive the object; the destructor takes it
        // away before the members are destroyed.
        Log::setObserver([this](const QString& message) { log.append(message); });
        host.defaults->setValue(Lang::key, QStringLiteral("en"));
    }
    ~DesktopRemovalTest() override {
        Log::setObserver({});
        // Every item goes back where it was, so the fixture stays the same for the next test.
        for (const Trashed& item : trashContents(trash())) {
            // The parent folder may have disappeared with the item, and rename does not create
            // folders.
            QDir().mkpath(QFileInfo(item.originalPath).path());
            ::rename(QFile::encodeName(item.file).constData(),
                     QFile::encodeName(item.originalPath).constData());
            // Without this the info file would stay behind and the next test would count an item
            // that is no longer in the Trash.
            QFile::remove(item.info);
        }
    }

    QString trash() const { return fixture.data() + "/Trash"; }
    // Runs the scheduler after each step, so the list is loaded before the choice is made and the
    // search for leftovers is finished on return.
    void selectAndScan(const InstalledApp& chosen) {
        model.loadApps();
        clock.runPending();
        model.select(chosen);
        clock.runPending();
    }

    VirtualScheduler clock;
    FakeWorkspace workspace;
    QtTrash realTrash;
    // Declared after the scheduler, workspace and Trash it is given, so they exist when it is
    // built and are destroyed after it.
    CleanerModel model{{clock, workspace, files, realTrash, desktop()}};
    QStringList log;
};

TEST_F(DesktopRemovalTest, TheEntryAndItsLeftoversGoToTheTrashAndCanBeRestored) {
    const QString home = fixture.home();
    const InstalledApp notes = app("Notes");
    selectAndScan(notes);
    // The entry comes first, then its leftovers, each found by another name: NotesWindow is the
    // window class, org.example.Notes the id, Notes the display name and notes the program. The
    // icon is included because it lies in the user's own data folder.
    const QStringList expected{
        notes.url,
        home + "/.config/NotesWindow",
        home + "/.cache/org.example.Notes",
        fixture.data() + "/Notes",
        home + "/.local/state/notes",
        fixture.data() + "/icons/hicolor/48x48/apps/org.example.Notes.png",
    };
    ASSERT_EQ(urls(model.items()), expected);
    // Read before the removal, while the items are still selected, to be compared with the size in
    // the message.
    const qint64 total = model.selectedSize();

    model.removeSelected();
    clock.runPending();
    EXPECT_EQ(model.message(), L(u"В Корзину перемещено: %@ (%@).", QStringLiteral("6"),
                                 Fmt::byteCount(total, Fmt::CountStyle::file)));
    // Uses lstat because one of the paths is a link: following it would look at Documents, which
    // has to survive.
    for (const QString& path : expected)
        EXPECT_FALSE(existsAsItself(path)) << path.toStdString();
    // The link went as the link: what it pointed to is untouched.
    EXPECT_TRUE(QFileInfo::exists(home + "/Documents/keep.txt"));

    const std::vector<Trashed> trashed = trashContents(trash());
    QStringList originals;
    for (const Trashed& item : trashed) {
        originals.append(item.originalPath);
        EXPECT_TRUE(existsAsItself(item.file)) << item.file.toStdString();
        QFile info(item.info);
        ASSERT_TRUE(info.open(QIODevice::ReadOnly));
        const QByteArray text = info.readAll();
        EXPECT_TRUE(text.startsWith("[Trash Info]\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("\nDeletionDate=")) << text.toStdString();
    }
    // Both lists are sorted because the Trash is read by file name, while the expected list
    // follows the search.
    originals.sort();
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    EXPECT_EQ(originals, sortedExpected);
    const auto link = std::find_if(trashed.begin(), trashed.end(), [&](const Trashed& item) {
        return item.originalPath == fixture.data() + "/Notes";
    });
    // Has to hold before the iterator is used in the next line.
    ASSERT_NE(link, trashed.end());
    // The Trash must hold the link itself, not a copy of the folder it points to.
    EXPECT_TRUE(QFileInfo(link->file).isSymLink());

    // Moving them back restores them as they were.
    for (const Trashed& item : trashed) {
        // Moves the items back by hand to prove that the recorded paths are enough for a restore.
        // With the Trash emptied this way, the destructor finds nothing left to do.
        ASSERT_EQ(::rename(QFile::encodeName(item.file).constData(),
                           QFile::encodeName(item.originalPath).constData()),
                  0);
        QFile::remove(item.info);
    }
    QFile settings(home + "/.config/NotesWindow/settings.ini");
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    // Compares the content too, since a restored file of the right name could still be empty or
    // cut short.
    EXPECT_EQ(settings.readAll(), QByteArray(5000, 'n'));
    EXPECT_TRUE(QFileInfo(fixture.data() + "/Notes").isSymLink());
    EXPECT_TRUE(names(Cleaner::installedApps(files, desktop())).contains("Notes"));
}

// One failure among three items must not stop the rest, and the message has to report both
// outcomes.
TEST_F(DesktopRemovalTest, AnItemThatCannotBeMovedIsReportedAndTheOthersAreMoved) {
    const QString home = fixture.home();
    selectAndScan(app("Editor"));
    ASSERT_EQ(urls(model.items()), (QStringList{home + "/.config/editor", home + "/.cache/editor",
                                                home + "/.local/state/editor"}));
    // Items 0 and 2 are the configuration and the state. Their sizes are kept now because the
    // items may be gone from the model after the removal.
    const qint64 stateSize = model.items()[2].size;
    const qint64 configSize = model.items()[0].size;
    // The cache disappears between the search and the removal (the application cleaned it up).
    const QString cache = home + "/.cache/editor";
    // Done after the search, so the model still holds an item whose folder no longer exists.
    ASSERT_TRUE(QDir(cache).removeRecursively());

    model.removeSelected();
    clock.runPending();
    // Just the moved items count: two of three, with the cache's size left out of the sum. The
    // failed one is named by its folder, "editor", without the path.
    const QString expected = L(u"В Корзину перемещено: %@ (%@).", QStringLiteral("2"),
                               Fmt::byteCount(configSize + stateSize, Fmt::CountStyle::file)) +
                             L(u" Не удалось: %@.", QStringLiteral("editor"));
    EXPECT_EQ(model.message(), expected);
    EXPECT_FALSE(existsAsItself(home + "/.config/editor"));
    EXPECT_FALSE(existsAsItself(home + "/.local/state/editor"));
    EXPECT_EQ(trashContents(trash()).size(), 2u);
    // The log gives the full path where the message shows the short name, and the failure must be
    // written there exactly once.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [&](const QString& line) {
                                return line.startsWith("Удаление: не удалось " + cache + ": ");
                            }),
              1);
    // Put back what the fixture had.
    DesktopFixture::write(cache + "/thumbs/a", QByteArray(3000, 'a'));
}

// Uses an entry of its own, so that a change GIO notices late does not disturb the applications
// other tests rely on.
TEST_F(DesktopRemovalTest, TheRemovedEntryLeavesTheList) {
    const QString entry = fixture.data() + "/applications/org.example.Scratch.desktop";
    // Nothing of it stays for the next test, whatever happens here.
    const auto forget = qScopeGuard([&] {
        // This guard runs when the test body ends, before the fixture's destructor. Deleting the
        // trashed file and its info here keeps the destructor from moving the Scratch entry back
        // into the applications folder.
        QFile::remove(entry);
        for (const Trashed& item : trashContents(trash())) {
            QFile::remove(item.file);
            QFile::remove(item.info);
        }
    });
    // Exec names a program that exists, as GIO would otherwise not list the entry.
    DesktopFixture::write(
        entry, ("[Desktop Entry]\nType=Application\nName=Scratch\nExec=" + fixture.program("helper") + "\n")
                   .toUtf8());
    // GIO learns of changed folders from the kernel's notifications, on a thread of its own.
    const auto listedWithin = [this](bool wanted) {
        QElapsedTimer waited;
        waited.start();
        // Asks again every 20 ms until Scratch is present or absent as wanted, and gives up after
        // five seconds so that a lost notification fails the test instead of blocking it.
        while (names(Cleaner::installedApps(files, desktop())).contains("Scratch") != wanted) {
            if (waited.elapsed() > 5000)
                return false;
            QThread::msleep(20);
        }
        return true;
    };
    // app("Scratch") lists just once and does not wait, so the entry has to be visible before it
    // is called.
    ASSERT_TRUE(listedWithin(true));
    selectAndScan(app("Scratch"));
    ASSERT_EQ(urls(model.items()), QStringList{entry});
    model.removeSelected();
    clock.runPending();
    // The file is gone at once, but the list follows later, which is why the next check waits.
    EXPECT_FALSE(existsAsItself(entry));
    EXPECT_TRUE(listedWithin(false));
}

} // namespace
