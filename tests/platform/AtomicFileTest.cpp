/*
 * Tests AtomicFile::write on real files in a temporary folder. It returns nothing on success and
 * the reason as text on failure. After each write the tests look at the content, the permissions
 * or links, and what else lies in the folder, since a failed write must leave the old file whole
 * and no temporary file behind. A table then fixes which names count as temporary files.
 */
#include "platform/AtomicFile.h"

#include "tests/support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The marker keeps a file that cannot be opened apart from an empty one.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves this helper only, not the
// calling test.
void writePlain(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class AtomicFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name = QStringLiteral("file.json")) const { return dir.filePath(name); }
    // System adds entries such as broken links, so these leftovers show up as well.
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    }
};

TEST_F(AtomicFileTest, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
    EXPECT_EQ(AtomicFile::write(path(), "first", AtomicFile::Links::replace), std::nullopt);
    EXPECT_EQ(readAll(path()), "first");
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(AtomicFile::write(path(), "second", AtomicFile::Links::replace), std::nullopt);
    EXPECT_EQ(readAll(path()), "second");
    // Qt also reports the rights of the current user, in the 0x0700 bits. The mask drops them and
    // compares owner, group and others, so any right given to group or others fails.
    EXPECT_EQ(QFile::permissions(path()) & QFileDevice::Permissions(0x7077),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(entries(), QStringList{"file.json"}) << "no temporary file stays behind";
}

TEST_F(AtomicFileTest, AFullDiskKeepsTheOldContentAndSaysWhy) {
    writePlain(path(), "the user's settings");
    const QByteArray larger(4096, 'x');
    std::optional<QString> problem;
    {
        // The inner scope ends the FullDisk limit before the checks read the folder. The 4096
        // bytes to be written are far more than the 100 allowed.
        FullDisk disk(100);
        problem = AtomicFile::write(path(), larger, AtomicFile::Links::follow);
    }
    ASSERT_TRUE(problem.has_value()) << "a write cut short is a failure, never a success";
    // The system's text for a file over the size limit, passed on unchanged.
    EXPECT_EQ(*problem, "File too large");
    EXPECT_EQ(readAll(path()), "the user's settings");
    EXPECT_EQ(entries(), QStringList{"file.json"});
}

TEST_F(AtomicFileTest, LinksAreReplacedOrFollowedAsAsked) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("target");
    struct Row {
        const char* name;
        AtomicFile::Links links;
        bool linkStays;
        QByteArray targetAfter;
    };
    const Row rows[] = {
        {"replace", AtomicFile::Links::replace, false, "precious"},
        {"follow", AtomicFile::Links::follow, true, "new"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts afresh: the target gets its old content back, and the entry from the
        // previous row is removed, because a link cannot be created over an existing file.
        writePlain(target, "precious");
        QFile::remove(path());
        ASSERT_TRUE(QFile::link(target, path()));
        EXPECT_EQ(AtomicFile::write(path(), "new", row.links), std::nullopt);
        EXPECT_EQ(QFileInfo(path()).isSymLink(), row.linkStays);
        EXPECT_EQ(readAll(path()), "new");
        // Reading through path() gives "new" in both rows, so the target must be read directly to
        // tell them apart.
        EXPECT_EQ(readAll(target), row.targetAfter);
    }
}

TEST_F(AtomicFileTest, AMissingFolderIsAFailure) {
    const auto problem = AtomicFile::write(path("missing/file.json"), "x", AtomicFile::Links::follow);
    EXPECT_EQ(problem, "No such file or directory");
    // The missing parent folder is not created on the way.
    EXPECT_FALSE(QFileInfo::exists(path("missing")));
}

TEST(AtomicFileNames, TemporaryNamesAreTheTargetADotAndSixLettersOrDigits) {
    struct Row {
        const char* name;
        bool temporary;
    };
    // After "app.velmora.json" there must be a dot and exactly six letters or digits. "XVvSW" has
    // five, "XVvSWvX" seven, and "XV-SWv" holds a hyphen. Another target's temporary file does not
    // match, nor does the target itself.
    const Row rows[] = {
        {"app.velmora.json.XVvSWv", true},  {"app.velmora.json.a1B2c3", true},
        {"app.velmora.json.bad", false},    {"app.velmora.json.bad.1", false},
        {"app.velmora.json.XVvSW", false},  {"app.velmora.json.XVvSWvX", false},
        {"app.velmora.json.XV-SWv", false}, {"app.velmora.jsonXXVvSWv", false},
        {"other.json.XVvSWv", false},       {"app.velmora.json", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AtomicFile::isTemporaryName(row.name, "app.velmora.json"), row.temporary) << row.name;
}

} // namespace
