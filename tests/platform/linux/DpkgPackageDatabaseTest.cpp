/*
 * Fills a temporary folder with package list files and asks the database which package owns a
 * given desktop entry. A list's file name gives the package and its lines give the paths. The
 * tests cover which files and lines count, how answers follow changes on disk, and paths that go
 * through a link. The remaining two check the removal command and the rule for package names.
 */
#include "platform/linux/DpkgPackageDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class DpkgPackageDatabaseTest : public ::testing::Test {
protected:
    // Creates the folder on first use, so until a test calls this the database is missing. The
    // file is closed on return, so its content is on disk before the next lookup.
    void list(const QString& name, const QByteArray& content) {
        QDir().mkpath(info);
        QFile file(info + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir dir;
    // Members are initialised in declaration order: this needs dir, and packages needs this, so
    // the three must not be reordered.
    const QString info = dir.path() + "/info";
    DpkgPackageDatabase packages{QFile::encodeName(info)};
};

TEST_F(DpkgPackageDatabaseTest, FindsTheOwnerOfADesktopEntry) {
    list("editor.list",
         "/.\n/usr\n/usr/bin/editor\n/usr/share/applications\n/usr/share/applications/editor.desktop\n");
    // No newline ends this list, so the last line has to count without one.
    list("libviewer:amd64.list", "/usr/share/applications/viewer.desktop");
    list("editor.md5sums", "d41d8cd98f00b204e9800998ecf8427e  usr/share/applications/stray.desktop\n");
    list("Bad_Name.list", "/usr/share/applications/bad.desktop\n");
    EXPECT_EQ(packages.owner("/usr/share/applications/editor.desktop"), "editor");
    // A list of a package of another architecture names the package without it.
    EXPECT_EQ(packages.owner("/usr/share/applications/viewer.desktop"), "libviewer");
    EXPECT_EQ(packages.owner("/usr/share/applications/stray.desktop"), std::nullopt);
    EXPECT_EQ(packages.owner("/usr/share/applications/bad.desktop"), std::nullopt);
    // Same file name in another folder: the full path has to match.
    EXPECT_EQ(packages.owner("/usr/local/share/applications/editor.desktop"), std::nullopt);
    // Only desktop entries are indexed.
    EXPECT_EQ(packages.owner("/usr/bin/editor"), std::nullopt);
}

TEST_F(DpkgPackageDatabaseTest, ANewListIsSeenAndAMissingDatabaseOwnsNothing) {
    EXPECT_EQ(packages.owner("/usr/share/applications/editor.desktop"), std::nullopt);
    list("editor.list", "/usr/share/applications/editor.desktop\n");
    EXPECT_EQ(packages.owner("/usr/share/applications/editor.desktop"), "editor");
    // The same database object answered "editor" a moment ago, so a remembered answer must not
    // survive the folder's removal.
    ASSERT_TRUE(QDir(info).removeRecursively());
    EXPECT_EQ(packages.owner("/usr/share/applications/editor.desktop"), std::nullopt);
}

TEST_F(DpkgPackageDatabaseTest, AnEntryReachedThroughALinkedFolderIsFoundWhereThePackagePutIt) {
    const QString real = dir.path() + "/usr/share/applications";
    QDir().mkpath(real);
    QFile entry(real + "/tool.desktop");
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // The entry has to exist on disk for the linked path to be resolved to it.
    entry.close();
    // The first argument is the target, so share points at usr/share.
    ASSERT_TRUE(QFile::link(dir.path() + "/usr/share", dir.path() + "/share"));
    list("tool.list", QFile::encodeName(real + "/tool.desktop") + "\n");
    EXPECT_EQ(packages.owner(dir.path() + "/share/applications/tool.desktop"), "tool");
}

TEST_F(DpkgPackageDatabaseTest, NamesAptForRemoval) {
    EXPECT_EQ(packages.removeCommand("firefox-esr"), "sudo apt remove firefox-esr");
}

TEST(DpkgPackageNameTest, FollowsDpkgsRules) {
    // A name may start with a digit, as in "0ad", but a single character such as "a" is too short.
    for (const char* valid : {"firefox-esr", "g++", "libc6", "python3.11", "0ad"})
        EXPECT_TRUE(DpkgPackageDatabase::isPackageName(valid)) << valid;
    for (const char* invalid : {"", "a", "Firefox", "-rf", "x;y", "a b", "foo_bar", ".hidden", "pkg/evil"})
        EXPECT_FALSE(DpkgPackageDatabase::isPackageName(invalid)) << invalid;
}

} // namespace
