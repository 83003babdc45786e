/*
 * Checks the disk-backed file system and the Qt trash against real files, links and folders in
 * temporary places. The file system tests build a tree under a temporary root and then ask about
 * it with paths that leave that root out, such as "/data/a". The trash tests point XDG_DATA_HOME
 * into a temporary home before anything is moved, so the trashed items and their info files can be
 * inspected there. Two of them also need a second file system and are skipped where there is none.
 */
#include "platform/linux/PosixFileSystem.h"
#include "modules/cleaner/Cleaner.h"
#include "platform/linux/QtTrash.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A real tree in a temporary folder, used as the root of a PosixFileSystem.
class PosixFileSystemTest : public ::testing::Test {
protected:
    // Turns a path as the tested object sees it into the one on disk. The path must start with a
    // slash, since the two are simply joined.
    QString real(const QString& path) const { return dir.path() + path; }

    // Writes real bytes instead of just setting a length, because a sparse file could have fewer
    // allocated bytes than its size. The file is closed when the helper returns, so the data has
    // left Qt's buffer before a test measures it.
    void write(const QString& path, qint64 size) {
        QDir().mkpath(QFileInfo(real(path)).path());
        QFile file(real(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
    }
    void writeBytes(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(real(path)).path());
        QFile file(real(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The target is stored exactly as given: a relative one is read from the link's folder, and an
    // absolute one must already include the temporary root to stay inside it.
    void link(const QString& path, const QByteArray& target) {
        QDir().mkpath(QFileInfo(real(path)).path());
        ASSERT_EQ(::symlink(target.constData(), QFile::encodeName(real(path)).constData()), 0);
    }
    // Measures the link itself, as lstat does not follow it. The space a link takes depends on the
    // file system and can be zero, so tests compare with this value and not a fixed number.
    // st_blocks counts units of 512 bytes on Linux.
    qint64 ownAllocated(const QString& path) const {
        struct stat status {};
        EXPECT_EQ(lstat(QFile::encodeName(real(path)).constData(), &status), 0);
        return static_cast<qint64>(status.st_blocks) * 512;
    }

    QTemporaryDir dir;
    // The second argument is the root on disk, so dir has to be declared, and thus created, before
    // this member.
    PosixFileSystem files{QStringLiteral("/Users/me"), dir.path()};
};

TEST_F(PosixFileSystemTest, AFolderOfFourAndEightKilobytesAndAnEmptySubfolderIsTwelve) {
    write("/data/a", 4096);
    write("/data/sub/b", 8192);
    QDir().mkpath(real("/data/empty"));
    // 4096 + 8192 = 12288: the folders themselves, the empty one included, add nothing. A single
    // file can be sized too, and a missing path counts as 0.
    EXPECT_EQ(Cleaner::size(files, "/data"), 12288);
    EXPECT_EQ(Cleaner::size(files, "/data/sub/b"), 8192);
    EXPECT_EQ(Cleaner::size(files, "/missing"), 0);
}

TEST_F(PosixFileSystemTest, SizingNeverFollowsALink) {
    write("/Users/me/Library/Caches/app/blob", 4096);
    write("/elsewhere/huge", 65536);
    // A link to the root of everything inside a cache costs only its own entry.
    link("/Users/me/Library/Caches/app/root", "/");
    link("/Users/me/Library/Caches/app/folder", QFile::encodeName(real("/elsewhere")));
    const qint64 links = ownAllocated("/Users/me/Library/Caches/app/root") +
                         ownAllocated("/Users/me/Library/Caches/app/folder");
    // Following either link would add far more: the 65536 bytes of the other folder, or whatever
    // lies under "/".
    EXPECT_EQ(Cleaner::size(files, "/Users/me/Library/Caches/app"), 4096 + links);
    EXPECT_EQ(Cleaner::size(files, "/Users/me/Library/Caches/app/root"),
              ownAllocated("/Users/me/Library/Caches/app/root"));
    const auto status = files.stat("/Users/me/Library/Caches/app/folder");
    ASSERT_TRUE(status);
    // The link leads to a folder but is reported as a non-folder, which is what keeps a walk from
    // entering it.
    EXPECT_FALSE(status->isDirectory);
}

TEST_F(PosixFileSystemTest, EnumeratesEveryDescendantOfADeepTree) {
    QString path = QStringLiteral("/deep");
    // Adds 200 nested folders below "/deep".
    for (int level = 0; level < 200; ++level)
        path += QStringLiteral("/d");
    write(path + "/leaf", 4096);
    write("/deep/.hidden", 4096);
    int folders = 0;
    int others = 0;
    EXPECT_TRUE(files.enumerateDescendants("/deep", [&](const FileStat& item) {
        ++(item.isDirectory ? folders : others);
        // A size is present exactly when the item is not a folder.
        EXPECT_EQ(item.isDirectory, !item.allocatedSize.has_value());
    }));
    // The starting folder is not counted, so the 200 "d" folders remain; the other two items are
    // the leaf at the bottom and the hidden file at the top.
    EXPECT_EQ(folders, 200);
    EXPECT_EQ(others, 2);
    EXPECT_FALSE(files.enumerateDescendants("/missing", [](const FileStat&) {}));
}

TEST_F(PosixFileSystemTest, ListsHiddenEntriesInNameOrder) {
    write("/folder/b", 0);
    write("/folder/.a", 0);
    write("/folder/A", 0);
    QDir().mkpath(real("/folder/c"));
    // The order is by character code, not by language rules: "." comes before "A", and capitals
    // before small letters. Hidden names are listed as well.
    EXPECT_EQ(files.entryNames("/folder"), (QStringList{".a", "A", "b", "c"}));
    EXPECT_FALSE(files.entryNames("/missing"));
    // A file cannot be listed, which gives no value at all, not an empty list.
    EXPECT_FALSE(files.entryNames("/folder/b"));
}

TEST_F(PosixFileSystemTest, ExistenceFollowsLinksAndDeletabilityNeedsTheItem) {
    write("/real", 0);
    link("/good", "real");
    link("/dangling", "nowhere");
    EXPECT_TRUE(files.exists("/good"));
    EXPECT_FALSE(files.exists("/dangling"));
    EXPECT_FALSE(files.exists("/missing"));
    // A dangling link does not exist for exists(), which follows it, yet it can be deleted because
    // the link itself is there.
    EXPECT_TRUE(files.isDeletable("/dangling"));
    EXPECT_FALSE(files.isDeletable("/missing"));
    EXPECT_FALSE(files.isDeletable("/"));
}

TEST_F(PosixFileSystemTest, ResolvesLinksInsideItsRoot) {
    QDir().mkpath(real("/Applications/Utilities/Real.app"));
    // This target holds the full path on disk, with the temporary root in front. The resolved path
    // has to come back without that root, the same as for the relative link below.
    link("/Applications/Link.app", QFile::encodeName(real("/Applications/Utilities/Real.app")));
    link("/Applications/Relative.app", "Utilities/Real.app");
    EXPECT_EQ(files.resolvingSymlinks("/Applications/Link.app"), "/Applications/Utilities/Real.app");
    EXPECT_EQ(files.resolvingSymlinks("/Applications/Relative.app"), "/Applications/Utilities/Real.app");
    EXPECT_EQ(files.resolvingSymlinks("/Applications/Utilities/Real.app"),
              "/Applications/Utilities/Real.app");
    // A path that cannot be resolved comes back unchanged.
    EXPECT_EQ(files.resolvingSymlinks("/Applications/Missing.app"), "/Applications/Missing.app");
    EXPECT_EQ(files.physicalPath("/Applications"), real("/Applications"));
    // The name is that of the link, not of the folder it leads to.
    EXPECT_EQ(files.displayName("/Applications/Link.app"), "Link.app");
    EXPECT_EQ(files.homeFolder(), "/Users/me");
}

TEST_F(PosixFileSystemTest, ReadsTheBundleIdentifierInBothEncodings) {
    writeBytes("/X.app/Contents/Info.plist",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>CFBundleIdentifier</key><string>com.example.xml</string></dict></plist>\n");
    // bplist00: a dictionary (object 0) of one key (1) and value (2), one-byte references.
    QByteArray binary("bplist00");
    binary += QByteArray::fromHex("d10102");
    binary += QByteArray::fromHex("5f1012") + "CFBundleIdentifier";
    binary += QByteArray::fromHex("5f1012") + "com.example.binary";
    // The table starts after the 8-byte header, the 3-byte dictionary and two strings of 3 + 18
    // bytes: 8 + 3 + 21 + 21 = 53, which fits in one byte. This value follows the data, but the
    // hex literals are written for these string lengths, so changing either string means working
    // them out again.
    const auto tableOffset = static_cast<char>(binary.size());
    binary += QByteArray::fromHex("080b20");
    // The zero bytes are made by count because a plain C string literal would end at the first of
    // them.
    binary += QByteArray(6, '\0') + QByteArray::fromHex("0101") + QByteArray::fromHex("0000000000000003") +
              QByteArray(8, '\0') + QByteArray(7, '\0') + tableOffset;
    writeBytes("/B.app/Contents/Info.plist", binary);
    QDir().mkpath(real("/Empty.app/Contents"));
    EXPECT_EQ(files.bundleIdentifier("/X.app"), "com.example.xml");
    EXPECT_EQ(files.bundleIdentifier("/B.app"), "com.example.binary");
    // The Contents folder is there but has no Info.plist, so there is no identifier.
    EXPECT_FALSE(files.bundleIdentifier("/Empty.app"));
}

// The freedesktop Trash, kept inside the temporary folder: a link goes there as the link.
TEST(QtTrashTest, MovesALinkAndNeverItsTarget) {
    TestHost host;
    ScopedEnvironment environment;
    // Set before the trash is used, so the item lands in the temporary folder and not in the real
    // user's Trash.
    environment.set("XDG_DATA_HOME", QFile::encodeName(host.home() + "/share"));
    QDir().mkpath(host.home() + "/share");
    QDir().mkpath(host.home() + "/target");
    // A file inside the target shows whether the move went through the link: it would be gone from
    // here if the folder had been moved.
    QFile keep(host.home() + "/target/keep");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    const QString linkPath = host.home() + "/Caches-link";
    ASSERT_EQ(::symlink(QFile::encodeName(host.home() + "/target").constData(),
                        QFile::encodeName(linkPath).constData()),
              0);

    QtTrash trash;
    // nullopt means success; a failure returns a text, as the missing path at the end shows.
    EXPECT_EQ(trash.moveToTrash(linkPath), std::nullopt);
    struct stat status {};
    // lstat asks about the link itself. A check that follows links would answer for the target.
    EXPECT_NE(lstat(QFile::encodeName(linkPath).constData(), &status), 0);
    EXPECT_TRUE(QFileInfo::exists(host.home() + "/target/keep"));
    const QFileInfo trashed(host.home() + "/share/Trash/files/Caches-link");
    EXPECT_TRUE(trashed.isSymLink());

    const auto missing = trash.moveToTrash(host.home() + "/missing");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->isEmpty());
}

// A temporary folder on another file system than the temporary home: /dev/shm is a memory file
// system on every Linux machine; nothing when it shares the home's (then the test is skipped).
std::unique_ptr<QTemporaryDir> folderOnAnotherFileSystem(const QString& home) {
    struct stat homeStatus {};
    struct stat shmStatus {};
    // Different device numbers mean different file systems. A failed stat also gives null, so the
    // test is skipped instead of failing.
    if (::stat(QFile::encodeName(home).constData(), &homeStatus) != 0 ||
        ::stat("/dev/shm", &shmStatus) != 0 || homeStatus.st_dev == shmStatus.st_dev)
        return nullptr;
    auto folder = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/velmora-trash-XXXXXX"));
    // The explicit move is needed: inside a conditional expression a local unique_ptr is not moved
    // by itself, and it cannot be copied.
    return folder->isValid() ? std::move(folder) : nullptr;
}

// QDir::System makes links with a missing target count too. A folder that does not exist gives 0,
// so this can be called before any Trash folder has been made.
int entries(const QString& folder) {
    return int(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

// The home Trash inside the temporary home, for the test's lifetime.
class HomeTrashTest : public ::testing::Test {
protected:
    HomeTrashTest() { environment_.set("XDG_DATA_HOME", QFile::encodeName(host.home() + "/share")); }
    QString trashed(const QString& name) const { return host.home() + "/share/Trash/files/" + name; }
    // An info file that cannot be opened reads as empty, so the checks on its text fail.
    QByteArray trashInfo(const QString& name) const {
        QFile info(host.home() + "/share/Trash/info/" + name + ".trashinfo");
        return info.open(QIODevice::ReadOnly) ? info.readAll() : QByteArray();
    }

    TestHost host;

private:
    ScopedEnvironment environment_;
};

TEST_F(HomeTrashTest, ALinkToAFileOnAnotherFileSystemGoesToTheHomeTrashAsTheLink) {
    const auto elsewhere = folderOnAnotherFileSystem(host.home());
    if (!elsewhere)
        GTEST_SKIP() << "/dev/shm is not another file system here";
    QFile target(elsewhere->filePath("target"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("kept");
    target.close();
    // The machine's user may already have a Trash on /dev/shm, so its state is noted before the
    // move and compared afterwards instead of being expected empty.
    const int shmTrashBefore = entries("/dev/shm/.Trash-" + QString::number(::getuid()) + "/files");
    const bool shmTrashExisted = QFileInfo::exists("/dev/shm/.Trash-" + QString::number(::getuid()));
    const QString link = host.home() + "/Caches/com.example.cache";
    QDir().mkpath(host.home() + "/Caches");
    ASSERT_TRUE(QFile::link(target.fileName(), link));

    QtTrash trash;
    EXPECT_EQ(trash.moveToTrash(link), std::nullopt);
    // Both questions are needed: exists() follows the link and would also be false for a link left
    // behind with its target gone.
    EXPECT_FALSE(QFileInfo(link).isSymLink() || QFileInfo::exists(link));
    EXPECT_TRUE(QFileInfo(trashed("com.example.cache")).isSymLink());
    EXPECT_EQ(QFileInfo(trashed("com.example.cache")).symLinkTarget(), target.fileName());
    // The newline closes the match, so a longer path that merely starts the same would not pass.
    EXPECT_TRUE(trashInfo("com.example.cache").contains("Path=" + QFile::encodeName(link) + "\n"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "kept");
    EXPECT_EQ(QFileInfo::exists("/dev/shm/.Trash-" + QString::number(::getuid())), shmTrashExisted)
        << "no Trash folder is left at the other file system's top";
    EXPECT_EQ(entries("/dev/shm/.Trash-" + QString::number(::getuid()) + "/files"), shmTrashBefore);
}

TEST_F(HomeTrashTest, ALinkLyingOnAnotherFileSystemIsMovedAsALinkUnderAFreeName) {
    const auto elsewhere = folderOnAnotherFileSystem(host.home());
    if (!elsewhere)
        GTEST_SKIP() << "/dev/shm is not another file system here";
    QDir().mkpath(host.home() + "/target");
    // An empty name gives the Trash's files folder itself, which must exist before a file can be
    // put in it.
    QDir().mkpath(trashed(""));
    // Takes the name "link" in advance, so the moved link has to get another one, "link-0001",
    // with an info file of the same name.
    QFile taken(trashed("link"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    // Here the link lies on the other file system and its target in the home. A plain rename
    // cannot cross file systems, so the result is checked to be still a link with the same target,
    // not a copy of the folder.
    const QString link = elsewhere->filePath("link");
    ASSERT_TRUE(QFile::link(host.home() + "/target", link));

    QtTrash trash;
    EXPECT_EQ(trash.moveToTrash(link), std::nullopt);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(trashed("link-0001")).isSymLink());
    EXPECT_EQ(QFileInfo(trashed("link-0001")).symLinkTarget(), host.home() + "/target");
    EXPECT_TRUE(QFileInfo(host.home() + "/target").isDir());
    EXPECT_TRUE(trashInfo("link-0001").startsWith("[Trash Info]\nPath="));
}

} // namespace
