#include "platform/linux/JsonDefaultsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class JsonDefaultsFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.path() + "/config/app.velmora.json"; }
};

TEST_F(JsonDefaultsFileTest, MissingFileIsAFreshInstallation) {
    JsonDefaultsFile file(path());
    auto result = file.load();
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.values.isEmpty());
}

TEST_F(JsonDefaultsFileTest, SaveCreatesFoldersAndRoundTrips) {
    JsonDefaultsFile file(path());
    const QVariantHash values{{"dock.enabled", false},
                              {"scroll.speed", 1.5},
                              {"dock.mode", "hide"},
                              {"autoquit.exclusions", QVariantList{"com.a"}},
                              {"shot.key.area", QVariantMap{{"code", 1}, {"mods", 0x40000}, {"label", "S"}}}};
    ASSERT_TRUE(file.save(values));
    auto result = JsonDefaultsFile(path()).load();
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.values.value("dock.enabled"), false);
    EXPECT_EQ(result.values.value("scroll.speed").toDouble(), 1.5);
    EXPECT_EQ(result.values.value("dock.mode"), "hide");
    EXPECT_EQ(result.values.value("autoquit.exclusions").toList(), QVariantList{"com.a"});
    EXPECT_EQ(result.values.value("shot.key.area").toMap().value("mods").toLongLong(), 0x40000);
}

TEST_F(JsonDefaultsFileTest, BadFilesAreMovedAsideAndTheNextWriteIsGood) {
    struct Row {
        const char* name;
        QByteArray content;
    };
    const Row rows[] = {
        {"truncated", R"({"dock.enabled": fa)"},
        {"wrong top-level type", R"([true, false])"},
        {"binary garbage", QByteArray("\x00\xff\xfe\x89PNG\r\n", 9)},
        {"empty", ""},
    };
    for (const auto& row : rows) {
        QDir().mkpath(dir.path() + "/config");
        QFile::remove(path() + ".bad");
        writeAll(path(), row.content);
        JsonDefaultsFile file(path());
        auto result = file.load();
        EXPECT_FALSE(result.ok) << row.name;
        EXPECT_TRUE(result.problem.contains(".bad")) << row.name << ": " << result.problem.toStdString();
        EXPECT_EQ(readAll(path() + ".bad"), row.content) << row.name << ": the user's bytes are kept";
        EXPECT_FALSE(QFile::exists(path())) << row.name;
        ASSERT_TRUE(file.save({{"dock.enabled", true}})) << row.name;
        EXPECT_TRUE(JsonDefaultsFile(path()).load().ok) << row.name;
    }
}

TEST_F(JsonDefaultsFileTest, AnOlderBadFileIsReplaced) {
    QDir().mkpath(dir.path() + "/config");
    writeAll(path() + ".bad", "old");
    writeAll(path(), "new{");
    EXPECT_FALSE(JsonDefaultsFile(path()).load().ok);
    EXPECT_EQ(readAll(path() + ".bad"), "new{");
}

TEST_F(JsonDefaultsFileTest, AnUnreadablePathIsSetAsideToo) {
    QDir().mkpath(path()); // a folder where the file should be cannot be read as one
    JsonDefaultsFile file(path());
    auto result = file.load();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(QFileInfo(path() + ".bad").isDir());
    EXPECT_TRUE(file.save({{"a", true}}));
}

TEST(JsonDefaultsPathTest, FollowsXdgConfigHome) {
    qputenv("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(JsonDefaultsFile::defaultPath("app.velmora"), "/tmp/cfg/app.velmora.json");
    qputenv("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(JsonDefaultsFile::defaultPath("app.velmora"), QDir::homePath() + "/.config/app.velmora.json");
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
