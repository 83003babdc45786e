// The default application for a MIME type through GIO, with the user's choice in a temporary
// configuration folder (GIO reads the XDG folders once per process, so this program holds one test).
#include "platform/linux/GioDesktopEntries.h"

#include "tests/support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(GioDefaultApplication, isTheUsersChoiceForTheTypeAndNothingWithoutOne) {
    QTemporaryDir root;
    write(root.filePath(QStringLiteral("data/applications/org.example.Files.desktop")),
          "[Desktop Entry]\nType=Application\nName=Files\nExec=true %U\nMimeType=inode/directory;\n");
    write(root.filePath(QStringLiteral("config/mimeapps.list")),
          "[Default Applications]\ninode/directory=org.example.Files.desktop\n");
    ScopedEnvironment environment;
    environment.set("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    environment.set("XDG_DATA_DIRS", root.filePath(QStringLiteral("none")).toUtf8());
    environment.set("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    environment.set("XDG_CONFIG_DIRS", root.filePath(QStringLiteral("none")).toUtf8());
    environment.unset("XDG_CURRENT_DESKTOP");

    const GioDesktopEntries entries;
    EXPECT_EQ(entries.defaultApplicationId(QStringLiteral("inode/directory")),
              QStringLiteral("org.example.Files.desktop"));
    EXPECT_EQ(entries.defaultApplicationId(QStringLiteral("application/x-velmora-nothing")), std::nullopt);
}

} // namespace
