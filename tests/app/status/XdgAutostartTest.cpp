/*
 * Exercises the Linux login item, which is a desktop entry file in the autostart folder, against
 * real files in a temporary config folder. The fixture redirects XDG_CONFIG_HOME, and item()
 * builds a fresh XdgAutostart with fixed names, so state passes between objects only through the
 * file. The first tests cover the path, registering, removing and the ways each can fail, where
 * success is nullopt and failure is a description. Two tables then test the text rules directly
 * through static functions: which entries count as disabled, and how a path is written as an Exec
 * value.
 */
#include "platform/linux/XdgAutostart.h"
#include "tests/core/QStringPrinting.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScopedEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points XDG_CONFIG_HOME at a temporary folder for the test's lifetime.
class XdgAutostartTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to write into
    // the real config folder when the temporary one could not be made.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        environment.set("XDG_CONFIG_HOME", dir.path().toUtf8());
    }

    QString autostart() const { return dir.path() + QStringLiteral("/autostart"); }
    XdgAutostart item() const {
        return XdgAutostart(QStringLiteral("app.velmora"), QStringLiteral("Velmora"),
                            QStringLiteral("/opt/velmora/velmora"));
    }
    // Puts an entry in place without going through registerItem, so a test can start from text
    // that XdgAutostart would not write itself. The file is flushed and closed when the QFile goes
    // out of scope. A failed ASSERT here only leaves this helper, not the calling test.
    void writeEntry(const QByteArray& text) const {
        QDir().mkpath(autostart());
        QFile file(autostart() + QStringLiteral("/app.velmora.desktop"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir;
    ScopedEnvironment environment;
};

TEST_F(XdgAutostartTest, EntryLivesInTheConfigFolderNamedAfterTheBundle) {
    EXPECT_EQ(item().entryPath(), dir.path() + QStringLiteral("/autostart/app.velmora.desktop"));
}

TEST_F(XdgAutostartTest, RelativeConfigHomeFallsBackToTheHomeConfigFolder) {
    // Overrides the absolute path from SetUp. The XDG base directory rules accept only absolute
    // paths, so a relative one is treated as if the variable were unset.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(item().entryPath(),
              QDir::homePath() + QStringLiteral("/.config/autostart/app.velmora.desktop"));
}

TEST_F(XdgAutostartTest, MissingEntryIsNotRegistered) {
    EXPECT_EQ(item().status(), LoginItem::Status::notRegistered);
}

TEST_F(XdgAutostartTest, RegisteringWritesAnEntryThatRunsTheExecutable) {
    XdgAutostart login = item();
    EXPECT_EQ(login.registerItem(), std::nullopt);
    EXPECT_EQ(login.status(), LoginItem::Status::enabled);

    QFile file(login.entryPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    // The newlines on both sides make this match a whole line, so a longer key ending in Type or a
    // longer value would not pass. The two checks below work the same way.
    EXPECT_TRUE(text.contains(QStringLiteral("\nType=Application\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nName=Velmora\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=/opt/velmora/velmora\n")));
}

TEST_F(XdgAutostartTest, RegisteringReplacesAHiddenEntry) {
    writeEntry("[Desktop Entry]\nType=Application\nExec=/old\nHidden=true\n");
    XdgAutostart login = item();
    // Confirms the starting point: the file exists, yet Hidden=true makes it count as not
    // registered. Registering must then replace the text, since leaving the old file would keep it
    // hidden.
    ASSERT_EQ(login.status(), LoginItem::Status::notRegistered);
    EXPECT_EQ(login.registerItem(), std::nullopt);
    EXPECT_EQ(login.status(), LoginItem::Status::enabled);
}

TEST_F(XdgAutostartTest, UnregisteringRemovesTheEntry) {
    XdgAutostart login = item();
    ASSERT_EQ(login.registerItem(), std::nullopt);
    EXPECT_EQ(login.unregisterItem(), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(login.entryPath()));
    EXPECT_EQ(login.status(), LoginItem::Status::notRegistered);
}

TEST_F(XdgAutostartTest, UnregisteringWithoutAnEntrySucceeds) {
    // Removing what is not there already has the wanted result, so it is reported as success
    // rather than as a missing file.
    EXPECT_EQ(item().unregisterItem(), std::nullopt);
}

TEST_F(XdgAutostartTest, FolderThatCannotBeWrittenIsAFailureWithADescription) {
    // A file where the autostart folder should be: no permission trick that root would bypass.
    QFile blocker(autostart());
    // Opening for writing creates an empty file at the folder's path. The folder then cannot be
    // created, nor an entry written beneath it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    XdgAutostart login = item();
    const std::optional<QString> error = login.registerItem();
    ASSERT_TRUE(error.has_value());
    // The description has to name the folder, so that the reader can tell which path is in the
    // way.
    EXPECT_TRUE(error->contains(autostart())) << error->toStdString();
    EXPECT_EQ(login.status(), LoginItem::Status::notRegistered);
}

TEST_F(XdgAutostartTest, AFullDiskIsAFailureAndKeepsTheEntryThatWasThere) {
    const QByteArray hidden = "[Desktop Entry]\nType=Application\nExec=/old\nHidden=true\n";
    writeEntry(hidden);
    XdgAutostart login = item();
    std::optional<QString> error;
    {
        // The block ends the simulated full disk before the file is read back, and writeEntry ran
        // before it began, so only registerItem meets the limit.
        FullDisk disk(16);
        error = login.registerItem();
    }
    ASSERT_TRUE(error.has_value()) << "an entry cut short is not an entry";
    // This is the system's text for EFBIG, so the description must end with the real cause of the
    // failed write.
    EXPECT_TRUE(error->endsWith(QStringLiteral("File too large"))) << error->toStdString();
    QFile file(login.entryPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old entry must survive byte for byte. Truncating it first and then failing to write
    // would lose it, so the new text may take its place only once it is complete.
    EXPECT_EQ(file.readAll(), hidden);
    EXPECT_EQ(login.status(), LoginItem::Status::notRegistered);
}

TEST_F(XdgAutostartTest, EntryThatCannotBeRemovedIsAFailureWithADescription) {
    XdgAutostart login = item();
    // Creates a directory at the entry's own path with another inside it. A directory that is not
    // empty can be deleted neither as a file nor by a plain rmdir, so removal fails even for root.
    ASSERT_TRUE(QDir().mkpath(login.entryPath() + QStringLiteral("/inside")));
    const std::optional<QString> error = login.unregisterItem();
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(login.entryPath())) << error->toStdString();
}

struct EntryCase {
    const char* name;
    const char* text;
    bool disabled;
};

// Names the row in CTest's listing instead of dumping its bytes.
void PrintTo(const EntryCase& row, std::ostream* out) {
    *out << row.name;
}

class XdgAutostartEntryTest : public ::testing::TestWithParam<EntryCase> {};

// isDisabled works on text alone and needs neither a file nor the fixture, so this suite derives
// straight from TestWithParam.
TEST_P(XdgAutostartEntryTest, OnlyAnEntryThatIsNotHiddenCounts) {
    EXPECT_EQ(XdgAutostart::isDisabled(QString::fromUtf8(GetParam().text)), GetParam().disabled);
}

// Either Hidden=true or X-GNOME-Autostart-enabled=false disables an entry, with blanks around the
// equals sign and at the line's end ignored. Only the [Desktop Entry] group counts: Hidden=true
// under [Desktop Action new] changes nothing. Empty text is not disabled, so a missing file has to
// be recognised separately for status() to call it not registered.
INSTANTIATE_TEST_SUITE_P(
    Entries, XdgAutostartEntryTest,
    ::testing::Values(EntryCase{"plain", "[Desktop Entry]\nType=Application\nExec=/x\n", false},
                      EntryCase{"hidden", "[Desktop Entry]\nExec=/x\nHidden=true\n", true},
                      EntryCase{"hiddenWithBlanks", "[Desktop Entry]\nHidden = true \n", true},
                      EntryCase{"hiddenFalse", "[Desktop Entry]\nHidden=false\n", false},
                      EntryCase{"gnomeDisabled", "[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n", true},
                      EntryCase{"gnomeEnabled", "[Desktop Entry]\nX-GNOME-Autostart-enabled=true\n", false},
                      EntryCase{"hiddenInAnotherGroup",
                                "[Desktop Entry]\nExec=/x\n[Desktop Action new]\nHidden=true\n", false},
                      EntryCase{"empty", "", false}),
    [](const auto& row) { return std::string(row.param.name); });

// The path is the raw file name, while exec is the text expected after Exec= in the file, with its
// escapes already applied.
struct ExecCase {
    const char* name;
    QString path;
    QString exec;
};

// Names the row in CTest's listing instead of dumping its bytes.
void PrintTo(const ExecCase& row, std::ostream* out) {
    *out << row.name;
}

class XdgAutostartExecTest : public ::testing::TestWithParam<ExecCase> {};

TEST_P(XdgAutostartExecTest, QuotesAndEscapesThePath) {
    EXPECT_EQ(XdgAutostart::execValue(GetParam().path), GetParam().exec);
}

// Escaping happens in two layers, which the C++ literals double once more. Inside quotes a dollar
// sign, quote or backslash gets a backslash, and then the desktop file's string rule doubles each
// backslash. So $ ends up as two backslashes and $, and a single backslash becomes two, then four.
// A percent sign is doubled because it starts a field code, but needs no quotes. Cyrillic letters
// pass through unquoted.
INSTANTIATE_TEST_SUITE_P(
    Paths, XdgAutostartExecTest,
    ::testing::Values(
        ExecCase{"plain", QStringLiteral("/usr/bin/velmora"), QStringLiteral("/usr/bin/velmora")},
        ExecCase{"blank", QStringLiteral("/opt/My Apps/velmora"), QStringLiteral("\"/opt/My Apps/velmora\"")},
        ExecCase{"dollarAndQuote", QStringLiteral("/opt/a$b\"c"), QStringLiteral("\"/opt/a\\\\$b\\\\\"c\"")},
        ExecCase{"percent", QStringLiteral("/opt/100%/velmora"), QStringLiteral("/opt/100%%/velmora")},
        ExecCase{"backslash", QStringLiteral("/opt/a\\b"), QStringLiteral("\"/opt/a\\\\\\\\b\"")},
        ExecCase{"cyrillic", QStringLiteral("/opt/Вельмора/velmora"),
                 QStringLiteral("/opt/Вельмора/velmora")}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
