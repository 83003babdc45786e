/*
 * Drives the cleaner page over the shared fixture home, reading entries through GIO, packages
 * through dpkg data and files from disk, while the workspace, trash and viewer are fakes. A test
 * picks an application by its visible name, lets the virtual scheduler run the work this queues,
 * then reads the origin note and the leftover rows. Nothing happens between those steps on its
 * own, so a check made before the scheduler runs would see the old state.
 */
#include "core/Localization.h"
#include "modules/cleaner/page/AppListColumn.h"
#include "modules/cleaner/page/CleanerPage.h"
#include "modules/cleaner/page/LeftoverRow.h"
#include "modules/cleaner/page/LeftoverView.h"
#include "modules/cleaner/page/OriginNote.h"
#include "platform/VirtualScheduler.h"
#include "platform/linux/DpkgPackageDatabase.h"
#include "platform/linux/GioDesktopEntries.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/ProcProcesses.h"
#include "tests/core/QStringPrinting.h"
#include "tests/modules/cleaner/CleanerFakes.h"
#include "tests/modules/cleaner/DesktopFixture.h"
#include "tests/support/TestHost.h"
#include "ui/Toggle.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// The page over the fixture home with the real desktop services, in English.
class DesktopPageTest : public ::testing::Test {
protected:
    // The page already exists when this body starts, as members are built first. The language is
    // stored before the page is shown and before queued work runs, so the rows the tests look up
    // carry English names.
    DesktopPageTest() {
        host.defaults->setValue(Lang::key, QStringLiteral("en"));
        page.resize(900, 600);
        page.show();
        clock.runPending();
    }
    // Two rows with the same name give null just like none, so a duplicated application fails a
    // test instead of passing by its first row.
    QListWidgetItem* row(const QString& name) const {
        const auto found = page.appList()->list()->findItems(name, Qt::MatchExactly);
        return found.size() == 1 ? found.first() : nullptr;
    }
    // The assertion leaves this helper, not the calling test, which goes on after a failure.
    // Running the scheduler afterwards lets the selection's queued work finish before the caller
    // looks at the page.
    void choose(const QString& name) {
        QListWidgetItem* item = row(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        item->setSelected(true);
        clock.runPending();
    }
    const OriginNote& note() const { return *page.leftovers()->origin(); }

    TestHost host;
    DesktopFixture& fixture = DesktopFixture::shared();
    VirtualScheduler clock;
    PosixFileSystem files{fixture.home()};
    FakeWorkspace workspace;
    FakeFileSystem nothing;
    // The trash works on its own empty file system, apart from the fixture's files on disk.
    FakeTrash trash{nothing};
    FakeViewer viewer;
    GioDesktopEntries entries;
    DpkgPackageDatabase packages{fixture.dpkgInfo()};
    ProcProcesses processes;
    // Declared last because it is built from the members above: they must be constructed before it
    // and outlive it.
    CleanerPage page{{{clock, workspace, files, trash, {entries, packages, processes}}, viewer}};
};

QColor centre(const QIcon& icon) {
    const QImage image = icon.pixmap(QSize(22, 22)).toImage();
    return image.isNull() ? QColor() : image.pixelColor(11, 11);
}

TEST_F(DesktopPageTest, AnApplicationShowsItsThemeIconAndAMissingOneAGenericIcon) {
    ASSERT_NE(row("Notes"), nullptr);
    ASSERT_NE(row("Editor"), nullptr);
    ASSERT_NE(row("Tool"), nullptr);
    // The user's theme folder and the system's both answer; the fixture's icons are dark cyan.
    EXPECT_EQ(centre(row("Notes")->icon()), QColor(Qt::darkCyan));
    EXPECT_EQ(centre(row("Editor")->icon()), QColor(Qt::darkCyan));
    EXPECT_NE(centre(row("Tool")->icon()), QColor(Qt::darkCyan));
    EXPECT_EQ(row("Tool")->toolTip(), fixture.root() + "/usr/local/share/applications/tool.desktop");
}

// One origin case. A null text means that no note is expected, and the argument fills the %@ of
// the text, as "editor" does for Editor.
struct NoteRow {
    const char* name;
    const char* text;
    QString argument;
    QString command;

    friend void PrintTo(const NoteRow& row, std::ostream* out) { *out << row.name; }
};

class OriginNoteTest : public DesktopPageTest, public ::testing::WithParamInterface<NoteRow> {};

// The Russian text goes through L, so the expected note is worded in the language in force. Clock
// has a null text, which makes the expectation empty and the note hidden.
TEST_P(OriginNoteTest, SaysWhatIsRemovedAndNamesTheCommandForTheRest) {
    choose(QString::fromUtf8(GetParam().name));
    const QString expected =
        GetParam().text == nullptr ? QString() : L(QString::fromUtf8(GetParam().text), GetParam().argument);
    EXPECT_EQ(note().isVisibleTo(&page), !expected.isEmpty());
    EXPECT_EQ(note().text(), expected);
    EXPECT_EQ(note().command(), GetParam().command);
    // The string_view makes this a comparison of characters; two plain char pointers would compare
    // addresses.
    const bool byHand = GetParam().name == std::string_view("Tool");
    EXPECT_EQ(note().entry(),
              byHand ? fixture.root() + "/usr/local/share/applications/tool.desktop" : QString());
}

INSTANTIATE_TEST_SUITE_P(
    Origins, OriginNoteTest,
    ::testing::Values(
        NoteRow{"Notes", "Ваш собственный ярлык: он уйдёт в Корзину вместе с остатками.", {}, {}},
        NoteRow{"Editor",
                "Из пакета «%@». Velmora уберёт только ваши остатки, а сам пакет удаляется командой:",
                "editor", "sudo apt remove editor"},
        NoteRow{
            "Paint",
            "Приложение Flatpak, установленное для всех пользователей. Velmora уберёт только ваши остатки, "
            "а само приложение удаляется командой:",
            {},
            "flatpak uninstall --system org.example.Paint"},
        NoteRow{"Chat",
                "Приложение Flatpak, установленное для вас. Velmora уберёт только ваши остатки, а само "
                "приложение удаляется командой:",
                {},
                "flatpak uninstall --user com.example.Chat"},
        NoteRow{"Tool",
                "Установлено вручную вне вашей домашней папки. Velmora уберёт только ваши остатки.",
                {},
                {}},
        NoteRow{"Clock", nullptr, {}, {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DesktopPageTest, TheUsersEntryIsTheApplicationRowAndEachLeftoverSaysWhyItIsThere) {
    choose("Notes");
    const auto& rows = page.leftovers()->rows();
    // Stops here on another count, since the checks below index up to rows[5].
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0]->title(), "Application");
    // The application's own row comes first and its toggle is locked, while a leftover such as
    // rows[1] can be switched.
    EXPECT_FALSE(rows[0]->toggle()->isEnabled());
    EXPECT_EQ(rows[0]->toolTip(), "The app itself");
    EXPECT_EQ(rows[1]->shownPath(), "~/.config/NotesWindow");
    EXPECT_EQ(rows[1]->toolTip(), "Named like the app's window class (StartupWMClass), in “~/.config”");
    EXPECT_EQ(rows[5]->toolTip(), "The app's icon in “~/.local/share/icons/hicolor/48x48/apps”");
    EXPECT_TRUE(rows[1]->toggle()->isEnabled());
}

} // namespace
