/*
 * Pins which program path a login item gets: the installed program if one of the candidate places
 * holds an executable file, otherwise the path of the running program.
 */
#include "app/InstalledProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(InstalledProgramTest, TheLoginItemStartsTheInstalledProgramWhenThereIsOne) {
    QTemporaryDir dir;
    const QString running = dir.path() + QStringLiteral("/build/velmora");
    const QString installed = dir.path() + QStringLiteral("/usr/bin/velmora");
    const QString notExecutable = dir.path() + QStringLiteral("/plain");
    // Nothing exists on disk yet, not even the running path, which is handed back without being
    // checked.
    EXPECT_EQ(InstalledProgram::loginProgram(running, {installed}), running);

    QFile plain(notExecutable);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_EQ(InstalledProgram::loginProgram(running, {notExecutable}), running);

    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/usr/bin")));
    QFile program(installed);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    // A newly created file has no execute permission, so the bit is added to those it already has.
    ASSERT_TRUE(program.setPermissions(program.permissions() | QFileDevice::ExeOwner));
    // The plain file comes first in the list and is passed over; it does not end the search.
    EXPECT_EQ(InstalledProgram::loginProgram(running, {notExecutable, installed}), installed);
    // A folder of that name is no program.
    EXPECT_EQ(InstalledProgram::loginProgram(running, {dir.path()}), running);
}

TEST(InstalledProgramTest, ThePackagesPlaceComesFirst) {
    ASSERT_FALSE(InstalledProgram::places().isEmpty());
    EXPECT_EQ(InstalledProgram::places().first(), QStringLiteral("/usr/bin/velmora"));
}

} // namespace
