/*
 * Puts the settings file through loads, saves and failures on real files in a temporary folder.
 * Tests plant and inspect raw bytes with writeAll and readAll, going round the class under test,
 * and a second JsonDefaultsFile on the same path plays the next start of the program. A load that
 * cannot use what it finds moves it to a free .bad name and reports a problem, after which a save
 * works again. A save that fails has to leave the previous bytes in place.
 */
#include "platform/linux/JsonDefaultsFile.h"

#include "tests/support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty bytes, so a match with non-empty text also proves
// that the file exists.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder must exist already, because QFile creates files but no folders. A failed assertion
// leaves this helper and not the calling test. The bytes are flushed when f is destroyed on
// return, so the next load sees them.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class JsonDefaultsFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // QTemporaryDir makes the outer folder but not config, so a test that plants files there calls
    // mkpath or saves first.
    QString path() const { return dir.path() + "/config/app.velmora.json"; }
};

// No file at all is a success with no values, unlike the file of zero bytes further down, which
// counts as bad.
TEST_F(JsonDefaultsFileTest, MissingFileIsAFreshInstallation) {
    JsonDefaultsFile file(path());
    auto result = file.load();
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.values.isEmpty());
}

TEST_F(JsonDefaultsFileTest, SaveCreatesFoldersAndRoundTrips) {
    JsonDefaultsFile file(path());
    // One value of each shape the settings use: bool, fraction, string, list and nested map.
    const QVariantHash values{{"dock.enabled", false},
                              {"scroll.speed", 1.5},
                              {"dock.mode", "hide"},
                              {"autoquit.exclusions", QVariantList{"com.a"}},
                              {"shot.key.area", QVariantMap{{"code", 1}, {"mods", 0x40000}, {"label", "S"}}}};
    ASSERT_TRUE(file.save(values).ok);
    // A new object reads the file, so the values cannot come from anything the saving object kept
    // in memory.
    auto result = JsonDefaultsFile(path()).load();
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.values.value("dock.enabled"), false);
    EXPECT_EQ(result.values.value("scroll.speed").toDouble(), 1.5);
    EXPECT_EQ(result.values.value("dock.mode"), "hide");
    EXPECT_EQ(result.values.value("autoquit.exclusions").toList(), QVariantList{"com.a"});
    // Read as a number, so the check holds whether the JSON reader gives back an integer or a
    // double.
    EXPECT_EQ(result.values.value("shot.key.area").toMap().value("mods").toLongLong(), 0x40000);
}

TEST_F(JsonDefaultsFileTest, BadFilesAreMovedAsideAndTheNextWriteIsGood) {
    struct Row {
        const char* name;
        QByteArray content;
    };
    // The garbage starts with a zero byte, so its length of 9 is passed explicitly. Built from the
    // literal alone it would stop at that byte and repeat the "empty" row.
    const Row rows[] = {
        {"truncated", R"({"dock.enabled": fa)"},
        {"wrong top-level type", R"([true, false])"},
        {"binary garbage", QByteArray("\x00\xff\xfe\x89PNG\r\n", 9)},
        {"empty", ""},
    };
    for (const auto& row : rows) {
        QDir().mkpath(dir.path() + "/config");
        // Frees the name the previous row used. Otherwise this row's file would go to a numbered
        // name and the .bad checks below would read the wrong one.
        QFile::remove(path() + ".bad");
        writeAll(path(), row.content);
        JsonDefaultsFile file(path());
        auto result = file.load();
        EXPECT_FALSE(result.ok) << row.name;
        EXPECT_TRUE(result.problem.contains(".bad")) << row.name << ": " << result.problem.toStdString();
        EXPECT_EQ(readAll(path() + ".bad"), row.content) << row.name << ": the user's bytes are kept";
        // Moved, not copied: the original name has to be free again.
        EXPECT_FALSE(QFile::exists(path())) << row.name;
        // The object whose load failed must itself be able to save, with no new start in between.
        ASSERT_TRUE(file.save({{"dock.enabled", true}}).ok) << row.name;
        EXPECT_TRUE(JsonDefaultsFile(path()).load().ok) << row.name;
    }
}

TEST_F(JsonDefaultsFileTest, EveryBadFileGetsAFreeNameAndNothingInTheWayIsTouched) {
    QTemporaryDir outside;
    writeAll(outside.filePath("keep"), "outside the config folder");
    QDir().mkpath(dir.path() + "/config");
    writeAll(path() + ".bad", "first bad file");
    // A folder with something in it, which a plain rename of a file cannot replace.
    QDir().mkpath(path() + ".bad.1/inside");
    writeAll(path() + ".bad.1/inside/file", "a folder in the way");
    // A link to a real folder: moving the bad file to this name must not drop it inside the folder
    // the link points to.
    ASSERT_TRUE(QFile::link(outside.path(), path() + ".bad.2"));
    // A dangling link. QFile::exists follows links and answers false here, so a check by existence
    // alone would take .bad.3 for a free name.
    ASSERT_TRUE(QFile::link(outside.filePath("missing"), path() + ".bad.3"));

    writeAll(path(), "second{");
    const auto result = JsonDefaultsFile(path()).load();
    EXPECT_FALSE(result.ok);
    // The names are tried as .bad, .bad.1, .bad.2 and so on. The first four are taken, so .bad.4
    // is the first free one, and the message ends with that full path.
    EXPECT_TRUE(result.problem.endsWith(path() + ".bad.4")) << result.problem.toStdString();
    EXPECT_EQ(readAll(path() + ".bad.4"), "second{");
    // With .bad.4 now taken by the second file, the third has to go on to .bad.5 and not overwrite
    // it.
    writeAll(path(), "third{");
    EXPECT_FALSE(JsonDefaultsFile(path()).load().ok);
    EXPECT_EQ(readAll(path() + ".bad.5"), "third{");

    EXPECT_EQ(readAll(path() + ".bad"), "first bad file");
    EXPECT_EQ(readAll(path() + ".bad.1/inside/file"), "a folder in the way");
    EXPECT_TRUE(QFileInfo(path() + ".bad.2").isSymLink());
    EXPECT_TRUE(QFileInfo(path() + ".bad.3").isSymLink());
    // Still one entry: nothing was written through the folder link, and the target of the dangling
    // link was not created.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"keep"});
    EXPECT_EQ(readAll(outside.filePath("keep")), "outside the config folder");
}

TEST_F(JsonDefaultsFileTest, AFullDiskKeepsTheSettingsAndSaysSo) {
    JsonDefaultsFile file(path());
    ASSERT_TRUE(file.save({{"dock.enabled", false}, {"dock.mode", "hide"}}).ok);
    const QByteArray before = readAll(path());
    DefaultsPersistence::SaveResult result;
    {
        // Ten bytes more than the present file leaves room to begin the write but not for the 500
        // extra characters, so the save fails partway. The object ends with this block, and the
        // checks run after it is gone.
        FullDisk disk(before.size() + 10);
        result =
            file.save({{"dock.enabled", false}, {"dock.mode", "hide"}, {"shot.folder", QString(500, 'x')}});
    }
    EXPECT_FALSE(result.ok);
    // This is the system's text for EFBIG, the error of a write past a file size limit.
    EXPECT_TRUE(result.problem.contains("File too large")) << result.problem.toStdString();
    EXPECT_TRUE(result.problem.contains(path())) << result.problem.toStdString();
    // Byte for byte the old file, so a save may not truncate it before the new content is
    // complete.
    EXPECT_EQ(readAll(path()), before);
    const auto next = JsonDefaultsFile(path()).load();
    EXPECT_TRUE(next.ok) << "the next start finds every setting";
    EXPECT_EQ(next.values.value("dock.mode"), "hide");
}

TEST_F(JsonDefaultsFileTest, AFolderThatCannotBeMadeIsAFailure) {
    // Root ignores permissions; a file where the folder should be stops everyone.
    writeAll(dir.path() + "/config", "a file, not a folder");
    const auto result = JsonDefaultsFile(path()).save({{"a", true}});
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.problem.contains(dir.path() + "/config")) << result.problem.toStdString();
}

TEST_F(JsonDefaultsFileTest, TemporaryFilesOfAKilledSaveAreRemovedAtTheNextStart) {
    JsonDefaultsFile file(path());
    ASSERT_TRUE(file.save({{"a", true}}).ok);
    const QString folder = dir.path() + "/config/";
    // Both leftovers end in a dot and six letters or digits. The endings "bad" and "notes" have
    // three and five characters, and "other.json" has a different base name, so those files stay.
    writeAll(folder + "app.velmora.json.XVvSWv", "{\"a\": fal");
    writeAll(folder + "app.velmora.json.q1W2e3", "");
    // Not ours, or not a plain file: left alone.
    writeAll(folder + "app.velmora.json.bad", "kept");
    writeAll(folder + "app.velmora.json.notes", "kept");
    writeAll(folder + "other.json.XVvSWv", "kept");
    // "Folder" and "Linked" have six letters too and match by name. They are spared for what they
    // are, a folder and a link, so the kind of entry has to be tested as well.
    QDir().mkpath(folder + "app.velmora.json.Folder");
    ASSERT_TRUE(QFile::link(folder + "app.velmora.json.bad", folder + "app.velmora.json.Linked"));

    // The cleanup belongs to load, and it happens although the settings file itself is good.
    EXPECT_TRUE(JsonDefaultsFile(path()).load().ok);
    QStringList left = QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
    // The sort is case sensitive, which puts "Folder" and "Linked" before "bad".
    left.sort();
    EXPECT_EQ(left, (QStringList{"app.velmora.json", "app.velmora.json.Folder", "app.velmora.json.Linked",
                                 "app.velmora.json.bad", "app.velmora.json.notes", "other.json.XVvSWv"}));
}

TEST_F(JsonDefaultsFileTest, AnUnreadablePathIsSetAsideToo) {
    QDir().mkpath(path()); // a folder where the file should be cannot be read as one
    JsonDefaultsFile file(path());
    auto result = file.load();
    EXPECT_FALSE(result.ok);
    // The folder is renamed whole, which frees the path for the save below.
    EXPECT_TRUE(QFileInfo(path() + ".bad").isDir());
    EXPECT_TRUE(file.save({{"a", true}}).ok);
}

TEST(JsonDefaultsPathTest, FollowsXdgConfigHome) {
    qputenv("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(JsonDefaultsFile::defaultPath("app.velmora"), "/tmp/cfg/app.velmora.json");
    // A relative value counts as unset, so the settings do not move with the working directory.
    qputenv("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(JsonDefaultsFile::defaultPath("app.velmora"), QDir::homePath() + "/.config/app.velmora.json");
    // The environment belongs to the whole process, so the relative value must not reach later
    // tests.
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
